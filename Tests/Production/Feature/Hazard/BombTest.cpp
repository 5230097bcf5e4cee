// Bombs: the launch velocity the pool keeps, the owner's contact, arming and warning, rest, the fuse,
// the explosion that hits an actor once, the team check, and the throwing notifies.
#include <gtest/gtest.h>

#include "Animation/AnimTypes.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "UObject/UObjectGlobals.h"
#include "EngineUtils.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Hazard/HazardPoolSpawn.h"
#include "Feature/Hazard/Notify/NotifyThrowBomb.h"
#include "Feature/Projectile/Bomb.h"
#include "PooledProjectile.h"

#include "HazardTestSupport.h"

namespace
{
// Every test starts with a fresh fixture, so the two event arrays begin empty. Bomb events arrive
// through a static delegate that belongs to no single bomb; the tests read what was thrown and
// what exploded from the arrays, and call bomb methods directly for the rest.
class BombTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body but still run TearDown, with
        // EventHandle not yet bound.
        ASSERT_TRUE(Hazards.IsReady());
        // The lambda captures the fixture, so it must be removed before the fixture dies. An event
        // that is not Thrown lands in Exploded.
        EventHandle = ABomb::OnAnyBombEvent().AddLambda(
            [this](const ABomb*, EBombEvent Event, const FVector& Location, int32 Count)
            {
                (Event == EBombEvent::Thrown ? Thrown : Exploded).Add({Location, Count});
            });
    }
    // The delegate is static and outlives the test; a binding left behind would call into a
    // destroyed fixture when the next test throws a bomb.
    void TearDown() override { ABomb::OnAnyBombEvent().Remove(EventHandle); }

    // A bomb drawn from the level pool at Location, set up by Configure before its launch.
    template <class FLaunch> ABomb* Draw(const FVector& Location, AActor* Owner, FLaunch&& Launch)
    {
        // The order is Begin, settings, launch, Finish. Finish comes last on purpose: the launch
        // velocity is set before it and has to survive it.
        auto* Bomb = Cast<ABomb>(FHazardPoolSpawn::Begin(Hazards.World(), ABomb::StaticClass(), Location, Owner));
        if (Bomb)
        {
            // Set ahead of Launch, so a callback can still replace it for its own test.
            Bomb->DamageCollisionProfile = FName(TEXT("OverlapAll"));
            Launch(*Bomb);
            FHazardPoolSpawn::Finish(Bomb, Location);
        }
        return Bomb;
    }
    static void Touch(ABomb& Bomb, AActor* Other)
    {
        // Feeds a contact straight to the handler, with no other component, no impulse and an
        // empty hit result, so arming can be tested without waiting for a physical collision.
        Bomb.OnBombHit(Bomb.SphereComponent, Other, nullptr, FVector::ZeroVector, FHitResult());
    }

    FHazardTestWorld Hazards;
    FDelegateHandle EventHandle;
    // Key is the location the event reports and Value its count; for an explosion the count is the
    // number of actors hit.
    TArray<TPair<FVector, int32>> Thrown;
    TArray<TPair<FVector, int32>> Exploded;
};
} // namespace

TEST_F(BombTest, ALaunchKeepsItsVelocityThroughThePoolAndLandsOnTheAimPoint)
{
    // From is both the pool spawn point and the launch origin; To is the aim point.
    struct FCase
    {
        const char* Name;
        FVector From;
        FVector To;
    };
    // The level case covers 500 units flat (300 and 400 at right angles) with no height change.
    // The downhill case covers 200 flat and drops 400. The last has From equal to To, so the flat
    // distance is 0 and GetSafeNormal yields a zero vector instead of dividing by zero.
    const FCase Cases[] = {
        {"level", FVector(0.0, 0.0, 500.0), FVector(400.0, 300.0, 500.0)},
        {"downhill", FVector(0.0, 0.0, 500.0), FVector(-200.0, 0.0, 100.0)},
        {"straight down", FVector(0.0, 0.0, 500.0), FVector(0.0, 0.0, 500.0)},
    };
    const float GravityZ = Hazards.World()->GetDefaultGravityZ();
    for (const FCase& Case : Cases)
    {
        // The fixture is shared by all the cases, so the record is emptied to make the count of
        // one below hold for each of them.
        Thrown.Reset();
        ABomb* Bomb = Draw(Case.From, nullptr, [&](ABomb& B) { B.LaunchToLocation(Case.From, Case.To); });
        ASSERT_NE(Bomb, nullptr) << Case.Name;
        const FVector Flat(Case.To.X - Case.From.X, Case.To.Y - Case.From.Y, 0.0);
        // The expectation uses the same library function with the constant 1000, so the test pins
        // the inputs and the survival of the result, not the ballistics themselves.
        const FVector Expected = FGameCoreLibrary::CalculateProjectileVelocity(
            1000.0f, GravityZ, float(Case.To.Z - Case.From.Z), float(Flat.Size()), Flat.GetSafeNormal());
        EXPECT_TRUE(Bomb->ProjectileComponent->Velocity.Equals(Expected, 1e-3))
            << Case.Name << ": the pool's finish must not reset the launch velocity";
        ASSERT_EQ(Thrown.Num(), 1) << Case.Name;
        EXPECT_TRUE(Thrown[0].Key.Equals(Case.To, 1e-3)) << Case.Name;
        EXPECT_EQ(Bomb->GetBombOwner(), nullptr);
        // No contact has happened yet, so the fuse still shows its full length.
        EXPECT_FLOAT_EQ(Bomb->GetFuseRemaining(), Bomb->LifeTime);
        Bomb->ReturnToPool();
    }
}

TEST_F(BombTest, TheThrowerNeverArmsItContactsWarnAndTheFuseRunsOutAfterLifeTime)
{
    ACharacterBase* Thrower = Hazards.World()->SpawnActor<ACharacterBase>(FVector(0.0, 0.0, 100.0), FRotator());
    AHazardTestTarget* Enemy = Hazards.SpawnTarget(FVector(400.0, 0.0, 20.0));
    AHazardTestTarget* Floor = Hazards.SpawnTarget(FVector(0.0, 0.0, -20.0));
    ASSERT_TRUE(Thrower && Enemy && Floor);
    // The centre is at z = -20 and the half height is 20, so the top face lies at z = 0.
    Floor->Box->SetBoxExtent(FVector(3000.0, 3000.0, 20.0));
    ABomb* Bomb = Draw(FVector(0.0, 0.0, 400.0), Thrower,
                       [&](ABomb& B)
                       {
                           B.ProjectileComponent->ProjectileGravityScale = 1.0f;
                           B.InitialBomb(Thrower, Enemy, FVector::ZeroVector, 0.0f, 0.0f);
                       });
    ASSERT_NE(Bomb, nullptr);
    EXPECT_EQ(Bomb->GetBombOwner(), Thrower);

    // The contact is made by hand, so the owner check is exercised wherever the real flight goes.
    Touch(*Bomb, Thrower);
    EXPECT_FALSE(Bomb->HasHit()) << "the thrower's own contact";
    EXPECT_EQ(Enemy->Warnings, 0);

    int32 Frames = 0;
    // The cap of 600 frames, 10 s at 1/60 s, turns a bomb that touches nothing into a failed
    // assertion instead of an endless loop.
    while (!Bomb->HasHit() && Frames < 600)
    {
        Hazards.TickFrames(1);
        ++Frames;
    }
    ASSERT_TRUE(Bomb->HasHit()) << "the swept flight reaches the enemy or the floor";
    EXPECT_GE(Enemy->Warnings, 1);
    // No frame runs between this reading and the one after the second contact, so the floats can
    // be compared exactly.
    const float FuseAtArming = Bomb->GetFuseRemaining();
    Touch(*Bomb, Floor);
    EXPECT_EQ(Bomb->GetFuseRemaining(), FuseAtArming) << "a later contact does not restart the fuse";

    int32 RestEvents = 0;
    int32 FuseFrames = 0;
    bool bWasStopped = false;
    while (Exploded.IsEmpty() && FuseFrames < 600)
    {
        Hazards.TickFrames(1);
        ++FuseFrames;
        // Counts changes from moving to stopped, not stopped frames: moving, stopped, stopped
        // gives 1, while a bomb that started moving again and stopped again would give 2.
        RestEvents += (!bWasStopped && Bomb->IsMovementStopped()) ? 1 : 0;
        bWasStopped = Bomb->IsMovementStopped();
    }
    ASSERT_EQ(Exploded.Num(), 1);
    EXPECT_EQ(RestEvents, 1) << "it comes to rest once per launch";
    // 0.8 s at 60 frames a second is 48 frames. The window of 47 to 50 allows for the arming frame
    // and for rounding in the summed frame times.
    EXPECT_GE(FuseFrames, 47) << "0.8 s of 1/60 s frames (the arming frame may count one)";
    EXPECT_LE(FuseFrames, 50);
    EXPECT_EQ(Enemy->Hits, 1);
    EXPECT_TRUE(Enemy->LastDamage.HitTags.HasTagExact(TAG_Developer_Attack_Bomb));
    // The loop ends on the frame of the explosion, so the return must have happened within that
    // same frame.
    EXPECT_TRUE(Bomb->IsInPool()) << "returned at once without a delay";
}

TEST_F(BombTest, OneBlastHitsEachActorOnceAndTheTeamCheckNeedsAThrower)
{
    AHazardTestTarget* TwoBoxes = Hazards.SpawnTarget(FVector(100.0, 0.0, 0.0));
    AHazardTestProp* Prop = Hazards.World()->SpawnActor<AHazardTestProp>(FVector(0.0, 100.0, 0.0), FRotator());
    AHazardTestTarget* Far = Hazards.SpawnTarget(FVector(2000.0, 0.0, 0.0));
    ASSERT_TRUE(TwoBoxes && Prop && Far);
    // The second box gives one actor two overlapping components, which a count by component would
    // report as two hits.
    TwoBoxes->AddSecondBox();

    // Launch point and aim point coincide and no frame is ticked, so the bomb is still at the
    // origin when it explodes: two actors lie 100 units away and one 2000.
    ABomb* Bomb = Draw(FVector::ZeroVector, nullptr, [](ABomb& B) { B.LaunchToLocation(FVector::ZeroVector, FVector::ZeroVector); });
    ASSERT_NE(Bomb, nullptr);
    EXPECT_EQ(Bomb->Explode(), 2);
    EXPECT_EQ(TwoBoxes->Hits, 1) << "two components, one hit";
    EXPECT_EQ(Prop->Hits, 1) << "found by both passes, hit once";
    EXPECT_EQ(Far->Hits, 0);
    ASSERT_EQ(Exploded.Num(), 1);
    EXPECT_EQ(Exploded[0].Value, 2);

    // The bomb was drawn with a null owner, so the same blast that hit two actors now finds no one
    // to be hostile to.
    Bomb->bCheckTeamID = true;
    EXPECT_EQ(Bomb->Explode(), 0) << "without a thrower nobody is hostile";
    EXPECT_EQ(TwoBoxes->Hits, 1);
}

TEST_F(BombTest, AZeroFuseExplodesOnTheNextTickAndTheDelayedReturnGivesTheBodyBack)
{
    AHazardTestTarget* Target = Hazards.SpawnTarget(FVector(100.0, 0.0, 0.0));
    ABomb* Bomb = Draw(FVector::ZeroVector, nullptr,
                       [](ABomb& B)
                       {
                           B.ReturnToPoolDelay = 0.5f;
                           B.LifeTime = 0.0f;
                           B.LaunchToLocation(FVector::ZeroVector, FVector::ZeroVector);
                       });
    ASSERT_TRUE(Bomb && Target);
    // Halts the flight, so the bomb stays 100 units from the target and the contact below is what
    // arms it.
    Bomb->ProjectileComponent->StopSimulating();
    Touch(*Bomb, Target);
    Hazards.TickFrames(1);
    EXPECT_EQ(Target->Hits, 1) << "LifeTime 0: the first tick after the contact";
    EXPECT_FALSE(Bomb->IsInPool());
    // During the delay the exploded bomb is still out of the pool, so its body must already have
    // stopped colliding.
    EXPECT_FALSE(Bomb->SphereComponent->IsCollisionEnabled());
    // 40 frames are about 0.67 s, past the 0.5 s delay.
    Hazards.TickFrames(40);
    EXPECT_TRUE(Bomb->IsInPool()) << "after ReturnToPoolDelay";

    // Drawn again, the body collides once more.
    ABomb* Again = Draw(FVector::ZeroVector, nullptr, [](ABomb& B) { B.LaunchToLocation(FVector::ZeroVector, FVector::ZeroVector); });
    // The checks that follow are about reuse and mean nothing on a new bomb, so a different
    // pointer ends the test.
    ASSERT_EQ(Again, Bomb);
    EXPECT_TRUE(Again->SphereComponent->IsCollisionEnabled());
    EXPECT_FALSE(Again->HasHit());
    Again->ReturnToPool();
}

TEST_F(BombTest, TheNotifiesThrowAtTheTargetOrDropOnItAndNeedAPool)
{
    ACharacterBase* Thrower = Hazards.World()->SpawnActor<ACharacterBase>(FVector(0.0, 0.0, 100.0), FRotator());
    AHazardTestTarget* Target = Hazards.SpawnTarget(FVector(500.0, 0.0, 0.0));
    ASSERT_TRUE(Thrower && Target);
    Thrower->SetAttackingTarget(Target);

    auto* Throw = NewObject<UNotifyThrowBomb>();
    Throw->BombTemplate = ABomb::StaticClass();
    Throw->SpawnTransform = FTransform(FVector(0.0, 0.0, 200.0));
    // The mesh is the notify's one link to the character and its target; the animation is null and
    // the event reference empty.
    Throw->Notify(Thrower->GetMesh(), nullptr, FAnimNotifyEventReference());
    ASSERT_EQ(Thrown.Num(), 1);
    EXPECT_NEAR(Thrown[0].Key.X, 500.0, 1e-3) << "onto the target (accuracy 0/0 aims at where it is)";

    auto* Drop = NewObject<UNotifySpawnBombAroundTarget>();
    Drop->BombTemplate = ABomb::StaticClass();
    Drop->TargetOffset = FVector(0.0, 0.0, 300.0);
    Drop->Notify(Thrower->GetMesh(), nullptr, FAnimNotifyEventReference());
    ASSERT_EQ(Thrown.Num(), 2);
    // The target at (500, 0, 0) plus the offset (0, 0, 300) gives the reported aim point.
    EXPECT_TRUE(Thrown[1].Key.Equals(FVector(500.0, 0.0, 300.0), 1e-3)) << "it drops from above the target";

    // Each of the two calls lacks one thing: first the class with the target set, then the target
    // with the class restored. The count staying at 2 covers both.
    Drop->BombTemplate = nullptr;
    Drop->Notify(Thrower->GetMesh(), nullptr, FAnimNotifyEventReference());
    Thrower->SetAttackingTarget(nullptr);
    Drop->BombTemplate = ABomb::StaticClass();
    Drop->Notify(Thrower->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(Thrown.Num(), 2) << "no class, no target: nothing";
}
