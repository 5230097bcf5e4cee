// The audio and gameplay panels: volumes heard at once on Apply and Reset and stored in the audio
// group, the output list, the gameplay reset's flags and the auto-save box.
#include "Feature/GameOptions/WidgetGameSettingsPanelAudio.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelGameplay.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Audio/SoundClass.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CheckBox.h"
#include "Components/ComboBoxString.h"
#include "Components/Slider.h"
#include "Components/VerticalBox.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/GameOptions/WidgetGameSettings.h"
#include "Feature/Settings/GameSettings.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Builds one widget of Class for each name and appends it to Column in list order. The names equal
// the panel members that the tests read later, such as SliderMusicVolume, so a name changed here
// has to change there too.
void AddChildren(UWidgetTree& Tree, UVerticalBox& Column, UClass* Class,
                 std::initializer_list<const TCHAR*> Names)
{
    for (const TCHAR* Name : Names)
    {
        // The template argument is the common base UWidget and the concrete type comes from Class
        // at run time, which lets one helper make combo boxes, sliders and check boxes.
        Column.AddChild(Tree.ConstructWidget<UWidget>(Class, Name));
    }
}
} // namespace

class UTestAudioPanel : public UWidgetGameSettingsPanelAudio
{
    DECLARE_CLASS(UTestAudioPanel, UWidgetGameSettingsPanelAudio)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        AddChildren(Tree, *Column, UComboBoxString::StaticClass(),
                    {TEXT("ComboBoxAudioOutputs"), TEXT("ComboBoxAudioLanguages")});
        AddChildren(Tree, *Column, USlider::StaticClass(),
                    {TEXT("SliderMasterVolume"), TEXT("SliderDialogueVolume"), TEXT("SliderMusicVolume"),
                     TEXT("SliderSFXVolume")});
        AddChildren(Tree, *Column, UCheckBox::StaticClass(), {TEXT("CheckBoxEnableSubtitles")});
    }
};
IMPLEMENT_CLASS(UTestAudioPanel, "/Script/ProductionTests") {}

class UTestGameplayPanel : public UWidgetGameSettingsPanelGameplay
{
    DECLARE_CLASS(UTestGameplayPanel, UWidgetGameSettingsPanelGameplay)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        AddChildren(Tree, *Column, UComboBoxString::StaticClass(), {TEXT("ComboBoxLanguages")});
        AddChildren(Tree, *Column, UCheckBox::StaticClass(), {TEXT("CheckBoxEnableAutoSave")});
    }
};
IMPLEMENT_CLASS(UTestGameplayPanel, "/Script/ProductionTests") {}

namespace
{
// Holds one running game with both panels attached to the same screen and settings object, so
// whatever a panel stores can be read back through Settings.
class WidgetGameSettingsPanelAudioGameplayTest : public ::testing::Test
{
protected:
    // The order matters: the game must run before a world, a controller or a game instance can be
    // had from it, and the panels need a screen that already carries the settings. A failed ASSERT
    // here ends SetUp and gtest then skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start());
        Controller = Runs.World()->SpawnActor<APlayerController>();
        Screen = CreateWidget<UWidgetGameSettings>(Controller);
        Settings = Runs.GameInstance()->GetGameSettingsInstance();
        ASSERT_NE(Settings, nullptr);
        Screen->GameSettings = Settings;
        UProductionGameInstance* GameInstance = Runs.GameInstance();
        // The list holds the addresses of the four members, so the loop replaces the pointers
        // themselves. Every member gets its own object; with a shared one, a volume sent to the
        // wrong class would go unnoticed in Heard().
        for (USoundClass** SoundClass : {&GameInstance->SoundClassMaster, &GameInstance->SoundClassDialogue,
                                         &GameInstance->SoundClassMusic, &GameInstance->SoundClassSFX})
        {
            *SoundClass = NewObject<USoundClass>(GameInstance);
        }
        Audio = CreateWidget<UTestAudioPanel>(Controller);
        // The audio panel is tied to its screen first and then loads, before a test calls update,
        // apply or reset on it.
        Audio->OnPanelInitialize(Screen);
        Audio->OnLoadGameSettings();
        Gameplay = CreateWidget<UTestGameplayPanel>(Controller);
        Gameplay->OnPanelInitialize(Screen);
    }
    // Reads the volumes from the sound classes in the order master, dialogue, music, SFX. Stored()
    // uses the same order, so the two arrays can be compared directly.
    TArray<float> Heard() const
    {
        const UProductionGameInstance* GameInstance = Runs.GameInstance();
        return {GameInstance->GetSoundClassMaster()->Properties.Volume,
                GameInstance->GetSoundClassDialogue()->Properties.Volume,
                GameInstance->GetSoundClassMusic()->Properties.Volume,
                GameInstance->GetSoundClassSFX()->Properties.Volume};
    }
    // Takes the group as an argument, so the same helper serves a saved copy as well as a value
    // just fetched from the settings.
    static TArray<float> Stored(const GameSettingsAudio& Group)
    {
        return {Group.MasterVolume, Group.DialogueVolume, Group.MusicVolume, Group.SFXVolume};
    }

    FGameRuns Runs;
    APlayerController* Controller = nullptr;
    UWidgetGameSettings* Screen = nullptr;
    UGameSettings* Settings = nullptr;
    UTestAudioPanel* Audio = nullptr;
    UTestGameplayPanel* Gameplay = nullptr;
};
} // namespace

TEST_F(WidgetGameSettingsPanelAudioGameplayTest, ApplyWritesTheVolumesIntoTheGroupAndTheSoundClassesAtOnce)
{
    GameSettingsAudio Group;
    Group.AudioOutput = EAudioOutputType::Speaker;
    // Music is the one volume that differs from the group's defaults here, so a later 0.4 can have
    // come from nowhere but this group.
    Group.MusicVolume = 0.4f;
    Group.bEnableSubtitle = false;
    Settings->SetAudioSettings(Group);
    Audio->OnUpdateGameSettings();
    EXPECT_EQ(Audio->ComboBoxAudioOutputs->GetOptionCount(), 3);
    // The list position follows the output type: Speaker sits at index 2, and choosing index 1
    // further down is stored as Headphone.
    EXPECT_EQ(Audio->ComboBoxAudioOutputs->GetSelectedIndex(), 2);
    EXPECT_FLOAT_EQ(Audio->SliderMusicVolume->GetValue(), 0.4f);
    EXPECT_FALSE(Audio->CheckBoxEnableSubtitles->IsChecked());
    EXPECT_EQ(Audio->SliderSFXVolume->GetMaxValue(), 1.0f);

    Audio->SliderMasterVolume->SetValue(0.5f);
    // Goes past the slider's maximum of 1.0 on purpose; the stored and heard value must come out
    // as 1.0.
    Audio->SliderSFXVolume->SetValue(1.5f);
    Audio->ComboBoxAudioOutputs->SetSelectedIndex(1);
    Audio->CheckBoxEnableSubtitles->SetIsChecked(true);
    Audio->OnApplyGameSettings();
    const GameSettingsAudio Applied = Settings->GetAudioSettings();
    // Master is the 0.5 just set, dialogue keeps its default 1.0, music keeps the 0.4 shown by the
    // update, and SFX is 1.5 limited to 1.0. Sliders nobody touched are therefore written back
    // unchanged.
    EXPECT_EQ(Stored(Applied), TArray<float>({0.5f, 1.0f, 0.4f, 1.0f}));
    EXPECT_EQ(Heard(), Stored(Applied));
    EXPECT_EQ(Applied.AudioOutput, EAudioOutputType::Headphone);
    EXPECT_TRUE(Applied.bEnableSubtitle);
}

TEST_F(WidgetGameSettingsPanelAudioGameplayTest, AudioResetIsHeardAtOnceAndStored)
{
    GameSettingsAudio Group;
    // Output, master volume and subtitles all start away from the values expected after the reset,
    // so a reset that skipped one of them would be caught.
    Group.AudioOutput = EAudioOutputType::Headphone;
    Group.MasterVolume = 0.2f;
    Group.bEnableSubtitle = false;
    Settings->SetAudioSettings(Group);
    // No update comes before this call and no apply after it, so the reset alone has to reach both
    // the sound classes and the stored group.
    Audio->OnResetGameSettings();
    EXPECT_EQ(Heard(), TArray<float>({1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(Stored(Settings->GetAudioSettings()), TArray<float>({1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(Settings->GetAudioSettings().AudioOutput, EAudioOutputType::TV);
    EXPECT_TRUE(Settings->GetAudioSettings().bEnableSubtitle);
}

TEST_F(WidgetGameSettingsPanelAudioGameplayTest,
       GameplayResetLeavesOnlyTheAimAssistToggleOffAndApplyWritesAutoSave)
{
    GameSettingsGameplay Off;
    // The loop goes through pointers because it has to clear the members of Off, not copies of
    // them.
    for (bool* Flag :
         {&Off.bEnableAutoSave, &Off.bIsDisplayTutorial, &Off.bShowPlayerHUD, &Off.bDisplayBossHUD})
    {
        *Flag = false;
    }
    // The aim assist toggle starts as the opposite of its reset value: it is the one flag checked
    // here that the reset turns off, while the others turn on.
    Off.bAimAssistToggle = true;
    Settings->SetGameplaySettings(Off);
    Gameplay->OnUpdateGameSettings();
    EXPECT_FALSE(Gameplay->CheckBoxEnableAutoSave->IsChecked());
    EXPECT_EQ(Gameplay->ComboBoxLanguages->GetOptionCount(), Gameplay->Languages.Num());
    // The list is filled from Languages, but the update selects no entry.
    EXPECT_EQ(Gameplay->ComboBoxLanguages->GetSelectedIndex(), INDEX_NONE);

    Gameplay->CheckBoxEnableAutoSave->SetIsChecked(true);
    Gameplay->OnApplyGameSettings();
    EXPECT_TRUE(Settings->GetGameplaySettings().bEnableAutoSave);
    // This flag was stored as false and has no control in this panel. Apply must therefore change
    // the auto-save member within the current group; writing a fresh group could bring the flag
    // back to its default.
    EXPECT_FALSE(Settings->GetGameplaySettings().bShowPlayerHUD) << "only the box is written";

    Gameplay->OnResetGameSettings();
    const GameSettingsGameplay Reset = Settings->GetGameplaySettings();
    EXPECT_FALSE(Reset.bAimAssistToggle);
    // Besides the four flags cleared above, the list includes flags the test never touched, such
    // as bDisplayGuardBar, which must be on after the reset as well.
    for (bool Flag :
         {Reset.bEnableAutoSave, Reset.bIsDisplayTutorial, Reset.bIsAutoRotateCamera,
          Reset.bIsAutoLockNextTarget, Reset.bIsEnableAimAssist, Reset.bDisplayGuardBar,
          Reset.bDisplayBossHUD, Reset.bShowPlayerHUD, Reset.bShowLowHealthWarning,
          Reset.bShowAttackSequenceTracker, Reset.bShowAutoSaveNotification, Reset.bShowInGameNotification})
    {
        EXPECT_TRUE(Flag);
    }
}
