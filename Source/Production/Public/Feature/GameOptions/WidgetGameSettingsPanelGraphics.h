// UWidgetGameSettingsPanelGraphics: the graphics panel. It edits the engine's user settings
// (display mode, resolution, frame-rate limit, vertical sync, resolution scale and the
// scalability groups) and applies them itself; of the game's settings it only touches the
// graphics group on reset.
//
// Rules a caller must know:
// - The frame-rate list offers FrameRateLimits (30, 60, 120, 144, 240 and 0, the no-limit entry);
//   a current limit that is none of them leaves the list without a selection.
// - Apply leaves a value unchanged when its list has no selection (display mode, resolution,
//   frame rate); the quality lists write their selected index.
// - Global illumination above level 1 sets "r.SkylightIntensityMultiplier 1", else 0.5.
// - Each slider and its text box mirror each other: a slider change writes "%.2f"; typed text that
//   parses as a number moves the slider, clamped to its range; other text is ignored. Brightness
//   reaches no setting.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelBase.h"
#include "GameUserSettings/GameUserSettings.h"
#include "Math/IntPoint.h"

class UCheckBox;
class UComboBoxString;
class UEditableTextBox;
class USlider;
class UWidgetTree;

class PRODUCTION_API UWidgetGameSettingsPanelGraphics : public UWidgetGameSettingsPanelBase
{
    DECLARE_CLASS(UWidgetGameSettingsPanelGraphics, UWidgetGameSettingsPanelBase)
public:
    UWidgetGameSettingsPanelGraphics();

    TArray<FText> LanguagesQuality;
    TArray<FText> LanguagesViewDistance;
    // Its keys are the selectable modes, listed in map order.
    TMap<EWindowMode::Type, FText> LanguagesDisplayMode;
    FText LanguagesFrameRateUnlimited;

    UComboBoxString* ComboBoxDisplayMode = nullptr;
    UComboBoxString* ComboBoxResolution = nullptr;
    UComboBoxString* ComboBoxFrameRate = nullptr;
    UComboBoxString* ComboBoxViewDistance = nullptr;
    UComboBoxString* ComboBoxAntiAliasing = nullptr;
    UComboBoxString* ComboBoxPostProcessing = nullptr;
    UComboBoxString* ComboBoxShadows = nullptr;
    UComboBoxString* ComboBoxGlobalIllumination = nullptr;
    UComboBoxString* ComboBoxReflections = nullptr;
    UComboBoxString* ComboBoxTextures = nullptr;
    UComboBoxString* ComboBoxVisualEffects = nullptr;
    UComboBoxString* ComboBoxFoliage = nullptr;
    UComboBoxString* ComboBoxShading = nullptr;
    UCheckBox* CheckBoxEnableVSync = nullptr;
    USlider* SliderResolutionScale = nullptr;
    USlider* SliderBrightness = nullptr;
    UEditableTextBox* TextBlockResolutionScale = nullptr;
    UEditableTextBox* TextBlockBrightness = nullptr;

    void OnLoadGameSettings() override;
    void OnUpdateGameSettings() override;
    void OnApplyGameSettings() override;
    void OnResetGameSettings() override;

    void OnSliderResolutionScaleValueChanged(float Value);
    void OnSliderBrightnessValueChanged(float Value);
    void OnTextBlockResolutionScaleTextChanged(const FText& Text);
    void OnTextBlockBrightnessTextChanged(const FText& Text);

    TArray<float> FrameRateLimits;
    TArray<FIntPoint> SupportedResolutions;

protected:
    // The basic layout: every list, box and slider, with the labels the panel's defaults lack.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
};
