/*
 * Follows pooled bullets from the draw to their return: what a touch does to a target, when the
 * bullet stops, which events it raises and what is reset for the next flight. Contacts are mostly
 * fed in by direct calls, and the world's clock is advanced where delays matter. Results come from
 * counters on the test target and attacker, from a delegate log and from a text log whose entries
 * start with the bullet's name. A pooled instance comes back under the same name, so tests clear
 * that log before they look at a later flight.
 */
#include "BulletTestSupport.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Attackable/AttackableActorBase.h"
#include "Feature/Bullet/BulletActorBase.h"
#include "Feature/Bullet/BulletProjectileComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "GameFramework/ProjectileMovementComponent.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Records the bullets' target-hit events.
class UBulletTargetHitLog : public UObject
{
    DECLARE_CLASS(UBulletTargetHitLog, UObject)
public:
    // Fills two parallel arrays, so the same index in both belongs to one event.
    void HandleTargetHit(ABulletActorBase* Bullet, AActor* TargetActor, const DamageResult& Result)
    {
        (void)Bullet;
        Hits.Add(TargetActor);
        Resolves.Add(Result.Resolve);
    }
    TArray<AActor*> Hits;
    TArray<EDamageResolve> Resolves;
};

// A bullet class whose defaults pierce and home, as content may author one.
class ABulletTestPiercingDefaults : public ABulletTestBullet
{
    DECLARE_CLASS(ABulletTestPiercingDefaults, ABulletTestBullet)
public:
    // Set in the constructor, so the class default object carries these values too. The pool test
    // compares a returned bullet with that object.
    ABulletTestPiercingDefaults()
    {
        bIgnoreDeactivateWhenHit = true;
        ProjectileComponent->ActivateHomingDistance = 700.0f;
    }
};

// Gives each test its own world and an attacker that owns the bullets it draws.
class BulletActorBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(World.IsReady());
        Owner = World.SpawnAttacker();
        ASSERT_NE(Owner, nullptr);
    }
    FEventLog& Events() { return FTestScope::Get().Events(); }
    // The events of one bullet, without its name.
    TArray<FString> EventsOf(const ABulletActorBase& Bullet)
    {
        TArray<FString> Result;
        // The colon is part of the search, so a name such as Bullet_1 does not also pick up the
        // events of Bullet_10.
        for (const FString& Event : Events().Filter(Bullet.GetName() + TEXT(":")))
        {
            // Skips the name and the colon: for "Bullet_1:Shoot" the cut is at 8 + 1, which leaves
            // "Shoot".
            Result.Add(Event.Mid(Bullet.GetName().Len() + 1));
        }
        return Result;
    }

    FBulletTestWorld World;
    ABulletTestAttacker* Owner = nullptr;
};
} // namespace

IMPLEMENT_CLASS(UBulletTargetHitLog, "/Script/ProductionTests")
{
    // The dynamic delegate finds the handler through this registration.
    REFLECT_FUNCTION(Class, HandleTargetHit, {"Bullet", "TargetActor", "DamageResult"});
}
IMPLEMENT_CLASS(ABulletTestPiercingDefaults, "/Script/ProductionTests") {}

// Each outcome is tried with a new target. Whether the bullet stops and whether the event fires
// are separate columns, because one outcome splits them.
TEST_F(BulletActorBaseTest, TheTargetsOutcomeDecidesWhetherTheBulletFliesOn)
{
    struct FCase
    {
        EDamageResolve Answer;
        bool bStops;
        bool bTargetHitEvent;
    };
    // Hit, Blocked and Parried stop the bullet and raise the event. Miss and DodgePerfect do
    // neither. AttackableHit raises the event but lets the bullet fly on.
    const FCase Cases[] = {
        {EDamageResolve::Hit, true, true},
        {EDamageResolve::Blocked, true, true},
        {EDamageResolve::Parried, true, true},
        {EDamageResolve::Miss, false, false},
        {EDamageResolve::DodgePerfect, false, false},
        {EDamageResolve::AttackableHit, false, true},
    };
    for (const FCase& Case : Cases)
    {
        const FString Name = StaticEnum<EDamageResolve>()->GetNameStringByValue(int64(Case.Answer));
        SCOPED_TRACE(*Name);
        ABulletTestTarget* Target = World.SpawnTarget(FVector(300.0, 0.0, 0.0), Case.Answer);
        ABulletTestBullet* Bullet = World.Draw(Owner);
        ASSERT_TRUE(Target && Bullet);
        UBulletTargetHitLog* Log = NewObject<UBulletTargetHitLog>();
        Bullet->OnBulletTargetHit.AddDynamic(Log, &UBulletTargetHitLog::HandleTargetHit);

        FBulletTestWorld::Touch(*Bullet, *Target);
        // The target counts the damage call itself, so even a miss or a dodge makes this 1.
        EXPECT_EQ(Target->DamageTaken, 1);
        EXPECT_EQ(Bullet->IsInPool(), Case.bStops) << "DelayDestroyWhenHit 0 pools it in the same call";
        EXPECT_EQ(Log->Hits.Num(), Case.bTargetHitEvent ? 1 : 0);
        // The check above does not end the test on failure, so the count is tested again before
        // the arrays are indexed.
        if (Case.bTargetHitEvent && Log->Hits.Num() == 1)
        {
            EXPECT_EQ(Log->Hits[0], Target);
            EXPECT_EQ(Log->Resolves[0], Case.Answer);
        }
        if (!Case.bStops)
        {
            EXPECT_TRUE(Bullet->IsInFlight()) << "the bullet flies on";
            // Cleared so that an obstacle entry found below can only come from the second touch.
            Events().Reset();
            FBulletTestWorld::Touch(*Bullet, *Target);
            EXPECT_EQ(Target->DamageTaken, 1) << "a target is damaged once per flight";
            EXPECT_TRUE(EventsOf(*Bullet).Contains(TEXT("Obstacle")))
                << "touching it again is an obstacle's touch";
        }
        // The instance may be drawn again for the next case and would otherwise still report to
        // this old log.
        Bullet->OnBulletTargetHit.RemoveAll(Log);
        if (!Bullet->IsInPool())
        {
            // An outcome that lets the bullet fly on leaves it active, so it is sent back by hand
            // before the next case.
            Bullet->ExpireBullet();
        }
        Target->Destroy();
    }
}

// When the owner refuses to deal the damage, the target gives no answer, and the bullet has to
// treat the touch as if it had not stopped it.
TEST_F(BulletActorBaseTest, AHitItsOwnerDeclinesLeavesTheBulletFlyingToTheNextTarget)
{
    ABulletTestTarget* Declined = World.SpawnTarget(FVector(300.0, 0.0, 0.0), EDamageResolve::Hit);
    ABulletTestTarget* Next = World.SpawnTarget(FVector(600.0, 0.0, 0.0), EDamageResolve::Hit);
    ABulletTestBullet* Bullet = World.Draw(Owner);
    ASSERT_TRUE(Declined && Next && Bullet);
    // The owner declines for this one touch only; the flag is cleared again before the next
    // target.
    Owner->bDeclineHits = true;
    FBulletTestWorld::Touch(*Bullet, *Declined);
    Owner->bDeclineHits = false;
    // The owner was asked, yet the target took nothing, so the refusal lies between those two
    // steps.
    EXPECT_EQ(Owner->TraceHits, 1);
    EXPECT_EQ(Declined->DamageTaken, 0);
    EXPECT_TRUE(Bullet->IsInFlight()) << "a hit nobody answered does not end the flight";
    // A binding left behind would let later damage to this target reach a bullet that no longer
    // waits for it.
    EXPECT_FALSE(Declined->OnTakeDamage.IsBound()) << "the bullet stops listening for an answer";

    FBulletTestWorld::Touch(*Bullet, *Next);
    EXPECT_EQ(Next->DamageTaken, 1);
    EXPECT_TRUE(Bullet->IsInPool()) << "the next target's hit stops it";
    Declined->Destroy();
    Next->Destroy();
}

// Compares whole event lists, so both a missing entry and a wrong order fail.
TEST_F(BulletActorBaseTest, AStoppingHitRunsTheEventsInOrderAndAnObstacleStopsTheBulletToo)
{
    ABulletTestTarget* Target = World.SpawnTarget(FVector(300.0, 0.0, 0.0));
    ABulletTestBullet* Bullet = World.Draw(Owner);
    ASSERT_TRUE(Target && Bullet);
    FBulletTestWorld::Touch(*Bullet, *Target);
    // Pooling comes before the hit event: with no delay the bullet stops while the target's answer
    // is being handled, and the hit is reported after that.
    EXPECT_EQ(EventsOf(*Bullet), TArray<FString>({TEXT("Shoot"), TEXT("Outcome Hit"), TEXT("Pooled"),
                                                  FString(TEXT("Hit ")) + Target->GetName()}));
    EXPECT_EQ(Owner->TraceHits, 1);

    // A wall that takes no damage.
    AActor* Wall = World.World()->SpawnActor<ABulletTestDecoy>();
    // The decoy redirects a touch to its Body. Pointing it at itself makes it a plain wall; left
    // unset, the touch would be ignored, as the redirect case further down shows.
    Cast<ABulletTestDecoy>(Wall)->Body = Wall;
    // The second draw returns the same instance with the same name, so old entries would mix with
    // the new ones.
    Events().Reset();
    ABulletTestBullet* Second = World.Draw(Owner);
    ASSERT_EQ(Second, Bullet) << "the pool hands out the instance it got back";
    FBulletTestWorld::Touch(*Second, *Wall);
    // There is no outcome entry here, since no damage was answered, and the bullet is pooled only
    // after the obstacle event.
    EXPECT_EQ(EventsOf(*Second), TArray<FString>({TEXT("Shoot"), FString(TEXT("Hit ")) + Wall->GetName(),
                                                  TEXT("Obstacle"), TEXT("Pooled")}))
        << *Events().Join();
}

// Combines piercing with homing, as the first handled touch has to end the homing without ending
// the flight.
TEST_F(BulletActorBaseTest, APiercingBulletDamagesEachTargetOnceAndFliesThroughAll)
{
    ABulletTestTarget* First = World.SpawnTarget(FVector(300.0, 0.0, 0.0));
    // Blocked would stop an ordinary bullet, so this target also shows that piercing overrides the
    // outcome.
    ABulletTestTarget* Second = World.SpawnTarget(FVector(600.0, 0.0, 0.0), EDamageResolve::Blocked);
    ABulletTestBullet* Bullet = World.Draw(Owner, FTransform::Identity,
                                           [Second](ABulletTestBullet& Configured)
                                           {
                                               Configured.bIgnoreDeactivateWhenHit = true;
                                               Configured.ProjectileComponent->IsHomingProjectile = true;
                                               Configured.ProjectileComponent->HomingTarget = Second;
                                           });
    ASSERT_TRUE(First && Second && Bullet);
    const UProjectileMovementComponent* Movement = Bullet->ProjectileComponent->GetMovementComponent();
    ASSERT_TRUE(Movement && Movement->HomingTargetComponent.IsValid());
    FBulletTestWorld::Touch(*Bullet, *First);
    // The live movement and the component's setting are separate. The touch switches off the
    // first, and the second stays as configured until the bullet is reset.
    EXPECT_FALSE(Movement->bIsHomingProjectile) << "homing ends at the first handled touch";
    EXPECT_FALSE(Movement->HomingTargetComponent.IsValid());
    EXPECT_TRUE(Bullet->ProjectileComponent->IsHomingProjectile) << "the setting waits for the next reset";
    // Together with the touch above, the first target is touched three times and the second twice,
    // yet each may take damage once.
    for (int32 Pass = 0; Pass < 2; ++Pass)
    {
        FBulletTestWorld::Touch(*Bullet, *First);
        FBulletTestWorld::Touch(*Bullet, *Second);
    }
    EXPECT_EQ(First->DamageTaken, 1);
    EXPECT_EQ(Second->DamageTaken, 1);
    EXPECT_TRUE(Bullet->IsInFlight());
    // Repeated touches add no entries; the list holds each target once.
    EXPECT_EQ(Bullet->HitActors.Num(), 2);
}

// Each case prepares its own reason for ignoring a touch, and the same checks then follow: no hit
// event, no damage, no stop.
TEST_F(BulletActorBaseTest, IgnoredTouchesNeitherDamageNorStopTheBullet)
{
    struct FCase
    {
        const char* Name;
        // Returns the actor the bullet touches; may change the bullet's set-up.
        AActor* (*Arrange)(FBulletTestWorld&, ABulletTestAttacker*&, bool& bManual);
    };
    const FCase Cases[] = {
        {"another bullet",
         [](FBulletTestWorld& W, ABulletTestAttacker*& O, bool&) -> AActor* { return W.Draw(O); }},
        {"the owner", [](FBulletTestWorld&, ABulletTestAttacker*& O, bool&) -> AActor* { return O; }},
        {"a dead character",
         [](FBulletTestWorld& W, ABulletTestAttacker*&, bool&) -> AActor*
         {
             ACharacterBase* Dead = W.World()->SpawnActor<ACharacterBase>();
             // Sets the value directly to the minimum, so the character counts as dead without any
             // damage being dealt.
             Dead->HitPoint.Value = Dead->HitPoint.MinValue;
             return Dead;
         }},
        {"a redirect to none",
         [](FBulletTestWorld& W, ABulletTestAttacker*&, bool&) -> AActor*
         { return W.World()->SpawnActor<ABulletTestDecoy>(); }},
        {"a destroyed owner",
         [](FBulletTestWorld& W, ABulletTestAttacker*& O, bool&) -> AActor*
         {
             // The bullet is already in flight when its owner goes, and one frame passes before it
             // touches a target.
             O->Destroy();
             W.Game.TickFrames(1);
             return W.SpawnTarget(FVector(300.0, 0.0, 0.0));
         }},
        {"not yet shot",
         [](FBulletTestWorld& W, ABulletTestAttacker*&, bool& bManual) -> AActor*
         {
             // The bullet drawn earlier has already been shot, so this asks the loop to replace it
             // with one that waits for a manual shot.
             bManual = true;
             return W.SpawnTarget(FVector(300.0, 0.0, 0.0));
         }},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // A new owner for each case, since one of the cases destroys it.
        ABulletTestAttacker* CaseOwner = World.SpawnAttacker();
        ABulletTestBullet* Bullet = World.Draw(CaseOwner);
        ASSERT_NE(Bullet, nullptr);
        bool bManual = false;
        AActor* Touched = Case.Arrange(World, CaseOwner, bManual);
        ASSERT_NE(Touched, nullptr);
        if (bManual)
        {
            Bullet->ExpireBullet();
            // The flag is set in the draw's callback because it has to be known before the bullet
            // would be shot.
            Bullet = World.Draw(CaseOwner, FTransform::Identity,
                                [](ABulletTestBullet& Configured) { Configured.bManualActivate = true; });
        }
        // Drawing writes events of its own, and only those of the touch matter below.
        Events().Reset();
        FBulletTestWorld::Touch(*Bullet, *Touched);
        EXPECT_TRUE(Events().Filter(Bullet->GetName() + TEXT(":Hit")).IsEmpty()) << *Events().Join();
        EXPECT_FALSE(Bullet->IsInPool());
        EXPECT_FALSE(Bullet->HasHit());
        if (ABulletTestTarget* Target = Cast<ABulletTestTarget>(Touched))
        {
            EXPECT_EQ(Target->DamageTaken, 0);
        }
        Bullet->ExpireBullet();
    }
}

// Checks each delay just before and just after it is due, which shows that the world's clock
// drives it.
TEST_F(BulletActorBaseTest, TheDelayAfterAHitAndTheLifeSpanRunOnTheWorldsClock)
{
    ABulletTestTarget* Target = World.SpawnTarget(FVector(300.0, 0.0, 0.0));
    ABulletTestBullet* Bullet =
        World.Draw(Owner, FTransform::Identity,
                   [](ABulletTestBullet& Configured) { Configured.DelayDestroyWhenHit = 0.5f; });
    ASSERT_TRUE(Target && Bullet);
    FBulletTestWorld::Touch(*Bullet, *Target);
    EXPECT_TRUE(Bullet->HasHit());
    // A bullet waiting out its delay has no movement component left, so it cannot drift on in the
    // meantime.
    EXPECT_EQ(Bullet->ProjectileComponent->GetMovementComponent(), nullptr) << "it stops where it is";
    World.Game.AdvanceSeconds(0.45);
    EXPECT_FALSE(Bullet->IsInPool());
    // 0.45 + 0.1 = 0.55 s, past the delay of 0.5.
    World.Game.AdvanceSeconds(0.1);
    EXPECT_TRUE(Bullet->IsInPool());
    EXPECT_FALSE(EventsOf(*Bullet).Contains(TEXT("Expired"))) << "a stopped bullet did not outlive its span";
    Target->Destroy();

    ABulletTestBullet* Lived = World.Draw(
        Owner, FTransform::Identity, [](ABulletTestBullet& Configured) { Configured.LifeSpanPool = 1.0f; });
    // Removes the entry the shot wrote, so the list below holds only how the flight ended.
    Events().Reset();
    World.Game.AdvanceSeconds(0.95);
    EXPECT_FALSE(Lived->IsInPool());
    World.Game.AdvanceSeconds(0.1);
    EXPECT_TRUE(Lived->IsInPool());
    EXPECT_EQ(EventsOf(*Lived), TArray<FString>({TEXT("Expired"), TEXT("Pooled")})) << *Events().Join();
}

// Uses one bullet for the life span and then its pooled instance for the activation delay, so both
// are measured at the same dilation of 0.5.
TEST_F(BulletActorBaseTest, ItsOwnTimeDilationStretchesTheLifeSpanButNotTheActivationDelay)
{
    ABulletTestBullet* Bullet = World.Draw(
        Owner, FTransform::Identity, [](ABulletTestBullet& Configured) { Configured.LifeSpanPool = 2.0f; });
    ASSERT_NE(Bullet, nullptr);
    World.Game.AdvanceSeconds(1.0);
    Bullet->CustomTimeDilation = 0.5f;
    // One of the two seconds is used up at normal speed. The other takes 2 s at half speed, so 1.9
    // s is too early and 2.1 s is enough.
    World.Game.AdvanceSeconds(1.9);
    EXPECT_FALSE(Bullet->IsInPool()) << "1 s of life at half speed lasts 2 s";
    World.Game.AdvanceSeconds(0.2);
    EXPECT_TRUE(Bullet->IsInPool());

    ABulletTestBullet* Delayed = World.Draw(
        Owner, FTransform::Identity, [](ABulletTestBullet& Configured) { Configured.DelayActivate = 1.0f; });
    // Without this the delay would be measured at normal speed and show nothing about scaling.
    ASSERT_EQ(Delayed->CustomTimeDilation, 0.5f) << "the pooled instance keeps its dilation";
    World.Game.AdvanceSeconds(0.95);
    EXPECT_FALSE(Delayed->IsActivated());
    // A scaled delay of 1 s would last 2 s, so being active after 1.05 s rules that out.
    World.Game.AdvanceSeconds(0.1);
    EXPECT_TRUE(Delayed->IsActivated()) << "the activation delay is not scaled";
}

// The life span has to start at the shot and not at the draw.
TEST_F(BulletActorBaseTest, AManualBulletHasNoLifeSpanUntilItIsShot)
{
    ABulletTestBullet* Bullet = World.Draw(Owner, FTransform::Identity,
                                           [](ABulletTestBullet& Configured)
                                           {
                                               Configured.bManualActivate = true;
                                               Configured.LifeSpanPool = 1.0f;
                                           });
    ASSERT_NE(Bullet, nullptr);
    EXPECT_FALSE(Bullet->GetActorEnableCollision()) << "no collision before the shot";
    // Five times the life span; a timer started at the draw would have pooled the bullet long
    // before.
    World.Game.AdvanceSeconds(5.0);
    EXPECT_FALSE(Bullet->IsInPool());
    EXPECT_FALSE(Bullet->IsActivated());
    Bullet->ActivateBullet();
    EXPECT_TRUE(Bullet->IsActivated());
    EXPECT_TRUE(Bullet->GetActorEnableCollision()) << "the spawn's collision is back";
    // Counted from the shot, this is just past the life span of 1 s.
    World.Game.AdvanceSeconds(1.05);
    EXPECT_TRUE(Bullet->IsInPool());
}

// Two classes with different defaults are used, so a reset to fixed values instead of the class's
// own would fail for one of them.
TEST_F(BulletActorBaseTest, ABulletBackFromThePoolHasItsClassDefaultsAgain)
{
    for (UClass* Class : {ABulletTestBullet::StaticClass(), ABulletTestPiercingDefaults::StaticClass()})
    {
        SCOPED_TRACE(*Class->GetName());
        // The class default object is the reference the returned bullet is compared with.
        const ABulletActorBase* Defaults = Class->GetDefaultObject<ABulletActorBase>();
        AActor* Target = World.SpawnTarget(FVector(300.0, 0.0, 0.0));
        auto Spawner = [Target](ABulletTestBullet& Configured)
        {
            // Inverted and not set to a fixed value, so it differs from the default in both
            // classes.
            Configured.bIgnoreDeactivateWhenHit = !Configured.bIgnoreDeactivateWhenHit;
            Configured.DelayDestroyWhenHit = 3.0f;
            Configured.LifeSpanPool = 4.0f;
            UBulletProjectileComponent& Flight = *Configured.ProjectileComponent;
            Flight.InitialSpeed = 100.0f;
            Flight.IsHomingProjectile = true;
            Flight.HomingTarget = Target;
            Flight.HomingAccelerationMagnitude = 900.0f;
            Flight.ActivateHomingDistance = 2000.0f;
            Flight.DetectingHomingDegree = 90.0f;
            Configured.SetActorScale3D(FVector(2.0, 2.0, 2.0));
        };
        ABulletTestBullet* Bullet = World.Draw(Owner, FTransform::Identity, Spawner, Class);
        ASSERT_NE(Bullet, nullptr);
        Bullet->ExpireBullet();
        // The callback changes nothing, so what is read below is what the pool restored.
        ABulletTestBullet* Again = World.Draw(
            Owner, FTransform::Identity, [](ABulletTestBullet&) {}, Class);
        // The comparison means something only if this is the instance that was changed before.
        ASSERT_EQ(Again, Bullet);
        EXPECT_EQ(Again->bIgnoreDeactivateWhenHit, Defaults->bIgnoreDeactivateWhenHit);
        EXPECT_EQ(Again->DelayDestroyWhenHit, Defaults->DelayDestroyWhenHit);
        EXPECT_EQ(Again->LifeSpanPool, Defaults->LifeSpanPool);
        const UBulletProjectileComponent& Flight = *Again->ProjectileComponent;
        const UBulletProjectileComponent& DefaultFlight = *Defaults->ProjectileComponent;
        EXPECT_EQ(Flight.InitialSpeed, DefaultFlight.InitialSpeed);
        EXPECT_EQ(Flight.IsHomingProjectile, DefaultFlight.IsHomingProjectile);
        EXPECT_EQ(Flight.HomingTarget, DefaultFlight.HomingTarget);
        EXPECT_EQ(Flight.HomingAccelerationMagnitude, DefaultFlight.HomingAccelerationMagnitude);
        EXPECT_EQ(Flight.ActivateHomingDistance, DefaultFlight.ActivateHomingDistance);
        EXPECT_EQ(Flight.DetectingHomingDegree, DefaultFlight.DetectingHomingDegree);
        EXPECT_TRUE(Again->GetActorScale3D().Equals(FVector(1.0, 1.0, 1.0)));
        Again->ExpireBullet();
    }
}

// A negative delay works like zero and leaves a warning, for the activation as well as for the
// time after a hit.
TEST_F(BulletActorBaseTest, BadDelaysAreLoggedAndTakenAsNone)
{
    ABulletTestTarget* Target = World.SpawnTarget(FVector(300.0, 0.0, 0.0));
    ABulletTestBullet* Bullet = World.Draw(Owner, FTransform::Identity,
                                           [](ABulletTestBullet& Configured)
                                           {
                                               Configured.DelayActivate = -1.0f;
                                               Configured.DelayDestroyWhenHit = -2.0f;
                                           });
    ASSERT_TRUE(Target && Bullet);
    EXPECT_TRUE(Bullet->IsActivated()) << "shot at once";
    FBulletTestWorld::Touch(*Bullet, *Target);
    EXPECT_TRUE(Bullet->IsInPool()) << "pooled at once";
    EXPECT_TRUE(World.Game.Log().Contains(TEXT("LogBullet: Warning")));
    EXPECT_TRUE(World.Game.Log().Contains(TEXT("negative activation delay")));
    EXPECT_TRUE(World.Game.Log().Contains(TEXT("negative delay after a hit")));
}

// Calls the overlap handler directly, with no sweep and an empty hit result, so the bullet has to
// work out the contact point itself.
TEST_F(BulletActorBaseTest, AnOverlapHitsAtTheNearestPointAndAPropLearnsWhetherTheContactBlocked)
{
    ABulletTestTarget* Target = World.SpawnTarget(FVector(300.0, 0.0, 0.0));
    ABulletTestBullet* Bullet = World.Draw(Owner);
    ASSERT_TRUE(Target && Bullet);
    Bullet->OnComponentBeginOverlap(Bullet->RootBullet, Target, Target->Box, 0, false, FHitResult());
    ASSERT_EQ(Target->DamageTaken, 1);
    // The target is centred at x = 300 and its near side lies at 280, which is the point closest
    // to a bullet coming from the origin.
    EXPECT_TRUE(Owner->LastTraceHit.Location.Equals(FVector(280.0, 0.0, 0.0), 1.0e-3))
        << "the nearest point of the target's box, not the bullet's centre";
    EXPECT_EQ(Owner->LastTraceHit.GetActor(), Target);

    AAttackableActorBase* Prop =
        World.World()->SpawnActor<AAttackableActorBase>(FVector(600.0, 0.0, 0.0), FRotator::ZeroRotator);
    // Two bullets, so that each contact is a first touch; a second touch by the same bullet would
    // no longer count as damage.
    ABulletTestBullet* Blocking = World.Draw(Owner);
    ABulletTestBullet* Overlapping = World.Draw(Owner);
    ASSERT_TRUE(Prop && Blocking && Overlapping);
    FBulletTestWorld::Touch(*Blocking, *Prop);
    Overlapping->OnComponentBeginOverlap(Overlapping->RootBullet, Prop, Prop->StaticMeshComponent, 0, false,
                                         FHitResult());
    // The entries follow the order of the touches: the blocking one first, then the overlap.
    EXPECT_EQ(Owner->PropBlockedHits, TArray<bool>({true, false}));
    EXPECT_TRUE(Blocking->IsInFlight() && Overlapping->IsInFlight()) << "bullets fly on through props";
}

// Here the world moves the bullet and finds the contacts itself, because the point is that the
// real flight does not catch on the owner.
TEST_F(BulletActorBaseTest, AShotFromInsideItsOwnerFliesOutThroughIt)
{
    // The owner's blocking box around the muzzle: the flight must not stop on it.
    const FVector Muzzle = Owner->GetActorLocation();
    // An identity rotation makes the bullet fly along +X, which is the axis measured below.
    ABulletTestBullet* Bullet = World.Draw(Owner, FTransform(Muzzle), [](ABulletTestBullet&) {});
    ASSERT_NE(Bullet, nullptr);
    World.Game.TickFrames(10);
    EXPECT_GT(Bullet->GetActorLocation().X - Muzzle.X, 200.0) << "it left its owner";
    EXPECT_FALSE(Bullet->HasHit());
    EXPECT_FALSE(Bullet->IsInPool());
}
