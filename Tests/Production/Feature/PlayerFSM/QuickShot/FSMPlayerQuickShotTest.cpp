// The quick shot of the player's grounded states (here Idle): the palm's charge levels against the
// qi, the ordinary shot's montage by qi-bar status, the input-movement lock of a tracked shot and
// what stops a charge.
#include "Feature/PlayerFSM/FSMPlayerQuickShotBase.h"
#include "QuickShotTestSupport.h"

#include "Animation/AnimMontage.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"
#include "Feature/PlayerFSM/FSMInputTransition.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "InputAction.h"

#include <gtest/gtest.h>

namespace
{
// One step at 60 frames per second, used where a test wants a single update and no more.
constexpr float Frame = 1.0f / 60.0f;

// Every case runs in a game of its own: a grounded player in Idle.
class FSMPlayerQuickShotTest : public ::testing::Test
{
protected:
    // Gives null when the game did not start or the player did not spawn, so callers assert on the
    // result before using it. The default costs are indexed by charge level: 10 for level 0, 20
    // for level 1 and 40 for level 2.
    static ASkilledPlayer* Spawn(FQuickShotGame& Game, int32 Qi, EQuickShotProjectileType Type,
                                 TArray<int32> Costs = {10, 20, 40})
    {
        ASkilledPlayer* Player = Game.IsReady() ? Game.SpawnPlayer(Qi) : nullptr;
        if (Player)
        {
            Player->QuickShotProperty.QiPalmMaxChargeStateQiCost = Costs;
            // One charge level per second, which the tick lengths in the charge test rely on.
            Player->QuickShotProperty.QiPalmChargeInterval = 1.0f;
            Player->SetQuickShotProjectileType(Type, 0, true);
        }
        return Player;
    }
    // Lifted into the air and kept there (no gravity), falling.
    static void Lift(ACharacterPlayerBase* Player)
    {
        // Gravity goes first, so that no later tick pulls the player back down to the floor during
        // the case.
        Player->GetCharacterMovement()->GravityScale = 0.0f;
        Player->SetActorLocation(Player->GetActorLocation() + FVector(0.0, 0.0, 500.0));
        // Moving the actor does not change its movement mode, so falling is set by hand and holds
        // at once, without waiting for a tick.
        Player->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
    }
    static void Press(const ACharacterBase* Player)
    {
        // Calls the state's handler directly, with no input system between. The active state has
        // to be a quick-shot state, because the lookup gives null for others and the result is
        // used unchecked.
        FQuickShotGame::QuickShotState(Player)->OnInputQuickShot(FInputActionInstance());
    }
    static void Release(const ACharacterBase* Player)
    {
        FQuickShotGame::QuickShotState(Player)->OnInputQuickShotEnd(FInputActionInstance());
    }
    static UAnimMontage* Playing(const ACharacterPlayerBase* Player) { return Player->GetCurrentMontage(); }
    static int32 ShotEvents(FQuickShotGame& Game)
    {
        // Counts the action's lines in the game's log. The looped cases build a new game each
        // time, so an expected count of 1 means one shot in that case alone.
        return Game.Log().Count(TEXT("Player action QuickShot"));
    }
};
} // namespace

TEST_F(FSMPlayerQuickShotTest, ThePalmChargesAsFarAsTheQiGoesAndReleasesWhatTheQiStillCovers)
{
    using S = EPlayerQiBarStatus;
    struct Case
    {
        const char* Name;
        TArray<int32> Costs;
        int32 Qi;
        bool bOverheat;
        // The qi at the release (-1: unchanged).
        int32 QiAtRelease;
        bool bCharges;
        // While charging after 2.5 s: the level and the preview.
        int32 Level;
        int32 ChargePreview;
        // The montage the press (no charge) or the release plays, and the preview then.
        S Status;
        int32 ShotLevel;
        int32 ShotPreview;
    };
    // With costs 10, 20 and 40, a qi of 25 covers level 1 (20) but not level 2 (40), so the charge
    // stays at 1. If the qi has dropped to 15 by the release, level 1 is no longer covered and the
    // shot falls to level 0 at cost 10. A qi of 5 is below even the first cost, so the press
    // shoots at once and previews 1.
    const Case Cases[] = {
        {"ClimbsToTheLevelTheQiCoversAndStays", {10, 20, 40}, 25, false, -1, true, 1, 20, S::Normal, 1, 20},
        {"QiSpentDuringTheChargeWalksTheReleaseDown",
         {10, 20, 40},
         25,
         false,
         15,
         true,
         1,
         20,
         S::Normal,
         0,
         10},
        {"AnEmptyTableChargesLevelZeroForNothing", {}, 0, true, -1, true, 0, 0, S::Normal, 0, 0},
        {"TooLittleQiForLevelZeroFiresAnOrdinaryShot",
         {10, 20, 40},
         5,
         false,
         -1,
         false,
         0,
         0,
         S::Normal,
         0,
         1},
        {"OverheatWithoutQiFiresTheOverheatShot", {10, 20, 40}, 0, true, -1, false, 0, 0, S::Crack, 0, 0},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FQuickShotGame Fresh;
        ASkilledPlayer* Player = Spawn(Fresh, C.Qi, EQuickShotProjectileType::YulaiPalm, C.Costs);
        ASSERT_NE(Player, nullptr);
        if (C.bOverheat)
        {
            // The passive is equipped before the press, since the press already chooses between
            // charging and shooting. With 0 qi and a first cost of 10 there is no charge, and the
            // Crack montage plays with a preview of 0.
            Player->Equip(ACharacterPlayerBase::OverheatPassive);
        }
        UFSMPlayerQuickShotBase* State = FQuickShotGame::QuickShotState(Player);
        ASSERT_NE(State, nullptr);
        Press(Player);
        EXPECT_EQ(State->IsCharging(), C.bCharges);
        // Checked before the two paths part, because the lock is expected both for a charge and
        // for a palm shot fired straight away.
        EXPECT_EQ(FQuickShotGame::InputMovementLocks(Player), 1) << "charge or tracked shot: one lock";
        if (!C.bCharges)
        {
            EXPECT_EQ(Playing(Player), Fresh.Shot(C.Status, C.ShotLevel));
            EXPECT_EQ(Player->GetQiCostPreview(), C.ShotPreview);
            continue;
        }
        EXPECT_EQ(Playing(Player), Fresh.Shot(S::Normal, 0)) << "the charge plays the level-0 montage";
        // At 0.9 seconds the first one-second interval has not passed, so the level must still be
        // 0.
        Fresh.Tick(0.9f);
        EXPECT_EQ(State->GetChargeLevel(), 0);
        // The total is now 2.5 seconds, long enough for two steps. A level of 1 therefore shows
        // the qi holding the charge back, not the clock.
        Fresh.Tick(1.6f);
        EXPECT_EQ(State->GetChargeLevel(), C.Level);
        EXPECT_EQ(Player->GetQiCostPreview(), C.ChargePreview);
        if (C.QiAtRelease >= 0)
        {
            // Written straight into the attribute while the charge runs, so only the release can
            // react to it. The level and preview were already checked against the old qi.
            Player->Qi.Value = C.QiAtRelease;
        }
        Release(Player);
        EXPECT_FALSE(State->IsCharging());
        EXPECT_TRUE(State->IsShotInProgress());
        EXPECT_EQ(Playing(Player), Fresh.Shot(C.Status, C.ShotLevel));
        EXPECT_EQ(Player->GetQiCostPreview(), C.ShotPreview);
        // The expected value is whatever the test itself last set, so a cost deducted by the state
        // would show up here.
        EXPECT_EQ(Player->GetQiValue(), C.QiAtRelease >= 0 ? C.QiAtRelease : C.Qi)
            << "the state spends no qi";
        EXPECT_EQ(ShotEvents(Fresh), 1);
    }
}

TEST_F(FSMPlayerQuickShotTest, AnOrdinaryShotPlaysByQiStatusAndAFailOrAFallWithoutQiSendsNothing)
{
    using S = EPlayerQiBarStatus;
    struct Case
    {
        const char* Name;
        int32 Qi;
        bool bFalling;
        // The montage played, or null for none.
        bool bPlays;
        S Status;
        bool bEvent;
    };
    // The qi and the falling flag together decide the outcome. With 3 qi the shot is the same on
    // the ground and in the air. With 0 qi the ground gives the CriticalCrack montage but no
    // action event, and the air gives neither.
    const Case Cases[] = {
        {"WithQi", 3, false, true, S::Normal, true},
        {"WithQiInTheAir", 3, true, true, S::Normal, true},
        {"WithoutQiOnTheGroundThePlayerFails", 0, false, true, S::CriticalCrack, false},
        {"WithoutQiInTheAirNothing", 0, true, false, S::Normal, false},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FQuickShotGame Fresh;
        ASkilledPlayer* Player = Spawn(Fresh, C.Qi, EQuickShotProjectileType::QuickShot);
        ASSERT_NE(Player, nullptr);
        if (C.bFalling)
        {
            Lift(Player);
            ASSERT_TRUE(Player->IsFalling());
        }
        UFSMPlayerQuickShotBase* State = FQuickShotGame::QuickShotState(Player);
        ASSERT_NE(State, nullptr);
        Press(Player);
        // The level is 0 in each row, because this projectile type does not charge.
        EXPECT_EQ(Playing(Player), C.bPlays ? Fresh.Shot(C.Status, 0) : nullptr);
        EXPECT_EQ(State->IsShotInProgress(), C.bPlays);
        EXPECT_EQ(ShotEvents(Fresh), C.bEvent ? 1 : 0);
        EXPECT_EQ(FQuickShotGame::InputMovementLocks(Player), 0) << "only the palm's shots lock the movement";
        EXPECT_EQ(Player->GetQiCostPreview(), 0);
        // For the rows that shoot, this press arrives while the montage still plays and must not
        // add an event. For the rows without qi it must still add none.
        Press(Player);
        EXPECT_EQ(ShotEvents(Fresh), C.bEvent ? 1 : 0) << "no second shot while one plays";
        // Runs a tenth of a second past the montage's length, so the shot ends by the montage
        // running out and not by a call from the test.
        Fresh.Tick(FQuickShotGame::ShotLength + 0.1f);
        EXPECT_FALSE(State->IsShotInProgress());
    }
}

// The lock is a counter, so a second press that raised it again would leave the player stuck after
// a single montage end. The test follows it from 0 to 1 and back.
TEST_F(FSMPlayerQuickShotTest, ATrackedShotHoldsOneMovementLockUntilItsOwnMontageEnds)
{
    FQuickShotGame Game;
    // With 5 qi against a first cost of 10 the palm cannot charge, so the press gives an ordinary
    // shot that is tracked from the start.
    ASkilledPlayer* Player = Spawn(Game, 5, EQuickShotProjectileType::YulaiPalm);
    ASSERT_NE(Player, nullptr);
    UFSMPlayerQuickShotBase* State = FQuickShotGame::QuickShotState(Player);
    Press(Player);
    Press(Player);
    EXPECT_EQ(FQuickShotGame::InputMovementLocks(Player), 1) << "once, though pressed twice";
    EXPECT_EQ(State->GetTrackedMontage(), Game.Shot(EPlayerQiBarStatus::Normal, 0));
    EXPECT_EQ(Player->GetQiCostPreview(), 1) << "a tracked Normal shot previews one qi";
    EXPECT_FALSE(Player->CanPerformMovement());
    // This montage was never played. The fixture makes a separate montage for each status and
    // level, so the state can tell it from the tracked one and must ignore its end.
    State->OnMontageEnded(Game.Shot(EPlayerQiBarStatus::Crack, 2), false);
    EXPECT_EQ(FQuickShotGame::InputMovementLocks(Player), 1) << "another montage's end counts for nothing";
    EXPECT_TRUE(State->IsShotInProgress());
    Game.Tick(FQuickShotGame::ShotLength + 0.1f);
    EXPECT_EQ(FQuickShotGame::InputMovementLocks(Player), 0);
    EXPECT_FALSE(State->IsShotInProgress());
    EXPECT_EQ(State->GetTrackedMontage(), nullptr);
    EXPECT_EQ(Player->GetQiCostPreview(), 0);
}

// Both runs begin with the same charge, which 30 qi easily covers at a first cost of 10. Losing
// the palm just cancels it, while falling cancels it and fires an untracked shot in its place.
TEST_F(FSMPlayerQuickShotTest, LosingThePalmOrFallingStopsTheChargeAndAFallFiresInstead)
{
    for (const bool bFall : {false, true})
    {
        SCOPED_TRACE(bFall ? "falling" : "another projectile");
        FQuickShotGame Fresh;
        ASkilledPlayer* Player = Spawn(Fresh, 30, EQuickShotProjectileType::YulaiPalm, {10, 20});
        ASSERT_NE(Player, nullptr);
        UFSMPlayerQuickShotBase* State = FQuickShotGame::QuickShotState(Player);
        Press(Player);
        ASSERT_TRUE(State->IsCharging());
        if (bFall)
        {
            Lift(Player);
        }
        else
        {
            Player->SetQuickShotProjectileType(EQuickShotProjectileType::QuickShot, 0, true);
        }
        // The checks follow a single frame, so the charge has to stop by the state's next update.
        Fresh.Tick(Frame);
        EXPECT_FALSE(State->IsCharging());
        EXPECT_EQ(FQuickShotGame::InputMovementLocks(Player), 0) << "an air shot is never tracked";
        EXPECT_EQ(State->IsShotInProgress(), bFall);
        EXPECT_EQ(Playing(Player), bFall ? Fresh.Shot(EPlayerQiBarStatus::Normal, 0) : nullptr)
            << "the charge montage is stopped; a fall fires an ordinary shot";
        // The charge and the ordinary shot use the same Normal level-0 montage, so the montage
        // alone cannot prove that a fall fired. The event count does.
        EXPECT_EQ(ShotEvents(Fresh), bFall ? 1 : 0);
    }
}

TEST_F(FSMPlayerQuickShotTest, WithoutAnyMontageTheShotEndsAtOnceAndTheLockIsGivenBack)
{
    FQuickShotGame Game;
    ASkilledPlayer* Player = Spawn(Game, 30, EQuickShotProjectileType::YulaiPalm);
    ASSERT_NE(Player, nullptr);
    // Cleared after the spawn, because spawning assigns the table. From here no montage can be
    // found for the charge or for the shot.
    Player->AnimationChooserComponent->QuickShotChooserTable = nullptr;
    UFSMPlayerQuickShotBase* State = FQuickShotGame::QuickShotState(Player);
    Press(Player);
    EXPECT_FALSE(State->IsCharging());
    EXPECT_FALSE(State->IsShotInProgress());
    EXPECT_EQ(FQuickShotGame::InputMovementLocks(Player), 0);
    EXPECT_TRUE(Game.Log().Contains(TEXT("no palm charge montage")));
    // The first press failed on the palm's charge path. Changing the projectile sends the second
    // one down the ordinary path, which logs its own message.
    Player->SetQuickShotProjectileType(EQuickShotProjectileType::QuickShot, 0, true);
    Press(Player);
    EXPECT_FALSE(State->IsShotInProgress());
    EXPECT_TRUE(Game.Log().Contains(TEXT("no quick-shot montage for qi-bar status 0")));
    // Neither failed press may announce a shot, even though the player has 30 qi.
    EXPECT_EQ(ShotEvents(Game), 0);
}

TEST_F(FSMPlayerQuickShotTest, EnteringThroughTheQuickShotInputShootsAtOnceAndThroughAnotherDoesNot)
{
    // Both transitions lead from Idle to states of the same class, so a difference in behaviour
    // can only come from the input action that was used to enter.
    for (const EPlayerInputAction Action : {EPlayerInputAction::RightTrigger, EPlayerInputAction::Attack})
    {
        const bool bShot = Action == EPlayerInputAction::RightTrigger;
        SCOPED_TRACE(bShot ? "RightTrigger" : "Attack");
        FQuickShotGame Game;
        ASkilledPlayer* Player = Spawn(Game, 10, EQuickShotProjectileType::QuickShot);
        ASSERT_NE(Player, nullptr);
        UFSMInputTransition* Transition = FQuickShotGame::InputTransition(Player, Action);
        ASSERT_NE(Transition, nullptr);
        Transition->OnStarted(FInputActionInstance());
        Transition->OnTriggered(FInputActionInstance());
        Game.Tick(Frame);
        // Reaching the right state is asserted first. Otherwise the missing shot in the Attack
        // case could simply mean that no transition took place.
        ASSERT_EQ(Game.ActiveName(Player), bShot ? TEXT("Shot") : TEXT("Other"));
        EXPECT_EQ(ShotEvents(Game), bShot ? 1 : 0);
        EXPECT_EQ(Playing(Player), bShot ? Game.Shot(EPlayerQiBarStatus::Normal, 0) : nullptr);
    }
}
