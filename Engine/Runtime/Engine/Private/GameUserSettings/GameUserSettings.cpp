/*
 * Keeps one rooted settings object for the process, fills it from the game user settings ini, and
 * pushes its values to the scalability console variables and the game window. GetGameUserSettings
 * builds the object on first use and calls LoadSettings, which lays defaults down before reading
 * the file. The quality setters only change fields; nothing reaches the renderer's variables until
 * ApplyNonResolutionSettings, and nothing reaches the ini until SaveSettings. ApplySettings runs
 * the whole chain: monitor, quality levels, then the save. Benchmark results wait in their own
 * field until ApplyHardwareBenchmarkResults copies them over.
 */
#include "GameUserSettings/GameUserSettings.h"

#include "Display/DisplayMetrics.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameUserSettings, Log, All);

// The empty body reflects no properties, so persistence rests entirely on the explicit GConfig
// calls in SaveSettings and LoadSettings. A new field must be added to both, and to SetToDefaults.
IMPLEMENT_CLASS(UGameUserSettings, "/Script/Engine") {}

namespace
{
constexpr const TCHAR* EngineSection = TEXT("/Script/Engine.Engine");
constexpr const TCHAR* ScalabilitySection = TEXT("ScalabilityGroups");

// Returns a reference to the pointer itself, so GetGameUserSettings and ResetGameUserSettings
// write the same slot.
UGameUserSettings*& GetInstanceSlot()
{
    static UGameUserSettings* Instance = nullptr;
    return Instance;
}

// A missing or empty entry silently selects the engine class; a path that resolves to nothing, or
// to an unrelated class, does the same with a warning. The result is therefore never null and can
// be handed straight to NewObject.
UClass* GetConfiguredClass()
{
    FString ClassPath;
    if (!GConfig->GetString(EngineSection, TEXT("GameUserSettingsClassName"), ClassPath, GEngineIni) ||
        ClassPath.IsEmpty())
    {
        return UGameUserSettings::StaticClass();
    }
    UClass* Class = UClass::FindByPath(ClassPath);
    if (!Class || !Class->IsChildOf(UGameUserSettings::StaticClass()))
    {
        UE_LOG(LogGameUserSettings, Warning,
               TEXT("GameUserSettingsClassName '%s' names no game user settings class; "
                    "using the engine's"),
               *ClassPath);
        return UGameUserSettings::StaticClass();
    }
    return Class;
}

// Ties an ini key to the quality field it stores, so that saving and loading walk one table and
// cannot drift apart.
struct FScalabilityKey
{
    const TCHAR* Key;
    int32 Scalability::FQualityLevels::*Level;
};

// ResolutionQuality is absent because it is a float and the member pointer only accepts int32
// fields; SaveSettings and LoadSettings handle it separately.
constexpr FScalabilityKey ScalabilityKeys[] = {
    {TEXT("sg.ViewDistanceQuality"), &Scalability::FQualityLevels::ViewDistanceQuality},
    {TEXT("sg.AntiAliasingQuality"), &Scalability::FQualityLevels::AntiAliasingQuality},
    {TEXT("sg.ShadowQuality"), &Scalability::FQualityLevels::ShadowQuality},
    {TEXT("sg.GlobalIlluminationQuality"), &Scalability::FQualityLevels::GlobalIlluminationQuality},
    {TEXT("sg.ReflectionQuality"), &Scalability::FQualityLevels::ReflectionQuality},
    {TEXT("sg.PostProcessQuality"), &Scalability::FQualityLevels::PostProcessQuality},
    {TEXT("sg.TextureQuality"), &Scalability::FQualityLevels::TextureQuality},
    {TEXT("sg.EffectsQuality"), &Scalability::FQualityLevels::EffectsQuality},
    {TEXT("sg.FoliageQuality"), &Scalability::FQualityLevels::FoliageQuality},
    {TEXT("sg.ShadingQuality"), &Scalability::FQualityLevels::ShadingQuality},
};
} // namespace

UGameUserSettings* UGameUserSettings::GetGameUserSettings()
{
    // Must stay a reference: a plain pointer copy would leave the slot empty and build a new
    // object on every call.
    UGameUserSettings*& Instance = GetInstanceSlot();
    if (Instance)
    {
        return Instance;
    }
    Instance = NewObject<UGameUserSettings>(nullptr, GetConfiguredClass(), FName(TEXT("GameUserSettings")));
    if (Instance)
    {
        // The static slot is a raw pointer that the garbage collector does not see, so the root
        // set is what keeps the object alive.
        Instance->AddToRoot();
        Instance->LoadSettings(true);
    }
    return Instance;
}

// Drops the object so that the next GetGameUserSettings builds a new one and reloads it. Field
// changes that never went through SaveSettings are lost, and pointers that callers kept must not
// be used any more.
void UGameUserSettings::ResetGameUserSettings()
{
    UGameUserSettings*& Instance = GetInstanceSlot();
    if (!Instance)
    {
        return;
    }
    // The root has to come off first, since a rooted object may not be marked as garbage.
    Instance->RemoveFromRoot();
    Instance->MarkAsGarbage();
    Instance = nullptr;
}

// Like the other quality setters, clamps the value and stores it without touching a console
// variable or the ini.
void UGameUserSettings::SetViewDistanceQuality(int32 Value)
{
    ScalabilityQuality.ViewDistanceQuality = Scalability::ClampLevel(Value);
}

void UGameUserSettings::SetShadowQuality(int32 Value)
{
    ScalabilityQuality.ShadowQuality = Scalability::ClampLevel(Value);
}

void UGameUserSettings::SetPostProcessingQuality(int32 Value)
{
    ScalabilityQuality.PostProcessQuality = Scalability::ClampLevel(Value);
}

void UGameUserSettings::SetTextureQuality(int32 Value)
{
    ScalabilityQuality.TextureQuality = Scalability::ClampLevel(Value);
}

// The stored level ends up in two console variables: ApplyQualityLevels feeds it to both the
// effects group and the Niagara quality level.
void UGameUserSettings::SetVisualEffectQuality(int32 Value)
{
    ScalabilityQuality.EffectsQuality = Scalability::ClampLevel(Value);
}

void UGameUserSettings::SetShadingQuality(int32 Value)
{
    ScalabilityQuality.ShadingQuality = Scalability::ClampLevel(Value);
}

void UGameUserSettings::SetAntiAliasingQuality(int32 Value)
{
    ScalabilityQuality.AntiAliasingQuality = Scalability::ClampLevel(Value);
}

void UGameUserSettings::SetReflectionQuality(int32 Value)
{
    ScalabilityQuality.ReflectionQuality = Scalability::ClampLevel(Value);
}

void UGameUserSettings::SetFoliageQuality(int32 Value)
{
    ScalabilityQuality.FoliageQuality = Scalability::ClampLevel(Value);
}

void UGameUserSettings::SetGlobalIlluminationQuality(int32 Value)
{
    ScalabilityQuality.GlobalIlluminationQuality = Scalability::ClampLevel(Value);
}

// Only computes and remembers levels; the current settings stay as they are until
// ApplyHardwareBenchmarkResults is called.
void UGameUserSettings::RunHardwareBenchmark(int32 WorkScale, float CPUMultiplier, float GPUMultiplier)
{
    // The lower bound comes before the cast because a negative int32 would turn into a huge
    // uint32: -1 would become 4294967295, whereas here it becomes 1.
    BenchmarkLevels = Scalability::BenchmarkQualityLevels(static_cast<uint32>(FMath::Max(WorkScale, 1)),
                                                          CPUMultiplier, GPUMultiplier);
    bHasBenchmarkResults = true;
}

// Does nothing before the first RunHardwareBenchmark. The results are not used up, so a second
// call applies the same levels again.
void UGameUserSettings::ApplyHardwareBenchmarkResults()
{
    if (!bHasBenchmarkResults)
    {
        return;
    }
    // The benchmark assigns no resolution quality, so the user's value is carried across the
    // whole-struct assignment that would overwrite it.
    const float ResolutionQuality = ScalabilityQuality.ResolutionQuality;
    ScalabilityQuality = BenchmarkLevels;
    ScalabilityQuality.ResolutionQuality = ResolutionQuality;
    ApplyNonResolutionSettings();
    SaveSettings();
}

// Stores the wish only; bHDROutputApplied follows in ApplyNonResolutionSettings. Brightness is
// kept when HDR is switched off or DisplayNits is not positive: after the default 1000, a call
// with (true, 0) still leaves 1000.
void UGameUserSettings::EnableHDRDisplayOutput(bool bEnable, int32 DisplayNits)
{
    bUseHDRDisplayOutput = bEnable;
    if (bEnable && DisplayNits > 0)
    {
        HDRDisplayOutputNits = DisplayNits;
    }
}

void UGameUserSettings::SetPreferredMonitor(const FString& MonitorId, int32 MonitorIndex)
{
    PreferredMonitorId = MonitorId;
    PreferredMonitorIndex = MonitorIndex;
}

// Records the index as requested even when it is INDEX_NONE. That value means no preference, so
// the window then stays where it is.
void UGameUserSettings::RequestResolutionChange()
{
    RequestedMonitorIndex = PreferredMonitorIndex;
    if (PreferredMonitorIndex != INDEX_NONE)
    {
        FDisplayMetrics::SetGameWindowMonitorIndex(PreferredMonitorIndex);
    }
}

// The save comes after both apply steps, and NumApplies counts only calls made through here, not a
// direct ApplyNonResolutionSettings or an applied benchmark.
void UGameUserSettings::ApplySettings(bool bCheckForCommandLineOverrides)
{
    ApplyResolutionSettings(bCheckForCommandLineOverrides);
    ApplyNonResolutionSettings();
    SaveSettings();
    ++NumApplies;
}

void UGameUserSettings::ApplyNonResolutionSettings()
{
    Scalability::ApplyQualityLevels(ScalabilityQuality);
    bHDROutputApplied = bUseHDRDisplayOutput;
}

void UGameUserSettings::ApplyResolutionSettings(bool bCheckForCommandLineOverrides)
{
    (void)bCheckForCommandLineOverrides;
    // RequestResolutionChange makes the two indices equal, so applying again with an unchanged
    // monitor does not move the window a second time.
    if (PreferredMonitorIndex != RequestedMonitorIndex)
    {
        RequestResolutionChange();
    }
}

// Writes the fields into the config cache and flushes the file once at the end, so one save costs
// one write.
void UGameUserSettings::SaveSettings()
{
    for (const FScalabilityKey& Entry : ScalabilityKeys)
    {
        // The member access binds tighter than the pointer-to-member operator, so this reads the
        // field that Entry.Level selects.
        GConfig->SetInt(ScalabilitySection, Entry.Key, ScalabilityQuality.*Entry.Level, GGameUserSettingsIni);
    }
    GConfig->SetFloat(ScalabilitySection, TEXT("sg.ResolutionQuality"), ScalabilityQuality.ResolutionQuality,
                      GGameUserSettingsIni);
    GConfig->SetBool(ConfigSection, TEXT("bUseHDRDisplayOutput"), bUseHDRDisplayOutput, GGameUserSettingsIni);
    GConfig->SetInt(ConfigSection, TEXT("HDRDisplayOutputNits"), HDRDisplayOutputNits, GGameUserSettingsIni);
    GConfig->SetString(ConfigSection, TEXT("PreferredMonitor"), PreferredMonitorId, GGameUserSettingsIni);
    GConfig->SetInt(ConfigSection, TEXT("PreferredMonitorIndex"), PreferredMonitorIndex,
                    GGameUserSettingsIni);
    // Stored as a plain integer, which is why LoadSettings checks the range before casting it
    // back.
    GConfig->SetInt(ConfigSection, TEXT("FullscreenMode"), static_cast<int32>(FullscreenMode),
                    GGameUserSettingsIni);
    GConfig->SetInt(ConfigSection, TEXT("ResolutionSizeX"), ScreenResolution.X, GGameUserSettingsIni);
    GConfig->SetInt(ConfigSection, TEXT("ResolutionSizeY"), ScreenResolution.Y, GGameUserSettingsIni);
    GConfig->SetFloat(ConfigSection, TEXT("FrameRateLimit"), FrameRateLimit, GGameUserSettingsIni);
    GConfig->SetBool(ConfigSection, TEXT("bUseVSync"), bUseVSync, GGameUserSettingsIni);
    GConfig->SetFloat(ConfigSection, TEXT("ResolutionScaleNormalized"), ResolutionScaleNormalized,
                      GGameUserSettingsIni);
    if (!GConfig->Flush(GGameUserSettingsIni))
    {
        UE_LOG(LogGameUserSettings, Warning, TEXT("Could not write the game user settings"));
    }
    // Counts calls, including those whose flush failed.
    ++NumSaves;
}

// Later reads only override what SetToDefaults wrote, so a missing key yields the default rather
// than whatever the object held before. Unsaved changes in the fields are discarded.
void UGameUserSettings::LoadSettings(bool bForceReload)
{
    (void)bForceReload;
    SetToDefaults();
    for (const FScalabilityKey& Entry : ScalabilityKeys)
    {
        int32 Value = 0;
        if (GConfig->GetInt(ScalabilitySection, Entry.Key, Value, GGameUserSettingsIni))
        {
            // Clamped like the setters do, so a hand-edited ini cannot bring in a level outside
            // the range.
            ScalabilityQuality.*Entry.Level = Scalability::ClampLevel(Value);
        }
    }
    GConfig->GetFloat(ScalabilitySection, TEXT("sg.ResolutionQuality"), ScalabilityQuality.ResolutionQuality,
                      GGameUserSettingsIni);
    GConfig->GetBool(ConfigSection, TEXT("bUseHDRDisplayOutput"), bUseHDRDisplayOutput, GGameUserSettingsIni);
    GConfig->GetInt(ConfigSection, TEXT("HDRDisplayOutputNits"), HDRDisplayOutputNits, GGameUserSettingsIni);
    GConfig->GetString(ConfigSection, TEXT("PreferredMonitor"), PreferredMonitorId, GGameUserSettingsIni);
    GConfig->GetInt(ConfigSection, TEXT("PreferredMonitorIndex"), PreferredMonitorIndex,
                    GGameUserSettingsIni);
    // The display values keep their defaults where the file holds none or one out of range.
    int32 Mode = FullscreenMode;
    // The range check guards the cast: a stored 7 fails it and FullscreenMode stays
    // WindowedFullscreen from the defaults.
    if (GConfig->GetInt(ConfigSection, TEXT("FullscreenMode"), Mode, GGameUserSettingsIni) &&
        Mode >= EWindowMode::Fullscreen && Mode <= EWindowMode::Windowed)
    {
        FullscreenMode = static_cast<EWindowMode::Type>(Mode);
    }
    // Read into a copy so that the size changes as a pair. With ResolutionSizeX=2560 and no
    // ResolutionSizeY, the copy is thrown away and 1920x1080 remains.
    FIntPoint Resolution = ScreenResolution;
    if (GConfig->GetInt(ConfigSection, TEXT("ResolutionSizeX"), Resolution.X, GGameUserSettingsIni) &&
        GConfig->GetInt(ConfigSection, TEXT("ResolutionSizeY"), Resolution.Y, GGameUserSettingsIni) &&
        Resolution.X > 0 && Resolution.Y > 0)
    {
        ScreenResolution = Resolution;
    }
    float Limit = FrameRateLimit;
    if (GConfig->GetFloat(ConfigSection, TEXT("FrameRateLimit"), Limit, GGameUserSettingsIni))
    {
        // Goes through the setter, so a loaded limit is treated like one set at run time.
        SetFrameRateLimit(Limit);
    }
    GConfig->GetBool(ConfigSection, TEXT("bUseVSync"), bUseVSync, GGameUserSettingsIni);
    float Scale = ResolutionScaleNormalized;
    if (GConfig->GetFloat(ConfigSection, TEXT("ResolutionScaleNormalized"), Scale, GGameUserSettingsIni))
    {
        // The setter clamps, so a stored 1.5 loads as 1.0.
        SetResolutionScaleNormalized(Scale);
    }
    // Has to come last so that it sees the final mix of defaults and file values.
    ValidateSettings();
}

void UGameUserSettings::SetToDefaults()
{
    ScalabilityQuality = Scalability::FQualityLevels();
    bUseHDRDisplayOutput = false;
    HDRDisplayOutputNits = 1000;
    PreferredMonitorId.Reset();
    // With INDEX_NONE, RequestResolutionChange leaves the window alone until a monitor is chosen.
    PreferredMonitorIndex = INDEX_NONE;
    FullscreenMode = EWindowMode::WindowedFullscreen;
    ScreenResolution = FIntPoint(1920, 1080);
    FrameRateLimit = 0.0f;
    bUseVSync = false;
    ResolutionScaleNormalized = 1.0f;
}

void UGameUserSettings::SetResolutionScaleNormalized(float NewScaleNormalized)
{
    ResolutionScaleNormalized = FMath::Clamp(NewScaleNormalized, 0.0f, 1.0f);
}

// Offers the common sizes that fit the largest monitor, followed by that monitor's native size. A
// native 1920x1080 gives 1280x720, 1366x768, 1600x900 and 1920x1080. Without a usable monitor the
// array comes back empty and the result is false.
bool UGameUserSettings::GetSupportedFullscreenResolutions(TArray<FIntPoint>& Resolutions)
{
    Resolutions.Reset();
    FDisplayMetrics Metrics;
    FDisplayMetrics::RebuildDisplayMetrics(Metrics);
    FIntPoint Largest(0, 0);
    for (const FMonitorInfo& Monitor : Metrics.MonitorInfo)
    {
        // Compares by area, so 3440x1440 (4,953,600 pixels) beats 2560x1600 (4,096,000). On a tie
        // the first monitor stays.
        if (Monitor.NativeWidth * Monitor.NativeHeight > Largest.X * Largest.Y)
        {
            Largest = FIntPoint(Monitor.NativeWidth, Monitor.NativeHeight);
        }
    }
    if (Largest.X <= 0 || Largest.Y <= 0)
    {
        return false;
    }
    constexpr FIntPoint Common[] = {{1280, 720},  {1366, 768},  {1600, 900},
                                    {1920, 1080}, {2560, 1440}, {3840, 2160}};
    for (const FIntPoint& Size : Common)
    {
        // Both sides must fit, so 3440x1440 keeps 2560x1440 but drops 3840x2160. The native size
        // is skipped here because it is added after the loop and would otherwise appear twice.
        if (Size.X <= Largest.X && Size.Y <= Largest.Y && Size != Largest)
        {
            Resolutions.Add(Size);
        }
    }
    Resolutions.Add(Largest);
    return true;
}
