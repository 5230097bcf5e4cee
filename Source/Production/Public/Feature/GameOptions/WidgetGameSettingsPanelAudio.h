// UWidgetGameSettingsPanelAudio: the audio panel: output, voice language, the four volumes and
// subtitles.
//
// Rules a caller must know:
// - Apply and Reset write each sound class's volume at once (heard before the screen saves) and
//   store the audio group; neither saves.
// - The voice-language list shows the choice but writes nothing.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelBase.h"
#include "Feature/Settings/GameSettingsTypes.h"

class UCheckBox;
class UComboBoxString;
class USlider;

class PRODUCTION_API UWidgetGameSettingsPanelAudio : public UWidgetGameSettingsPanelBase
{
    DECLARE_CLASS(UWidgetGameSettingsPanelAudio, UWidgetGameSettingsPanelBase)
public:
    UWidgetGameSettingsPanelAudio();

    TMap<EAudioOutputType, FText> AudioOutputsTextMap;
    TMap<EVoiceLanguageSelector, FText> AudioLanguagesTextMap;
    UComboBoxString* ComboBoxAudioOutputs = nullptr;
    UComboBoxString* ComboBoxAudioLanguages = nullptr;
    USlider* SliderMasterVolume = nullptr;
    USlider* SliderDialogueVolume = nullptr;
    USlider* SliderMusicVolume = nullptr;
    USlider* SliderSFXVolume = nullptr;
    UCheckBox* CheckBoxEnableSubtitles = nullptr;

    void OnLoadGameSettings() override;
    void OnUpdateGameSettings() override;
    void OnApplyGameSettings() override;
    void OnResetGameSettings() override;

private:
    // Stores the group and sets the sound classes' volumes to it.
    void StoreAndHear(const GameSettingsAudio& Audio) const;
};
