// The tutorial combat room answers the player's events with one-time event tips through the
// player controller: which event shows or closes which tip, the overheat tip replacing another,
// the cooldown armed even when a tip is held back, the low-hit-point tip, and the room's end.
#include "Feature/Tutorial/CombatRoomTutorial.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "../Player/Controller/ControllerPlayerBaseTestSupport.h"
#include "Engine/World.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/TutorialTripComponent.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using ETip = EOneTimeEventTutorialTip;

// Calls the combat room's event handlers directly and reads, one frame later, which one-time tip
// the player controller holds. An event leads the room to its tip entry, and the room asks the
// controller to show or close that tip unless a cooldown or another tip stands in the way. The
// fixture gives the room four tips without cooldown, shown for 30 seconds so that none runs out
// between steps. Tests add an entry again when they need a cooldown, and call the handlers in the
// order a fight would.
class CombatRoomTutorialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start(nullptr, GameCoreTestMaps::Play));
        Game.GameInstance()->SetIsDisplayTutorial(true);
        Controller = Cast<AControllerPlayerBase>(Game.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        // Set before the first event, so that every tip is made with the recording widget class.
        Controller->TutorialTipComponent->WidgetOneTimeEventTutorialTipClass =
            URecordingTutorialTip::StaticClass();
        Room = Game.World()->SpawnActor<ACombatRoomTutorial>();
        Room->UniqueID = FName(TEXT("Tutorial_Room"));
        Room->bDontSaveCombtRoom = true;
        // Without waves the room has nothing to spawn, and only the events sent by the tests drive
        // it.
        Room->CombatRoomData.WaveList.Reset();
        AddTip(ETip::IgniteGaugeFull, TEXT("Tip_Ignite"));
        AddTip(ETip::QiDrain, TEXT("Tip_Drain"));
        AddTip(ETip::QiDrainOnLowHp, TEXT("Tip_LowHp"));
        AddTip(ETip::PlayerOverheat, TEXT("Tip_Overheat"));
    }

    // Adding a type that is already in the map replaces its entry, so a test can call this again
    // to change one tip's cooldown.
    void AddTip(ETip Type, const TCHAR* Flag, float Cooldown = 0.0f)
    {
        OneTimeEventTutorialTip& Tip = Room->OneTimeEventTutorialTips.Add(Type);
        Tip.TutorialFlag = FName(Flag);
        Tip.TextData.TutorialTitle = FText::FromString(Flag);
        Tip.DisplayDuration = 30.0f;
        Tip.CooldownTime = Cooldown;
    }

    // The one-time tip the controller shows or waits to show, after its widget had a frame.
    FString Shown()
    {
        Game.GetLoop().TickFrames(1);
        const FName Flag = Controller->GetOneTimeEventTipFlag();
        // The dash stands for no tip, so a test can compare plain strings in either case.
        return Flag.IsNone() ? FString(TEXT("-")) : Flag.ToString();
    }

    FGameRuns Game;
    AControllerPlayerBase* Controller = nullptr;
    ACombatRoomTutorial* Room = nullptr;
};
} // namespace

TEST_F(CombatRoomTutorialTest, EachPlayerEventShowsOrClosesItsTip)
{
    // Each step starts from the tip left by the step before.
    struct FStep
    {
        const TCHAR* Event;
        std::function<void(ACombatRoomTutorial&)> Tell;
        const TCHAR* Expected;
    };
    // The order carries the meaning. The first orb changes nothing because the ignite tip is up;
    // after the hit closes that tip, the same event shows the drain tip. Overheat then replaces
    // the drain tip without waiting, the hit leaves the overheat tip alone, and the gauge's drop
    // from full closes it.
    const FStep Steps[] = {
        {TEXT("gauge full"), [](ACombatRoomTutorial& R) { R.OnPlayerIgniteGaugeFull(); }, TEXT("Tip_Ignite")},
        {TEXT("qi orb, another tip shown"), [](ACombatRoomTutorial& R) { R.OnQiOrbSpawned(QiDrainData()); },
         TEXT("Tip_Ignite")},
        {TEXT("ignitable hit"), [](ACombatRoomTutorial& R) { R.OnPlayerIgnitableHit(); }, TEXT("-")},
        {TEXT("qi orb"), [](ACombatRoomTutorial& R) { R.OnQiOrbSpawned(QiDrainData()); }, TEXT("Tip_Drain")},
        {TEXT("overheat replaces"), [](ACombatRoomTutorial& R) { R.OnPlayerOverheated(5.0f); },
         TEXT("Tip_Overheat")},
        {TEXT("ignitable hit closes only its own"), [](ACombatRoomTutorial& R) { R.OnPlayerIgnitableHit(); },
         TEXT("Tip_Overheat")},
        {TEXT("gauge drops from full"),
         [](ACombatRoomTutorial& R) { R.OnPlayerIgniteGaugeDecreasedFromFull(); }, TEXT("-")},
        {TEXT("gauge full again"), [](ACombatRoomTutorial& R) { R.OnPlayerIgniteGaugeFull(); },
         TEXT("Tip_Ignite")},
        {TEXT("death closes whatever is shown"), [](ACombatRoomTutorial& R) { R.OnPlayerDeath(); },
         TEXT("-")},
    };
    for (const FStep& Step : Steps)
    {
        Step.Tell(*Room);
        EXPECT_EQ(Shown(), FString(Step.Expected)) << Step.Event;
    }
}

TEST_F(CombatRoomTutorialTest, TheCooldownStartsEvenWhenAnotherTipHoldsTheTipBack)
{
    AddTip(ETip::QiDrain, TEXT("Tip_Drain"), 5.0f);
    Room->OnPlayerIgniteGaugeFull();
    // The ignite tip is already held by the controller, so this one is refused, but the attempt
    // still starts its 5 second cooldown.
    Room->OnQiOrbSpawned(QiDrainData());
    EXPECT_EQ(Shown(), FString(TEXT("Tip_Ignite")));
    EXPECT_TRUE(Room->IsTipCoolingDown(ETip::QiDrain)) << "armed although the tip did not show";

    // Closing the ignite tip leaves the cooldown as the only thing that can keep the drain tip
    // away.
    Room->OnPlayerIgnitableHit();
    Room->OnQiOrbSpawned(QiDrainData());
    EXPECT_EQ(Shown(), FString(TEXT("-"))) << "still cooling down";

    // Just over the 5 seconds, so the next orb is free to show its tip.
    Game.GetLoop().AdvanceSeconds(5.1);
    EXPECT_FALSE(Room->IsTipCoolingDown(ETip::QiDrain));
    Room->OnQiOrbSpawned(QiDrainData());
    EXPECT_EQ(Shown(), FString(TEXT("Tip_Drain")));
}

TEST_F(CombatRoomTutorialTest, ASurvivedHitAtLowHitPointsShowsTheLowHitPointTip)
{
    auto* Player =
        Game.World()->SpawnActor<ACharacterPlayerBase>(FVector(0.0, 0.0, 500.0), FRotator::ZeroRotator);
    ASSERT_NE(Player, nullptr);
    Player->HitPoint.MaxValue = 100.0f;
    // The room reads the hit points through this reference, so the player does not have to be
    // possessed.
    Room->AttackingCharacter = Player;
    DamageResult Survived;
    DamageResult Killed;
    Killed.bIsDead = true;

    // 31 of 100 is above the limit and 30 of 100, further down, is at it: the limit itself counts
    // as low.
    Player->HitPoint.Value = 31.0f;
    Room->OnPlayerTakeDamage(FHitResult(), DamageProperty(), Survived);
    EXPECT_EQ(Shown(), FString(TEXT("-"))) << "above the low fraction";
    // 10 of 100 would be low enough, so only bIsDead can hold the tip back here.
    Player->HitPoint.Value = 10.0f;
    Room->OnPlayerTakeDamage(FHitResult(), DamageProperty(), Killed);
    EXPECT_EQ(Shown(), FString(TEXT("-"))) << "a killing hit shows nothing";
    Player->HitPoint.Value = 30.0f;
    Room->OnPlayerTakeDamage(FHitResult(), DamageProperty(), Survived);
    EXPECT_EQ(Shown(), FString(TEXT("Tip_LowHp"))) << "at the low fraction";

    Room->AttackingCharacter.Reset();
    // Closes the tip from the last step, which would otherwise stay up for its 30 seconds and hide
    // the result. The hit points are still at 30, so only the missing attacker stops a new one.
    Room->OnPlayerDeath();
    Room->OnPlayerTakeDamage(FHitResult(), DamageProperty(), Survived);
    EXPECT_EQ(Shown(), FString(TEXT("-"))) << "no attacker, no hit points to judge";
}

TEST_F(CombatRoomTutorialTest, TheRoomsEndClosesTheTipAndDropsTheCooldowns)
{
    // A minute is far longer than the test runs, so a cooldown that reads as over must have been
    // dropped and not run out.
    AddTip(ETip::IgniteGaugeFull, TEXT("Tip_Ignite"), 60.0f);
    AddTip(ETip::PlayerOverheat, TEXT("Tip_Overheat"), 60.0f);
    Room->OnPlayerIgniteGaugeFull();
    Room->OnPlayerOverheated(1.0f);
    EXPECT_EQ(Shown(), FString(TEXT("Tip_Overheat")));

    // The cooldowns are read before Shown, because that ticks a frame and the room does not
    // outlive it.
    Room->EndCombatRoom();
    EXPECT_FALSE(Room->IsTipCoolingDown(ETip::IgniteGaugeFull));
    EXPECT_FALSE(Room->IsTipCoolingDown(ETip::PlayerOverheat));
    EXPECT_EQ(Shown(), FString(TEXT("-"))) << "the ended room is gone at the frame's end";
}

TEST_F(CombatRoomTutorialTest, TipsWithoutAnEntryOrAFlagShowNothing)
{
    Room->OneTimeEventTutorialTips.Remove(ETip::PlayerOverheat);
    // The 5 second cooldown gives the room something it could arm, so the last check would catch
    // it being armed.
    AddTip(ETip::IgniteGaugeFull, TEXT(""), 5.0f);
    Room->OnPlayerOverheated(1.0f);
    Room->OnPlayerIgniteGaugeFull();
    Room->OnPlayerIgnitableHit();
    EXPECT_EQ(Shown(), FString(TEXT("-")));
    EXPECT_FALSE(Room->IsTipCoolingDown(ETip::IgniteGaugeFull)) << "a tip without a flag arms nothing";
}
