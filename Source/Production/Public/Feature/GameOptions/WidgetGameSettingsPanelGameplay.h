// UWidgetGameSettingsPanelGameplay: the gameplay panel: the auto-save box and the subtitle-language
// list (which shows the languages but writes nothing).
//
// Rules a caller must know:
// - Reset stores every gameplay flag on except bAimAssistToggle, the values a new settings object
//   has.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelBase.h"

class UCheckBox;
class UComboBoxString;

class PRODUCTION_API UWidgetGameSettingsPanelGameplay : public UWidgetGameSettingsPanelBase
{
    DECLARE_CLASS(UWidgetGameSettingsPanelGameplay, UWidgetGameSettingsPanelBase)
public:
    UWidgetGameSettingsPanelGameplay();

    TMap<ESubtitleLanguageSelector, FText> LanguagesTextMap;
    UComboBoxString* ComboBoxLanguages = nullptr;
    UCheckBox* CheckBoxEnableAutoSave = nullptr;
    // The languages now listed.
    TArray<ESubtitleLanguageSelector> Languages;

    void OnUpdateGameSettings() override;
    void OnApplyGameSettings() override;
    void OnResetGameSettings() override;
};
