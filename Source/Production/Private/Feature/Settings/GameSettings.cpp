/*
 * Loads, checks, saves and applies the player's options, which are held together in one save
 * object. A request for the settings reads the save slot first, runs the loaded values through a
 * check, and falls back to a new object with defaults. Storing a value changes nothing in the
 * engine; the Apply methods push it out to the display gamma, the user settings, the active
 * cultures and the console variables. The monitor step may have to wait until the loading movie
 * ends, and a stored delegate handle records that wait. Writing the slot is a separate step that
 * applying does not do.
 */
#include "Feature/Settings/GameSettings.h"

#include "Display/DisplayGamma.h"
#include "Display/DisplayMetrics.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ModuleConstants.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/Settings/LoadedValueCheck.h"
#include "GameUserSettings/GameUserSettings.h"
#include "HAL/IConsoleManager.h"
#include "Internationalization/Internationalization.h"
#include "Kismet/GameplayStatics.h"
#include "Media/LoadingScreen.h"
#include "Media/MoviePlayer.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/OutputDevice.h"
#include "Misc/Parse.h"
#include "SaveGame/SaveGameSlots.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameSettings, Log, All);

namespace
{
// Display nits handed to the engine with HDR on and off.
constexpr int32 HDRDisplayNitsOn = 10;
constexpr int32 HDRDisplayNitsOff = 0;

// Where the engine keeps the chosen cultures between runs.
constexpr const TCHAR* InternationalizationSection = TEXT("Internationalization");
constexpr const TCHAR* AssetGroupCulturesSection = TEXT("Internationalization.AssetGroupCultures");

// SetString changes the configuration in memory, and the flush writes it to disk. A failed write
// is only logged: the language stays active for this run.
void FlushUserSettingsConfig()
{
    if (!GConfig->Flush(GGameUserSettingsIni))
    {
        UE_LOG(LogGameSettings, Warning, TEXT("Could not write the chosen languages to the user settings"));
    }
}

// Switches the running culture first and stores it afterwards, so a code that the engine refuses
// is not written to the configuration for the next start.
void SetLanguageAndLocaleSaved(const FString& CultureCode)
{
    if (!FInternationalization::Get().SetCurrentLanguageAndLocale(CultureCode))
    {
        return;
    }
    // Language and locale are separate keys, so both are written to keep texts and number or date
    // formats on the same culture after a restart.
    GConfig->SetString(InternationalizationSection, TEXT("Language"), CultureCode, GGameUserSettingsIni);
    GConfig->SetString(InternationalizationSection, TEXT("Locale"), CultureCode, GGameUserSettingsIni);
    FlushUserSettingsConfig();
}

// Same order as SetLanguageAndLocaleSaved, but for a single asset group. The group's name is the
// key in its own section, which lets the voices use another culture than the texts.
void SetAssetGroupCultureSaved(const FName& AssetGroup, const FString& CultureCode)
{
    if (!FInternationalization::Get().SetCurrentAssetGroupCulture(AssetGroup, CultureCode))
    {
        return;
    }
    GConfig->SetString(AssetGroupCulturesSection, AssetGroup.ToString(), CultureCode, GGameUserSettingsIni);
    FlushUserSettingsConfig();
}

// Gives null when there is no game instance, so callers test the result before they use it.
UInstanceLocalize* FindInstanceLocalize()
{
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    return GameInstance ? GameInstance->GetInstanceLocalize() : nullptr;
}

// The result points into Metrics and is valid only while that object lives unchanged. An index of
// -1, or one past the last connected monitor, gives null.
const FMonitorInfo* FindMonitor(const FDisplayMetrics& Metrics, int32 Index)
{
    return Metrics.MonitorInfo.IsValidIndex(Index) ? &Metrics.MonitorInfo[Index] : nullptr;
}

// Runs one console line and logs the answer. A command that is not known is logged and otherwise
// ignored, so the caller carries on with its next step.
void ExecuteConsoleCommand(const FString& Command)
{
    UWorld* World = GEngine ? GEngine->GetGameWorld() : nullptr;
    // The console's answer ("r.X = ...") goes to the verbose log, not to the player's console.
    FStringOutputDevice Response;
    if (!IConsoleManager::Get().ProcessUserConsoleInput(*Command, Response, World))
    {
        UE_LOG(LogGameSettings, Verbose, TEXT("Console command not known: %s"), *Command);
        return;
    }
    UE_LOG(LogGameSettings, Verbose, TEXT("%s: %s"), *Command, *Response.TrimStartAndEnd());
}
} // namespace

// The properties carry the save-game flag and hold the whole persistent state. The delegate handle
// for a waiting monitor change is not listed, because it has a meaning only in the running
// process. The names in braces are the parameter names of the reflected functions, in the order of
// their signatures.
IMPLEMENT_CLASS(UGameSettings, "/Script/Production")
{
    constexpr EPropertyFlags Saved = CPF_SaveGame | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, GameplaySettings, Saved);
    REFLECT_PROPERTY(Class, ControlsSettings, Saved);
    REFLECT_PROPERTY(Class, GraphicsSettings, Saved);
    REFLECT_PROPERTY(Class, AudioSettings, Saved);
    REFLECT_PROPERTY(Class, PostProcessSetting, Saved);
    REFLECT_PROPERTY(Class, AdditionalGraphicSettings, Saved);
    REFLECT_PROPERTY(Class, LanguageSettings, Saved);
    REFLECT_PROPERTY(Class, CameraSettings, Saved);
    REFLECT_PROPERTY(Class, bIsCompletedTheGame, Saved);

    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_STATIC_FUNCTION(Class, GetInstance, {}, Callable);
    REFLECT_STATIC_FUNCTION(Class, LoadGameSettings, {}, Callable);
    REFLECT_STATIC_FUNCTION(Class, CreateGameSettings, {}, Callable);
    REFLECT_FUNCTION(Class, SaveOptionSettings, {}, Callable);
    REFLECT_FUNCTION(Class, GetGameplaySettings, {}, Callable);
    REFLECT_FUNCTION(Class, GetControlsSettings, {}, Callable);
    REFLECT_FUNCTION(Class, GetGraphicsSettings, {}, Callable);
    REFLECT_FUNCTION(Class, GetAudioSettings, {}, Callable);
    REFLECT_FUNCTION(Class, GetPostProcessSetting, {}, Callable);
    REFLECT_FUNCTION(Class, GetAdditionalGraphicSettings, {}, Callable);
    REFLECT_FUNCTION(Class, GetLanguageSettings, {}, Callable);
    REFLECT_FUNCTION(Class, GetCameraSettings, {}, Callable);
    REFLECT_FUNCTION(Class, SetGameplaySettings, {"NewGameplaySettings"}, Callable);
    REFLECT_FUNCTION(Class, SetControlsSettings, {"NewKeyBindSettings"}, Callable);
    REFLECT_FUNCTION(Class, SetGraphicsSettings, {"NewGraphicSettings"}, Callable);
    REFLECT_FUNCTION(Class, SetAudioSettings, {"NewAudioSettings"}, Callable);
    REFLECT_FUNCTION(Class, SetPostProcessSetting, {"NewPostProcessSetting"}, Callable);
    REFLECT_FUNCTION(Class, SetAdditionalGraphicSettings, {"NewAdditionalGraphicSettings"}, Callable);
    REFLECT_FUNCTION(Class, SetCameraSettings, {"NewCameraSettings"}, Callable);
    REFLECT_FUNCTION(Class, IsCompletedTheGame, {}, Callable);
    REFLECT_FUNCTION(Class, SetCompletedTheGame, {"bIsCompleted"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, GetPrimaryMonitorSettings, {}, Callable);
    REFLECT_FUNCTION(Class, GetActiveMonitorName, {}, Callable);
    REFLECT_FUNCTION(Class, GetActiveMonitorMaxResolutionX, {}, Callable);
    REFLECT_FUNCTION(Class, GetActiveMonitorMaxResolutionY, {}, Callable);
    REFLECT_STATIC_FUNCTION(Class, GetAllMonitorsName, {}, Callable);
    REFLECT_FUNCTION(Class, ApplyDisplaySettings, {"WorldContextObject"}, Callable);
    REFLECT_FUNCTION(Class, ApplyActiveMonitorSettings, {}, Callable);
    REFLECT_FUNCTION(Class, ApplyAudioSettings, {}, Callable);
    REFLECT_FUNCTION(Class, ApplyAdditionalGraphicSettings, {}, Callable);
    REFLECT_FUNCTION(Class, ApplyGameSettings, {"WorldContextObject"}, Callable);
}

// ---- Finding and making ------------------------------------------------------------------------

UGameSettings* UGameSettings::GetInstance()
{
    // No instance is kept here: each call goes to the slot again. Changes made to an object from
    // an earlier call are therefore not found here until SaveOptionSettings has written them.
    if (UGameSettings* Loaded = LoadGameSettings())
    {
        return Loaded;
    }
    // The new object is not written to the slot, so the slot stays empty until SaveOptionSettings
    // is called. The result can still be null if the object cannot be created.
    return CreateGameSettings();
}

// Returns null when nothing could be loaded, and also when the slot holds an object of another
// class, since the cast then fails. GetInstance relies on that null to create defaults.
UGameSettings* UGameSettings::LoadGameSettings()
{
    ESaveSlotState State = ESaveSlotState::Missing;
    UGameSettings* Loaded = Cast<UGameSettings>(FSaveGameSlots::LoadGameFromSlot(
        ProductionConstants::GameSettingsSlotName, UserIndex, UGameSettings::StaticClass(), &State));
    if (Loaded)
    {
        // Done before the object is handed out, so no caller works with values that have not been
        // through the check.
        Loaded->CheckLoadedValues();
    }
    return Loaded;
}

// Passes each number and enumeration from the slot to the checker, together with its limits and a
// fallback. The fallbacks come from freshly constructed structs, so a default changed in a struct
// also changes here. A new option with a limited range needs its own entry.
void UGameSettings::CheckLoadedValues()
{
    const GameSettingsControls ControlDefaults;
    const GameSettingsAudio AudioDefaults;
    // The leading :: is required: inside this class the plain name means the member
    // PostProcessSetting, not the struct. The same holds for AdditionalGraphicSettings on the next
    // line.
    const ::PostProcessSetting PostDefaults;
    const ::AdditionalGraphicSettings GraphicDefaults;
    const GameSettingsLanguage LanguageDefaults;
    const GameSettingsCamera CameraDefaults;
    FLoadedValueCheck Check(TEXT("LoadGameSettings"));
    Check.Range(TEXT("ControlsSettings.VibrationIntensity"), ControlsSettings.VibrationIntensity, 0.0f, 1.0f,
                ControlDefaults.VibrationIntensity);
    // The limit is a constant and says nothing about the monitors connected now. That question is
    // left to FindMonitor, which is asked each time the index is used.
    Check.Range(TEXT("GraphicsSettings.ActiveMonitorIndex"), GraphicsSettings.ActiveMonitorIndex, 0,
                MaxMonitorIndex, 0);
    // Enumerations are checked against the last enumerator given here. A value added after Speaker
    // has to replace it in this call to be accepted.
    Check.Enum(TEXT("AudioSettings.AudioOutput"), AudioSettings.AudioOutput, EAudioOutputType::Speaker,
               AudioDefaults.AudioOutput);
    // Pairs the name used in reports with a pointer to the member. The loop reads the loaded
    // volume and its default through the same pointer, so the two cannot get mixed up, and a new
    // volume needs just one more row.
    struct FVolume
    {
        const TCHAR* Name;
        float GameSettingsAudio::*Member;
    };
    static constexpr FVolume Volumes[] = {
        {TEXT("AudioSettings.MasterVolume"), &GameSettingsAudio::MasterVolume},
        {TEXT("AudioSettings.DialogueVolume"), &GameSettingsAudio::DialogueVolume},
        {TEXT("AudioSettings.MusicVolume"), &GameSettingsAudio::MusicVolume},
        {TEXT("AudioSettings.SFXVolume"), &GameSettingsAudio::SFXVolume},
    };
    for (const FVolume& Volume : Volumes)
    {
        // The dot binds tighter than .*, so this reads AudioSettings.*(Volume.Member). For the
        // MusicVolume row that is AudioSettings.MusicVolume, with AudioDefaults.MusicVolume as the
        // fallback.
        Check.Range(Volume.Name, AudioSettings.*Volume.Member, 0.0f, 1.0f, AudioDefaults.*Volume.Member);
    }
    // Gamma is a position between two limits, not a gamma value. ApplyDisplayGamma interpolates
    // with it, so a value outside 0 to 1 would leave the range that the game instance allows.
    Check.Range(TEXT("PostProcessSetting.Gamma"), PostProcessSetting.Gamma, 0.0f, 1.0f, PostDefaults.Gamma);
    // The options checked with Finite have no fixed limits here; the test is for values such as
    // NaN or infinity, which would spread through later arithmetic.
    Check.Finite(TEXT("PostProcessSetting.MotionBlurScale"), PostProcessSetting.MotionBlurScale,
                 PostDefaults.MotionBlurScale);
    Check.Finite(TEXT("PostProcessSetting.Contrast"), PostProcessSetting.Contrast, PostDefaults.Contrast);
    Check.Finite(TEXT("PostProcessSetting.Brightness"), PostProcessSetting.Brightness,
                 PostDefaults.Brightness);
    // AAM_MAX is the end marker of the enumeration and not a method itself, hence the highest
    // accepted value is one below it.
    Check.Range(TEXT("AdditionalGraphicSettings.AntiAliasingMethod"),
                AdditionalGraphicSettings.AntiAliasingMethod, 0, AAM_MAX - 1,
                GraphicDefaults.AntiAliasingMethod);
    // This accepts each language of the enumeration, including ones the player cannot select.
    // Whether a language is selectable is tested later, in ApplySubtitleLanguage and
    // ApplyAudioSettings.
    Check.Enum(TEXT("LanguageSettings.Languages"), LanguageSettings.Languages,
               ESubtitleLanguageSelector::PortugueseBrazil, LanguageDefaults.Languages);
    Check.Enum(TEXT("LanguageSettings.VoiceLanguages"), LanguageSettings.VoiceLanguages,
               EVoiceLanguageSelector::Japanese, LanguageDefaults.VoiceLanguages);
    Check.Finite(TEXT("CameraSettings.CameraShake"), CameraSettings.CameraShake, CameraDefaults.CameraShake);
}

// Makes an object with default options and points it at the primary monitor. Nothing is saved or
// applied here, and the result is null if the object could not be created.
UGameSettings* UGameSettings::CreateGameSettings()
{
    UGameSettings* Settings =
        Cast<UGameSettings>(UGameplayStatics::CreateSaveGameObject(UGameSettings::StaticClass()));
    if (!Settings)
    {
        return nullptr;
    }
    const int32 MonitorIndex = GetPrimaryMonitorSettings();
    // Keeps the stored index from being negative: a primary monitor at index 2 is stored as 2,
    // while INDEX_NONE (-1), returned when no primary monitor was found, becomes 0.
    Settings->GraphicsSettings.ActiveMonitorIndex = MonitorIndex >= 1 ? MonitorIndex : 0;
    return Settings;
}

// Writes to the same slot name that LoadGameSettings reads. The result tells whether the write
// succeeded; options changed but not saved are gone with this object.
bool UGameSettings::SaveOptionSettings()
{
    return FProductionSaveSlots::WriteSlot(this, ProductionConstants::GameSettingsSlotName);
}

// ---- Monitors ----------------------------------------------------------------------------------

int32 UGameSettings::GetPrimaryMonitorSettings()
{
    FDisplayMetrics Metrics;
    FDisplayMetrics::RebuildDisplayMetrics(Metrics);
    int32 MonitorNumber = 0;
    // The command line counts monitors from 1 while the list counts from 0, so monitor=2 returns
    // 1. A value of 0 is treated like a missing option, and the search for the primary monitor
    // goes on.
    if (FParse::Value(FCommandLine::Get(), TEXT("monitor="), MonitorNumber) && MonitorNumber != 0)
    {
        return MonitorNumber - 1;
    }
    for (int32 Index = 0; Index < Metrics.MonitorInfo.Num(); ++Index)
    {
        if (Metrics.MonitorInfo[Index].bIsPrimary)
        {
            return Index;
        }
    }
    // No monitor is marked as primary, for instance because the list is empty. CreateGameSettings
    // turns this into index 0.
    return INDEX_NONE;
}

// The monitor list is rebuilt on each call, so the answer follows monitors being plugged in or
// removed. The name is empty when the stored index no longer has a monitor.
FString UGameSettings::GetActiveMonitorName() const
{
    FDisplayMetrics Metrics;
    FDisplayMetrics::RebuildDisplayMetrics(Metrics);
    const FMonitorInfo* Monitor = FindMonitor(Metrics, GraphicsSettings.ActiveMonitorIndex);
    return Monitor ? Monitor->Name : FString();
}

// Gives the native width of the monitor, not that of the current window or video mode. A result of
// 0 means that no monitor has the stored index, so callers must not use it as a resolution.
int32 UGameSettings::GetActiveMonitorMaxResolutionX() const
{
    FDisplayMetrics Metrics;
    FDisplayMetrics::RebuildDisplayMetrics(Metrics);
    const FMonitorInfo* Monitor = FindMonitor(Metrics, GraphicsSettings.ActiveMonitorIndex);
    return Monitor ? Monitor->NativeWidth : 0;
}

// Counterpart of the width above, with the same meaning of 0. Each call rebuilds the metrics, so
// the pair comes from two separate queries.
int32 UGameSettings::GetActiveMonitorMaxResolutionY() const
{
    FDisplayMetrics Metrics;
    FDisplayMetrics::RebuildDisplayMetrics(Metrics);
    const FMonitorInfo* Monitor = FindMonitor(Metrics, GraphicsSettings.ActiveMonitorIndex);
    return Monitor ? Monitor->NativeHeight : 0;
}

// Names stay in the order of the monitor list, so the position of a name in the result is the
// index to store in ActiveMonitorIndex.
TArray<FString> UGameSettings::GetAllMonitorsName()
{
    FDisplayMetrics Metrics;
    FDisplayMetrics::RebuildDisplayMetrics(Metrics);
    TArray<FString> Names;
    for (const FMonitorInfo& Monitor : Metrics.MonitorInfo)
    {
        Names.Add(Monitor.Name);
    }
    return Names;
}

// ---- Applying ----------------------------------------------------------------------------------

void UGameSettings::ApplyDisplayGamma() const
{
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    // The gamma limits come from the game instance, so without one there is nothing to interpolate
    // between and the display keeps its gamma.
    if (!FGameCoreLibrary::IsStandalone() || !GameInstance)
    {
        return;
    }
    const float MinGamma = GameInstance->GetMinGamma();
    const float MaxGamma = GameInstance->GetMaxGamma();
    // Linear mapping of the 0 to 1 option onto the allowed range. With limits of 1.0 and 3.0, an
    // option of 0.25 gives 1.0 + 0.25 * 2.0 = 1.5.
    FDisplayGamma::Set(MinGamma + PostProcessSetting.Gamma * (MaxGamma - MinGamma));
}

// Applies gamma and monitor settings alone. Unlike ApplyGameSettings, it leaves languages and
// console variables as they are and does not broadcast OnGameSettingsApplied.
void UGameSettings::ApplyDisplaySettings(const UObject* WorldContextObject)
{
    (void)WorldContextObject;
    ApplyDisplayGamma();
    ApplyActiveMonitorSettings();
}

// Applies HDR and the chosen monitor, or postpones both while a loading movie or loading screen is
// up. In that case it returns at once and HandleMoviePlaybackFinished calls it again, so a return
// from here does not mean that the change has happened.
void UGameSettings::ApplyActiveMonitorSettings()
{
    if (!GetMoviePlayer()->IsLoadingFinished() || FLoadingScreen::IsLoadingScreenShown())
    {
        // One registration is enough however often this is called during loading. The options are
        // read when the postponed call runs, so the latest values are the ones applied.
        if (!PendingMonitorApplyHandle.IsValid())
        {
            PendingMonitorApplyHandle = GetMoviePlayer()->OnMoviePlaybackFinished().AddUObject(
                this, &UGameSettings::HandleMoviePlaybackFinished);
        }
        return;
    }
    UGameUserSettings* UserSettings = UGameUserSettings::GetGameUserSettings();
    if (!UserSettings)
    {
        return;
    }
    const bool bEnableHDR = GraphicsSettings.bEnableHDR;
    // HDR is set before the standalone test below, so it is also applied where choosing a monitor
    // is skipped.
    UserSettings->EnableHDRDisplayOutput(bEnableHDR, bEnableHDR ? HDRDisplayNitsOn : HDRDisplayNitsOff);
    if (FGameCoreLibrary::IsStandalone())
    {
        FDisplayMetrics Metrics;
        FDisplayMetrics::RebuildDisplayMetrics(Metrics);
        const int32 Index = GraphicsSettings.ActiveMonitorIndex;
        if (const FMonitorInfo* Monitor = FindMonitor(Metrics, Index))
        {
            UserSettings->SetPreferredMonitor(Monitor->ID, Index);
            // A resolution change is requested only if the user settings took over the monitor and
            // the window is still on another one. With monitor 1 chosen and the window on 0, the
            // change is requested; with the window already on 1, it is not, which avoids a
            // needless mode switch.
            if (UserSettings->GetRequestedMonitorIndex() == Index &&
                FDisplayMetrics::GetGameWindowMonitorIndex() != Index)
            {
                UserSettings->RequestResolutionChange();
            }
        }
    }
    // Must come after the steps above, because it puts the values they set into effect. The false
    // skips the check for command-line overrides.
    UserSettings->ApplySettings(false);
}

// The handle has to be cleared before applying again. If a loading screen is still shown,
// ApplyActiveMonitorSettings needs to register for the next end of playback, and a handle that
// still looked valid would keep it from doing so.
void UGameSettings::HandleMoviePlaybackFinished()
{
    CancelPendingMonitorApply();
    ApplyActiveMonitorSettings();
}

// Does nothing when no change is waiting, so it can be called at any time. The reset after the
// removal matters, because the validity of the handle is what tells the other methods whether a
// registration exists.
void UGameSettings::CancelPendingMonitorApply()
{
    if (!PendingMonitorApplyHandle.IsValid())
    {
        return;
    }
    GetMoviePlayer()->OnMoviePlaybackFinished().Remove(PendingMonitorApplyHandle);
    PendingMonitorApplyHandle.Reset();
}

// Stores the choice without applying it: the text language takes effect in ApplySubtitleLanguage
// and the voice language in ApplyAudioSettings. Fields are copied one by one, so a field added to
// the struct must be added here too.
void UGameSettings::SetLanguageSettings(const GameSettingsLanguage& NewLanguageSettings)
{
    LanguageSettings.Languages = NewLanguageSettings.Languages;
    LanguageSettings.VoiceLanguages = NewLanguageSettings.VoiceLanguages;
    LanguageSettings.bShowSubtitle = NewLanguageSettings.bShowSubtitle;
}

// Records the preferred monitor in the given user settings and stops there. The caller still has
// to apply those settings. A null pointer, or an index without a monitor, leaves them unchanged.
void UGameSettings::ApplyActiveMonitor(UGameUserSettings* UserSettings) const
{
    if (!UserSettings || !FGameCoreLibrary::IsStandalone())
    {
        return;
    }
    FDisplayMetrics Metrics;
    FDisplayMetrics::RebuildDisplayMetrics(Metrics);
    const int32 Index = GraphicsSettings.ActiveMonitorIndex;
    if (const FMonitorInfo* Monitor = FindMonitor(Metrics, Index))
    {
        UserSettings->SetPreferredMonitor(Monitor->ID, Index);
    }
}

// Makes the stored voice language the active one. A language that cannot be selected is replaced
// by English in the settings themselves, so the next save writes the replacement as well.
void UGameSettings::ApplyAudioSettings()
{
    if (!UInstanceLocalize::IsSelectableVoiceLanguage(LanguageSettings.VoiceLanguages))
    {
        LanguageSettings.VoiceLanguages = EVoiceLanguageSelector::English;
    }
    // Affects the audio asset group only; the culture used for texts is set by
    // ApplySubtitleLanguage.
    SetAssetGroupCultureSaved(
        ProductionConstants::AudioAssetGroupName,
        FGameCoreLibrary::GetCultureCodeStringByVoiceLanguage(LanguageSettings.VoiceLanguages));
    if (UInstanceLocalize* Localize = FindInstanceLocalize())
    {
        Localize->SetCurrentVoiceLanguage(LanguageSettings.VoiceLanguages);
    }
}

// Makes the stored subtitle language the active one, with English replacing a language that cannot
// be selected. The culture is switched before UInstanceLocalize is told, because its setter
// broadcasts and listeners that refresh their texts should already find the new culture.
void UGameSettings::ApplySubtitleLanguage()
{
    if (!UInstanceLocalize::IsSelectableSubtitleLanguage(LanguageSettings.Languages))
    {
        LanguageSettings.Languages = ESubtitleLanguageSelector::English;
    }
    SetLanguageAndLocaleSaved(FGameCoreLibrary::GetCultureCodeStringByLanguage(LanguageSettings.Languages));
    if (UInstanceLocalize* Localize = FindInstanceLocalize())
    {
        Localize->SetCurrentSubtitleLanguage(LanguageSettings.Languages);
    }
}

// Sends both options to the renderer as console variables, which take numbers: the switch becomes
// 1 or 0, and the anti-aliasing method goes out as its enumeration value.
void UGameSettings::ApplyAdditionalGraphicSettings()
{
    ExecuteConsoleCommand(FString::Printf(TEXT("r.Lumen.TraceMeshSDFs %d"),
                                          AdditionalGraphicSettings.bEnableRaytracing ? 1 : 0));
    ExecuteConsoleCommand(FString::Printf(TEXT("r.AntiAliasingMethod %d"),
                                          static_cast<int32>(AdditionalGraphicSettings.AntiAliasingMethod)));
}

// Applies the whole set of options handled here and then tells listeners. The broadcast comes last
// so that they see the new gamma, languages and console variables; the monitor change may still be
// waiting for the loading movie to end.
void UGameSettings::ApplyGameSettings(const UObject* WorldContextObject)
{
    (void)WorldContextObject;
    ApplyDisplayGamma();
    ApplyActiveMonitorSettings();
    ApplySubtitleLanguage();
    ApplyAudioSettings();
    ApplyAdditionalGraphicSettings();
    OnGameSettingsApplied.Broadcast();
}

// Takes back a waiting registration before the object goes away, so the movie player does not keep
// an entry for a destroyed object.
void UGameSettings::BeginDestroy()
{
    CancelPendingMonitorApply();
    Super::BeginDestroy();
}
