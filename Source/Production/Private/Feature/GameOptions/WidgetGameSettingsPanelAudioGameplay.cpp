/*
 * Moves audio and gameplay options between the widgets and the shared settings object. Both panels
 * follow the same cycle: OnUpdateGameSettings fills the controls from the settings,
 * OnApplyGameSettings copies the controls back, and OnResetGameSettings stores a
 * default-constructed group. The audio panel drives its four volumes from one table, and its apply
 * and reset end in StoreAndHear, which also changes the running sound classes. Settings are
 * reached through the owning screen, so without an owner these steps do nothing.
 */
#include "Audio/SoundClass.h"
#include "Components/CheckBox.h"
#include "Components/ComboBoxString.h"
#include "Components/Slider.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/GameOptions/WidgetGameSettings.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelAudio.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelGameplay.h"
#include "Feature/Settings/GameSettings.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetGameSettingsPanelAudio, "/Script/Production")
{
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, AudioOutputsTextMap, CPF_Edit);
    REFLECT_PROPERTY(Class, AudioLanguagesTextMap, CPF_Edit);
    REFLECT_PROPERTY(Class, ComboBoxAudioOutputs, Bound);
    REFLECT_PROPERTY(Class, ComboBoxAudioLanguages, Bound);
    REFLECT_PROPERTY(Class, SliderMasterVolume, Bound);
    REFLECT_PROPERTY(Class, SliderDialogueVolume, Bound);
    REFLECT_PROPERTY(Class, SliderMusicVolume, Bound);
    REFLECT_PROPERTY(Class, SliderSFXVolume, Bound);
    REFLECT_PROPERTY(Class, CheckBoxEnableSubtitles, Bound);
}

IMPLEMENT_CLASS(UWidgetGameSettingsPanelGameplay, "/Script/Production")
{
    REFLECT_PROPERTY(Class, LanguagesTextMap, CPF_Edit);
    REFLECT_PROPERTY(Class, ComboBoxLanguages, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CheckBoxEnableAutoSave, CPF_BlueprintVisible);
    // Transient, as OnUpdateGameSettings rebuilds the list each time.
    REFLECT_PROPERTY(Class, Languages, CPF_Transient);
}

namespace
{
// The position here is also the option index in the combo box: update adds options in this order
// and apply reads the selection back through it. Index 1, for example, stands for Headphone in
// both directions.
constexpr EAudioOutputType AudioOutputs[] = {EAudioOutputType::TV, EAudioOutputType::Headphone,
                                             EAudioOutputType::Speaker};

// Ties together the three places one volume lives: the slider that edits it, the field that stores
// it and the getter of the sound class that plays it. Member pointers are used so that the same
// loops serve each row.
struct FVolumeSlider
{
    USlider* UWidgetGameSettingsPanelAudio::*Slider;
    float GameSettingsAudio::*Volume;
    USoundClass* (UProductionGameInstance::*SoundClass)() const;
};

// Range setup, update, apply and StoreAndHear all walk this table, so a further volume needs one
// more row and no new code in those methods.
constexpr FVolumeSlider VolumeSliders[] = {
    {&UWidgetGameSettingsPanelAudio::SliderMasterVolume, &GameSettingsAudio::MasterVolume,
     &UProductionGameInstance::GetSoundClassMaster},
    {&UWidgetGameSettingsPanelAudio::SliderDialogueVolume, &GameSettingsAudio::DialogueVolume,
     &UProductionGameInstance::GetSoundClassDialogue},
    {&UWidgetGameSettingsPanelAudio::SliderMusicVolume, &GameSettingsAudio::MusicVolume,
     &UProductionGameInstance::GetSoundClassMusic},
    {&UWidgetGameSettingsPanelAudio::SliderSFXVolume, &GameSettingsAudio::SFXVolume,
     &UProductionGameInstance::GetSoundClassSFX},
};

// The fallback is used only when the key is missing. An entry whose text is empty counts as found
// and gives an empty label.
template <class TKey> FString LabelOf(const TMap<TKey, FText>& Labels, TKey Key, FName Fallback)
{
    const FText* Label = Labels.Find(Key);
    return Label ? Label->ToString() : Fallback.ToString();
}
} // namespace

// ---- Audio -----------------------------------------------------------------------------------------

UWidgetGameSettingsPanelAudio::UWidgetGameSettingsPanelAudio()
{
    // Creates the keys up front with empty texts, so the editable map already has an entry for
    // each output.
    for (EAudioOutputType Output : AudioOutputs)
    {
        AudioOutputsTextMap.Add(Output, FText::GetEmpty());
    }
    for (EVoiceLanguageSelector Language :
         {EVoiceLanguageSelector::English, EVoiceLanguageSelector::Thai, EVoiceLanguageSelector::Chinese})
    {
        AudioLanguagesTextMap.Add(Language, FText::GetEmpty());
    }
}

void UWidgetGameSettingsPanelAudio::OnLoadGameSettings()
{
    if (!GetWidgetGameSettings())
    {
        return;
    }
    for (const FVolumeSlider& Volume : VolumeSliders)
    {
        if (USlider* Slider = this->*Volume.Slider)
        {
            // Sets the range that the stored volumes use, 0 for silent to 1 for full, in steps of
            // one hundredth. OnUpdateGameSettings sets the values afterwards.
            Slider->SetMinValue(0.0f);
            Slider->SetMaxValue(1.0f);
            Slider->SetStepSize(0.01f);
        }
    }
}

// Rebuilds both lists from scratch, so it can be called repeatedly, as after an apply or a reset,
// without doubling the options.
void UWidgetGameSettingsPanelAudio::OnUpdateGameSettings()
{
    const UGameSettings* Settings = GetOwnerGameSettings();
    if (!Settings)
    {
        return;
    }
    // Works on a local copy, so the controls are all filled from the same state.
    const GameSettingsAudio Audio = Settings->GetAudioSettings();
    for (const FVolumeSlider& Volume : VolumeSliders)
    {
        if (USlider* Slider = this->*Volume.Slider)
        {
            Slider->SetValue(Audio.*Volume.Volume);
        }
    }
    if (CheckBoxEnableSubtitles)
    {
        CheckBoxEnableSubtitles->SetIsChecked(Audio.bEnableSubtitle);
    }
    if (ComboBoxAudioOutputs)
    {
        ComboBoxAudioOutputs->ClearOptions();
        for (int32 Index = 0; Index < UE_ARRAY_COUNT(AudioOutputs); ++Index)
        {
            ComboBoxAudioOutputs->AddOption(LabelOf(AudioOutputsTextMap, AudioOutputs[Index], NAME_None));
            if (AudioOutputs[Index] == Audio.AudioOutput)
            {
                // The option has just been added, so its index is already valid. With Speaker
                // stored, the third pass selects index 2.
                ComboBoxAudioOutputs->SetSelectedIndex(Index);
            }
        }
    }
    if (ComboBoxAudioLanguages)
    {
        ComboBoxAudioLanguages->ClearOptions();
        for (EVoiceLanguageSelector Language : UInstanceLocalize::GetSelectableVoiceLanguages())
        {
            ComboBoxAudioLanguages->AddOption(
                LabelOf(AudioLanguagesTextMap, Language, UInstanceLocalize::GetVoiceLanguageName(Language)));
        }
        // Selected after the loop, because the index refers to the complete list of selectable
        // voice languages.
        ComboBoxAudioLanguages->SetSelectedIndex(
            UInstanceLocalize::GetVoiceLanguageChoiceIndex(Settings->GetLanguageSettings().VoiceLanguages));
    }
}

void UWidgetGameSettingsPanelAudio::OnApplyGameSettings()
{
    const UGameSettings* Settings = GetOwnerGameSettings();
    if (!Settings)
    {
        return;
    }
    // Starts from the stored group and changes only what has a control, so a missing widget leaves
    // its field at the old value.
    GameSettingsAudio Audio = Settings->GetAudioSettings();
    const int32 OutputIndex = ComboBoxAudioOutputs ? ComboBoxAudioOutputs->GetSelectedIndex() : INDEX_NONE;
    // No selection and a missing combo box both give INDEX_NONE, which is -1 and fails the lower
    // bound, so the stored output is kept.
    if (OutputIndex >= 0 && OutputIndex < UE_ARRAY_COUNT(AudioOutputs))
    {
        Audio.AudioOutput = AudioOutputs[OutputIndex];
    }
    for (const FVolumeSlider& Volume : VolumeSliders)
    {
        if (const USlider* Slider = this->*Volume.Slider)
        {
            Audio.*Volume.Volume = Slider->GetValue();
        }
    }
    if (CheckBoxEnableSubtitles)
    {
        Audio.bEnableSubtitle = CheckBoxEnableSubtitles->IsChecked();
    }
    // One call at the end stores the whole group, and sound classes and settings receive the same
    // values.
    StoreAndHear(Audio);
}

// The defaults become audible at once, before any Apply. UWidgetGameSettings::CloseWithoutApplying
// therefore restores the sound classes as well as the settings.
void UWidgetGameSettingsPanelAudio::OnResetGameSettings()
{
    if (GetOwnerGameSettings())
    {
        StoreAndHear(GameSettingsAudio());
    }
}

// Writes the volumes to the sound classes first and then stores the group. Without a game instance
// the first part is skipped and the settings are still stored.
void UWidgetGameSettingsPanelAudio::StoreAndHear(const GameSettingsAudio& Audio) const
{
    if (const UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance())
    {
        for (const FVolumeSlider& Volume : VolumeSliders)
        {
            if (USoundClass* SoundClass = (GameInstance->*Volume.SoundClass)())
            {
                SoundClass->Properties.Volume = Audio.*Volume.Volume;
            }
        }
    }
    // The owner's settings must exist here, as the result is used without a check. Both callers
    // make sure of it before calling.
    GetOwnerGameSettings()->SetAudioSettings(Audio);
}

// ---- Gameplay --------------------------------------------------------------------------------------

UWidgetGameSettingsPanelGameplay::UWidgetGameSettingsPanelGameplay()
{
    // Max is the end marker, so the loop stops before it and it gets no label.
    for (int32 Language = 0; Language < static_cast<int32>(ESubtitleLanguageSelector::Max); ++Language)
    {
        LanguagesTextMap.Add(static_cast<ESubtitleLanguageSelector>(Language), FText::GetEmpty());
    }
}

// Shows the stored auto-save flag and rebuilds the list of subtitle languages. A language without
// a label entry appears under its internal name.
void UWidgetGameSettingsPanelGameplay::OnUpdateGameSettings()
{
    const UGameSettings* Settings = GetOwnerGameSettings();
    if (!Settings)
    {
        return;
    }
    if (CheckBoxEnableAutoSave)
    {
        CheckBoxEnableAutoSave->SetIsChecked(Settings->GetGameplaySettings().bEnableAutoSave);
    }
    Languages = UInstanceLocalize::GetSelectableSubtitleLanguages();
    if (ComboBoxLanguages)
    {
        ComboBoxLanguages->ClearOptions();
        for (ESubtitleLanguageSelector Language : Languages)
        {
            ComboBoxLanguages->AddOption(
                LabelOf(LanguagesTextMap, Language, UInstanceLocalize::GetSubtitleLanguageName(Language)));
        }
    }
}

void UWidgetGameSettingsPanelGameplay::OnApplyGameSettings()
{
    UGameSettings* Settings = GetOwnerGameSettings();
    if (!Settings || !CheckBoxEnableAutoSave)
    {
        return;
    }
    // Read, change one flag and write back, so the other gameplay fields survive the apply.
    GameSettingsGameplay Gameplay = Settings->GetGameplaySettings();
    Gameplay.bEnableAutoSave = CheckBoxEnableAutoSave->IsChecked();
    Settings->SetGameplaySettings(Gameplay);
}

void UWidgetGameSettingsPanelGameplay::OnResetGameSettings()
{
    if (UGameSettings* Settings = GetOwnerGameSettings())
    {
        // Replaces the whole group with its defaults, not just the auto-save flag. The change
        // stays unsaved until the screen applies.
        Settings->SetGameplaySettings(GameSettingsGameplay());
    }
}
