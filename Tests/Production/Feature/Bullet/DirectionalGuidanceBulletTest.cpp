// Guided bullets: the path by the curves, when damage switches on, the expanding variant's burst
// and restore, the hit rules, and the combat room whose reset sends the variant back.
#include <gtest/gtest.h>

#include "BulletTestSupport.h"
#include "Components/SphereComponent.h"
#include "Data/CurveVector.h"
#include "Engine/World.h"
#include "Feature/Bullet/DirectionalGuidanceBullet.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/PlayerController.h"
#include "PoolFunctionLibrary.h"
#include "SharedObjectPool.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// A vector curve from (time, x, y, z) keys, linear between them.
UCurveVector* MakeCurve(std::initializer_list<FVector4> Keys)
{
    UCurveVector* Curve = NewObject<UCurveVector>();
    for (const FVector4& Key : Keys)
    {
        // The key's X is the time; its Y, Z and W go to the curve's x, y and z channels. A key of
        // (0.5, 0.5, 0, 1) therefore means x 0.5, y 0 and z 1 at time 0.5.
        Curve->FloatCurves[0].AddKey(float(Key.X), float(Key.Y));
        Curve->FloatCurves[1].AddKey(float(Key.X), float(Key.Z));
        Curve->FloatCurves[2].AddKey(float(Key.X), float(Key.W));
    }
    return Curve;
}

// Only x rises, from 0 to 1, so a leg of 1000 cm is at 500 cm at half time with no sideways or
// upward offset.
UCurveVector* Linear()
{
    return MakeCurve({FVector4(0.0, 0.0, 0.0, 0.0), FVector4(1.0, 1.0, 0.0, 0.0)});
}
// Full rotation blend on every axis.
UCurveVector* FullRotation()
{
    return MakeCurve({FVector4(0.0, 0.0, 0.0, 0.0), FVector4(1.0, 1.0, 1.0, 1.0)});
}
} // namespace

// Flies guided bullets frame by frame in a world of their own. Each test gets a new fixture
// object, so the pool and the attacker's counters start fresh. Spawn draws a bullet, Start sends
// it on a fixed leg and Frames moves time on; the frame counts in the tests rest on 60 frames to
// the second.
class DirectionalGuidanceBulletTest : public ::testing::Test
{
protected:
    // The attacker stands 1000 cm behind the start of the leg, out of the bullet's way, and
    // becomes the guidance owner of each bullet Spawn draws.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Attacker =
            World()->SpawnActor<ABulletTestAttacker>(FVector(-1000.0, 0.0, 0.0), FRotator::ZeroRotator);
        ASSERT_NE(Attacker, nullptr);
    }
    UWorld* World() const { return Game.World(); }

    // Draws a bullet of T from the test's pool (collision off, as the notify draws it).
    template <class T = ADirectionalGuidanceBullet> T* Spawn()
    {
        // Created on the first draw and then shared, so a bullet that went back can be handed out
        // again within the same test.
        if (!Pool)
        {
            Pool = NewObject<USharedObjectPool>(World()->SpawnActor<AActor>(), FName(TEXT("Pool")));
            Pool->RegisterComponent();
        }
        FPoolSpawnOptions Options;
        Options.EnableCollision = false;
        Options.SimulatePhysics = false;
        bool bSuccess = false;
        T* Bullet = Cast<T>(UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
            World(), Pool, T::StaticClass(), Options, FTransform::Identity,
            ESpawnActorCollisionHandlingMethod::AlwaysSpawn, nullptr, false, bSuccess));
        if (Bullet)
        {
            // Set between begin and finish, so the owner is already known when the spawn
            // completes.
            Bullet->GuidanceOwner = Attacker;
            UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Bullet, FTransform::Identity);
        }
        return Bullet;
    }
    // Starts a one-second leg from the origin to (1000, 0, 0).
    static void Start(ADirectionalGuidanceBullet& Bullet, UCurveVector* Path, float EnableDamageTime = 0.5f,
                      bool bReturn = false, bool bExpand = false)
    {
        // The end rotation has a different value on each axis, so a mix-up of pitch, yaw and roll
        // would show in the checks.
        Bullet.StartGuidance(FVector::ZeroVector, FVector(1000.0, 0.0, 0.0), FRotator::ZeroRotator,
                             FRotator(30.0, 90.0, 10.0), 1.0f, EnableDamageTime, Path, FullRotation(),
                             bReturn, bExpand, false, 0.0f);
    }
    void Frames(int32 Count) { Game.TickFrames(Count); }

    FEngineTestFixture Game;
    ABulletTestAttacker* Attacker = nullptr;
    USharedObjectPool* Pool = nullptr;
};

// Checks place and rotation half way, at exactly one second and after the end, for a straight and
// a lifted path.
TEST_F(DirectionalGuidanceBulletTest, ThePathFollowsTheCurvesAndEndsOnTheEndPoint)
{
    struct FCase
    {
        const TCHAR* Name;
        UCurveVector* Path;
        FVector MidWay;
    };
    // In the second case z is 1 at half time and 0 at both ends, so the bullet rises by 100 cm and
    // still lands on the end point.
    const FCase Cases[] = {
        {TEXT("linear: half way at half time"), Linear(), FVector(500.0, 0.0, 0.0)},
        {TEXT("Z at 1 mid-way lifts 100 cm"),
         MakeCurve(
             {FVector4(0.0, 0.0, 0.0, 0.0), FVector4(0.5, 0.5, 0.0, 1.0), FVector4(1.0, 1.0, 0.0, 0.0)}),
         FVector(500.0, 0.0, 100.0)},
    };
    for (const FCase& Case : Cases)
    {
        ADirectionalGuidanceBullet* Bullet = Spawn();
        ASSERT_NE(Bullet, nullptr);
        Start(*Bullet, Case.Path);
        EXPECT_FALSE(Bullet->GetActorEnableCollision()) << Case.Name << ": collision off at the start";
        // The tick places the bullet for the time before it counts this frame's step.
        Frames(31);
        EXPECT_TRUE(Bullet->GetActorLocation().Equals(Case.MidWay, 1.0))
            << Case.Name << ": " << Bullet->GetActorLocation().X << " " << Bullet->GetActorLocation().Z;
        // Half of the end rotation (30, 90, 10), as the rotation curve reads 0.5 at half time.
        EXPECT_TRUE(Bullet->GetActorRotation().Equals(FRotator(15.0, 45.0, 5.0), 0.5))
            << Case.Name << ": pitch, yaw and roll blended by their own channel";
        // Frame 61 in all: the tick places the bullet for 60 counted steps, which is one second
        // and not yet past it.
        Frames(30);
        EXPECT_TRUE(Bullet->IsGuidanceActive()) << Case.Name << ": still on its way at exactly one second";
        // Frame 62 is the first to see a time beyond one second; the second frame here leaves one
        // to spare.
        Frames(2);
        EXPECT_FALSE(Bullet->IsGuidanceActive()) << Case.Name;
        EXPECT_TRUE(Bullet->GetActorLocation().Equals(FVector(1000.0, 0.0, 0.0), 0.01)) << Case.Name;
        EXPECT_TRUE(Bullet->GetActorRotation().Equals(FRotator(30.0, 90.0, 10.0), 0.01)) << Case.Name;
        EXPECT_FALSE(Bullet->IsInPool()) << Case.Name << ": kept without bReturnToPoolOnFinish";
    }
}

// Collision stands for damage here: it is off when the bullet is drawn and comes on once the
// flight time reaches EnableDamageTime.
TEST_F(DirectionalGuidanceBulletTest, DamageSwitchesOnAtItsTimeOnly)
{
    struct FCase
    {
        float EnableDamageTime;
        bool bOnAfterHalfASecond;
        bool bOnAtTheEnd;
    };
    // At the first check the bullet has flown 0.5 seconds, so 0.4 is past and 0.8 is not. A time
    // of 2.0 lies beyond the one-second leg, so damage never comes on.
    for (const FCase& Case : {FCase{0.4f, true, true}, FCase{0.8f, false, true}, FCase{2.0f, false, false}})
    {
        ADirectionalGuidanceBullet* Bullet = Spawn();
        ASSERT_NE(Bullet, nullptr);
        Start(*Bullet, Linear(), Case.EnableDamageTime);
        Frames(31);
        EXPECT_EQ(Bullet->GetActorEnableCollision(), Case.bOnAfterHalfASecond) << Case.EnableDamageTime;
        // Frame 63 in all, just past the end of the leg.
        Frames(32);
        EXPECT_FALSE(Bullet->IsGuidanceActive());
        EXPECT_EQ(Bullet->GetActorEnableCollision(), Case.bOnAtTheEnd) << Case.EnableDamageTime;
        EXPECT_EQ(Bullet->IsDamageEnabled(), Case.bOnAtTheEnd) << Case.EnableDamageTime;
    }
}

// Covers two odd inputs: null curves, which leave the bullet active where it started, and a travel
// time of zero, which finishes on the second tick.
TEST_F(DirectionalGuidanceBulletTest, WithoutCurvesOrWithAZeroTimeNothingBreaks)
{
    ADirectionalGuidanceBullet* Still = Spawn();
    ASSERT_NE(Still, nullptr);
    Still->StartGuidance(FVector::ZeroVector, FVector(1000.0, 0.0, 0.0), FRotator::ZeroRotator,
                         FRotator::ZeroRotator, 1.0f, 0.0f, nullptr, nullptr, true, false, false, 0.0f);
    // Logged by StartGuidance itself, since no frame has run yet.
    EXPECT_TRUE(Game.Log().Contains(TEXT("without a path curve")));
    // Two seconds, twice the travel time. Although return on finish was asked for, the bullet
    // never finishes and so stays out of the pool.
    Frames(120);
    EXPECT_TRUE(Still->IsGuidanceActive()) << "no curves: it does not move";
    EXPECT_TRUE(Still->GetActorLocation().Equals(FVector::ZeroVector));

    ADirectionalGuidanceBullet* Instant = Spawn();
    ASSERT_NE(Instant, nullptr);
    Instant->StartGuidance(FVector::ZeroVector, FVector(1000.0, 0.0, 0.0), FRotator::ZeroRotator,
                           FRotator::ZeroRotator, 0.0f, 0.0f, Linear(), FullRotation(), false, false, false,
                           0.0f);
    Frames(1);
    EXPECT_TRUE(Instant->GetActorLocation().Equals(FVector::ZeroVector))
        << "a zero time reads the curve at 0";
    // The second tick sees a time above zero, which is already past the end, and snaps the bullet
    // to the end point.
    Frames(1);
    EXPECT_FALSE(Instant->IsGuidanceActive());
    EXPECT_TRUE(Instant->GetActorLocation().Equals(FVector(1000.0, 0.0, 0.0)));
}

TEST_F(DirectionalGuidanceBulletTest, TheFinishedBulletGoesBackOnlyWhenAsked)
{
    ADirectionalGuidanceBullet* Kept = Spawn();
    ADirectionalGuidanceBullet* Returned = Spawn();
    ASSERT_TRUE(Kept && Returned);
    // Half a second is 30 frames, so this bullet expires in the middle of its one-second leg.
    Kept->LifeSpanPool = 0.5f;
    Start(*Kept, Linear(), 0.5f, false);
    Start(*Returned, Linear(), 0.5f, true);
    // At 40 frames the short life span is over, while the other bullet is still about 20 frames
    // from its end.
    Frames(40);
    EXPECT_TRUE(Kept->IsInPool()) << "its life span ran out first";
    EXPECT_FALSE(Returned->IsInPool());
    // 70 frames in all, past the end of the leg, where bReturn takes effect.
    Frames(30);
    EXPECT_TRUE(Returned->IsInPool()) << "returned at the end of its path";
}

// Follows one bullet through flight, expansion, waiting and restore. At 60 frames a second the
// expansion of 0.5 seconds takes about 30 frames and the wait of 0.25 seconds about 15.
TEST_F(DirectionalGuidanceBulletTest, TheExpandingBulletBurstsWaitsAndRestores)
{
    auto* Bullet = Spawn<ADirectionalExpandEndHitGuidanceBullet>();
    ASSERT_NE(Bullet, nullptr);
    // Set before BeginPlay; 20 is the radius the bullet must have again at the end of the test.
    Bullet->RootBullet->SetSphereRadius(20.0f);
    Bullet->BeginPlay();
    Bullet->bEndRadius = true;
    Bullet->EndRadius = 300.0f;
    Bullet->bEndLocation = true;
    Bullet->EndLocation = FVector(0.0, 0.0, 50.0);
    Bullet->ExpandingTime = 0.5f;
    Bullet->PreRestoreSizeDuration = 0.25f;
    Start(*Bullet, Linear(), 0.5f, true, true);
    // Frame 62 is the first past one second, so the flight has just ended and the expansion has
    // begun, with collision on.
    Frames(62);
    EXPECT_FALSE(Bullet->IsGuidanceActive());
    EXPECT_TRUE(Bullet->IsExpanding());
    EXPECT_TRUE(Bullet->GetActorEnableCollision());
    // The radius jumps to its end value at once, whereas the location below moves there over the
    // expanding time.
    Frames(1);
    EXPECT_FLOAT_EQ(Bullet->RootBullet->GetUnscaledSphereRadius(), 300.0f) << "from the first expanding tick";
    // 30 expanding ticks in all, so the root is nearly at its end height of 50.
    Frames(29);
    EXPECT_FLOAT_EQ(Bullet->RootBullet->GetUnscaledSphereRadius(), 300.0f);
    EXPECT_GT(Bullet->RootBullet->GetRelativeLocation().Z, 40.0);
    // A few frames past the expanding time, well inside the wait of 15 frames.
    Frames(3);
    EXPECT_TRUE(Bullet->IsRestorePending());
    EXPECT_FLOAT_EQ(Bullet->RootBullet->GetUnscaledSphereRadius(), 300.0f) << "still large while waiting";
    // Longer than what is left of the wait, so the restore and the return to the pool are both
    // done.
    Frames(20);
    EXPECT_TRUE(Bullet->IsInPool()) << "restored, then back to its pool";
    EXPECT_FLOAT_EQ(Bullet->RootBullet->GetUnscaledSphereRadius(), 20.0f);
    EXPECT_TRUE(Bullet->GetActorLocation().Equals(FVector(1000.0, 0.0, 0.0), 0.01))
        << "the damage collision (here the root) is back where the expansion began";
}

// Unlike the base bullet, which keeps its collision on after the leg, the variant ends with it off
// when no expansion was asked for.
TEST_F(DirectionalGuidanceBulletTest, WithoutExpansionTheVariantSwitchesOffAndFinishes)
{
    auto* Bullet = Spawn<ADirectionalExpandEndHitGuidanceBullet>();
    ASSERT_NE(Bullet, nullptr);
    // Damage is enabled from time zero, so the final check sees collision being switched off and
    // not merely never switched on.
    Start(*Bullet, Linear(), 0.0f, false, false);
    Frames(63);
    EXPECT_FALSE(Bullet->IsGuidanceActive());
    EXPECT_FALSE(Bullet->IsExpanding());
    EXPECT_FALSE(Bullet->GetActorEnableCollision());
}

// Feeds overlaps to the bullet by hand and reads the attacker's hit count. No frames run, so the
// bullet stays at the start of its leg and no other contact can add to the count.
TEST_F(DirectionalGuidanceBulletTest, EveryNewContactDamagesAndTheIgnoreRulesHold)
{
    ADirectionalGuidanceBullet* Bullet = Spawn();
    ADirectionalGuidanceBullet* Other = Spawn();
    auto* Target = World()->SpawnActor<ACharacterBase>(FVector(500.0, 0.0, 0.0), FRotator::ZeroRotator);
    auto* Dead = World()->SpawnActor<ACharacterBase>(FVector(500.0, 200.0, 0.0), FRotator::ZeroRotator);
    auto* Wall = World()->SpawnActor<ABulletTestTarget>(FVector(500.0, -200.0, 0.0), FRotator::ZeroRotator);
    ASSERT_TRUE(Bullet && Other && Target && Dead && Wall);
    // Hit points at their minimum are what makes this character count as dead.
    Dead->HitPoint.Value = Dead->HitPoint.MinValue;
    Start(*Bullet, Linear(), 0.0f);
    // Calls the overlap handler directly, so where the actors stand does not matter and the same
    // actor can touch twice in a row.
    const auto Touch = [&](AActor* Actor)
    {
        Bullet->OnComponentBeginOverlap(Bullet->RootBullet, Actor,
                                        Cast<UPrimitiveComponent>(Actor->GetRootComponent()), 0, false,
                                        FHitResult(Actor, nullptr, Actor->GetActorLocation(), FVector()));
    };
    Touch(Target);
    Touch(Target);
    EXPECT_EQ(Attacker->TraceHits, 2) << "no list of struck targets: both contacts damage";
    EXPECT_TRUE(Bullet->IsGuidanceActive()) << "the outcomes never stop it";
    for (AActor* Ignored : {static_cast<AActor*>(Bullet), static_cast<AActor*>(Other),
                            static_cast<AActor*>(Attacker), static_cast<AActor*>(Dead)})
    {
        Touch(Ignored);
    }
    EXPECT_EQ(Attacker->TraceHits, 2) << "itself, guided bullets, its owner and the dead are left alone";
    // The wall is damageable, yet that alone earns no hit: the count stays at 2 and it is only
    // remembered as the last actor hit.
    Touch(Wall);
    EXPECT_EQ(Attacker->TraceHits, 2) << "neither a character nor an attackable prop: an obstacle";
    EXPECT_EQ(Bullet->GetLastHitActor(), Wall);
    // The same target was hit twice above, so the missing owner is the only reason this contact
    // does not count.
    Bullet->GuidanceOwner.Reset();
    Touch(Target);
    EXPECT_EQ(Attacker->TraceHits, 2) << "no guidance owner: no hits";
}

// Adds a possessed player and two combat rooms to the guided bullet tests. The variant binds to
// the room the player is in when it is drawn, so a test sets CurrentCombatRoom before calling
// Spawn.
class DirectionalGuidanceRoomTest : public DirectionalGuidanceBulletTest
{
protected:
    void SetUp() override
    {
        // Runs first, because it checks that the world is ready before anything more is spawned in
        // it.
        DirectionalGuidanceBulletTest::SetUp();
        Player = World()->SpawnActor<ACharacterPlayerBase>(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
        APlayerController* Controller = World()->GetFirstPlayerController();
        // Uses the world's own controller if there is one, so that a second one is not added.
        if (!Controller)
        {
            Controller = World()->SpawnActor<APlayerController>();
        }
        ASSERT_TRUE(Player && Controller);
        Controller->Possess(Player);
        RoomA = World()->SpawnActor<ACombatRoom>();
        RoomB = World()->SpawnActor<ACombatRoom>();
        ASSERT_TRUE(RoomA && RoomB);
    }
    ACharacterPlayerBase* Player = nullptr;
    ACombatRoom* RoomA = nullptr;
    ACombatRoom* RoomB = nullptr;
};

// First checks that only the bound room's reset returns the bullet, then that a reused bullet has
// dropped its old room.
TEST_F(DirectionalGuidanceRoomTest, AResetOfTheRoomItWasDrawnInSendsItBackAndNoOtherRoom)
{
    Player->CurrentCombatRoom = RoomA;
    auto* Bullet = Spawn<ADirectionalExpandEndHitGuidanceBullet>();
    ASSERT_NE(Bullet, nullptr);
    EXPECT_EQ(Bullet->GetBoundCombatRoom(), RoomA);
    Start(*Bullet, Linear());
    // Room B goes first: after room A's reset the bullet would be in the pool and this check could
    // prove nothing.
    RoomB->OnCombatRoomReset.Broadcast();
    EXPECT_FALSE(Bullet->IsInPool()) << "another room's reset";
    RoomA->OnCombatRoomReset.Broadcast();
    EXPECT_TRUE(Bullet->IsInPool());

    // The player moves on while the bullet is out: going back unbinds the room it was drawn in.
    Player->CurrentCombatRoom = RoomA;
    auto* Second = Spawn<ADirectionalExpandEndHitGuidanceBullet>();
    ASSERT_NE(Second, nullptr);
    // Changed after the draw, so the player's current room and the bullet's bound room now differ.
    // Unbinding from the player's room would leave the binding to room A in place.
    Player->CurrentCombatRoom = RoomB;
    Second->ReturnToPool();
    EXPECT_FALSE(RoomA->OnCombatRoomReset.Contains(Second, FName(TEXT("OnCombatRoomReset"))))
        << "unbound from the room it was bound to";
    // Drawn while the player is in room B, so the reused bullet has to bind there.
    ADirectionalExpandEndHitGuidanceBullet* Again = Spawn<ADirectionalExpandEndHitGuidanceBullet>();
    ASSERT_EQ(Again, Second) << "the pool hands the same bullet out again";
    EXPECT_EQ(Again->GetBoundCombatRoom(), RoomB);
    // A binding left over from the first draw would send the bullet back here.
    RoomA->OnCombatRoomReset.Broadcast();
    EXPECT_FALSE(Again->IsInPool()) << "the old room's reset leaves it alone";
}
