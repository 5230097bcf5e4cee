// Damage areas: arming, the first hit on entry, the random periods, leaving and re-entering, a
// bearer entering by its shield, creeping, the finish and the return to the pool, and the notify
// that places an area at the attacking target.
#include <gtest/gtest.h>

#include "Animation/AnimTypes.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Hazard/HazardPoolSpawn.h"
#include "Feature/Hazard/Notify/NotifySpawnDamageOverTimeAtAttackTarget.h"
#include "Feature/Hazard/PooledDamageOverTimeBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/UObjectGlobals.h"

#include "HazardTestSupport.h"

namespace
{
// A quarter second is exact in binary, so summed frames meet delays such as 0.5 and 1.0 without
// rounding and the tests can count frames exactly.
constexpr double Frame = 0.25;
const FVector AreaLocation(0.0, 0.0, 20.0);
// 5000 units from the area's centre, far outside its radius of 100; moving an actor here means
// leaving the area.
const FVector Far(5000.0, 0.0, 20.0);

// Hits are observed from the instigator's side: each area is placed in its name, and the tests
// count the entries in its TraceHits by actor. Time advances in whole frames through Tick, while
// moves take effect at once.
class DamageOverTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Hazards.IsReady());
        // Stands 3000 units from the area, so it is not among the actors inside.
        Instigator = Hazards.World()->SpawnActor<AHazardTestInstigator>(FVector(-3000.0, 0.0, 20.0), FRotator());
        ASSERT_NE(Instigator, nullptr);
        // Hostility is judged against this team; a target that should be spared has to be given
        // the same id.
        Instigator->TeamId = FGenericTeamId(2);
    }

    // An area drawn from the level pool at Location, set up by Configure, placed by Instigator.
    template <class FConfigure>
    APooledDamageOverTimeBase* Place(const FVector& Location, AActor* Target, FConfigure&& Configure)
    {
        // The instigator is passed as owner here and again to InitDamageOverTime below.
        auto* Area = Cast<APooledDamageOverTimeBase>(
            FHazardPoolSpawn::Begin(Hazards.World(), APooledDamageOverTimeBase::StaticClass(), Location, Instigator));
        if (Area)
        {
            // The false leaves overlaps alone while the radius changes; the area is still being
            // set up.
            Area->DamageCollision->SetSphereRadius(100.0f, false);
            // In frames: arming takes 1, the shortest period 2 and the longest 4.
            Area->FirstDamageDelay = 0.25f;
            Area->DamagePeriodMin = 0.5f;
            Area->DamagePeriodMax = 1.0f;
            // Runs after the common values and before InitDamageOverTime, so a test can override
            // any of them and the placement sees the result.
            Configure(*Area);
            Area->InitDamageOverTime(Instigator, Target, nullptr);
            // Finish follows the initialisation, so it must leave the unarmed state alone; the
            // first test checks that the collision is still off afterwards.
            FHazardPoolSpawn::Finish(Area, Location);
        }
        return Area;
    }
    APooledDamageOverTimeBase* Place(const FVector& Location)
    {
        return Place(Location, nullptr, [](APooledDamageOverTimeBase&) {});
    }
    // Matches the actor that was recorded as hit, so a hit on a shield does not count for its
    // bearer. It reads Instigator, which must not be null.
    int32 HitsOn(const AActor* Actor) const
    {
        int32 Count = 0;
        for (const FHitResult& Hit : Instigator->TraceHits)
        {
            Count += Hit.GetActor() == Actor ? 1 : 0;
        }
        return Count;
    }
    // Four frames make one second.
    void Tick(int32 Frames) { Hazards.TickFrames(Frames, Frame); }

    FHazardTestWorld Hazards;
    AHazardTestInstigator* Instigator = nullptr;
};
} // namespace

TEST_F(DamageOverTimeTest, AnActorInsideIsHitWhenTheAreaArmsThenAtEachRandomPeriod)
{
    // Draws: the placement's period (0 gives the minimum), then the maximum, then 0.75 each.
    Hazards.FixRandom({0.0f, 1.0f});
    AHazardTestTarget* Target = Hazards.SpawnTarget(AreaLocation);
    ASSERT_NE(Target, nullptr);
    // The target already stands inside, so the checks before the first Tick show that neither the
    // overlap nor the placement counts as a hit.
    APooledDamageOverTimeBase* Area = Place(AreaLocation);
    ASSERT_NE(Area, nullptr);
    EXPECT_FALSE(Area->IsArmed());
    EXPECT_EQ(Area->DamageCollision->GetCollisionEnabled(), ECollisionEnabled::NoCollision)
        << "the pool's finish must not switch the collision on before the arming delay";
    EXPECT_EQ(HitsOn(Target), 0) << "placement is not a hit";
    EXPECT_FALSE(Area->IsAnyHit());

    // One frame is 0.25 s, exactly FirstDamageDelay.
    Tick(1);
    EXPECT_TRUE(Area->IsArmed());
    EXPECT_EQ(Area->DamageCollision->GetCollisionEnabled(), ECollisionEnabled::QueryOnly);
    EXPECT_EQ(HitsOn(Target), 1) << "hit at arming";
    EXPECT_TRUE(Area->IsAnyHit());

    // Frames is how far to advance, Hits the running total afterwards, including the one at
    // arming.
    struct FStep
    {
        int32 Frames;
        int32 Hits;
        const char* What;
    };
    // A draw of 0 gives a period of 0.5 s, or 2 frames, and a draw of 1 gives 1.0 s, or 4 frames.
    // Counted from arming, the second hit comes at frame 2 and the third at frame 6; the first and
    // third rows stop one frame before each, to catch an early hit.
    const FStep Steps[] = {
        {1, 1, "0.25 of the minimum period 0.5"},
        {1, 2, "the minimum period ends"},
        {3, 2, "0.75 of the maximum period 1"},
        {1, 3, "the maximum period ends"},
    };
    for (const FStep& Step : Steps)
    {
        Tick(Step.Frames);
        EXPECT_EQ(HitsOn(Target), Step.Hits) << Step.What;
    }
    const FName Expected = Area->DamageCollision->GetFName();
    // Last on an empty array is an engine check failure, so the test stops here first.
    ASSERT_FALSE(Instigator->TraceHits.IsEmpty());
    // A hit without a component compares as NAME_None and fails the check instead of crashing.
    EXPECT_EQ(Instigator->TraceHits.Last().GetComponent() ? Instigator->TraceHits.Last().GetComponent()->GetFName()
                                                           : NAME_None,
              Expected)
        << "the hit names the area's collision";
    Area->ReturnToPool();
}

TEST_F(DamageOverTimeTest, LeavingStopsTheHitsAndReEnteringIsHitAtOnce)
{
    // Each draw gives the longest period, 1 s or 4 frames, so the 8 frames spent outside would
    // hold two periodic hits if the target were still counted.
    Hazards.FixRandom({1.0f, 1.0f, 1.0f, 1.0f});
    AHazardTestTarget* Target = Hazards.SpawnTarget(AreaLocation);
    AHazardTestTarget* Friend = Hazards.SpawnTarget(AreaLocation + FVector(0.0, 40.0, 0.0));
    ASSERT_TRUE(Target && Friend);
    // The friend stands 40 units from the centre, well inside, so its team alone keeps it from
    // being hit.
    Friend->TeamId = Instigator->TeamId;
    APooledDamageOverTimeBase* Area = Place(AreaLocation);
    ASSERT_NE(Area, nullptr);
    Tick(1);
    ASSERT_EQ(HitsOn(Target), 1);
    EXPECT_EQ(HitsOn(Friend), 0) << "not hostile: never counted";

    Target->SetActorLocation(Far);
    // No Tick comes before this check: the move itself updates the overlaps and with them the
    // area's count.
    EXPECT_FALSE(Area->IsCountedInside(Target));
    Tick(8);
    EXPECT_EQ(HitsOn(Target), 1) << "no periodic hits once outside";

    Target->SetActorLocation(AreaLocation);
    // Also without a Tick, so this hit comes from the entry and not from a period ending.
    EXPECT_EQ(HitsOn(Target), 2) << "re-entry is hit at once";
    EXPECT_EQ(HitsOn(Friend), 0);
    Area->ReturnToPool();
}

TEST_F(DamageOverTimeTest, ABearerEnteringByItsShieldStopsBeingHitOnceBothHaveLeft)
{
    // Draws of 0 fix the period at 0.5 s, so each Tick(2) below spans one periodic hit.
    Hazards.FixRandom({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    AHazardTestTarget* Bearer = Hazards.SpawnTarget(Far);
    auto* Shield = Hazards.World()->SpawnActor<AHazardTestShield>(AreaLocation, FRotator());
    ASSERT_TRUE(Bearer && Shield);
    // Links the shield to its bearer, whose own body is still 5000 units away. What follows is
    // therefore caused by the shield alone.
    Shield->Body = Bearer;
    APooledDamageOverTimeBase* Area = Place(AreaLocation);
    ASSERT_NE(Area, nullptr);
    Tick(1);
    EXPECT_EQ(HitsOn(Shield), 1) << "the entry is hit as the actor that touched";
    EXPECT_TRUE(Area->IsCountedInside(Bearer));
    Tick(2);
    EXPECT_EQ(HitsOn(Bearer), 1) << "periodic hits go to the bearer";

    // The bearer now has two presences in the area, its body and its shield; it has to stay
    // counted until both are gone.
    Bearer->SetActorLocation(AreaLocation + FVector(0.0, -40.0, 0.0));
    EXPECT_EQ(HitsOn(Bearer), 1) << "already inside by its shield: no second entry hit";
    // The shield is parked 300 units beside Far, clear of the spot the bearer moves to later.
    Shield->SetActorLocation(Far + FVector(0.0, 300.0, 0.0));
    EXPECT_TRUE(Area->IsCountedInside(Bearer)) << "its own body is still inside";
    Tick(2);
    EXPECT_EQ(HitsOn(Bearer), 2);

    Bearer->SetActorLocation(Far);
    EXPECT_FALSE(Area->IsCountedInside(Bearer));
    // Two periods, so a bearer still counted would have been hit again.
    Tick(4);
    EXPECT_EQ(HitsOn(Bearer), 2) << "both have left";

    // The other order: the shield brings the bearer in and leaves last.
    Bearer->SetActorLocation(AreaLocation + FVector(0.0, -40.0, 0.0));
    // The body is already inside and the shield joins it, so the body's exit on the next line
    // removes one presence of two and the bearer stays counted.
    Shield->SetActorLocation(AreaLocation);
    Bearer->SetActorLocation(Far);
    EXPECT_TRUE(Area->IsCountedInside(Bearer)) << "the shield is still inside";
    Shield->SetActorLocation(Far + FVector(0.0, 300.0, 0.0));
    EXPECT_FALSE(Area->IsCountedInside(Bearer));
    // Both orders of leaving must end with an empty list; an entry left over here would go on
    // being hit.
    EXPECT_EQ(Area->NumOverlappingActors(), 0);

    // The shield alone comes and goes: its bearer is not left behind.
    Shield->SetActorLocation(AreaLocation);
    EXPECT_TRUE(Area->IsCountedInside(Bearer));
    Shield->SetActorLocation(Far + FVector(0.0, 300.0, 0.0));
    EXPECT_FALSE(Area->IsCountedInside(Bearer));
    // The entries above added hits of their own, so the check compares against the present count
    // and not a fixed number.
    const int32 Hits = HitsOn(Bearer);
    Tick(4);
    EXPECT_EQ(HitsOn(Bearer), Hits) << "never hit after its shield left";
    Area->ReturnToPool();
}

TEST_F(DamageOverTimeTest, AHomingAreaCreepsStraightToItsTargetAndStopsTenShort)
{
    // The offset from the area is (600, 800, 0), a distance of 1000 in the direction (0.6, 0.8).
    AHazardTestTarget* Target = Hazards.SpawnTarget(FVector(600.0, 800.0, 20.0));
    ASSERT_NE(Target, nullptr);
    APooledDamageOverTimeBase* Area = Place(AreaLocation, Target,
                                            [](APooledDamageOverTimeBase& A)
                                            {
                                                A.bIsHoming = true;
                                                // 120 units a second for 0.25 s is 30 units a frame,
                                                // which along (0.6, 0.8) is the step (18, 24)
                                                // expected below.
                                                A.MoveSpeed = 120.0f;
                                                // The test runs 66 frames, 16.5 s, so the area must
                                                // live longer than that to reach its stop.
                                                A.LifeTime = 100.0f;
                                            });
    ASSERT_NE(Area, nullptr);
    Tick(1);
    EXPECT_TRUE(Area->GetActorLocation().Equals(AreaLocation, 1e-6)) << "no creeping on the arming frame";
    Tick(1);
    EXPECT_TRUE(Area->GetActorLocation().Equals(AreaLocation + FVector(18.0, 24.0, 0.0), 1e-3))
        << "a straight step of MoveSpeed x dt";
    // 990 units at 30 a frame take 33 steps, so 60 more frames leave plenty during which it must
    // stand still.
    Tick(60);
    const double Distance = FVector::Dist(Area->GetActorLocation(), Target->GetActorLocation());
    // 1000 units in steps of 30: the last step ends exactly ten short.
    EXPECT_NEAR(Distance, 10.0, 1e-3);
    const FVector Stopped = Area->GetActorLocation();
    Tick(4);
    // The very tight tolerance would show an area that jitters or keeps edging forward at its
    // stopping distance.
    EXPECT_TRUE(Area->GetActorLocation().Equals(Stopped, 1e-9));
    Area->ReturnToPool();
}

TEST_F(DamageOverTimeTest, TheAreaFinishesOnceReturnsAfterItsDelayAndTheNextPlacementStartsClean)
{
    AHazardTestTarget* Target = Hazards.SpawnTarget(AreaLocation);
    ASSERT_NE(Target, nullptr);
    APooledDamageOverTimeBase* Area = Place(AreaLocation, nullptr,
                                            [](APooledDamageOverTimeBase& A)
                                            {
                                                // The arming delay of 0.25 s plus this 1 s make five
                                                // frames: the area is still live after four and
                                                // finished after the fifth. The destroy delay adds
                                                // two.
                                                A.LifeTime = 1.0f;
                                                A.DestroyDelay = 0.5f;
                                            });
    ASSERT_NE(Area, nullptr);
    Tick(4);
    EXPECT_TRUE(Area->IsAnyHit());
    EXPECT_FALSE(Area->IsFinished());
    Tick(1);
    EXPECT_TRUE(Area->IsFinished());
    EXPECT_FALSE(Area->IsInPool()) << "the destroy delay";
    // The periods are not fixed in this test, so the count is noted instead of assumed.
    const int32 Hits = HitsOn(Target);
    // Leaving and coming back would be an immediate hit on a live area, as the re-entry test
    // shows.
    Target->SetActorLocation(Far);
    Target->SetActorLocation(AreaLocation);
    EXPECT_EQ(HitsOn(Target), Hits) << "a finished area takes no entries";
    Tick(2);
    EXPECT_TRUE(Area->IsInPool());

    // Clears the spot, so an actor counted in the next placement could only be left over from the
    // previous one.
    Target->SetActorLocation(Far);
    APooledDamageOverTimeBase* Again = Place(AreaLocation + FVector(0.0, 0.0, 0.0));
    ASSERT_NE(Again, nullptr);
    EXPECT_FALSE(Again->IsAnyHit());
    EXPECT_FALSE(Again->IsFinished());
    EXPECT_EQ(Again->NumOverlappingActors(), 0);
    Again->ReturnToPool();
}

TEST_F(DamageOverTimeTest, AnAreaWhoseInstigatorIsGoneHitsNothing)
{
    AHazardTestTarget* Target = Hazards.SpawnTarget(AreaLocation);
    ASSERT_NE(Target, nullptr);
    APooledDamageOverTimeBase* Area = Place(AreaLocation);
    ASSERT_NE(Area, nullptr);
    // Taken out before arming, so the target has not been hit when the instigator goes.
    Target->SetActorLocation(Far);
    Instigator->Destroy();
    // Destroy makes the pointer unusable, and HitsOn reads through it. The checks below use the
    // target's own counter instead.
    Instigator = nullptr;
    Tick(1);
    // Enters after the area would have armed, normally an immediate hit; the 8 frames after it
    // cover at least two periods.
    Target->SetActorLocation(AreaLocation);
    Tick(8);
    EXPECT_EQ(Target->Hits, 0);
    EXPECT_FALSE(Area->IsAnyHit());
    Area->ReturnToPool();
}

TEST_F(DamageOverTimeTest, TheNotifyPlacesAnAreaAtTheAttackingTargetInTheCharactersName)
{
    ACharacterBase* Caster = Hazards.World()->SpawnActor<ACharacterBase>(FVector(-2000.0, 0.0, 100.0), FRotator());
    AHazardTestTarget* Target = Hazards.SpawnTarget(FVector(500.0, 0.0, 20.0));
    ASSERT_TRUE(Caster && Target);
    auto* Notify = NewObject<UNotifySpawnDamageOverTimeAtAttackTarget>();
    Notify->DamageClass = APooledDamageOverTimeBase::StaticClass();
    Notify->SpawnOffset = FVector(0.0, 0.0, 50.0);
    // All four components are zero, which is not a valid rotation; the area must still come out
    // with the identity.
    Notify->SpawnRotation = FQuat(0.0, 0.0, 0.0, 0.0);

    // Returned areas stay in the world, so the search skips those in the pool. It gives the first
    // live one, which is enough as the test places a single area.
    auto Placed = [this]() -> APooledDamageOverTimeBase*
    {
        for (TActorIterator<APooledDamageOverTimeBase> It(Hazards.World()); It; ++It)
        {
            if (!It->IsInPool())
            {
                return *It;
            }
        }
        return nullptr;
    };
    // The class is set and the target missing; the second call has it the other way round, so each
    // refusal has one cause.
    Notify->Notify(Caster->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(Placed(), nullptr) << "no attacking target: nothing";

    Caster->SetAttackingTarget(Target);
    Notify->DamageClass = nullptr;
    Notify->Notify(Caster->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(Placed(), nullptr) << "no class: nothing";

    Notify->DamageClass = APooledDamageOverTimeBase::StaticClass();
    Notify->Notify(Caster->GetMesh(), nullptr, FAnimNotifyEventReference());
    APooledDamageOverTimeBase* Area = Placed();
    ASSERT_NE(Area, nullptr);
    // The target's z of 20 plus the offset of 50 gives 70.
    EXPECT_TRUE(Area->GetActorLocation().Equals(FVector(500.0, 0.0, 70.0), 1e-6));
    EXPECT_TRUE(Area->GetActorQuat().Equals(FQuat::Identity, 1e-9)) << "a zero rotation counts as the identity";
    // The owner is the character whose mesh ran the notify, not the fixture's instigator.
    EXPECT_EQ(Area->GetOwner(), Caster);
    EXPECT_FALSE(Area->IsArmed());
    Area->ReturnToPool();
}

// The area's own sphere overlaps a player's capsule (a character object the dynamic-object profiles
// block) and never stops it: a hostile player walking in is hit at once.
TEST_F(DamageOverTimeTest, AHostilePlayerWalkingIntoTheAreaIsHitAtOnce)
{
    ACharacterPlayerBase* Player = Hazards.SpawnPlayer(AreaLocation + FVector(-400.0, 0.0, 80.0));
    auto* Controller = Hazards.World()->SpawnActor<AControllerPlayerBase>();
    ASSERT_TRUE(Player && Controller);
    // Team 1 against the instigator's 2 makes the player hostile; the id sits on the controller,
    // so the player needs to be possessed.
    Controller->SetGenericTeamId(FGenericTeamId(1));
    Controller->Possess(Player);
    // There is no floor in this test, so a walking character would fall during the ticks.
    Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
    APooledDamageOverTimeBase* Area = Place(AreaLocation);
    ASSERT_NE(Area, nullptr);
    // The area arms on the first frame with the player 400 units away, so there is nothing to hit
    // yet.
    Tick(2);
    EXPECT_EQ(HitsOn(Player), 0);
    for (int32 Step = 1; Step <= 10; ++Step)
    {
        // The true sweeps the move, so a blocking area would stop the player short; an unswept
        // move would pass through and prove nothing. Ten steps of 40 cover the 400 units and end
        // at the centre's x.
        Player->SetActorLocation(AreaLocation + FVector(-400.0 + 40.0 * Step, 0.0, 80.0), true);
    }
    EXPECT_NEAR(Player->GetActorLocation().X, AreaLocation.X, 1.0) << "the area never blocks the player";
    EXPECT_EQ(HitsOn(Player), 1) << "a first entry is hit at once";
    Area->ReturnToPool();
}
