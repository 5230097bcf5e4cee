/*
 * Checks how the player's soft lock picks a target, turns the player toward it during a window,
 * and lets it go again. FindSoftLockTarget returns a choice, while UpdateSoftLockTarget and
 * SetSoftLockTarget store one for GetSoftLockTarget to report. Beginning a window supplies angle,
 * radius and turn speed, and the turning itself happens as frames run. Damage and perfect-dodge
 * events can also set the target, without a search. The fixture leaves the player without a
 * controller, so the one test that needs possession does it itself.
 */
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "../../GameCore/GameCoreTestSupport.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/SoftLockAIComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/DesiredMovementComponent.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/Player/Targeting/NotifySoftLock.h"
#include "Feature/Player/Targeting/TemporaryLockTargetComponent.h"
#include "Feature/Projectile/Bomb.h"

#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The player stands at the origin facing +X, without movement input; enemies float with full hit
// points.
class SoftLockPlayerComponentTest : public ::testing::Test
{
protected:
    // The component learns its player at begin play, which has already happened when SpawnActor
    // returns into the running world; the assertion on CharacterPlayer guards this, as the later
    // tests depend on it.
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
        ASSERT_EQ(SoftLock->CharacterPlayer.Get(), Player) << "set at begin play";
        SoftLock->ObstacleLineTraceQuery = {ECC_WorldStatic};
    }

    ACharacterAIBase* Enemy(const FVector& Location)
    {
        ACharacterAIBase* Spawned = Game.World()->SpawnActor<ACharacterAIBase>();
        Spawned->GetCharacterMovement()->GravityScale = 0.0f;
        Spawned->SetActorLocation(Location);
        Spawned->HitPoint.MaxValue = Spawned->HitPoint.Value = 100.0f;
        // Without the capsule's object type in this list the search would not look for the enemy.
        // AddUnique allows several enemies of one type.
        SoftLock->TraceQueries.AddUnique(Spawned->GetCapsuleComponent()->GetCollisionObjectType());
        return Spawned;
    }
    // Movement input along the horizontal Direction (zero: none).
    void Stick(const FVector& Direction)
    {
        Player->SetInputMovement(Direction.IsZero() ? FVector2D::ZeroVector : FVector2D(1.0, 0.0));
        Player->DesiredMovementComp->DesiredMovementDirection = Direction;
    }
    static SoftLockWindowSettings Window(float Angle, float Radius, float Speed = 40.0f)
    {
        SoftLockWindowSettings Settings;
        Settings.SoftLockAngle = Angle;
        Settings.SoftLockRadius = Radius;
        Settings.SoftLockRotateSpeed = Speed;
        return Settings;
    }
    // Places a point by bearing around the player: 0 degrees is +X, 90 is +Y, so At(180, 300) is
    // (-300, 0, 0).
    static FVector At(double Degrees, double Distance)
    {
        return FRotator(0.0, Degrees, 0.0).Vector() * Distance;
    }

    FGameRuns Game;
    ACharacterPlayerBase* Player = nullptr;
    USoftLockPlayerComponent* SoftLock = nullptr;
};
} // namespace

// Facing plays no part here: the enemy behind at 300 wins over the one beside at 500, and the one
// straight ahead at 700 is out of reach.
TEST_F(SoftLockPlayerComponentTest, WithoutInputTheNearestWithinReachInAnyDirection)
{
    ACharacterAIBase* Behind = Enemy(At(180.0, 300.0));
    Enemy(At(90.0, 500.0));
    Enemy(At(0.0, 700.0)); // beyond 550
    EXPECT_EQ(SoftLock->FindSoftLockTarget(0.0f), Behind);
    // The search above stored nothing; this call repeats it and keeps the result.
    SoftLock->UpdateSoftLockTarget(0.0f, true);
    EXPECT_EQ(SoftLock->GetSoftLockTarget(), Behind);

    // Behind a wall it is out of sight; the next nearest is taken.
    AActor* WallActor = Game.World()->SpawnActor<AActor>();
    UBoxComponent* Wall = NewObject<UBoxComponent>(WallActor);
    WallActor->SetRootComponent(Wall);
    // Extents are half sizes. Centred at X = -150 the wall fills X from -170 to -130, between the
    // player and the enemy at -300, and its 100 to each side leaves the enemy at Y = 500 in view.
    Wall->SetBoxExtent(FVector(20.0, 100.0, 300.0));
    Wall->SetCollisionProfileName(FName(TEXT("BlockAll")));
    Wall->RegisterComponent();
    Wall->SetWorldLocation(At(180.0, 150.0));
    // The stored target is cleared first, because without input an old target is preferred and
    // could influence the search.
    Player->ClearSoftLockTarget();
    EXPECT_EQ(SoftLock->GetSoftLockTarget(), nullptr);
    EXPECT_NE(SoftLock->FindSoftLockTarget(0.0f), Behind);
}

// The enemy's distance of 250 is inside the radius of 300, so the angle alone decides. It is
// measured from the stick direction, not from the player's facing, which stays at +X throughout.
TEST_F(SoftLockPlayerComponentTest, AWindowConeRefusesWhatLiesOutsideItAndFallsBackToTheLockTarget)
{
    ACharacterAIBase* Off = Enemy(At(70.0, 250.0));
    SoftLock->BeginSoftLockWindow(Window(60.0f, 300.0f));
    Stick(FVector(1.0, 0.0, 0.0));
    EXPECT_EQ(SoftLock->FindSoftLockTarget(0.0f), nullptr) << "70 degrees off a 60-degree window";
    Player->TemporaryLockTargetComp->SetLockingTarget(Off, 5.0f);
    EXPECT_EQ(SoftLock->FindSoftLockTarget(0.0f), Off) << "the lock target instead";
    Stick(FVector(0.0, 1.0, 0.0));
    // The temporary lock target is removed before the last check; otherwise the fallback could
    // return the same enemy and hide a failing cone.
    Player->TemporaryLockTargetComp->SetLockingTarget(nullptr, 0.0f);
    // The stick now points at 90 degrees and the enemy lies at 70, which leaves 20, inside the
    // window.
    EXPECT_EQ(SoftLock->FindSoftLockTarget(0.0f), Off) << "20 degrees off the stick";
}

// A nearer enemy at 100 stands in front of the locked one at 450. The lock must win both in the
// search and in ProvideFocusTarget.
TEST_F(SoftLockPlayerComponentTest, AHardLockRestrictsTheCandidatesToItsTarget)
{
    ACharacterAIBase* Locked = Enemy(At(0.0, 450.0));
    Enemy(At(0.0, 100.0));
    EXPECT_NE(Player->ProvideFocusTarget(), Locked) << "the nearer one, without a lock";
    // The target is handed over directly, as this fixture fills the soft lock's trace types and
    // not those of LockTargetComp.
    ASSERT_TRUE(Player->LockTargetComp->ActivateTargetWithSpecificTarget(Locked));
    EXPECT_EQ(SoftLock->FindSoftLockTarget(0.0f), Locked);
    EXPECT_EQ(Player->ProvideFocusTarget(), Locked);
}

// Zero hit points and a dead body are two stages. At zero an enemy ranks behind any living one,
// even when it is nearer, but can still be chosen; with the DeadBody collision profile it is no
// candidate at all.
TEST_F(SoftLockPlayerComponentTest, ADyingEnemyIsOnlyAFallbackUntilItsBodyIsDead)
{
    ACharacterAIBase* Dying = Enemy(At(0.0, 100.0));
    ACharacterAIBase* Living = Enemy(At(0.0, 400.0));
    Dying->HitPoint.Value = 0.0f;
    EXPECT_EQ(SoftLock->FindSoftLockTarget(0.0f), Living);
    Living->HitPoint.Value = 0.0f;
    Living->GetCapsuleComponent()->SetCollisionProfileName(FName(TEXT("DeadBody")));
    EXPECT_EQ(SoftLock->FindSoftLockTarget(0.0f), Dying) << "no living candidate left";
    Dying->GetCapsuleComponent()->SetCollisionProfileName(FName(TEXT("DeadBody")));
    EXPECT_EQ(SoftLock->FindSoftLockTarget(0.0f), nullptr);
}

// The old target is both farther away (300 against 250) and 45 degrees off, so it can win only by
// being the old one. Input toward +X ends that preference and the aligned enemy is taken.
TEST_F(SoftLockPlayerComponentTest, TheOldTargetIsKeptOnlyWithoutInput)
{
    ACharacterAIBase* Old = Enemy(At(45.0, 300.0));
    ACharacterAIBase* Aligned = Enemy(At(0.0, 250.0));
    SoftLock->SetSoftLockTarget(Old);
    EXPECT_EQ(SoftLock->FindSoftLockTarget(0.0f), Old);
    Stick(FVector(1.0, 0.0, 0.0));
    EXPECT_EQ(SoftLock->FindSoftLockTarget(0.0f), Aligned);
}

TEST_F(SoftLockPlayerComponentTest, AWindowTurnsTheYawOnlyAndNotTowardATargetUnderFiftyCentimetres)
{
    // The horizontal distance is about 42, while the height difference makes the full distance
    // over 200. That no turn happens shows that the limit of 50 is measured on the ground plane.
    ACharacterAIBase* Target = Enemy(FVector(30.0, 30.0, 200.0));
    SoftLock->SetSoftLockTarget(Target);
    SoftLock->BeginSoftLockWindow(Window(60.0f, 300.0f, 90.0f));
    Game.GetLoop().AdvanceSeconds(0.5);
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 0.0, 1e-3) << "closer than 50 cm";

    // The target now has a bearing of 90 degrees and is still 200 higher, so a turn that included
    // pitch would show.
    Target->SetActorLocation(FVector(0.0, 300.0, 200.0));
    Game.GetLoop().TickFrames(30); // half a second at 90 degrees a second
    // Half a second at 90 degrees a second gives 45. One frame of a sixtieth of a second turns 1.5
    // degrees, so the tolerance of 2 covers a frame more or less.
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 45.0, 2.0);
    EXPECT_NEAR(Player->GetActorRotation().Pitch, 0.0, 1e-3) << "yaw only";
    // A full second could turn another 90 degrees, but just 45 are left: the turn stops at the
    // target's bearing and does not overshoot.
    Game.GetLoop().AdvanceSeconds(1.0);
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 90.0, 1e-3);
}

// A player driven by a player controller keeps the facing its window turns it to: the controller's
// yaw (the camera's, still looking along +X) does not turn it back every frame.
TEST_F(SoftLockPlayerComponentTest, APossessedPlayerKeepsTheYawItsWindowTurnsItTo)
{
    APlayerController* Controller = UGameplayStatics::GetPlayerController(Game.World(), 0);
    ASSERT_NE(Controller, nullptr);
    Controller->Possess(Player);
    Controller->SetControlRotation(FRotator::ZeroRotator);
    ACharacterAIBase* Beside = Enemy(At(90.0, 150.0));
    // At 360 degrees a second the 90-degree turn takes a quarter of a second, well inside the half
    // second run below. The wide angle lets the enemy beside the player qualify.
    SoftLock->BeginSoftLockWindow(Window(180.0f, 300.0f, 360.0f));
    SoftLock->UpdateSoftLockTarget(0.0f, true);
    ASSERT_EQ(SoftLock->GetSoftLockTarget(), Beside);
    Game.GetLoop().AdvanceSeconds(0.5);
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 90.0, 1e-3) << "turned to the enemy beside it";
    SoftLock->EndSoftLockWindow();
    Game.GetLoop().AdvanceSeconds(0.5);
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 90.0, 1e-3) << "and it stays so after the window";
}

// Windows are counted, not stacked: two begins need two ends, and the settings are those of the
// last begin. The surplus end must leave the count at zero, because at -1 the next begin would
// bring it just to 0 and its window would not be active.
TEST_F(SoftLockPlayerComponentTest, OverlappingWindowsKeepTurningUntilTheLastEnds)
{
    SoftLock->BeginSoftLockWindow(Window(60.0f, 300.0f, 10.0f));
    SoftLock->BeginSoftLockWindow(Window(30.0f, 200.0f, 20.0f));
    SoftLock->EndSoftLockWindow();
    EXPECT_TRUE(SoftLock->IsActiveSoftLock()) << "the second window still runs";
    EXPECT_EQ(SoftLock->GetWindowSettings().SoftLockRotateSpeed, 20.0f) << "the last begun sets the values";
    SoftLock->EndSoftLockWindow();
    EXPECT_FALSE(SoftLock->IsActiveSoftLock());
    SoftLock->EndSoftLockWindow();
    EXPECT_EQ(SoftLock->GetActiveWindowCount(), 0) << "never below zero";
}

// Calls the notify directly, with no animation playing. The owner of the mesh decides which
// component is driven: the player's opens a window and searches for a target at once, the enemy's
// counts.
TEST_F(SoftLockPlayerComponentTest, TheNotifyOpensAWindowWithAPerUseCopyAndDrivesTheEnemyCount)
{
    ACharacterAIBase* Target = Enemy(At(10.0, 200.0));
    UNotifySoftLock* Notify = NewObject<UNotifySoftLock>();
    Notify->SoftLockConfigID = FName(TEXT("NoSuchRow"));
    Notify->SoftLockRotateSpeed = 70.0f;
    USkeletalMeshComponent* PlayerMesh = Player->GetMesh();
    ASSERT_NE(PlayerMesh, nullptr);
    Notify->NotifyBegin(PlayerMesh, nullptr, 1.0f, FAnimNotifyEventReference());
    EXPECT_TRUE(SoftLock->IsActiveSoftLock());
    EXPECT_EQ(SoftLock->GetWindowSettings().SoftLockRotateSpeed, 70.0f) << "a missing row keeps the notify's";
    EXPECT_EQ(SoftLock->GetSoftLockTarget(), Target);
    // One notify object serves every use of it, so values resolved for one window must go into a
    // copy and not back into the notify.
    EXPECT_EQ(Notify->SoftLockRadius, 300.0f) << "the notify is not changed";
    Notify->NotifyEnd(PlayerMesh, nullptr, FAnimNotifyEventReference());
    EXPECT_FALSE(SoftLock->IsActiveSoftLock());
    EXPECT_EQ(SoftLock->GetSoftLockTarget(), Target) << "the target stays";

    // The enemy's own soft-lock component counts the notify's windows.
    USoftLockAIComponent* EnemySoftLock = Target->GetAISoftLockComponent();
    ASSERT_NE(EnemySoftLock, nullptr);
    // Two begins with one end leave a count of 1, so the enemy's soft lock must still be active at
    // the end.
    Notify->NotifyBegin(Target->GetMesh(), nullptr, 1.0f, FAnimNotifyEventReference());
    Notify->NotifyBegin(Target->GetMesh(), nullptr, 1.0f, FAnimNotifyEventReference());
    EXPECT_EQ(EnemySoftLock->GetSoftLockCount(), 2);
    EXPECT_EQ(EnemySoftLock->GetSoftLockSpeed(), 70.0f);
    Notify->NotifyEnd(Target->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_TRUE(EnemySoftLock->IsActiveSoftLock());
}

TEST_F(SoftLockPlayerComponentTest, HitsAndPerfectDodgesRetargetExceptProjectilesAndBombs)
{
    // At 2000 the attacker is far beyond the reach of a search, so if it becomes the target, the
    // event put it there.
    ACharacterAIBase* Attacker = Enemy(At(0.0, 2000.0));
    ABomb* Bomb = Game.World()->SpawnActor<ABomb>();
    struct Case
    {
        const char* Name;
        AActor* Owner;
        bool bProjectile;
        EDamageResolve Resolve;
        bool bRetargets;
    };
    const Case Cases[] = {
        {"hit", Attacker, false, EDamageResolve::Hit, true},
        {"blocked", Attacker, false, EDamageResolve::Blocked, true},
        {"parried", Attacker, false, EDamageResolve::Parried, true},
        {"missed", Attacker, false, EDamageResolve::Miss, false},
        {"projectile", Attacker, true, EDamageResolve::Hit, false},
        {"bomb", Bomb, false, EDamageResolve::Hit, false},
        {"no owner", nullptr, false, EDamageResolve::Hit, false},
    };
    for (const Case& Each : Cases)
    {
        // Cleared for every row, so that a target left by an earlier row cannot pass for a new one
        // or spoil a row that expects none.
        SoftLock->ClearSoftLockTarget();
        DamageProperty Damage;
        Damage.DamageOwner = Each.Owner;
        Damage.bIsProjectileAttack = Each.bProjectile;
        DamageResult Result;
        Result.Resolve = Each.Resolve;
        Player->OnEventCharacterTakeDamage.Broadcast(FHitResult(), Damage, Result);
        EXPECT_EQ(SoftLock->GetSoftLockTarget(), Each.bRetargets ? Each.Owner : nullptr) << Each.Name;
    }
    SoftLock->ClearSoftLockTarget();
    DamageProperty Dodged;
    Dodged.DamageOwner = Attacker;
    Player->OnPerfectDodge.Broadcast(Dodged, DamageResult());
    EXPECT_EQ(SoftLock->GetSoftLockTarget(), Attacker);
    // Setting the player as its own target neither stores it nor clears what was there: the
    // attacker from the dodge stays.
    SoftLock->SetSoftLockTarget(Player);
    EXPECT_EQ(SoftLock->GetSoftLockTarget(), Attacker) << "the owner is ignored";
}

TEST_F(SoftLockPlayerComponentTest, OutsideAWindowAFarTargetIsDroppedAfterTheKeepTime)
{
    ACharacterAIBase* Target = Enemy(At(0.0, 800.0));
    Player->KeepSoftLockTargetTime = 1.0f;
    Player->KeepSoftLockTargetDistance = 500.0f;
    SoftLock->SetSoftLockTarget(Target);
    Game.GetLoop().AdvanceSeconds(0.9);
    EXPECT_EQ(SoftLock->GetSoftLockTarget(), Target);
    Game.GetLoop().AdvanceSeconds(0.2);
    EXPECT_EQ(SoftLock->GetSoftLockTarget(), nullptr);
    Target->SetActorLocation(At(0.0, 400.0));
    SoftLock->SetSoftLockTarget(Target);
    Game.GetLoop().AdvanceSeconds(2.0);
    EXPECT_EQ(SoftLock->GetSoftLockTarget(), Target) << "near enough to keep";
}

// The player's take-damage and perfect-dodge events name the component's handlers from begin play
// until the component ends; a dodge broadcast after that reaches nothing.
TEST_F(SoftLockPlayerComponentTest, TheDamageHandlersAreBoundByNameUntilTheComponentEnds)
{
    EXPECT_TRUE(Player->OnEventCharacterTakeDamage.Contains(SoftLock, FName(TEXT("OnPlayerTakeDamage"))));
    EXPECT_TRUE(Player->OnPerfectDodge.Contains(SoftLock, FName(TEXT("OnPerfectDodge"))));

    // A valid attacker, so the empty target at the end comes from the missing handler and not from
    // damage without an owner.
    ACharacterAIBase* Attacker = Enemy(At(0.0, 2000.0));
    SoftLock->DestroyComponent();
    EXPECT_FALSE(Player->OnEventCharacterTakeDamage.Contains(SoftLock, FName(TEXT("OnPlayerTakeDamage"))));
    EXPECT_FALSE(Player->OnPerfectDodge.Contains(SoftLock, FName(TEXT("OnPerfectDodge"))));
    DamageProperty Dodged;
    Dodged.DamageOwner = Attacker;
    Player->OnPerfectDodge.Broadcast(Dodged, DamageResult());
    EXPECT_EQ(SoftLock->GetSoftLockTarget(), nullptr);
}
