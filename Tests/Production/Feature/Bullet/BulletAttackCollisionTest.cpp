// The custom-shape damage collision: its life by mode, travel, hits, damage, forced montage and
// the once-per-use end.
#include <gtest/gtest.h>

#include "Animation/AnimMontage.h"
#include "BulletTestSupport.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Feature/Bullet/BulletAttackCollisionCustomShape.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Encounter/Tower/Tower.h"
#include "Feature/Encounter/Tower/TowerWeakPoint.h"
#include "Feature/GameCore/FilterInterface.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "GenericTeamAgentInterface.h"
#include "PoolFunctionLibrary.h"
#include "SharedObjectPool.h"
#include "UObject/Reflection.h"

namespace
{
// A collision that counts its content events.
class ACollisionTestShape : public ABulletAttackCollisionCustomShape
{
    DECLARE_CLASS(ACollisionTestShape, ABulletAttackCollisionCustomShape)
public:
    void OnCollisionActivated_Implementation() override { ++CollisionActivations; }
    void OnBulletDeactivated_Implementation() override { ++Deactivations; }
    // Nothing in this class resets the two counters, so an instance drawn from the pool again
    // carries its totals into the next use. The return-delay test depends on that when it compares
    // Deactivations with the use number.
    int32 CollisionActivations = 0;
    int32 Deactivations = 0;
};

// An attacker with a damage preset and a team; it records the damage it is handed.
class ACollisionTestAttacker : public ABulletTestAttacker, public IGenericTeamAgentInterface
{
    DECLARE_CLASS(ACollisionTestAttacker, ABulletTestAttacker)
public:
    void OnAttackTraceHit(const FHitResult& HitResult, const DamageCalculation& Calculation) override
    {
        // Stored before the base class handles the hit, so Handed lists the hits in the order they
        // arrive and tests can index it.
        Handed.Add(Calculation);
        ABulletTestAttacker::OnAttackTraceHit(HitResult, Calculation);
    }
    DamageCalculation GetDamageCalculation(FGameplayTag Tag, const DamageCalculationOverrideContext&) const override
    {
        // The preset echoes the requested tag as a hit tag. A test that finds its DamageTag among
        // the HitTags knows the damage came through this function.
        DamageCalculation Preset;
        Preset.HitTags.AddTag(Tag);
        return Preset;
    }
    FGenericTeamId GetGenericTeamId() const override { return Team; }
    TArray<DamageCalculation> Handed;
    // Differs from the default team of ACollisionTeamTarget, so such a target is an enemy until a
    // test gives it team 1.
    FGenericTeamId Team = FGenericTeamId(1);
};

// A damage target that also answers the team query. The plain ABulletTestTarget stands for actors
// without a team, so the two together cover enemy, friend and teamless.
class ACollisionTeamTarget : public ABulletTestTarget, public IGenericTeamAgentInterface
{
    DECLARE_CLASS(ACollisionTeamTarget, ABulletTestTarget)
public:
    FGenericTeamId GetGenericTeamId() const override { return Team; }
    FGenericTeamId Team = FGenericTeamId(2);
};

// Records each forced montage request. Both arrays grow in the same call, so one index refers to
// the same request in each.
class UCollisionMontageListener : public UObject
{
    DECLARE_CLASS(UCollisionMontageListener, UObject)
public:
    void OnForce(const ForcePlayAnimMontageParams& Params)
    {
        Montages.Add(Params.AnimMontage);
        Priorities.Add(Params.Priority);
    }
    TArray<UAnimMontage*> Montages;
    TArray<int32> Priorities;
};
} // namespace

IMPLEMENT_CLASS(ACollisionTestShape, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ACollisionTestAttacker, "/Script/ProductionTests")
{
    // The interface is declared to the reflection data here, in addition to being a C++ base; keep
    // the two in step.
    Class.Interface<IGenericTeamAgentInterface>();
}
IMPLEMENT_CLASS(ACollisionTeamTarget, "/Script/ProductionTests")
{
    Class.Interface<IGenericTeamAgentInterface>();
}
IMPLEMENT_CLASS(UCollisionMontageListener, "/Script/ProductionTests")
{
    // AddDynamic binds by reflected function, so the handler has to be registered here before the
    // montage test can listen with it.
    REFLECT_FUNCTION(Class, OnForce, {"Params"});
}

// Googletest builds a new fixture for each test, so the world, the pool and the attacker's record
// of hits start fresh every time. Within one test they are shared, and hits from earlier
// collisions still count.
class BulletAttackCollisionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use Attacker
        // without checking it.
        ASSERT_TRUE(W.IsReady());
        Attacker = W.World()->SpawnActor<ACollisionTestAttacker>(FVector(-1000.0, 0.0, 0.0), FRotator::ZeroRotator);
        ASSERT_NE(Attacker, nullptr);
    }

    // Draws a collision owned by Attacker, configures it and starts it (as the notifies do).
    template <class FConfigure>
    ACollisionTestShape* Place(FConfigure&& Configure, const FTransform& Transform = FTransform::Identity)
    {
        bool bSuccess = false;
        // Spawning is deferred so that Configure can write the settings before the spawn is
        // finished and the use begins. The steps must stay in this order: begin, configure,
        // finish, ActiveBullet.
        auto* Shape = Cast<ACollisionTestShape>(UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
            W.World(), W.Pool, ACollisionTestShape::StaticClass(), FPoolSpawnOptions(), Transform,
            ESpawnActorCollisionHandlingMethod::AlwaysSpawn, Attacker, false, bSuccess));
        if (!Shape)
        {
            return nullptr;
        }
        // Marks the shape as pool-owned, and the tests then expect it back in the pool at its end.
        // The fresh spawn in the last test leaves this out and expects destruction instead.
        Shape->bSpawnedFromPool = true;
        // Set ahead of Configure, so a test may still replace the start point there.
        Shape->LaunchLocation = Transform.GetLocation();
        Configure(*Shape);
        UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Shape, Transform);
        Shape->ActiveBullet();
        return Shape;
    }
    ACollisionTestShape* Place()
    {
        return Place([](ACollisionTestShape&) {});
    }
    // Calls the overlap handler directly instead of moving actors through the world. A test can
    // therefore repeat an overlap or choose the order, and no tick is needed.
    static void Overlap(ACollisionTestShape& Shape, AActor& Other)
    {
        // Null when the actor has no root or its root is not a primitive component; the handler is
        // then called with a null component.
        auto* Comp = Cast<UPrimitiveComponent>(Other.GetRootComponent());
        Shape.OnComponentBeginOverlap(Shape.RootShape, &Other, Comp, 0, false, FHitResult());
    }
    // Ticks Seconds in steps of Step.
    void Run(double Seconds, double Step = 0.05)
    {
        // The small slack stops rounding in the summed steps from adding a tick: Run(0.3) makes
        // six ticks of 0.05. A length that is no multiple of Step is rounded up, so 0.12 would
        // make three.
        for (double T = 0.0; T < Seconds - 1e-6; T += Step)
        {
            W.Game.Tick(Step);
        }
    }

    FBulletTestWorld W;
    ACollisionTestAttacker* Attacker = nullptr;
};

TEST_F(BulletAttackCollisionTest, DurationModesSwitchTheCollisionOnAfterTheDelayAndEndOnTime)
{
    ACollisionTestShape* Shape = Place(
        [](ACollisionTestShape& S)
        {
            // The delay comes before the duration and is not taken out of it: 0.5 + 1.0 puts the
            // end at 1.5 s, which the checks at 1.4 s and 1.6 s bracket.
            S.Duration = 1.0f;
            S.DelayDuration = 0.5f;
        });
    ASSERT_NE(Shape, nullptr);
    // Checked before the first tick: the attacker is in the hit list from the start, which is what
    // keeps it from being hit by its own collision.
    EXPECT_TRUE(Shape->HitActors.Contains(TWeakObjectPtr<AActor>(Attacker))) << "the attacker goes in first";
    Run(0.4);
    EXPECT_FALSE(Shape->GetActorEnableCollision());
    Run(0.2);
    EXPECT_TRUE(Shape->GetActorEnableCollision());
    EXPECT_EQ(Shape->CollisionActivations, 1);
    Run(0.8); // 1.4 s
    EXPECT_FALSE(Shape->IsInPool());
    Run(0.2); // 1.6 s
    EXPECT_TRUE(Shape->IsInPool());
    EXPECT_EQ(Shape->Deactivations, 1);
    EXPECT_EQ(Shape->CollisionActivations, 1);
}

TEST_F(BulletAttackCollisionTest, EndlessInstantAndNegativeLives)
{
    struct FCase
    {
        const char* Name;
        ECustomShapeBulletMode Mode;
        float Duration;
        float Distance;
        bool bEndsOnFirstTick;
    };
    // Zero means opposite things for the two limits: a duration of 0 is endless, a distance of 0
    // is already covered. In the last row the endless duration does not save the collision,
    // because either limit can end it. In the third row five seconds of duration do not count in
    // Distance mode.
    const FCase Cases[] = {
        {"duration 0 never ends", ECustomShapeBulletMode::Duration, 0.0f, 0.0f, false},
        {"negative duration ends", ECustomShapeBulletMode::Duration, -1.0f, 0.0f, true},
        {"distance 0 ends", ECustomShapeBulletMode::Distance, 5.0f, 0.0f, true},
        {"both: distance 0 ends", ECustomShapeBulletMode::Both, 0.0f, 0.0f, true},
    };
    for (const FCase& Case : Cases)
    {
        ACollisionTestShape* Shape = Place(
            [&](ACollisionTestShape& S)
            {
                S.TravelMode = Case.Mode;
                S.Duration = Case.Duration;
                S.TravelDistance = Case.Distance;
            });
        ASSERT_NE(Shape, nullptr) << Case.Name;
        W.Game.Tick(0.05);
        EXPECT_EQ(Shape->IsInPool(), Case.bEndsOnFirstTick) << Case.Name;
        if (!Case.bEndsOnFirstTick)
        {
            // Twenty coarse ticks of half a second, enough to show that no hidden limit ends the
            // endless case.
            Run(10.0, 0.5);
            EXPECT_FALSE(Shape->IsInPool()) << Case.Name;
            // The second call must change nothing. The expected count of 1 also relies on this row
            // coming first in the table, since a reused instance would bring deactivations from
            // earlier rows with it.
            Shape->DeactiveBullet();
            Shape->DeactiveBullet();
            EXPECT_EQ(Shape->Deactivations, 1) << Case.Name << ": an outside end counts once";
        }
        EXPECT_TRUE(Shape->IsInPool()) << Case.Name;
    }
}

TEST_F(BulletAttackCollisionTest, TravelCoversItsDistanceAtItsSpeedFreeAndAttached)
{
    // Turned by 90 degrees, so the parent's local X points along world Y. A shape that has
    // travelled 300 in the parent's frame then stands at Y = 500 + 300 = 800.
    AActor* Parent = W.World()->SpawnActor<ABulletTestTarget>(FVector(0.0, 500.0, 0.0), FRotator(0.0, 90.0, 0.0));
    for (const bool bAttached : {false, true})
    {
        ACollisionTestShape* Shape = Place(
            [&](ACollisionTestShape& S)
            {
                S.TravelMode = ECustomShapeBulletMode::Distance;
                S.TravelDistance = 600.0f;
                // Speed works as a multiplier on the travel distance per second: 600 x 2 = 1200
                // cm/s. After 0.25 s the shape is at 300, halfway, and it arrives at 0.5 s, before
                // the second check at 0.55 s.
                S.SetBulletTravelSpeed(2.0f);
                S.bAttachedToOwner = bAttached;
            });
        ASSERT_NE(Shape, nullptr);
        if (bAttached)
        {
            Shape->AttachToActor(Parent, FAttachmentTransformRules::KeepRelativeTransform);
            // An attached shape travels in relative space, so its start has to be the parent's
            // origin. This is done after Place but before the first tick, so no travel has
            // happened yet.
            Shape->LaunchLocation = FVector::ZeroVector;
        }
        Run(0.25);
        if (bAttached)
        {
            EXPECT_NEAR(Shape->GetRootComponent()->GetRelativeLocation().X, 300.0, 1.0);
            EXPECT_NEAR(Shape->GetActorLocation().Y, 800.0, 1.0) << "follows the parent's frame";
        }
        else
        {
            EXPECT_NEAR(Shape->GetActorLocation().X, 300.0, 1.0);
        }
        EXPECT_FALSE(Shape->IsInPool());
        Run(0.3);
        EXPECT_TRUE(Shape->IsInPool()) << (bAttached ? "attached" : "free");
    }
    ACollisionTestShape* Probe = Place();
    // A negative speed is clamped to zero, so a shape cannot travel backwards.
    Probe->SetBulletTravelSpeed(-3.0f);
    EXPECT_EQ(Probe->TravelSpeed, 0.0f);
}

TEST_F(BulletAttackCollisionTest, EachActorIsHitOnceAndTheAttackerNever)
{
    ABulletTestTarget* First = W.SpawnTarget(FVector(100.0, 0.0, 0.0));
    ABulletTestTarget* Second = W.SpawnTarget(FVector(200.0, 0.0, 0.0));
    ACollisionTestShape* Shape = Place();
    Overlap(*Shape, *First);
    Overlap(*Shape, *First);
    Overlap(*Shape, *Attacker);
    Overlap(*Shape, *Second);
    EXPECT_EQ(First->DamageTaken, 1);
    EXPECT_EQ(Second->DamageTaken, 1);
    // One entry for First and one for Second. The repeated overlap and the overlap with the
    // attacker itself never reach OnAttackTraceHit.
    EXPECT_EQ(Attacker->Handed.Num(), 2);
    // GetDamageCalculation above does not set a source, so the collision has to fill itself in
    // before handing the damage over.
    EXPECT_EQ(Attacker->Handed[0].DamageSource.Get(), Shape);

    // Another collision has its own hit list, so First can be hit again and its total rises from 1
    // to 2.
    ACollisionTestShape* OneTarget = Place([](ACollisionTestShape& S) { S.bAttackOnlyOneTarget = true; });
    Overlap(*OneTarget, *First);
    Overlap(*OneTarget, *Second);
    EXPECT_EQ(First->DamageTaken, 2);
    EXPECT_EQ(Second->DamageTaken, 1) << "one target only";
    EXPECT_TRUE(OneTarget->HitActors.Contains(TWeakObjectPtr<AActor>(Second))) << "still recorded";
}

TEST_F(BulletAttackCollisionTest, ShieldsTeamsAndNonDamageables)
{
    ABulletTestTarget* Bearer = W.SpawnTarget(FVector(100.0, 0.0, 0.0));
    ABulletTestDecoy* Shield = W.World()->SpawnActor<ABulletTestDecoy>();
    // A hit on the shield is passed on to its Body, so the bearer takes the damage and enters the
    // hit list. The second decoy has no Body and must cause no damage.
    Shield->Body = Bearer;
    ABulletTestDecoy* Empty = W.World()->SpawnActor<ABulletTestDecoy>();
    AActor* Wall = W.World()->SpawnActor<AActor>();
    // Without the team check the bearer is damaged although it has no team. The same kind of
    // target is refused below, once bCheckTeam is on.
    ACollisionTestShape* Shape = Place();
    Overlap(*Shape, *Shield);
    Overlap(*Shape, *Empty);
    Overlap(*Shape, *Wall);
    EXPECT_EQ(Bearer->DamageTaken, 1);
    EXPECT_TRUE(Shape->HitActors.Contains(TWeakObjectPtr<AActor>(Bearer))) << "the bearer is recorded";
    EXPECT_EQ(Attacker->Handed.Num(), 1);

    ACollisionTeamTarget* Enemy = W.World()->SpawnActor<ACollisionTeamTarget>();
    ACollisionTeamTarget* Friend = W.World()->SpawnActor<ACollisionTeamTarget>();
    // The same team as the attacker's default, which makes this target a friend.
    Friend->Team = FGenericTeamId(1);
    ABulletTestTarget* NoTeam = W.SpawnTarget(FVector(300.0, 0.0, 0.0));
    ACollisionTestShape* Checked = Place([](ACollisionTestShape& S) { S.bCheckTeam = true; });
    Overlap(*Checked, *Enemy);
    Overlap(*Checked, *Friend);
    Overlap(*Checked, *NoTeam);
    EXPECT_EQ(Enemy->DamageTaken, 1);
    EXPECT_EQ(Friend->DamageTaken, 0);
    EXPECT_EQ(NoTeam->DamageTaken, 0) << "no team interface: refused";
}

TEST_F(BulletAttackCollisionTest, DamageIsThePresetOrTheOwnRecordWithAttackTagsAppended)
{
    ABulletTestTarget* Target = W.SpawnTarget(FVector(100.0, 0.0, 0.0));
    ABulletTestTarget* Other = W.SpawnTarget(FVector(200.0, 0.0, 0.0));
    ACollisionTestShape* Preset = Place(
        [](ACollisionTestShape& S)
        {
            // The attacker turns this tag into the preset, and AttackTags are appended to the
            // result, so both tags must show up in the first handed record.
            S.DamageTag = TAG_Character_Type_Fire;
            S.AttackTags.AddTag(TAG_AttackTagWindow_Default);
        });
    Overlap(*Preset, *Target);
    ACollisionTestShape* Own = Place(
        [](ACollisionTestShape& S)
        {
            DamageCalculation Damage;
            Damage.HitTags.AddTag(TAG_StatusEffect_Burn);
            // Set before SetCollisionDamage so that there is a tag to drop: the collision's own
            // record must win and the Fire preset must leave no trace.
            S.DamageTag = TAG_Character_Type_Fire;
            S.SetCollisionDamage(Damage, true);
        });
    Overlap(*Own, *Other);
    ASSERT_EQ(Attacker->Handed.Num(), 2);
    EXPECT_TRUE(Attacker->Handed[0].HitTags.HasTagExact(TAG_Character_Type_Fire));
    EXPECT_TRUE(Attacker->Handed[0].HitTags.HasTagExact(TAG_AttackTagWindow_Default));
    EXPECT_TRUE(Attacker->Handed[1].HitTags.HasTagExact(TAG_StatusEffect_Burn));
    EXPECT_FALSE(Attacker->Handed[1].HitTags.HasTagExact(TAG_Character_Type_Fire)) << "the tag was dropped";
    EXPECT_EQ(Attacker->Handed[1].ProjectileDamageOwnerActor.Get(), Own);
}

TEST_F(BulletAttackCollisionTest, AnExactTagThroughAWeakPointDestroysAnActiveTower)
{
    struct FCase
    {
        const char* Name;
        bool bActive;
        FGameplayTag Tag;
        bool bDestroyed;
    };
    // Each row differs from the first in one condition. Character_Type is the parent of the tag
    // the tower lists, and a parent does not satisfy the match; the right tag has no effect on a
    // tower that was not activated.
    const FCase Cases[] = {
        {"exact tag", true, TAG_Character_Type_Fire, true},
        {"parent tag only", true, TAG_Character_Type, false},
        {"inactive tower", false, TAG_Character_Type_Fire, false},
    };
    for (const FCase& Case : Cases)
    {
        // A new tower for each row, so one destroyed earlier cannot affect the next result.
        ATower* Tower = W.World()->SpawnActor<ATower>();
        Tower->WeakPointInstantDestroyTags.AddTag(TAG_Character_Type_Fire);
        if (Case.bActive)
        {
            Tower->ActivateTower();
        }
        ATowerWeakPoint* WeakPoint = W.World()->SpawnActor<ATowerWeakPoint>();
        // The overlap is with the weak point, and this link is how the hit reaches the tower.
        WeakPoint->Tower = Tower;
        ACollisionTestShape* Shape = Place([&](ACollisionTestShape& S) { S.AttackTags.AddTag(Case.Tag); });
        Overlap(*Shape, *WeakPoint);
        EXPECT_EQ(Tower->IsTowerDestroyed(), Case.bDestroyed) << Case.Name;
    }
}

TEST_F(BulletAttackCollisionTest, TheForcedMontageFollowsTheHitCharacterTypeOncePerUse)
{
    ACharacterBase* Caster = W.World()->SpawnActor<ACharacterBase>(FVector(-500.0, 0.0, 0.0), FRotator::ZeroRotator);
    ACharacterBase* FireEnemy = W.World()->SpawnActor<ACharacterBase>(FVector(100.0, 0.0, 0.0), FRotator::ZeroRotator);
    ACharacterBase* PlainEnemy = W.World()->SpawnActor<ACharacterBase>(FVector(300.0, 0.0, 0.0), FRotator::ZeroRotator);
    ASSERT_TRUE(Caster && FireEnemy && PlainEnemy);
    FireEnemy->AddCharacterType(TAG_Character_Type_Fire);
    auto* Listener = NewObject<UCollisionMontageListener>();
    // The listener sits on Caster, which Configure names as DamageOwner. The request is therefore
    // expected on the damage owner and not on the fixture's Attacker.
    Caster->OnForcePlayAnimMontageEvent.AddDynamic(Listener, &UCollisionMontageListener::OnForce);
    UAnimMontage* Default = NewObject<UAnimMontage>();
    UAnimMontage* FireMontage = NewObject<UAnimMontage>();
    const auto Configure = [&](ACollisionTestShape& S)
    {
        S.DamageOwner = Caster;
        S.bForcePlayMontageOnHit = true;
        S.DefaultForcePlayMontageOnHitMontage = Default;
        ForcePlayMontageOnHitOverride Override;
        // Compared with the type tags of the character that was hit. FireEnemy has this type and
        // gets FireMontage; PlainEnemy matches no override and falls back to the default montage.
        Override.HitTags.AddTag(TAG_Character_Type_Fire);
        Override.Montage = FireMontage;
        // Assigned as a whole, so running Configure for a second use does not pile up overrides.
        S.ForcePlayMontageOnHitOverrides = {Override};
    };
    ACollisionTestShape* First = Place(Configure);
    Overlap(*First, *FireEnemy);
    // A valid hit, but this use has already forced its montage, so nothing is added. The second
    // collision then supplies the second entry.
    Overlap(*First, *PlainEnemy);
    ACollisionTestShape* Second = Place(Configure);
    Overlap(*Second, *PlainEnemy);
    ASSERT_EQ(Listener->Montages.Num(), 2) << "once per use";
    EXPECT_EQ(Listener->Montages[0], FireMontage);
    EXPECT_EQ(Listener->Montages[1], Default);
    EXPECT_EQ(Listener->Priorities[0], -1);
}

TEST_F(BulletAttackCollisionTest, AReturnDelayHoldsTheEndedCollisionAndLeavesOncePerUse)
{
    ACollisionTestShape* Shape = Place(
        [](ACollisionTestShape& S)
        {
            S.Duration = 0.2f;
            // The hold follows the duration: the collision ends at 0.2 s and returns at 0.5 s. The
            // check at 0.3 s falls inside the hold and the one at 0.7 s after it.
            S.DelayBeforeReturnToPool = 0.3f;
        });
    ASSERT_NE(Shape, nullptr);
    for (int32 Use = 1; Use <= 3; ++Use)
    {
        // The first pass uses the shape placed above the loop; later passes draw from the pool,
        // which has that instance back by then.
        if (Use > 1)
        {
            ACollisionTestShape* Again = Place(
                [](ACollisionTestShape& S)
                {
                    S.Duration = 0.2f;
                    S.DelayBeforeReturnToPool = 0.3f;
                });
            ASSERT_EQ(Again, Shape) << "the pool hands the same instance back";
        }
        EXPECT_EQ(Shape->GetUseCount(), Use);
        Run(0.3);
        EXPECT_FALSE(Shape->IsInPool()) << "use " << Use << ": held";
        EXPECT_FALSE(Shape->GetActorEnableCollision()) << "use " << Use << ": held without collision";
        Run(0.4);
        EXPECT_TRUE(Shape->IsInPool()) << "use " << Use;
        // The counter runs on across uses, so equality with Use proves exactly one deactivation
        // for each, even with the hold between end and return.
        EXPECT_EQ(Shape->Deactivations, Use);
    }
}

TEST_F(BulletAttackCollisionTest, TheMeshShapeOverlapsWhatItCoversOnceItsCollisionIsOnAndAsItTravels)
{
    // A 100 cm cube at the origin; one target inside it, one on its way, one beyond its reach.
    UStaticMesh* Cube = NewObject<UStaticMesh>();
    ABulletTestTarget* Inside = W.SpawnTarget(FVector(30.0, 0.0, 0.0));
    ABulletTestTarget* OnTheWay = W.SpawnTarget(FVector(400.0, 0.0, 0.0));
    ABulletTestTarget* Beyond = W.SpawnTarget(FVector(900.0, 0.0, 0.0));
    ACollisionTestShape* Still = Place(
        [&](ACollisionTestShape& S)
        {
            S.RootShape->SetStaticMesh(Cube);
            S.Duration = 0.5f;
            S.DelayDuration = 0.2f;
        });
    ASSERT_NE(Still, nullptr);
    Run(0.1);
    EXPECT_EQ(Inside->DamageTaken, 0) << "collision still off";
    // Now at 0.3 s, past the 0.2 s delay. Inside stood within the cube from the start and never
    // moved, so switching the collision on must itself pick up what is already covered.
    Run(0.2);
    EXPECT_EQ(Inside->DamageTaken, 1);
    EXPECT_EQ(OnTheWay->DamageTaken, 0);
    Run(0.6);
    ASSERT_TRUE(Still->IsInPool());

    ACollisionTestShape* Moving = Place(
        [&](ACollisionTestShape& S)
        {
            S.RootShape->SetStaticMesh(Cube);
            S.TravelMode = ECustomShapeBulletMode::Distance;
            // The cube's centre stops at 600 and its front face at 650: past OnTheWay at 400,
            // short of Beyond at 900.
            S.TravelDistance = 600.0f;
        });
    ASSERT_NE(Moving, nullptr);
    Run(1.1);
    EXPECT_EQ(OnTheWay->DamageTaken, 1) << "swept over on its way";
    EXPECT_EQ(Inside->DamageTaken, 2) << "a new use may hit it again";
    EXPECT_EQ(Beyond->DamageTaken, 0);
    EXPECT_NE(Cast<IFilterInterface>(Moving), nullptr) << "takes filters as characters do";

    // Spawned fresh (no pool): it takes its hits all the same, and is destroyed at its end.
    auto* Fresh = W.World()->SpawnActorDeferred<ACollisionTestShape>(
        ACollisionTestShape::StaticClass(), FTransform(FVector(900.0, 0.0, 0.0)), Attacker, nullptr,
        ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
    ASSERT_NE(Fresh, nullptr);
    Fresh->RootShape->SetStaticMesh(Cube);
    Fresh->Duration = 0.2f;
    // Activated before FinishSpawning, the reverse of the order in Place. The hit on Beyond shows
    // that a collision started this way still finds its targets.
    Fresh->ActiveBullet();
    Fresh->FinishSpawning(FTransform(FVector(900.0, 0.0, 0.0)));
    Run(0.1);
    EXPECT_EQ(Beyond->DamageTaken, 1);
    // Taken while the actor is still alive, because the raw pointer must not be used once the
    // actor may be gone. The check accepts either a dead reference or an actor already marked for
    // destruction, since the object can outlive its destruction for a while.
    const TWeakObjectPtr<ACollisionTestShape> FreshRef(Fresh);
    Run(0.2);
    EXPECT_TRUE(!FreshRef.IsValid() || FreshRef->IsActorBeingDestroyed()) << "destroyed at its end";
}
