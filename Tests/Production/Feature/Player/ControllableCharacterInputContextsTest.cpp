/*
 * Follows the input mapping contexts of a player through warm-up, nested disables and context
 * switches. Most tests bring a player to the playing state, perform one action at a time and
 * record the applied contexts as text, so a single comparison at the end covers both the contexts
 * and the order of the changes. The last two tests spawn the player themselves, because they look
 * at the states before input is switched on. A context appears as its name and priority, such as
 * Cut_KB@5.
 */
#include "Engine/World.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "Feature/Events/GameplayEventsSubsystem.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/ControllableCharacter.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Input/PlayerInputTestSupport.h"
#include "Tests/EventLog.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// Records the controllable-character announcements of the gameplay events.
class UControllableAnnouncementListener : public UObject
{
    // The class is declared to the reflection system and its handler is registered below, since
    // dynamic delegates call their listeners by function name.
    DECLARE_CLASS(UControllableAnnouncementListener, UObject)
public:
    void HandleInitialized(AControllableCharacter* Character)
    {
        // A null character is logged as text, so an empty announcement would show up in the
        // comparison.
        Log.Add(FString::Printf(TEXT("initialized %s"), Character ? *Character->GetName() : TEXT("null")));
    }
    FEventLog Log;
};
IMPLEMENT_CLASS(UControllableAnnouncementListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleInitialized, {"ControllableCharacter"});
}

namespace
{
// In Enhanced Input the default options already ignore keys that are held during the change until
// they are released, so nothing is set here.
FModifyContextOptions IgnorePressed()
{
    return FModifyContextOptions();
}

class InputContextsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.Start()); }
    // A possessed player whose warm-up has run and who has announced itself.
    void StartPlaying()
    {
        Player = Game.SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        ASSERT_TRUE(Game.TickUntilGateFinished());
        ASSERT_TRUE(Player->IsLevelWarmUpDone());
        ASSERT_TRUE(Player->IsEnableAllInput());
    }
    // Records the applied contexts after a step.
    void Step(const TCHAR* Label)
    {
        Log.Add(FString::Printf(TEXT("%s: %s"), Label, *Game.AppliedContexts()));
    }

    FPlayerInputGame Game;
    FEventLog Log;
    ACharacterPlayerBase* Player = nullptr;
};
} // namespace

TEST_F(InputContextsTest, NestedDisablesRestoreOnTopOrDefaultOnTheLastEnable)
{
    StartPlaying();
    UInputContextDataAsset* Cutscene = Game.MakeContextAsset(TEXT("Cut"));
    Step(TEXT("warm-up"));
    Player->DisableAllInput();
    Player->DisableAllInput();
    // The disables are counted: 2 - 1 = 1 still keeps input off, and the contexts return only when
    // the count reaches 0.
    Player->EnableAllInput();
    EXPECT_FALSE(Player->IsEnableAllInput());
    Step(TEXT("two off, one on"));
    Player->EnableAllInput();
    Step(TEXT("second on"));
    // If this enable took the count to -1, the next single disable would only bring it back to 0
    // and input would stay on.
    Player->EnableAllInput();
    EXPECT_EQ(Player->GetDisableInputCount(), 0) << "an enable at 0 does nothing";
    EXPECT_TRUE(Player->SwitchInputContext(Cutscene, 5, IgnorePressed()));
    Step(TEXT("cutscene on top"));
    Player->DisableAllInput();
    Step(TEXT("off"));
    Player->EnableAllInput();
    // The on-top asset survives the disable, but its priority of 5 does not: it comes back at 0.
    // The default, with nothing on top, came back at 1.
    Step(TEXT("on"));
    EXPECT_EQ(Log.Events, (TArray<FString>{
                              TEXT("warm-up: Default_KB@1, Default_Pad@1"),
                              TEXT("two off, one on: "),
                              TEXT("second on: Default_KB@1, Default_Pad@1"),
                              TEXT("cutscene on top: Cut_KB@5, Cut_Pad@5"),
                              TEXT("off: "),
                              TEXT("on: Cut_KB@0, Cut_Pad@0"),
                          }))
        << *Log.Join();
}

TEST_F(InputContextsTest, SwitchingToAnAssetSharingTheDefaultGoesBackToDefault)
{
    StartPlaying();
    UInputContextDataAsset* Cutscene = Game.MakeContextAsset(TEXT("Cut"));
    UInputContextDataAsset* Shared = Game.MakeContextAsset(TEXT("Shared"));
    // Shares only the keyboard context with the default; its gamepad context is its own.
    Shared->SetKeyBoardMappingContext(Game.DefaultContext->GetKeyBoardMappingContext());
    UInputContextDataAsset* NoPad = Game.MakeContextAsset(TEXT("NoPad"));
    // A usable asset needs both contexts, so this one is refused, as is null.
    NoPad->SetJoyControllerMappingContext(nullptr);

    EXPECT_TRUE(Player->SwitchInputContext(Cutscene, 3, IgnorePressed()));
    EXPECT_FALSE(Player->SwitchInputContext(Cutscene, 3, IgnorePressed())) << "already on top";
    EXPECT_FALSE(Player->SwitchInputContext(NoPad, 3, IgnorePressed()));
    EXPECT_FALSE(Player->SwitchInputContext(nullptr, 3, IgnorePressed()));
    EXPECT_EQ(Player->GetCurrentOnTopInputContext(), Cutscene) << "failed switches change nothing";
    Step(TEXT("failed switches"));
    // One shared context is enough to count as the default. The switch succeeds but clears the
    // on-top asset, and the default's own gamepad context is applied, not the one from Shared. The
    // default comes back at priority 0 here, while the warm-up had applied it at 1.
    EXPECT_TRUE(Player->SwitchInputContext(Shared, 3, IgnorePressed()));
    EXPECT_EQ(Player->GetCurrentOnTopInputContext(), nullptr);
    EXPECT_EQ(Player->GetCurrentOnTopPriority(), 0);
    Step(TEXT("shared keyboard"));
    EXPECT_EQ(Log.Events, (TArray<FString>{TEXT("failed switches: Cut_KB@3, Cut_Pad@3"),
                                           TEXT("shared keyboard: Default_KB@0, Default_Pad@0")}))
        << *Log.Join();
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("lacks a keyboard or gamepad mapping context")));
}

TEST_F(InputContextsTest, SwitchWhileInputIsOffOnlyRecordsTheOnTopAsset)
{
    StartPlaying();
    UInputContextDataAsset* Cutscene = Game.MakeContextAsset(TEXT("Cut"));
    UInputContextDataAsset* Dialogue = Game.MakeContextAsset(TEXT("Dialogue"));
    Player->DisableAllInput();
    // Returns true although nothing is applied: the asset is only remembered for the next enable.
    EXPECT_TRUE(Player->SwitchInputContext(Cutscene, 4, IgnorePressed()));
    Step(TEXT("direct switch while off"));
    InputContextOptionData Option;
    Option.InputContextDataAsset = Dialogue;
    Option.InputPriority = 2;
    // Replaces Cutscene as the remembered asset, so the enable below applies Dialogue and Cutscene
    // never becomes active.
    Player->SetInputContextOption(Option);
    Step(TEXT("option while off"));
    EXPECT_EQ(Player->GetCurrentOnTopInputContext(), Dialogue);
    EXPECT_FALSE(Player->IsEnableAllInput());
    Player->EnableAllInput();
    Step(TEXT("on"));
    // Dialogue is already on top, so nothing is applied again and the priority stays at 0 instead
    // of rising to the option's 2.
    Player->SetInputContextOption(Option);
    Step(TEXT("same option"));
    // An option without an asset means back to the default.
    Player->SetInputContextOption(InputContextOptionData());
    Step(TEXT("no asset"));
    EXPECT_EQ(Log.Events, (TArray<FString>{
                              TEXT("direct switch while off: "),
                              TEXT("option while off: "),
                              TEXT("on: Dialogue_KB@0, Dialogue_Pad@0"),
                              TEXT("same option: Dialogue_KB@0, Dialogue_Pad@0"),
                              TEXT("no asset: Default_KB@0, Default_Pad@0"),
                          }))
        << *Log.Join();
}

TEST_F(InputContextsTest, PlayerWaitsForItsOwnAnnouncementWithInputOff)
{
    UControllableAnnouncementListener* Listener = NewObject<UControllableAnnouncementListener>(Game.World());
    UGameplayEventsSubsystem* Events = UGameplayEventsSubsystem::GetInstance();
    ASSERT_NE(Events, nullptr);
    // Bound before the player is spawned so that no announcement can be missed.
    Events->OnControllableCharacterInitialized.AddDynamic(
        Listener, &UControllableAnnouncementListener::HandleInitialized);
    Player = Game.SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    EXPECT_EQ(Player->GetCharacterMovement()->MovementMode, MOVE_Flying) << "flying until the warm-up";
    // Stops at the first frame with the warm-up done, to catch the span between warm-up and
    // announcement. The limit of 600 frames keeps a warm-up that never ends from hanging the test.
    for (int32 Frame = 0; Frame < 600 && !Player->IsLevelWarmUpDone(); ++Frame)
    {
        Game.TickFrames(1);
    }
    ASSERT_TRUE(Player->IsLevelWarmUpDone());
    EXPECT_EQ(Player->GetCharacterMovement()->MovementMode, MOVE_Walking);
    EXPECT_FALSE(Player->IsInitialized());
    EXPECT_FALSE(Player->IsEnableAllInput()) << "input waits for the player's announcement";
    // Spawned without a controller. Its announcement is sent by hand, and the player has to
    // compare the announced character with itself before switching input on.
    ACharacterPlayerBase* Other = Game.SpawnPlayer(false);
    UGameplayEventsSubsystem::BroadcastPlayerCharacterInitialized(Other);
    EXPECT_FALSE(Player->IsEnableAllInput()) << "another character's announcement changes nothing";
    EXPECT_TRUE(Listener->Log.Events.IsEmpty()) << *Listener->Log.Join();

    ASSERT_TRUE(Game.TickUntilGateFinished());
    EXPECT_TRUE(Player->IsInitialized());
    EXPECT_TRUE(Player->IsEnableAllInput());
    // Exactly one entry: the player announces itself once, and Other does not appear.
    EXPECT_EQ(Listener->Log.Events,
              (TArray<FString>{FString::Printf(TEXT("initialized %s"), *Player->GetName())}));
    EXPECT_EQ(Game.AppliedContexts(), TEXT("Default_KB@1, Default_Pad@1"));
}

TEST_F(InputContextsTest, WarmUpWithoutControllerRunsAtPossessionAndKeepsEarlierDisables)
{
    Player = Game.SpawnPlayer(false);
    ASSERT_NE(Player, nullptr);
    ASSERT_TRUE(Game.TickUntilGateFinished());
    // Without a controller the warm-up counts as finished, so that waiting code can go on, but not
    // as done: the set-up is still owed and the character keeps flying.
    EXPECT_TRUE(Player->IsLevelWarmUpWithoutController());
    EXPECT_TRUE(Player->IsLevelWarmUpFinished()) << "no controller: finished at once";
    EXPECT_FALSE(Player->IsLevelWarmUpDone());
    EXPECT_EQ(Player->GetCharacterMovement()->MovementMode, MOVE_Flying);

    Player->DisableAllInput();
    // Possession runs the owed set-up at once, without a tick.
    Game.Controller()->Possess(Player);
    EXPECT_TRUE(Player->IsLevelWarmUpDone());
    EXPECT_FALSE(Player->IsLevelWarmUpWithoutController());
    EXPECT_EQ(Player->GetCharacterMovement()->MovementMode, MOVE_Walking);
    // Had the set-up reset the count to 0, the default contexts would be applied here in spite of
    // the earlier disable. With the count at 1, a single enable is enough to bring them in.
    EXPECT_EQ(Player->GetDisableInputCount(), 1) << "the set-up keeps the disable made before it";
    EXPECT_EQ(Game.AppliedContexts(), TEXT(""));
    Player->EnableAllInput();
    EXPECT_EQ(Game.AppliedContexts(), TEXT("Default_KB@1, Default_Pad@1"));
}
