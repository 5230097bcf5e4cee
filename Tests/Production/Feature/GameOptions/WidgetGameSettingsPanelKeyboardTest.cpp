// The keyboard and gamepad panels: which mappings get a key row and what key it shows, a key taken
// from another row (no swap, Apply refused until that row has a key again), Apply storing the keys,
// reset and revert of the rows; the gamepad panel's preset, its picture, Apply, Revert and Reset.
#include "Feature/GameOptions/WidgetGameSettingsPanelKeyboard.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelJoyStick.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/Image.h"
#include "Components/InputKeySelector.h"
#include "Components/ScrollBox.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/WidgetSwitcher.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/GameOptions/GameSettingsEvents.h"
#include "Feature/GameOptions/WidgetControlMessageBoxes.h"
#include "Feature/GameOptions/WidgetGameSettings.h"
#include "Feature/GameOptions/WidgetKeyboardInput.h"
#include "Feature/Settings/GameSettings.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "GameUserSettings/GameUserSettings.h"
#include "GamepadPanelTestSupport.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "PlayerMappableKeySettings.h"
#include "UINavOptionBox.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// Builds a settings screen with working keyboard and gamepad panels and drives it with clicks and
// key events. The fixture puts its own mapping context into the game config before a screen opens,
// because the keyboard panel makes its rows from it, and takes it out again afterwards. The tests
// pick keys on rows and compare what the rows show, their edit marks, the settings object in
// memory and the settings loaded from the save. A recorder listening to the shared settings events
// checks the order in which the screen reports rebinding, applying and cancelling.
class UTestKeyboardRow : public UWidgetKeyboardInput
{
    DECLARE_CLASS(UTestKeyboardRow, UWidgetKeyboardInput)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        Column->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("KeyName")));
        Column->AddChild(
            Tree.ConstructWidget<UInputKeySelector>(UInputKeySelector::StaticClass(), TEXT("KeySelector")));
        Column->AddChild(
            Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("EditedTextBlock")));
    }
};
IMPLEMENT_CLASS(UTestKeyboardRow, "/Script/ProductionTests") {}

class UTestKeyboardPanel : public UWidgetGameSettingsPanelKeyboard
{
    DECLARE_CLASS(UTestKeyboardPanel, UWidgetGameSettingsPanelKeyboard)
public:
    // The panel makes its rows from this class, so each row gets the three widgets built above
    // without a designed asset.
    UTestKeyboardPanel() { KeyboardInputTemplate = UTestKeyboardRow::StaticClass(); }

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // Parent of the key rows; the test on the rows counts its children to see that each row
        // was also added to the layout.
        Tree.RootWidget =
            Tree.ConstructWidget<UScrollBox>(UScrollBox::StaticClass(), TEXT("ControlScrollBox"));
    }
};
IMPLEMENT_CLASS(UTestKeyboardPanel, "/Script/ProductionTests") {}

// The settings screen with the real keyboard and gamepad panels (the common panels are left out).
class UTestKeyboardSettingsScreen : public UWidgetGameSettings
{
    DECLARE_CLASS(UTestKeyboardSettingsScreen, UWidgetGameSettings)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        UWidgetSwitcher* Switcher =
            Tree.ConstructWidget<UWidgetSwitcher>(UWidgetSwitcher::StaticClass(), TEXT("WidgetSwitcher"));
        Column->AddChild(Switcher);
        Switcher->AddChild(Tree.ConstructWidget<UWidget>(UTestKeyboardPanel::StaticClass(),
                                                         TEXT("WidgetPanelKeyboardControls")));
        Switcher->AddChild(Tree.ConstructWidget<UWidget>(UTestJoyStickPanel::StaticClass(),
                                                         TEXT("WidgetPanelJoyStickControls")));
        // No layout is given for the two boxes here, so the CancelButton that a test clicks on the
        // discard box has to come from the box's own class.
        Column->AddChild(Tree.ConstructWidget<UWidget>(UWidgetWarningControlMessageBox::StaticClass(),
                                                       TEXT("WidgetWarningControlMessageBox")));
        Column->AddChild(Tree.ConstructWidget<UWidget>(UWidgetDiscardControlMessageBox::StaticClass(),
                                                       TEXT("WidgetDiscardControlMessageBox")));
        // There is no Reset button, so the tests call the reset methods on the panels directly.
        for (const TCHAR* Name : {TEXT("ButtonApply"), TEXT("ButtonCancel"), TEXT("ButtonRevert")})
        {
            Column->AddChild(Tree.ConstructWidget<UButton>(UButton::StaticClass(), Name));
        }
    }
};
IMPLEMENT_CLASS(UTestKeyboardSettingsScreen, "/Script/ProductionTests") {}

namespace
{
class KeyboardPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start());
        Controller = Runs.World()->SpawnActor<APlayerController>();
        ASSERT_NE(Controller, nullptr);
        Settings = Runs.GameInstance()->GetGameSettingsInstance();
        ASSERT_NE(Settings, nullptr);

        // Attack and Jump are remappable through their actions, Dodge through its mapping's own
        // settings; Pause is not remappable, Guard's mapping ignores its action's settings, and
        // the pad's jump is a gamepad key.
        UInputAction* Attack = Action(TEXT("Attack"), TEXT("Light attack"));
        UInputAction* Jump = Action(TEXT("Jump"), TEXT("Jump"));
        // Without a name the action carries no key settings of its own, which leaves Dodge to the
        // settings put on its mapping below and Pause with none at all.
        UInputAction* Dodge = Action(nullptr, nullptr);
        UInputAction* Pause = Action(nullptr, nullptr);
        UInputAction* Guard = Action(TEXT("Guard"), TEXT("Guard"));
        Context = NewObject<UInputMappingContext>(GetTransientPackage(), TEXT("IMC_KeyboardPanelTest"));
        Context->MapKey(Attack, EKeys::J);
        Context->MapKey(Jump, EKeys::SpaceBar);
        // Jump is mapped twice, yet the tests expect a single Jump row, the one with SpaceBar.
        Context->MapKey(Jump, EKeys::Gamepad_FaceButton_Bottom);
        // MapKey returns a reference into the context's list of mappings, and adding another
        // mapping can move that list. Finish the writes through DodgeMapping before the next
        // MapKey call.
        FEnhancedActionKeyMapping& DodgeMapping = Context->MapKey(Dodge, EKeys::LeftShift);
        // With this behaviour the mapping's own settings count instead of the action's; Dodge's
        // action has none to fall back on.
        DodgeMapping.SettingBehavior = EPlayerMappableKeySettingBehaviors::OverrideSettings;
        DodgeMapping.PlayerMappableKeySettings = NewObject<UPlayerMappableKeySettings>(Context);
        DodgeMapping.PlayerMappableKeySettings->Name = TEXT("Dodge");
        DodgeMapping.PlayerMappableKeySettings->DisplayName = FText::FromString(TEXT("Dodge"));
        Context->MapKey(Pause, EKeys::Escape);
        // Guard's action does have a name and settings, so its missing row can be due only to the
        // behaviour set on the mapping.
        Context->MapKey(Guard, EKeys::L).SettingBehavior = EPlayerMappableKeySettingBehaviors::IgnoreSettings;

        UInputContextDataAsset* Contexts = NewObject<UInputContextDataAsset>();
        Contexts->SetKeyBoardMappingContext(Context);
        // The config is the class default object, shared by the whole process. The previous data
        // asset is kept so that TearDown can put it back; otherwise later tests would read this
        // fixture's context.
        Config = GetMutableDefault<UConfigGame>();
        PreviousContexts = Config->DefaultInputContextOptionData.InputContextDataAsset;
        Config->DefaultInputContextOptionData.InputContextDataAsset = Contexts;
    }
    void TearDown() override
    {
        Config->DefaultInputContextOptionData.InputContextDataAsset = PreviousContexts;
        // Keyboard focus is not part of the fixture and would outlast it, so it is cleared to keep
        // the next test's key events away from a widget of this one.
        UWidget::ClearKeyboardFocus();
    }

    // A null Name gives an action without key settings, and DisplayName is then not read.
    UInputAction* Action(const TCHAR* Name, const TCHAR* DisplayName)
    {
        UInputAction* Result = NewObject<UInputAction>(GetTransientPackage());
        if (Name)
        {
            Result->PlayerMappableKeySettings = NewObject<UPlayerMappableKeySettings>(Result);
            Result->PlayerMappableKeySettings->Name = Name;
            Result->PlayerMappableKeySettings->DisplayName = FText::FromString(DisplayName);
        }
        return Result;
    }
    // Whatever the rows should pick up on opening, such as a saved key or the config's context,
    // has to be set before this call.
    UTestKeyboardSettingsScreen* OpenScreen()
    {
        UTestKeyboardSettingsScreen* Screen = CreateWidget<UTestKeyboardSettingsScreen>(Controller);
        Screen->AddToViewport();
        return Screen;
    }
    // Rows follow the order of the context's mappings: 0 is Attack, 1 is Jump, 2 is Dodge.
    // Reordering the MapKey calls in SetUp changes what these indices mean.
    static UWidgetKeyboardInput* Row(UWidgetGameSettings* Screen, int32 Index)
    {
        return Screen->WidgetPanelKeyboardControls->KeyboardInputs[Index];
    }
    // Joins the rows as name=key in row order. A row without a valid key ends at the equals sign,
    // so Attack unbound and Jump on J give "Attack= Jump=J Dodge=LeftShift".
    static FString Shown(UWidgetGameSettings* Screen)
    {
        TArray<FString> Keys;
        for (const UWidgetKeyboardInput* Input : Screen->WidgetPanelKeyboardControls->KeyboardInputs)
        {
            const FKey Key = Input->GetShownKey();
            Keys.Add(Input->IDName.ToString() + TEXT("=") + (Key.IsValid() ? Key.ToString() : FString()));
        }
        return FString::Join(Keys, TEXT(" "));
    }
    // The player picks a key on a row: clicks its selector and presses the key.
    static void Pick(UWidgetKeyboardInput* Input, const FKey& Key)
    {
        // The click has to come first, since it makes the selector wait for a key. The key-up
        // follows the key-down so that the key is not left held for the next pick.
        Input->KeySelector->Click();
        FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(Key));
        FSlateApplication::Get().ProcessKeyUpEvent(FKeyEvent(Key));
    }
    static bool MarkShown(const UWidgetKeyboardInput* Input)
    {
        return Input->EditedTextBlock->GetVisibility() == ESlateVisibility::Visible;
    }
    // Loads the save afresh on each call. When nothing has been saved the result is an empty
    // array, so callers can compare counts without a null check.
    TArray<KeySetting> SavedKeys() const
    {
        const UGameSettings* Saved = UGameSettings::LoadGameSettings();
        return Saved ? Saved->GetControlsSettings().InputKeyboardAndMouse : TArray<KeySetting>();
    }

    FGameRuns Runs;
    APlayerController* Controller = nullptr;
    // The settings object in memory, which Apply writes to; SavedKeys looks at the saved copy
    // instead.
    UGameSettings* Settings = nullptr;
    UInputMappingContext* Context = nullptr;
    UConfigGame* Config = nullptr;
    UInputContextDataAsset* PreviousContexts = nullptr;
};

TEST_F(KeyboardPanelTest, RowsAreTheRemappableKeyboardMappingsWithTheSavedKeyWhenItIsStillAKey)
{
    // U differs from the context's J, so the test can tell a saved key from a default one.
    Runs.GameInstance()->SetSavedKey(TEXT("Attack"), TEXT("U"));
    Runs.GameInstance()->SetSavedKey(TEXT("Jump"), TEXT("NoSuchKey"));
    UTestKeyboardSettingsScreen* Screen = OpenScreen();
    EXPECT_EQ(Shown(Screen), TEXT("Attack=U Jump=SpaceBar Dodge=LeftShift"))
        << "no row for the gamepad key, the unmappable action or the mapping that ignores settings; "
           "a stale saved key falls back to the context's";
    ASSERT_EQ(Screen->WidgetPanelKeyboardControls->ControlScrollBox->GetChildrenCount(), 3);
    const UWidgetKeyboardInput* Attack = Row(Screen, 0);
    EXPECT_EQ(Attack->KeyName->GetText().ToString(), TEXT("Light attack"));
    // The default stays the context's key even when a saved key is in use; the applied and the
    // selected key both start from the saved one.
    EXPECT_EQ(Attack->DefaultKey, EKeys::J);
    EXPECT_EQ(Attack->AppliedKey, FKey(TEXT("U")));
    EXPECT_EQ(Attack->SelectedKey, FKey(TEXT("U")));
    EXPECT_EQ(Row(Screen, 2)->KeyName->GetText().ToString(), TEXT("Dodge"));
    // Each of the three rows shows a key, so the panel has nothing to refuse.
    EXPECT_TRUE(Screen->WidgetPanelKeyboardControls->CanApplyGameSettings());
}

TEST_F(KeyboardPanelTest, AKeyTakenFromAnotherRowLeavesItUnboundAndApplyIsRefusedUntilItHasOne)
{
    UTestKeyboardSettingsScreen* Screen = OpenScreen();
    // Only compared by count after the refused Apply, so the test does not depend on whether
    // starting the game has already saved something.
    const TArray<KeySetting> SavedBefore = SavedKeys();
    UWidgetKeyboardInput* Attack = Row(Screen, 0);
    UWidgetKeyboardInput* Jump = Row(Screen, 1);
    TArray<FString> Told;
    // Records each change on the Jump row as old>new, so going from SpaceBar to J gives
    // "SpaceBar>J".
    Jump->OnKeySelected.AddLambda([&Told](UWidgetKeyboardInput*, const FKey& Prev, const FKey& New)
                                  { Told.Add(Prev.ToString() + TEXT(">") + New.ToString()); });

    // J is Attack's key. Jump takes it and Attack is left with none instead of receiving SpaceBar,
    // and both rows are marked as edited.
    Pick(Jump, EKeys::J);
    EXPECT_EQ(Told, TArray<FString>({TEXT("SpaceBar>J")}));
    EXPECT_EQ(Shown(Screen), TEXT("Attack= Jump=J Dodge=LeftShift")) << "no swap";
    EXPECT_TRUE(MarkShown(Attack));
    EXPECT_TRUE(MarkShown(Jump));
    EXPECT_FALSE(MarkShown(Row(Screen, 2)));

    // Attack has no key at this point, so Apply stops at the warning box.
    Screen->ButtonApply->Click();
    EXPECT_EQ(Screen->WidgetWarningControlMessageBox->GetVisibility(), ESlateVisibility::Visible);
    EXPECT_TRUE(Settings->GetControlsSettings().InputKeyboardAndMouse.IsEmpty()) << "nothing written";
    EXPECT_EQ(SavedKeys().Num(), SavedBefore.Num()) << "nothing saved";
    // Cancel also finds the row without a key and asks before closing. The box's CancelButton
    // answers no, so the screen stays open for the next pick.
    Screen->ButtonCancel->Click();
    EXPECT_EQ(Screen->WidgetDiscardControlMessageBox->GetVisibility(), ESlateVisibility::Visible);
    EXPECT_TRUE(Screen->IsInViewport());
    Screen->WidgetDiscardControlMessageBox->CancelButton->Click();

    // K belongs to no row, so this pick gives Attack a key without taking one away, and the next
    // Apply goes through.
    Pick(Attack, EKeys::K);
    Screen->ButtonApply->Click();
    const TArray<KeySetting>& Stored = Settings->GetControlsSettings().InputKeyboardAndMouse;
    // One entry is stored per row and in row order, with Dodge included although it was not
    // edited.
    ASSERT_EQ(Stored.Num(), 3);
    EXPECT_EQ(Stored[0].Name, FName(TEXT("Attack")));
    EXPECT_EQ(Stored[0].Key, FName(TEXT("K")));
    EXPECT_EQ(Stored[1].Key, FName(TEXT("J")));
    EXPECT_EQ(SavedKeys().Num(), 3) << "the screen's Apply saves them";
    // A pick alone leaves AppliedKey as it was; Apply moves it from SpaceBar to J, and a later
    // revert of the keys would go back to J.
    EXPECT_EQ(Jump->AppliedKey, EKeys::J);
    EXPECT_FALSE(MarkShown(Attack)) << "the update after Apply hides the marks";
}

TEST_F(KeyboardPanelTest, ARowShowingTheKeyWithAModifierIsNotCleared)
{
    UTestKeyboardSettingsScreen* Screen = OpenScreen();
    FInputChord ShiftJ(EKeys::J);
    ShiftJ.bShift = true;
    // Set on the selector directly, because Pick sends a key without modifiers. The row's shown
    // key is J, but its chord is Shift+J, so picking plain J on Jump is no clash and Attack keeps
    // its key unmarked.
    Row(Screen, 0)->KeySelector->SetSelectedKey(ShiftJ);
    Pick(Row(Screen, 1), EKeys::J);
    EXPECT_EQ(Shown(Screen), TEXT("Attack=J Jump=J Dodge=LeftShift"));
    EXPECT_FALSE(MarkShown(Row(Screen, 0)));
}

// Records what the settings screen tells its listeners, in order, while it lives.
struct FSettingsEventRecorder
{
    FSettingsEventRecorder()
    {
        // The handlers capture this, so the recorder has to stay at its address until the
        // destructor removes them; do not copy or move it.
        Handles[0] = FGameSettingsEvents::OnSettingsApplied().AddLambda(
            [this](const UWidgetGameSettings&, float FrameRate, bool bVSync, const TArray<KeySetting>& Keys)
            {
                TArray<FString> Saved;
                for (const KeySetting& Key : Keys)
                {
                    Saved.Add(Key.Name.ToString() + TEXT("=") + Key.Key.ToString());
                }
                // Gives for example "Applied 60 novsync Attack=U,Jump=J,Dodge=LeftShift": the
                // frame rate without decimals, then the stored keys in the order received.
                Events.Add(FString::Printf(TEXT("Applied %.0f %s %s"), FrameRate,
                                           bVSync ? TEXT("vsync") : TEXT("novsync"),
                                           *FString::Join(Saved, TEXT(","))));
            });
        Handles[1] = FGameSettingsEvents::OnSettingsCancelled().AddLambda([this](const UWidgetGameSettings&)
                                                                          { Events.Add(TEXT("Cancelled")); });
        Handles[2] = FGameSettingsEvents::OnKeyRebound().AddLambda(
            [this](const UWidgetKeyboardInput& Row, const FKey& Key, bool bCleared)
            {
                // A row that loses its key reports an invalid key, written as nothing, with the
                // cleared flag: "Rebound Attack= cleared".
                Events.Add(FString::Printf(TEXT("Rebound %s=%s%s"), *Row.IDName.ToString(),
                                           Key.IsValid() ? *Key.ToString() : TEXT(""),
                                           bCleared ? TEXT(" cleared") : TEXT("")));
            });
    }
    // The events are static and outlive the recorder. A handler left behind would write into a
    // destroyed object when a later test opens a screen.
    ~FSettingsEventRecorder()
    {
        FGameSettingsEvents::OnSettingsApplied().Remove(Handles[0]);
        FGameSettingsEvents::OnSettingsCancelled().Remove(Handles[1]);
        FGameSettingsEvents::OnKeyRebound().Remove(Handles[2]);
    }
    TArray<FString> Events;
    // 0 is applied, 1 cancelled, 2 rebound; the destructor relies on the same order.
    FDelegateHandle Handles[3];
};

TEST_F(KeyboardPanelTest, TheScreenTellsKeysReboundAppliesAndCancelsInOrder)
{
    // Created before the screen so that it hears everything from the opening on.
    FSettingsEventRecorder Recorder;
    // The user settings are shared between tests. Starting from a reset and then setting 60 makes
    // the frame rate and vsync in the Applied entry predictable.
    UGameUserSettings::ResetGameUserSettings();
    UGameUserSettings::GetGameUserSettings()->SetFrameRateLimit(60.0f);
    UTestKeyboardSettingsScreen* Screen = OpenScreen();
    // J is taken from Attack, so two events follow, Jump's new key first and then Attack's loss.
    // The Apply after it is refused, and only the one after U on Attack is reported.
    Pick(Row(Screen, 1), EKeys::J);
    Screen->ButtonApply->Click();
    Pick(Row(Screen, 0), EKeys::U);
    Screen->ButtonApply->Click();
    // H is free, so every row still has a key and Cancel closes at once without the discard box.
    Pick(Row(Screen, 2), EKeys::H);
    Screen->ButtonCancel->Click();
    EXPECT_FALSE(Screen->IsInViewport());
    EXPECT_EQ(Recorder.Events, TArray<FString>({TEXT("Rebound Jump=J"), TEXT("Rebound Attack= cleared"),
                                                TEXT("Rebound Attack=U"),
                                                TEXT("Applied 60 novsync Attack=U,Jump=J,Dodge=LeftShift"),
                                                TEXT("Rebound Dodge=H"), TEXT("Cancelled")}))
        << "the refused Apply says nothing";
    UGameUserSettings::ResetGameUserSettings();
}

TEST_F(KeyboardPanelTest, ResetShowsTheContextKeysRevertTheAppliedOnesAndTheScreensRevertOnlyHidesMarks)
{
    Runs.GameInstance()->SetSavedKey(TEXT("Attack"), TEXT("U"));
    UTestKeyboardSettingsScreen* Screen = OpenScreen();
    UWidgetGameSettingsPanelKeyboard* Panel = Screen->WidgetPanelKeyboardControls;
    // H is picked but not applied, so Jump shows H while its applied key remains SpaceBar.
    Pick(Row(Screen, 1), EKeys::H);
    Screen->ButtonRevert->Click();
    EXPECT_EQ(Shown(Screen), TEXT("Attack=U Jump=H Dodge=LeftShift")) << "the edited key stays on screen";
    EXPECT_FALSE(MarkShown(Row(Screen, 1)));

    // Goes back to the context's keys, past the saved ones: Attack shows J and not U.
    Panel->ResetAllKeyToDefault();
    EXPECT_EQ(Shown(Screen), TEXT("Attack=J Jump=SpaceBar Dodge=LeftShift"));
    EXPECT_EQ(Row(Screen, 0)->SelectedKey, EKeys::J);
    // Goes back to the applied keys. Attack returns to its saved U, and Jump to SpaceBar, since H
    // was not applied.
    Panel->RevertAllKey();
    EXPECT_EQ(Shown(Screen), TEXT("Attack=U Jump=SpaceBar Dodge=LeftShift"));
    // The one entry is the Attack key saved at the start; neither the reset nor the revert adds to
    // it or removes it.
    EXPECT_EQ(Settings->GetControlsSettings().InputKeyboardAndMouse.Num(), 1) << "nothing stored";
}

TEST_F(KeyboardPanelTest, WithoutTheKeyboardContextThePanelHasNoRows)
{
    // Replaces the fixture's context before the screen opens. TearDown still restores the config,
    // as the earlier value was kept in SetUp.
    Config->DefaultInputContextOptionData.InputContextDataAsset = nullptr;
    UTestKeyboardSettingsScreen* Screen = OpenScreen();
    EXPECT_TRUE(Screen->WidgetPanelKeyboardControls->KeyboardInputs.IsEmpty());
    // With no rows there is no row lacking a key, so an empty panel does not block Apply for the
    // rest of the screen.
    EXPECT_TRUE(Screen->WidgetPanelKeyboardControls->CanApplyGameSettings());
}

TEST_F(KeyboardPanelTest, TheGamepadPanelShowsAppliesRevertsAndResetsThePreset)
{
    UTexture2D* Classic = NewObject<UTexture2D>(GetTransientPackage(), TEXT("T_PadClassic"));
    UTexture2D* Swapped = NewObject<UTexture2D>(GetTransientPackage(), TEXT("T_PadSwapped"));
    Settings->ControlsSettings.GamepadPreset = 1;
    // OpenScreen is not used here because it adds the screen at once, and the pictures have to be
    // in place before that.
    UTestKeyboardSettingsScreen* Screen = CreateWidget<UTestKeyboardSettingsScreen>(Controller);
    UWidgetGameSettingsPanelJoyStick* Pad = Screen->WidgetPanelJoyStickControls;
    Pad->GamepadImages = {Classic, Swapped};
    Screen->AddToViewport();
    EXPECT_EQ(Pad->AppliedPresetIndex, 1);
    EXPECT_EQ(Pad->PresetSelectorWidget->GetOptionIndex(), 1);
    EXPECT_EQ(Pad->PresentImage->Brush.ResourceObject, Swapped);

    Pad->PresetSelectorWidget->ChangeOptionIndex(0);
    EXPECT_EQ(Pad->PresentImage->Brush.ResourceObject, Classic);
    Pad->PresetSelectorWidget->ChangeOptionIndex(2);
    EXPECT_EQ(Pad->PresentImage->Brush.ResourceObject, Classic) << "an index past the pictures changes none";
    EXPECT_EQ(Settings->GetControlsSettings().GamepadPreset, 1) << "picking stores nothing";

    // The keyboard rows still have their context keys, so the keyboard panel's check lets this
    // Apply reach the gamepad panel.
    Screen->ButtonApply->Click();
    EXPECT_EQ(Settings->GetControlsSettings().GamepadPreset, 2) << "stored without a player character";
    EXPECT_EQ(Pad->AppliedPresetIndex, 2);

    // Moves away from the applied 2 without applying, to give Revert something to undo.
    Pad->PresetSelectorWidget->ChangeOptionIndex(1);
    Screen->ButtonRevert->Click();
    EXPECT_EQ(Pad->PresetSelectorWidget->GetOptionIndex(), 2);

    // Reset changes the selector and the applied index to 0 but leaves the stored preset at 2, so
    // panel and settings differ until an Apply.
    Pad->OnResetGameSettings();
    EXPECT_EQ(Pad->PresetSelectorWidget->GetOptionIndex(), 0);
    EXPECT_EQ(Pad->AppliedPresetIndex, 0);
    EXPECT_EQ(Settings->GetControlsSettings().GamepadPreset, 2) << "stored by the next Apply";
}
} // namespace
