// The notifies that move a character relative to its target: the teleport chain through the
// soft-lock candidates, root motion fitted to the player's distance and the snap to a counter
// target.
#include "../../GameCore/GameCoreTestSupport.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/CombatNotify/Motion/NotifyLookAtTarget.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/SoftLockAIComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Targeting/NotifyDynamicRootMotionToLockedTarget.h"
#include "Feature/Player/Targeting/NotifyRemoveMarkTarget.h"
#include "Feature/Player/Targeting/NotifyRotateToCounterAttackTarget.h"
#include "Feature/Player/Targeting/NotifyTeleportToSoftLockTarget.h"
#include "Feature/Player/Targeting/NotifyTeleportToTarget.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "Feature/Player/Targeting/TemporaryLockTargetComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The player at the origin; enemies float (no gravity, nothing below them) with full hit points.
class TargetingMotionNotifyTest : public ::testing::Test
{
protected:
    // Gravity is off so the player stays where the last teleport put it, which lets the tests
    // compare exact positions. The warp-point option is switched off here as well, so a plain
    // teleport ends on the target's own X and Y; the warp-point test turns it back on.
    void SetUp() override
    {
        GameCoreTestMaps::Register();
        ASSERT_TRUE(Game.Start(nullptr, GameCoreTestMaps::Play));
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        Player->GetCharacterMovement()->GravityScale = 0.0f;
        Player->HitPoint.MaxValue = Player->HitPoint.Value = 100.0f;
        SoftLock = Player->SoftLockPlayerComp;
        ASSERT_NE(SoftLock, nullptr);
        Teleport = NewObject<UNotifyTeleportToSoftLockTarget>();
        Teleport->bUseTargetWarpPoint = false;
    }
    void TearDown() override
    {
        // Tests assign this list whole instead of adding to it, so a second assignment in one test
        // would drop the objects named by the first.
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
        Teleport->MarkAsGarbage();
    }

    ACharacterAIBase* Enemy(const FVector& Location)
    {
        ACharacterAIBase* Spawned = Game.World()->SpawnActor<ACharacterAIBase>();
        Spawned->GetCharacterMovement()->GravityScale = 0.0f;
        Spawned->SetActorLocation(Location);
        Spawned->HitPoint.MaxValue = Spawned->HitPoint.Value = 100.0f;
        // The player's soft-lock queries are widened to the object type of the enemy's capsule.
        // AddUnique keeps a single entry when several enemies share that type.
        SoftLock->TraceQueries.AddUnique(Spawned->GetCapsuleComponent()->GetCollisionObjectType());
        return Spawned;
    }
    // One teleport of the montage play PlayId; the enemy it went to.
    AActor* TeleportOnce(int32 PlayId)
    {
        // The play id is what ties calls together: calls with the same id continue one chain, and
        // a new id begins another. No montage is needed for this.
        Teleport->Notify(Player->GetMesh(), nullptr, FAnimNotifyEventReference(nullptr, nullptr, PlayId));
        // The result is read back from the soft-lock component, so when no teleport happens this
        // returns whatever target was set before. A test that expects null has to clear the target
        // first.
        return SoftLock->GetSoftLockTarget();
    }

    // A floor under everything, its top at z 0.
    void Floor()
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        Box->SetBoxExtent(FVector(3000.0, 3000.0, 10.0));
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        // The box is 10 high on either side of its centre, so a centre at z -10 puts the top face
        // at -10 + 10 = 0.
        Box->SetWorldLocation(FVector(0.0, 0.0, -10.0));
    }
    // An enemy standing on the floor at (X, Y).
    ACharacterAIBase* StandingEnemy(double X, double Y)
    {
        // The enemy is spawned at z 0 first because its half height can be read only from an
        // existing capsule. It is then raised by that amount, which puts its feet on the floor.
        ACharacterAIBase* Spawned = Enemy(FVector(X, Y, 0.0));
        Spawned->SetActorLocation(
            FVector(X, Y, Spawned->GetCapsuleComponent()->GetScaledCapsuleHalfHeight()));
        return Spawned;
    }

    FGameRuns Game;
    ACharacterPlayerBase* Player = nullptr;
    USoftLockPlayerComponent* SoftLock = nullptr;
    UNotifyTeleportToSoftLockTarget* Teleport = nullptr;
    TArray<UObject*> Garbage;
};
} // namespace

TEST_F(TargetingMotionNotifyTest, TeleportsVisitTheNearestUnvisitedEnemyAndNeverRepeatTheLast)
{
    ACharacterAIBase* Near = Enemy(FVector(200.0, 0.0, 0.0));
    ACharacterAIBase* Middle = Enemy(FVector(400.0, 0.0, 0.0));
    ACharacterAIBase* Far = Enemy(FVector(600.0, 0.0, 0.0));
    // From x 0 the nearest is Near. From 200 it is Middle, Near being visited. From 400 both
    // neighbours are 200 away, but Near is visited, so Far is next. At 600 all three are visited
    // and the choice opens again without the one just used: Middle at 200 away beats Near at 400.
    const AActor* Expected[] = {Near, Middle, Far, Middle};
    for (const AActor* Want : Expected)
    {
        EXPECT_EQ(TeleportOnce(7), Want);
        EXPECT_NEAR(Player->GetActorLocation().X, Want->GetActorLocation().X, 1e-3);
    }
    EXPECT_EQ(SoftLock->GetTeleportChainKey(), 7);

    // Nothing below the target: the player lands at its feet.
    const double PlayerHalfHeight = Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
    // The enemies float with their centres at z 0, so their feet lie below zero. The player's
    // location is its capsule centre, hence the half height added to the feet.
    EXPECT_NEAR(Player->GetActorLocation().Z, Middle->GetCharacterFeetLocation().Z + PlayerHalfHeight, 1e-3);
    // The last hop went from x 600 back to x 400, along negative X, which is a yaw of 180.
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 180.0, 1e-3) << "it faces the way it travelled";

    // A new play starts a chain of its own, which keeps the current target first.
    SoftLock->SetSoftLockTarget(Far);
    // The player still stands on Middle, at distance 0, while Far is 200 away, so choosing by
    // distance would not give Far.
    EXPECT_EQ(TeleportOnce(8), Far) << "kept though another is nearer";
    // The count of 1 shows that the enemies visited under key 7 were dropped when key 8 began.
    EXPECT_EQ(SoftLock->GetTeleportChain().Num(), 1);
}

TEST_F(TargetingMotionNotifyTest, ALoneCandidateIsAlwaysChosenAndTheDeadAreNot)
{
    ACharacterAIBase* Lone = Enemy(FVector(300.0, 0.0, 0.0));
    ACharacterAIBase* Dead = Enemy(FVector(100.0, 0.0, 0.0));
    // The dead enemy is the nearer one, 100 against 300, so picking Lone proves that hit points
    // are checked before distance decides.
    Dead->HitPoint.Value = 0.0f;
    EXPECT_EQ(TeleportOnce(3), Lone);
    EXPECT_EQ(TeleportOnce(3), Lone) << "even just visited";
    Lone->HitPoint.Value = 0.0f;
    // Without this the helper would read back Lone, still held from the earlier teleport, and the
    // null check would fail even though nothing was teleported.
    Player->ClearSoftLockTarget();
    EXPECT_EQ(TeleportOnce(3), nullptr) << "no living candidate: no teleport";
}

// The scale is worked out from two numbers alone, so no world or fixture is started and the notify
// is released by hand at the end.
TEST(DynamicRootMotionToLockedTarget, TheRootMotionCoversTheWayToThePlayerInWholeCentimetres)
{
    UNotifyDynamicRootMotionToLockedTarget* Notify = NewObject<UNotifyDynamicRootMotionToLockedTarget>();
    struct Case
    {
        double Distance;
        double RootMotion;
        float Expected;
    };
    // The wanted way is the distance less 100, cut to whole centimetres and held between 100 and
    // 1000, then divided by the root motion. For 450.9 and 175 that is 350.9, cut to 350, over 175
    // = 2. For 5000 and 500 it is 4900, held to 1000, over 500 = 2. A root motion of 0 yields 0
    // instead of a division by zero.
    const Case Cases[] = {
        {450.0, 175.0, 2.0f},  // 350 cm wanted
        {450.9, 175.0, 2.0f},  // cut to whole centimetres
        {150.0, 50.0, 2.0f},   // 50 wanted, at least the minimum 100
        {5000.0, 500.0, 2.0f}, // at most the maximum 1000
        {450.0, 0.0, 0.0f},    // no root motion to scale
    };
    for (const Case& C : Cases)
    {
        EXPECT_FLOAT_EQ(Notify->RootMotionScale(C.Distance, C.RootMotion), C.Expected) << C.Distance;
    }
    Notify->MarkAsGarbage();
}

TEST_F(TargetingMotionNotifyTest, AnEnemysWindowScalesItsRootMotionToThePlayerAndBack)
{
    ACharacterAIBase* Attacker = Enemy(FVector(450.0, 0.0, 0.0));
    Attacker->SetAttackingTarget(Player);
    UNotifyDynamicRootMotionToLockedTarget* Notify = NewObject<UNotifyDynamicRootMotionToLockedTarget>();
    UAnimMontage* Montage = NewObject<UAnimMontage>();
    UAnimSequence* Sequence = NewObject<UAnimSequence>();
    Garbage = {Notify, Montage, Sequence};
    Montage->SequenceLength = Sequence->SequenceLength = 1.0f;
    Sequence->bEnableRootMotion = true;
    // Two keys over a one-second sequence give 175 cm of forward motion in total. With the enemy
    // 450 away this repeats the first case of the test above: 350 / 175 = 2.
    Sequence->RootMotionTrack = {FVector::ZeroVector, FVector(175.0, 0.0, 0.0)};
    Montage->AddSegment(Sequence);
    FAnimNotifyEvent Window;
    Window.NotifyStateClass = Notify;
    Window.Duration = 1.0f;
    Montage->Notifies = {Window};
    // The reference points at the entry stored inside the montage, not at the local Window, so the
    // Notifies array must not be changed while Event is in use.
    const FAnimNotifyEventReference Event(&Montage->Notifies[0], Montage);
    ASSERT_EQ(Attacker->GetAttackingTarget(), Player);
    Notify->NotifyBegin(Attacker->GetMesh(), Montage, 1.0f, Event);
    const UCharacterMovementComponentBase* Movement = Attacker->GetCharacterMovementComponentBase();
    EXPECT_FLOAT_EQ(Movement->HorizontalRootMotionScale, 2.0f);
    Notify->NotifyEnd(Attacker->GetMesh(), Montage, Event);
    EXPECT_FLOAT_EQ(Movement->HorizontalRootMotionScale, 1.0f);

    // On the player nothing is scaled.
    Notify->NotifyBegin(Player->GetMesh(), Montage, 1.0f, Event);
    // The player's own scale has to stay at 1 even though the same notify and montage have just
    // scaled an enemy.
    EXPECT_FLOAT_EQ(Player->GetCharacterMovementComponentBase()->HorizontalRootMotionScale, 1.0f);
}

TEST_F(TargetingMotionNotifyTest, ACounterWindowSnapsThePlayerToItsCounterTarget)
{
    UNotifyRotateToCounterAttackTarget* Notify = NewObject<UNotifyRotateToCounterAttackTarget>();
    Garbage = {Notify};
    const FAnimNotifyEventReference Event;
    Notify->NotifyBegin(Player->GetMesh(), nullptr, 1.0f, Event);
    EXPECT_EQ(Notify->PlayerCharacter.Get(), Player);
    EXPECT_TRUE(Player->HasActiveNotifyState(UNotifyRotateToCounterAttackTarget::StaticClass()));
    Notify->NotifyTick(Player->GetMesh(), nullptr, 0.1f, Event);
    // This tick runs before a counter target is set and must leave the rotation alone. It also
    // fixes the starting yaw at 0 for the turn that follows.
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 0.0, 1e-3) << "no counter target, no turn";
    Player->SetCounterAttackTarget(Enemy(FVector(0.0, 300.0, 0.0)));
    Notify->NotifyTick(Player->GetMesh(), nullptr, 0.1f, Event);
    // The target lies along positive Y, a yaw of 90. One tick of 0.1 s covers the full turn, so
    // the notify snaps and does not interpolate.
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 90.0, 1e-3);
    Notify->NotifyEnd(Player->GetMesh(), nullptr, Event);
    EXPECT_FALSE(Player->HasActiveNotifyState(UNotifyRotateToCounterAttackTarget::StaticClass()));
}

TEST_F(TargetingMotionNotifyTest, ATeleportWithWarpPointsLandsBesideTheTargetFacingIt)
{
    Floor();
    ACharacterAIBase* Target = StandingEnemy(400.0, 0.0);
    Teleport->bUseTargetWarpPoint = true;
    Teleport->bOverrideWarpDistance = true;
    Teleport->WarpDistance = 120.0f;
    ASSERT_EQ(TeleportOnce(4), Target);
    const FVector Landed = Player->GetActorLocation();
    // The distance is measured in the plane because the two capsules may differ in half height,
    // which would add a vertical part to the 120.
    EXPECT_NEAR(FVector::Dist2D(Landed, Target->GetActorLocation()), 120.0, 1.0);
    EXPECT_NEAR(Landed.Z, Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight(), 1.0) << "on the floor";
    const double Facing = (Target->GetActorLocation() - Landed).Rotation().Yaw;
    // The difference is normalised before comparing, since 180 and -180 are the same heading but
    // differ by 360 as numbers.
    EXPECT_NEAR(FRotator::NormalizeAxis(Player->GetActorRotation().Yaw - Facing), 0.0, 1e-3);
}

TEST_F(TargetingMotionNotifyTest, TeleportToTargetGoesBehindTheLastAttackerAndHoldsItAsTheLockTarget)
{
    UNotifyTeleportToTarget* Notify = NewObject<UNotifyTeleportToTarget>();
    Garbage = {Notify};
    const FAnimNotifyEventReference Event;
    // This call has to come before SetLastAttacker: with no attacker known the notify must do
    // nothing, and in particular hold no lock target.
    Notify->Notify(Player->GetMesh(), nullptr, Event);
    EXPECT_FALSE(Player->TemporaryLockTargetComp->HasLockingTarget()) << "nobody hit the player";

    Floor();
    ACharacterAIBase* Attacker = StandingEnemy(300.0, 0.0);
    // The enemy's soft lock is switched on first so that finding it off after the teleport is the
    // notify's doing.
    Attacker->EnableSoftLock(true, 100.0f);
    Player->SetLastAttacker(Attacker);
    Notify->Notify(Player->GetMesh(), nullptr, Event);
    EXPECT_EQ(Player->TemporaryLockTargetComp->GetLockingTarget(), Attacker);
    EXPECT_FLOAT_EQ(Player->TemporaryLockTargetComp->GetRemainingTime(), 1.0f);
    EXPECT_FALSE(Attacker->GetAISoftLockComponent()->IsActiveSoftLock())
        << "the enemy stops turning after it";
    // The player starts at x 0 and the enemy stands at x 300, so the far side from the player's
    // view is any x above 300.
    EXPECT_GT(Player->GetActorLocation().X, 300.0) << "behind the enemy as the player saw it";
    const double Facing = (Attacker->GetActorLocation() - Player->GetActorLocation()).Rotation().Yaw;
    EXPECT_NEAR(FRotator::NormalizeAxis(Player->GetActorRotation().Yaw - Facing), 0.0, 1e-3);
}

TEST_F(TargetingMotionNotifyTest, LookAtStartsWithATargetFoundLaterAndEndsWithTheWindow)
{
    Player->GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass());
    Player->GetMesh()->InitializeAnimScriptInstance();
    UNotifyLookAtTarget* Notify = NewObject<UNotifyLookAtTarget>();
    Garbage = {Notify};
    const FAnimNotifyEventReference Event;
    Notify->NotifyBegin(Player->GetMesh(), nullptr, 1.0f, Event);
    EXPECT_FALSE(Player->IsLookAtTargetActive()) << "no target yet";
    // The target appears between begin and tick, so the look-at can start only from the tick. The
    // 5 s lock outlasts the 1 s window, so it is NotifyEnd that stops the look-at and not an
    // expired target.
    Player->SetTemporaryLockTarget(Enemy(FVector(300.0, 0.0, 0.0)), 5.0f);
    Notify->NotifyTick(Player->GetMesh(), nullptr, 0.1f, Event);
    EXPECT_TRUE(Player->IsLookAtTargetActive());
    Notify->NotifyEnd(Player->GetMesh(), nullptr, Event);
    EXPECT_FALSE(Player->IsLookAtTargetActive());
}

TEST_F(TargetingMotionNotifyTest, RemovingTheMarkTellsTheMarkedActor)
{
    ACharacterAIBase* Marked = Enemy(FVector(300.0, 0.0, 0.0));
    Player->SetMarkTarget(Marked);
    // The mark is confirmed first, so the null after the notify means it was removed and not that
    // it was never set.
    EXPECT_EQ(Player->MarkTarget.Get(), Marked);
    UNotifyRemoveMarkTarget* Notify = NewObject<UNotifyRemoveMarkTarget>();
    Garbage = {Notify};
    Notify->Notify(Player->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(Player->MarkTarget.Get(), nullptr);
}
