// The settings screen drives its five panels: construction order, Apply's checks and eight steps,
// Revert, Reset of the visible panel, Cancel and the two message boxes, and what closing without
// applying puts back.
#include "Feature/GameOptions/WidgetGameSettings.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Audio/SoundClass.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/VerticalBox.h"
#include "Components/WidgetSwitcher.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/GameOptions/WidgetControlMessageBoxes.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelAudio.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelGameplay.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelGraphics.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelJoyStick.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelKeyboard.h"
#include "Feature/Settings/GameSettings.h"
#include "GameFramework/PlayerController.h"
#include "GameUserSettings/GameUserSettings.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Adds one entry such as "Gameplay.Load" to the event list of the running test scope. The
// recording panels call it from their overrides, so the list holds the screen's calls in the order
// they were made; the tests fetch it with Take and compare it whole, which makes a missing, extra
// or misplaced call fail.
void Record(const TCHAR* Panel, const TCHAR* Step)
{
    FTestScope::Get().Events().Add(FString::Printf(TEXT("%s.%s"), Panel, Step));
}

// Answers of the recording panels' CanApplyGameSettings, set by the test.
bool GGameplayCanApply = true;
// These answers are globals because the screen's tree constructs the panels from their classes,
// leaving no place to hand a value in. SetUp sets both back to true.
bool GKeyboardCanApply = true;
} // namespace

// A common panel that records each operation under its name; its reset writes the gameplay
// group's auto-save flag off, as a real reset writes at once.
#define RECORDING_COMMON_PANEL(ClassName, Base, Label)                                                       \
    class ClassName : public Base                                                                            \
    {                                                                                                        \
        DECLARE_CLASS(ClassName, Base)                                                                       \
    public:                                                                                                  \
        void OnPanelInitialize(UWidgetGameSettings* Owner) override                                          \
        {                                                                                                    \
            Super::OnPanelInitialize(Owner);                                                                 \
            Record(TEXT(Label), TEXT("Initialize"));                                                         \
        }                                                                                                    \
        void OnLoadGameSettings() override { Record(TEXT(Label), TEXT("Load")); }                            \
        void OnUpdateGameSettings() override { Record(TEXT(Label), TEXT("Update")); }                        \
        void OnApplyGameSettings() override { Record(TEXT(Label), TEXT("Apply")); }                          \
        void OnRevertGameSettings() override { Record(TEXT(Label), TEXT("Revert")); }                        \
        void OnResetGameSettings() override                                                                  \
        {                                                                                                    \
            Record(TEXT(Label), TEXT("Reset"));                                                              \
            GameSettingsGameplay Gameplay = GetOwnerGameSettings()->GetGameplaySettings();                   \
            Gameplay.bEnableAutoSave = false;                                                                \
            GetOwnerGameSettings()->SetGameplaySettings(Gameplay);                                           \
        }                                                                                                    \
        bool CanApplyGameSettings() override                                                                 \
        {                                                                                                    \
            Record(TEXT(Label), TEXT("CanApply"));                                                           \
            return FString(TEXT(Label)) != TEXT("Gameplay") || GGameplayCanApply;                            \
        }                                                                                                    \
    };                                                                                                       \
    IMPLEMENT_CLASS(ClassName, "/Script/ProductionTests") {}

// Each use defines one panel class. Only Initialize calls the base, handing it the owner that
// Reset needs to reach the settings; the other steps just record, so the base panels' handling of
// values stays out of these tests. The label is also compared in CanApplyGameSettings: "Gameplay"
// answers with the flag, while Graphics and Audio always agree.
RECORDING_COMMON_PANEL(URecordingGameplayPanel, UWidgetGameSettingsPanelGameplay, "Gameplay")
RECORDING_COMMON_PANEL(URecordingGraphicsPanel, UWidgetGameSettingsPanelGraphics, "Graphics")
RECORDING_COMMON_PANEL(URecordingAudioPanel, UWidgetGameSettingsPanelAudio, "Audio")
#undef RECORDING_COMMON_PANEL

class URecordingKeyboardPanel : public UWidgetGameSettingsPanelKeyboard
{
    DECLARE_CLASS(URecordingKeyboardPanel, UWidgetGameSettingsPanelKeyboard)
public:
    // The base is not called, so the panel makes no key rows, and its other steps are stubs in the
    // same way.
    void OnPanelInitialize() override { Record(TEXT("Keyboard"), TEXT("Initialize")); }
    void OnUpdateGameSettings() override { Record(TEXT("Keyboard"), TEXT("Update")); }
    void OnApplyGameSettings() override { Record(TEXT("Keyboard"), TEXT("Apply")); }
    // The flag plays the part of the rows: false means a row without a key.
    bool CanApplyGameSettings() override
    {
        Record(TEXT("Keyboard"), TEXT("CanApply"));
        return GKeyboardCanApply;
    }
};
IMPLEMENT_CLASS(URecordingKeyboardPanel, "/Script/ProductionTests") {}

// Records load, apply, revert and reset. Nothing is recorded for initializing, updating or
// checking, so the expected lists hold no such gamepad entries.
class URecordingJoyStickPanel : public UWidgetGameSettingsPanelJoyStick
{
    DECLARE_CLASS(URecordingJoyStickPanel, UWidgetGameSettingsPanelJoyStick)
public:
    void OnLoadGameSettings() override { Record(TEXT("Gamepad"), TEXT("Load")); }
    void OnApplyGameSettings() override { Record(TEXT("Gamepad"), TEXT("Apply")); }
    void OnRevertGameSettings() override { Record(TEXT("Gamepad"), TEXT("Revert")); }
    void OnResetGameSettings() override { Record(TEXT("Gamepad"), TEXT("Reset")); }
};
IMPLEMENT_CLASS(URecordingJoyStickPanel, "/Script/ProductionTests") {}

// Two buttons with opposite answers: OKButton closes the settings screen, CancelButton hides the
// box and keeps the screen open.
class UTestDiscardBox : public UWidgetDiscardControlMessageBox
{
    DECLARE_CLASS(UTestDiscardBox, UWidgetDiscardControlMessageBox)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        Column->AddChild(Tree.ConstructWidget<UButton>(UButton::StaticClass(), TEXT("OKButton")));
        Column->AddChild(Tree.ConstructWidget<UButton>(UButton::StaticClass(), TEXT("CancelButton")));
    }
};
IMPLEMENT_CLASS(UTestDiscardBox, "/Script/ProductionTests") {}

// A single button serves as the whole layout, as the warning offers no choice and OKButton just
// hides the box.
class UTestWarningBox : public UWidgetWarningControlMessageBox
{
    DECLARE_CLASS(UTestWarningBox, UWidgetWarningControlMessageBox)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        Tree.RootWidget = Tree.ConstructWidget<UButton>(UButton::StaticClass(), TEXT("OKButton"));
    }
};
IMPLEMENT_CLASS(UTestWarningBox, "/Script/ProductionTests") {}

// The screen's layout: the five recording panels in the switcher, the boxes and the nine buttons.
class UTestWidgetGameSettings : public UWidgetGameSettings
{
    DECLARE_CLASS(UTestWidgetGameSettings, UWidgetGameSettings)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        UWidgetSwitcher* Switcher =
            Tree.ConstructWidget<UWidgetSwitcher>(UWidgetSwitcher::StaticClass(), TEXT("WidgetSwitcher"));
        Column->AddChild(Switcher);
        // The panels' order in the switcher matters: the gameplay panel comes first and is the one
        // showing when the screen opens, which the cancel test relies on by clicking Reset without
        // choosing a panel. Each name is that of the screen's member for the panel.
        for (const auto& [Class, Name] :
             {std::pair{URecordingGameplayPanel::StaticClass(), TEXT("WidgetPanelGameplay")},
              std::pair{URecordingKeyboardPanel::StaticClass(), TEXT("WidgetPanelKeyboardControls")},
              std::pair{URecordingJoyStickPanel::StaticClass(), TEXT("WidgetPanelJoyStickControls")},
              std::pair{URecordingGraphicsPanel::StaticClass(), TEXT("WidgetPanelGraphics")},
              std::pair{URecordingAudioPanel::StaticClass(), TEXT("WidgetPanelAudio")}})
        {
            Switcher->AddChild(Tree.ConstructWidget<UWidget>(Class, Name));
        }
        Column->AddChild(Tree.ConstructWidget<UWidget>(UTestDiscardBox::StaticClass(),
                                                       TEXT("WidgetDiscardControlMessageBox")));
        Column->AddChild(Tree.ConstructWidget<UWidget>(UTestWarningBox::StaticClass(),
                                                       TEXT("WidgetWarningControlMessageBox")));
        for (const TCHAR* Name :
             {TEXT("ButtonMenuGameplay"), TEXT("ButtonMenuKeyboardControls"),
              TEXT("ButtonMenuJoyStickControls"), TEXT("ButtonMenuGraphics"), TEXT("ButtonMenuAudio"),
              TEXT("ButtonApply"), TEXT("ButtonRevert"), TEXT("ButtonReset"), TEXT("ButtonCancel")})
        {
            Column->AddChild(Tree.ConstructWidget<UButton>(UButton::StaticClass(), Name));
        }
    }
};
IMPLEMENT_CLASS(UTestWidgetGameSettings, "/Script/ProductionTests") {}

namespace
{
class WidgetGameSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tests may leave a flag at false, as the one on the discard box does, and globals keep
        // their value between tests.
        GGameplayCanApply = true;
        GKeyboardCanApply = true;
        ASSERT_TRUE(Runs.Start());
        Controller = Runs.World()->SpawnActor<APlayerController>();
        ASSERT_NE(Controller, nullptr);
        Settings = Runs.GameInstance()->GetGameSettingsInstance();
        ASSERT_NE(Settings, nullptr);
    }
    // The user settings are shared by the process, and the cancel test changes the shadow quality
    // in them.
    void TearDown() override { UGameUserSettings::ResetGameUserSettings(); }

    // Opening the screen already records twelve steps, so a test interested in what comes later
    // calls Take first to drop them.
    UTestWidgetGameSettings* OpenScreen()
    {
        UTestWidgetGameSettings* Screen = CreateWidget<UTestWidgetGameSettings>(Controller);
        Screen->AddToViewport();
        return Screen;
    }
    // Copies the recorded steps and then empties the list, so each call returns what happened
    // since the one before.
    TArray<FString> Take()
    {
        TArray<FString> Taken = FTestScope::Get().Events().Events;
        FTestScope::Get().Events().Reset();
        return Taken;
    }
    // The gameplay flags as stored in the settings slot, or none when nothing was saved.
    TOptional<bool> SavedAutoSave() const
    {
        // The optional keeps three cases apart: no save, saved on and saved off. A plain bool
        // would make a missing save look like a stored value.
        const UGameSettings* Saved = UGameSettings::LoadGameSettings();
        return Saved ? TOptional<bool>(Saved->GetGameplaySettings().bEnableAutoSave) : TOptional<bool>();
    }

    FGameRuns Runs;
    APlayerController* Controller = nullptr;
    UGameSettings* Settings = nullptr;
};
} // namespace

TEST_F(WidgetGameSettingsTest, ConstructionSetsThePanelsUpInOrderAndCollapsesTheBoxes)
{
    UTestWidgetGameSettings* Screen = OpenScreen();
    // The Initialize steps come before the first Load, so each of those panels has been set up
    // before any panel loads. After that the screen goes panel by panel, loading before updating.
    EXPECT_EQ(Take(), TArray<FString>({TEXT("Gameplay.Initialize"), TEXT("Keyboard.Initialize"),
                                       TEXT("Graphics.Initialize"), TEXT("Audio.Initialize"),
                                       TEXT("Gameplay.Load"), TEXT("Gameplay.Update"),
                                       TEXT("Keyboard.Update"), TEXT("Gamepad.Load"), TEXT("Graphics.Load"),
                                       TEXT("Graphics.Update"), TEXT("Audio.Load"), TEXT("Audio.Update")}));
    EXPECT_EQ(Screen->GetGameSettings(), Settings);
    // Reads back the owner that the recording panel passed on to its base in OnPanelInitialize.
    EXPECT_EQ(Screen->WidgetPanelAudio->GetWidgetGameSettings(), Screen);
    EXPECT_EQ(Screen->WidgetDiscardControlMessageBox->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Screen->WidgetWarningControlMessageBox->GetVisibility(), ESlateVisibility::Collapsed);
}

TEST_F(WidgetGameSettingsTest, ApplyAsksEveryPanelThenWritesThemInOrderAppliesAndSaves)
{
    UTestWidgetGameSettings* Screen = OpenScreen();
    // This is a copy of the group; changing it has no effect on the settings until
    // SetGameplaySettings puts it back.
    GameSettingsGameplay Gameplay = Settings->GetGameplaySettings();
    // Off is the opposite of the value a fresh start gives, so finding it in the save shows that
    // Apply saved.
    Gameplay.bEnableAutoSave = false;
    Settings->SetGameplaySettings(Gameplay);
    int32 Applied = 0;
    // The handler refers to the local counter, so it is removed before the test ends.
    const FDelegateHandle Handle = Settings->OnGameSettingsApplied.AddLambda([&Applied] { ++Applied; });
    Take();

    Screen->ButtonApply->Click();
    // The four checks come before the first write, so a refusal cannot leave some panels written
    // and others not. In the writing part the gamepad comes before the keyboard, unlike on
    // opening, where the keyboard is updated before the gamepad loads.
    EXPECT_EQ(Take(),
              TArray<FString>({TEXT("Gameplay.CanApply"), TEXT("Graphics.CanApply"), TEXT("Audio.CanApply"),
                               TEXT("Keyboard.CanApply"), TEXT("Gameplay.Apply"), TEXT("Gameplay.Update"),
                               TEXT("Gamepad.Apply"), TEXT("Keyboard.Apply"), TEXT("Keyboard.Update"),
                               TEXT("Graphics.Apply"), TEXT("Graphics.Update"), TEXT("Audio.Apply"),
                               TEXT("Audio.Update")}));
    // The settings object announces the change once for the whole Apply, not once per panel.
    EXPECT_EQ(Applied, 1);
    EXPECT_EQ(SavedAutoSave(), TOptional<bool>(false));
    EXPECT_TRUE(Screen->IsInViewport());
    Settings->OnGameSettingsApplied.Remove(Handle);
}

TEST_F(WidgetGameSettingsTest, ARefusingPanelOrAnUnboundKeyRowStopsApplyBeforeAnythingIsWritten)
{
    UTestWidgetGameSettings* Screen = OpenScreen();
    int32 Applied = 0;
    const FDelegateHandle Handle = Settings->OnGameSettingsApplied.AddLambda([&Applied] { ++Applied; });
    const TOptional<bool> SavedBefore = SavedAutoSave();
    GameSettingsGameplay Gameplay = Settings->GetGameplaySettings();
    // Flipped in memory without saving, so a save made by a refused Apply would show up as a
    // changed value in the slot.
    Gameplay.bEnableAutoSave = !Gameplay.bEnableAutoSave;
    Settings->SetGameplaySettings(Gameplay);
    Take();

    GGameplayCanApply = false;
    Screen->ButtonApply->Click();
    // The first refusal ends the round: Graphics, Audio and Keyboard are not asked.
    EXPECT_EQ(Take(), TArray<FString>({TEXT("Gameplay.CanApply")})) << "a common panel refuses silently";
    EXPECT_EQ(Screen->WidgetWarningControlMessageBox->GetVisibility(), ESlateVisibility::Collapsed);

    GGameplayCanApply = true;
    GKeyboardCanApply = false;
    Screen->ButtonApply->Click();
    // The keyboard is asked last, after the three common panels have agreed, and its refusal is
    // the one that brings up the warning box.
    EXPECT_EQ(Take(), TArray<FString>({TEXT("Gameplay.CanApply"), TEXT("Graphics.CanApply"),
                                       TEXT("Audio.CanApply"), TEXT("Keyboard.CanApply")}));
    EXPECT_EQ(Screen->WidgetWarningControlMessageBox->GetVisibility(), ESlateVisibility::Visible);
    EXPECT_EQ(Applied, 0);
    EXPECT_EQ(SavedAutoSave(), SavedBefore) << "nothing saved";

    // OK on the warning only hides the box; it does not try Apply again.
    Screen->WidgetWarningControlMessageBox->OKButton->Click();
    EXPECT_EQ(Screen->WidgetWarningControlMessageBox->GetVisibility(), ESlateVisibility::Collapsed);
    Settings->OnGameSettingsApplied.Remove(Handle);
}

TEST_F(WidgetGameSettingsTest, RevertShowsTheStoredValuesAndTheGamepadGoesBackToItsPreset)
{
    UTestWidgetGameSettings* Screen = OpenScreen();
    Take();
    Screen->ButtonRevert->Click();
    // The keyboard gets an update and no revert step, while the gamepad gets a revert and no
    // update. The three common panels get both, the revert first so that the update shows the
    // restored values.
    EXPECT_EQ(Take(),
              TArray<FString>({TEXT("Gameplay.Revert"), TEXT("Gameplay.Update"), TEXT("Keyboard.Update"),
                               TEXT("Gamepad.Revert"), TEXT("Graphics.Revert"), TEXT("Graphics.Update"),
                               TEXT("Audio.Revert"), TEXT("Audio.Update")}));
}

TEST_F(WidgetGameSettingsTest, ResetActsOnlyOnTheVisibleCommonPanelAndSwitchingAppliesNothing)
{
    UTestWidgetGameSettings* Screen = OpenScreen();
    const TOptional<bool> SavedBefore = SavedAutoSave();
    Take();
    // A menu button to click and the steps that Reset should then record.
    struct FCase
    {
        UButton* Menu;
        TArray<FString> Expected;
    };
    // The gamepad panel does record a reset when called, so its empty list shows that the screen
    // skips it. Gameplay is put last because it shows on opening; that way its button is tested as
    // a switch back from another panel.
    for (const FCase& Case :
         {FCase{Screen->ButtonMenuKeyboardControls, {}}, FCase{Screen->ButtonMenuJoyStickControls, {}},
          FCase{Screen->ButtonMenuGraphics, {TEXT("Graphics.Reset"), TEXT("Graphics.Update")}},
          FCase{Screen->ButtonMenuAudio, {TEXT("Audio.Reset"), TEXT("Audio.Update")}},
          FCase{Screen->ButtonMenuGameplay, {TEXT("Gameplay.Reset"), TEXT("Gameplay.Update")}}})
    {
        Case.Menu->Click();
        // Take also empties the list here, so the next check sees only what Reset did.
        EXPECT_TRUE(Take().IsEmpty()) << "switching panels";
        Screen->ButtonReset->Click();
        EXPECT_EQ(Take(), Case.Expected);
    }
    EXPECT_EQ(Screen->GetActivePanel(), Screen->WidgetPanelGameplay);
    // The recording panel's reset turns the flag off in the settings object, with no Apply in
    // between.
    EXPECT_FALSE(Settings->GetGameplaySettings().bEnableAutoSave) << "written at once";
    EXPECT_EQ(SavedAutoSave(), SavedBefore) << "a reset saves nothing";
}

TEST_F(WidgetGameSettingsTest, CancelAfterAResetPutsTheSettingsAndTheSoundBackAndCloses)
{
    UGameUserSettings* UserSettings = UGameUserSettings::GetGameUserSettings();
    UserSettings->SetShadowQuality(1);
    // Quality 1 is saved to the user settings file here; the 3 set later stays in memory, so
    // reading 1 after Cancel shows that the file was loaded again.
    UserSettings->SaveSettings();
    USoundClass* Master = NewObject<USoundClass>(Runs.GameInstance());
    // The sound class starts at the stored master volume, the value that Cancel has to bring back.
    Master->Properties.Volume = Settings->GetAudioSettings().MasterVolume;
    Runs.GameInstance()->SoundClassMaster = Master;
    UTestWidgetGameSettings* Screen = OpenScreen();
    // Checked first because the test needs a flag that is on: if it were already off, the reset
    // would change nothing and the test would prove little.
    ASSERT_TRUE(Settings->GetGameplaySettings().bEnableAutoSave);

    // No menu button was clicked, so the gameplay panel is the one that gets reset.
    Screen->ButtonReset->Click();
    // Changed by hand, as the recording graphics and audio panels touch neither the quality nor
    // the sound.
    UserSettings->SetShadowQuality(3);
    Master->Properties.Volume = 0.25f;
    EXPECT_FALSE(Settings->GetGameplaySettings().bEnableAutoSave) << "reset writes at once";

    Screen->ButtonCancel->Click();
    EXPECT_FALSE(Screen->IsInViewport());
    EXPECT_TRUE(Settings->GetGameplaySettings().bEnableAutoSave);
    EXPECT_EQ(UserSettings->GetShadowQuality(), 1) << "reloaded from the user settings file";
    EXPECT_FLOAT_EQ(Master->Properties.Volume, Settings->GetAudioSettings().MasterVolume);
    // Saving writes the settings object as it is in memory. Had Cancel closed the screen without
    // restoring that object, the flag turned off by the reset would reach the slot with this save.
    Settings->SaveOptionSettings();
    EXPECT_EQ(SavedAutoSave(), TOptional<bool>(true)) << "a later save stores nothing cancelled";
}

TEST_F(WidgetGameSettingsTest, CancelWithAnUnboundKeyRowAsksFirst)
{
    UTestWidgetGameSettings* Screen = OpenScreen();
    // Set after opening, since the answer is read at the moment Cancel is clicked.
    GKeyboardCanApply = false;
    Screen->ButtonCancel->Click();
    EXPECT_TRUE(Screen->IsInViewport());
    EXPECT_EQ(Screen->WidgetDiscardControlMessageBox->GetVisibility(), ESlateVisibility::Visible);
    // The box's own CancelButton takes back the wish to close, so the screen stays.
    Screen->WidgetDiscardControlMessageBox->CancelButton->Click();
    EXPECT_EQ(Screen->WidgetDiscardControlMessageBox->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_TRUE(Screen->IsInViewport());

    // The keyboard still refuses, so the box appears a second time; OKButton now closes the screen
    // despite the refusal.
    Screen->ButtonCancel->Click();
    Screen->WidgetDiscardControlMessageBox->OKButton->Click();
    EXPECT_FALSE(Screen->IsInViewport());
}
