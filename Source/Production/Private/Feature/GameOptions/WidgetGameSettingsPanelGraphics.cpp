/*
 * Connects the graphics controls to the engine's user settings, which hold nearly all values shown
 * here; the game's own settings object is touched only by the reset. OnLoadGameSettings sets
 * slider ranges and binds the events, OnUpdateGameSettings fills the lists, and
 * OnApplyGameSettings turns the selected indices back into values. Update and apply must see the
 * same arrays in the same order, because the lists carry nothing but an index. Two sliders and
 * their text boxes also mirror each other while the player edits.
 */
#include "Feature/GameOptions/WidgetGameSettingsPanelGraphics.h"

#include "Components/CheckBox.h"
#include "Components/ComboBoxString.h"
#include "Components/EditableTextBox.h"
#include "Components/Slider.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameOptions/WidgetGameSettings.h"
#include "Feature/Settings/GameSettings.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDevice.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogGraphicsPanel, Log, All);

IMPLEMENT_CLASS(UWidgetGameSettingsPanelGraphics, "/Script/Production")
{
    // The position of a label in the quality and view distance arrays is the quality level it
    // stands for, so reordering the labels changes what a choice means.
    REFLECT_PROPERTY(Class, LanguagesQuality, CPF_Edit);
    REFLECT_PROPERTY(Class, LanguagesViewDistance, CPF_Edit);
    REFLECT_PROPERTY(Class, LanguagesFrameRateUnlimited, CPF_Edit);
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, ComboBoxDisplayMode, Bound);
    REFLECT_PROPERTY(Class, ComboBoxResolution, Bound);
    REFLECT_PROPERTY(Class, ComboBoxFrameRate, Bound);
    REFLECT_PROPERTY(Class, ComboBoxViewDistance, Bound);
    REFLECT_PROPERTY(Class, ComboBoxAntiAliasing, Bound);
    REFLECT_PROPERTY(Class, ComboBoxPostProcessing, Bound);
    REFLECT_PROPERTY(Class, ComboBoxShadows, Bound);
    REFLECT_PROPERTY(Class, ComboBoxGlobalIllumination, Bound);
    REFLECT_PROPERTY(Class, ComboBoxReflections, Bound);
    REFLECT_PROPERTY(Class, ComboBoxTextures, Bound);
    REFLECT_PROPERTY(Class, ComboBoxVisualEffects, Bound);
    REFLECT_PROPERTY(Class, ComboBoxFoliage, Bound);
    REFLECT_PROPERTY(Class, ComboBoxShading, Bound);
    REFLECT_PROPERTY(Class, CheckBoxEnableVSync, Bound);
    REFLECT_PROPERTY(Class, SliderResolutionScale, Bound);
    REFLECT_PROPERTY(Class, SliderBrightness, Bound);
    REFLECT_PROPERTY(Class, TextBlockResolutionScale, Bound);
    REFLECT_PROPERTY(Class, TextBlockBrightness, Bound);
    // Bound as dynamic delegates in OnLoadGameSettings, which requires them to be registered by
    // name here.
    REFLECT_FUNCTION(Class, OnSliderResolutionScaleValueChanged, {"Value"});
    REFLECT_FUNCTION(Class, OnSliderBrightnessValueChanged, {"Value"});
    REFLECT_FUNCTION(Class, OnTextBlockResolutionScaleTextChanged, {"Text"});
    REFLECT_FUNCTION(Class, OnTextBlockBrightnessTextChanged, {"Text"});
}

namespace
{
// The quality groups of the engine's user settings as the lists show them, in the order Apply
// writes them (global illumination has its own step).
struct FQualityList
{
    UComboBoxString* UWidgetGameSettingsPanelGraphics::*ComboBox;
    // The getter and setter of a row have to belong to the same quality group; both work with the
    // level that serves as the list index.
    int32 (UGameUserSettings::*Get)() const;
    void (UGameUserSettings::*Set)(int32);
};

// Kept apart from the table below, so that global illumination, which also sends a console
// command, can be handled between the two.
constexpr FQualityList QualityListsBeforeGI[] = {
    {&UWidgetGameSettingsPanelGraphics::ComboBoxAntiAliasing, &UGameUserSettings::GetAntiAliasingQuality,
     &UGameUserSettings::SetAntiAliasingQuality},
    {&UWidgetGameSettingsPanelGraphics::ComboBoxPostProcessing, &UGameUserSettings::GetPostProcessingQuality,
     &UGameUserSettings::SetPostProcessingQuality},
    {&UWidgetGameSettingsPanelGraphics::ComboBoxShadows, &UGameUserSettings::GetShadowQuality,
     &UGameUserSettings::SetShadowQuality},
};

constexpr FQualityList QualityListsAfterGI[] = {
    {&UWidgetGameSettingsPanelGraphics::ComboBoxReflections, &UGameUserSettings::GetReflectionQuality,
     &UGameUserSettings::SetReflectionQuality},
    {&UWidgetGameSettingsPanelGraphics::ComboBoxTextures, &UGameUserSettings::GetTextureQuality,
     &UGameUserSettings::SetTextureQuality},
    {&UWidgetGameSettingsPanelGraphics::ComboBoxVisualEffects, &UGameUserSettings::GetVisualEffectQuality,
     &UGameUserSettings::SetVisualEffectQuality},
    {&UWidgetGameSettingsPanelGraphics::ComboBoxFoliage, &UGameUserSettings::GetFoliageQuality,
     &UGameUserSettings::SetFoliageQuality},
    {&UWidgetGameSettingsPanelGraphics::ComboBoxShading, &UGameUserSettings::GetShadingQuality,
     &UGameUserSettings::SetShadingQuality},
};

// Refills a list with labels and selects the given level; without a list it does nothing. Clearing
// first keeps repeated updates from adding the labels again.
void FillList(UComboBoxString* ComboBox, const TArray<FText>& Labels, int32 SelectedIndex)
{
    if (!ComboBox)
    {
        return;
    }
    ComboBox->ClearOptions();
    for (const FText& Label : Labels)
    {
        ComboBox->AddOption(Label.ToString());
    }
    // A level outside the labels, such as -1 or 4 with four labels, leaves the list without a
    // selection. Apply then skips that group and the engine's level is preserved.
    if (Labels.IsValidIndex(SelectedIndex))
    {
        ComboBox->SetSelectedIndex(SelectedIndex);
    }
}

// The list's selection, or none without a list.
int32 SelectedIndexOf(const UComboBoxString* ComboBox)
{
    return ComboBox ? ComboBox->GetSelectedIndex() : INDEX_NONE;
}

// Runs the command in the game world if there is one and otherwise passes a null world. The
// console's reply is collected in Response and not shown.
void ExecuteConsoleCommand(const FString& Command)
{
    UWorld* World = GEngine ? GEngine->GetGameWorld() : nullptr;
    FStringOutputDevice Response;
    if (!IConsoleManager::Get().ProcessUserConsoleInput(*Command, Response, World))
    {
        // An unknown command is only logged, so the apply that sent it carries on.
        UE_LOG(LogGraphicsPanel, Verbose, TEXT("Console command not known: %s"), *Command);
    }
}

// Shows two decimals, so a slider value of 0.756 appears as 0.76. The rounding concerns the text
// only.
void MirrorSlider(UEditableTextBox* TextBox, float Value)
{
    if (TextBox)
    {
        TextBox->SetText(FText::FromString(FString::Printf(TEXT("%.2f"), Value)));
    }
}

// The opposite direction to MirrorSlider: typed text moves the slider.
void MirrorText(USlider* Slider, const FText& Text)
{
    const FString Typed = Text.ToString().TrimStartAndEnd();
    // While the player is typing, the text may be empty or not yet a number. The slider then keeps
    // its value instead of jumping to the 0 that Atof would return.
    if (!Slider || !Typed.IsNumeric())
    {
        return;
    }
    // Limits the number to the slider's range: typing 0.3 for the resolution scale gives 0.5, and
    // 7 for the brightness gives 3.
    Slider->SetValue(FMath::Clamp(FCString::Atof(*Typed), Slider->GetMinValue(), Slider->GetMaxValue()));
}
} // namespace

UWidgetGameSettingsPanelGraphics::UWidgetGameSettingsPanelGraphics()
{
    // The final 0 stands for no limit and is shown with its own label. The list index selects
    // directly from this array when applying.
    FrameRateLimits = {30.0f, 60.0f, 120.0f, 144.0f, 240.0f, 0.0f};
    for (EWindowMode::Type Mode :
         {EWindowMode::Fullscreen, EWindowMode::WindowedFullscreen, EWindowMode::Windowed})
    {
        // Only missing modes are added, so a label that already exists is kept.
        if (!LanguagesDisplayMode.Contains(Mode))
        {
            LanguagesDisplayMode.Add(Mode, FText::GetEmpty());
        }
    }
}

// Sets up ranges and events but no values; these come from OnUpdateGameSettings. The unique adds
// allow the method to run again on the same widgets.
void UWidgetGameSettingsPanelGraphics::OnLoadGameSettings()
{
    if (!GetWidgetGameSettings())
    {
        return;
    }
    if (SliderResolutionScale)
    {
        SliderResolutionScale->OnValueChanged.AddUniqueDynamic(
            this, &UWidgetGameSettingsPanelGraphics::OnSliderResolutionScaleValueChanged);
        // The scale is handled in its normalized form, in which 1 is the top of the engine's
        // range.
        SliderResolutionScale->SetMinValue(0.5f);
        SliderResolutionScale->SetMaxValue(1.0f);
        SliderResolutionScale->SetStepSize(0.01f);
    }
    if (SliderBrightness)
    {
        SliderBrightness->OnValueChanged.AddUniqueDynamic(
            this, &UWidgetGameSettingsPanelGraphics::OnSliderBrightnessValueChanged);
        SliderBrightness->SetMinValue(1.0f);
        SliderBrightness->SetMaxValue(3.0f);
        SliderBrightness->SetStepSize(0.1f);
    }
    if (TextBlockResolutionScale)
    {
        TextBlockResolutionScale->OnTextChanged.AddUniqueDynamic(
            this, &UWidgetGameSettingsPanelGraphics::OnTextBlockResolutionScaleTextChanged);
    }
    if (TextBlockBrightness)
    {
        TextBlockBrightness->OnTextChanged.AddUniqueDynamic(
            this, &UWidgetGameSettingsPanelGraphics::OnTextBlockBrightnessTextChanged);
    }
}

// Shows the engine's current state. It runs when the screen opens and again after apply, revert
// and reset, so every list is cleared before it is filled.
void UWidgetGameSettingsPanelGraphics::OnUpdateGameSettings()
{
    UGameUserSettings* UserSettings = UGameUserSettings::GetGameUserSettings();
    if (!GetWidgetGameSettings() || !UserSettings)
    {
        return;
    }
    if (ComboBoxDisplayMode)
    {
        ComboBoxDisplayMode->ClearOptions();
        // The map has no index of its own, so one is counted along. OnApplyGameSettings counts
        // through the same map in the same way to find the mode again.
        int32 Index = 0;
        for (const TPair<EWindowMode::Type, FText>& Entry : LanguagesDisplayMode)
        {
            ComboBoxDisplayMode->AddOption(Entry.Value.ToString());
            if (Entry.Key == UserSettings->GetFullscreenMode())
            {
                ComboBoxDisplayMode->SetSelectedIndex(Index);
            }
            ++Index;
        }
    }

    // Emptied and queried anew together with the list, so that an index chosen in the list fits
    // this array when it is applied.
    SupportedResolutions.Reset();
    UGameUserSettings::GetSupportedFullscreenResolutions(SupportedResolutions);
    if (ComboBoxResolution)
    {
        ComboBoxResolution->ClearOptions();
        for (int32 Index = 0; Index < SupportedResolutions.Num(); ++Index)
        {
            const FIntPoint& Size = SupportedResolutions[Index];
            ComboBoxResolution->AddOption(FString::Printf(TEXT("%dx%d"), Size.X, Size.Y));
            // If the current size is not among the supported ones, as can happen with a window,
            // nothing is selected and apply leaves the size alone.
            if (Size == UserSettings->GetScreenResolution())
            {
                ComboBoxResolution->SetSelectedIndex(Index);
            }
        }
    }

    if (ComboBoxFrameRate)
    {
        ComboBoxFrameRate->ClearOptions();
        for (int32 Index = 0; Index < FrameRateLimits.Num(); ++Index)
        {
            const float Limit = FrameRateLimits[Index];
            // Adding 0.5 before rounding down gives the nearest whole number: 144 becomes 144.5
            // and then the text 144. A limit of 0 takes the label for unlimited instead.
            ComboBoxFrameRate->AddOption(Limit != 0.0f
                                             ? FString::Printf(TEXT("%d"), FMath::FloorToInt(Limit + 0.5f))
                                             : LanguagesFrameRateUnlimited.ToString());
            // An exact comparison: a limit of 90 set elsewhere matches no entry, stays unselected
            // and survives the next apply.
            if (Limit == UserSettings->GetFrameRateLimit())
            {
                ComboBoxFrameRate->SetSelectedIndex(Index);
            }
        }
    }

    // View distance has its own labels; the remaining quality groups share LanguagesQuality.
    FillList(ComboBoxViewDistance, LanguagesViewDistance, UserSettings->GetViewDistanceQuality());
    for (const FQualityList& List : QualityListsBeforeGI)
    {
        // The first member pointer picks the combo box of this panel, the second calls the
        // matching getter on the user settings.
        FillList(this->*List.ComboBox, LanguagesQuality, (UserSettings->*List.Get)());
    }
    FillList(ComboBoxGlobalIllumination, LanguagesQuality, UserSettings->GetGlobalIlluminationQuality());
    for (const FQualityList& List : QualityListsAfterGI)
    {
        FillList(this->*List.ComboBox, LanguagesQuality, (UserSettings->*List.Get)());
    }

    if (CheckBoxEnableVSync)
    {
        CheckBoxEnableVSync->SetIsChecked(UserSettings->IsVSyncEnabled());
    }
    if (SliderResolutionScale)
    {
        SliderResolutionScale->SetValue(UserSettings->GetResolutionScaleNormalized());
    }
    if (TextBlockResolutionScale)
    {
        // Written directly, so the text does not depend on the slider raising its change event.
        TextBlockResolutionScale->SetText(
            FText::FromString(FString::Printf(TEXT("%.2f"), UserSettings->GetResolutionScaleNormalized())));
    }
}

// Copies the controls into the engine's user settings and applies them in one step at the end. It
// relies on the arrays that the last OnUpdateGameSettings used to fill the lists.
void UWidgetGameSettingsPanelGraphics::OnApplyGameSettings()
{
    UGameUserSettings* UserSettings = UGameUserSettings::GetGameUserSettings();
    if (!GetWidgetGameSettings() || !UserSettings)
    {
        return;
    }
    // A list without a selection leaves its value as it is.
    const int32 ModeIndex = SelectedIndexOf(ComboBoxDisplayMode);
    int32 Index = 0;
    for (const TPair<EWindowMode::Type, FText>& Entry : LanguagesDisplayMode)
    {
        // Compares the count before raising it: with index 1 selected, the first entry compares 0
        // and is passed over, and the second matches. An index of -1 matches no entry.
        if (Index++ == ModeIndex)
        {
            UserSettings->SetFullscreenMode(Entry.Key);
        }
    }
    const int32 ResolutionIndex = SelectedIndexOf(ComboBoxResolution);
    // Covers both a missing selection and an empty resolution list, since neither gives a valid
    // index.
    if (SupportedResolutions.IsValidIndex(ResolutionIndex))
    {
        UserSettings->SetScreenResolution(SupportedResolutions[ResolutionIndex]);
    }
    if (CheckBoxEnableVSync)
    {
        UserSettings->SetVSyncEnabled(CheckBoxEnableVSync->IsChecked());
    }
    if (SliderResolutionScale)
    {
        UserSettings->SetResolutionScaleNormalized(SliderResolutionScale->GetValue());
    }
    const int32 FrameRateIndex = SelectedIndexOf(ComboBoxFrameRate);
    if (FrameRateLimits.IsValidIndex(FrameRateIndex))
    {
        // The 0 entry is passed on unchanged, which the engine takes as no limit.
        UserSettings->SetFrameRateLimit(FrameRateLimits[FrameRateIndex]);
    }

    // Passes the list index on as the quality level. A missing combo box counts as no selection,
    // so its setter is not called.
    auto WriteQuality = [UserSettings](UComboBoxString* ComboBox, void (UGameUserSettings::*Set)(int32))
    {
        const int32 Selected = SelectedIndexOf(ComboBox);
        if (Selected != INDEX_NONE)
        {
            (UserSettings->*Set)(Selected);
        }
    };
    WriteQuality(ComboBoxViewDistance, &UGameUserSettings::SetViewDistanceQuality);
    for (const FQualityList& List : QualityListsBeforeGI)
    {
        WriteQuality(this->*List.ComboBox, List.Set);
    }
    const int32 GlobalIllumination = SelectedIndexOf(ComboBoxGlobalIllumination);
    if (GlobalIllumination != INDEX_NONE)
    {
        // Levels 0 and 1 halve the skylight and levels from 2 upwards use it in full. This happens
        // on every apply with a selection, even if the level has not changed.
        ExecuteConsoleCommand(GlobalIllumination > 1 ? TEXT("r.SkylightIntensityMultiplier 1")
                                                     : TEXT("r.SkylightIntensityMultiplier 0.5"));
        UserSettings->SetGlobalIlluminationQuality(GlobalIllumination);
    }
    for (const FQualityList& List : QualityListsAfterGI)
    {
        WriteQuality(this->*List.ComboBox, List.Set);
    }
    // The setters above only record values; this call makes them take effect and saves them. The
    // argument tells the engine not to check for command line overrides.
    UserSettings->ApplySettings(false);
}

// Resets the monitor and HDR fields in the game's settings and the engine's user settings as a
// whole. Neither is saved here, so Cancel can still bring back the earlier state.
void UWidgetGameSettingsPanelGraphics::OnResetGameSettings()
{
    UGameSettings* Settings = GetOwnerGameSettings();
    if (!Settings)
    {
        return;
    }
    // Changes two fields of a copy and stores it, so the other graphics fields keep their values.
    GameSettingsGraphics Graphics = Settings->GetGraphicsSettings();
    Graphics.ActiveMonitorIndex = 0;
    Graphics.bEnableHDR = false;
    Settings->SetGraphicsSettings(Graphics);
    if (UGameUserSettings* UserSettings = UGameUserSettings::GetGameUserSettings())
    {
        // Sets the defaults in memory without applying them; the following OnUpdateGameSettings
        // shows them in the controls.
        UserSettings->SetToDefaults();
    }
}

void UWidgetGameSettingsPanelGraphics::OnSliderResolutionScaleValueChanged(float Value)
{
    // Keeps the text box in step while the slider moves; no setting is written until Apply.
    MirrorSlider(TextBlockResolutionScale, Value);
}

void UWidgetGameSettingsPanelGraphics::OnSliderBrightnessValueChanged(float Value)
{
    MirrorSlider(TextBlockBrightness, Value);
}

void UWidgetGameSettingsPanelGraphics::OnTextBlockResolutionScaleTextChanged(const FText& Text)
{
    // Typed text reaches the settings through the slider, whose value is the one that apply reads.
    MirrorText(SliderResolutionScale, Text);
}

void UWidgetGameSettingsPanelGraphics::OnTextBlockBrightnessTextChanged(const FText& Text)
{
    MirrorText(SliderBrightness, Text);
}
