// UGameUserSettings: the player's engine settings: scalability levels, the hardware benchmark's
// proposal, HDR output, the preferred monitor and the resolution request. Kept in the
// "GameUserSettings" configuration (section "/Script/Engine.GameUserSettings"), with the window
// mode, screen resolution, frame-rate limit, vertical sync and resolution scale.
//
// Rules a caller must know:
// - GetGameUserSettings() answers the engine's one object, made on first use from the class named
//   by GameUserSettingsClassName in section "/Script/Engine.Engine" of the engine configuration
//   (UGameUserSettings when unset or not a subclass) and loaded from the configuration. It is
//   rooted and lives until ResetGameUserSettings (tests, engine exit).
// - Setters only change the object; ApplySettings applies the scalability levels
//   (Scalability::ApplyQualityLevels), the HDR state and the resolution request, then saves.
//   RunHardwareBenchmark only measures; ApplyHardwareBenchmarkResults takes its proposal.
// - A resolution request moves the game window to the preferred monitor
//   (FDisplayMetrics::SetGameWindowMonitorIndex). ApplySettings requests a change only when the
//   preferred monitor differs from the one last requested.
// - GetSupportedFullscreenResolutions lists, from the display description, the common sizes up
//   to the largest monitor's native size and that size itself, smallest first, without repeats.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "GameUserSettings/Scalability.h"
#include "Math/IntPoint.h"
#include "UObject/Object.h"

namespace EWindowMode
{
enum Type : uint8
{
    Fullscreen = 0,
    WindowedFullscreen = 1,
    Windowed = 2,
};
} // namespace EWindowMode

class ENGINE_API UGameUserSettings : public UObject
{
    DECLARE_CLASS(UGameUserSettings, UObject)
public:
    static constexpr const TCHAR* ConfigSection = TEXT("/Script/Engine.GameUserSettings");

    static UGameUserSettings* GetGameUserSettings();
    // Drops the engine's object; the next GetGameUserSettings makes a new one.
    static void ResetGameUserSettings();

    // ---- Scalability --------------------------------------------------------------------------
    void SetViewDistanceQuality(int32 Value);
    void SetShadowQuality(int32 Value);
    void SetPostProcessingQuality(int32 Value);
    void SetTextureQuality(int32 Value);
    void SetVisualEffectQuality(int32 Value);
    void SetShadingQuality(int32 Value);
    void SetAntiAliasingQuality(int32 Value);
    void SetReflectionQuality(int32 Value);
    void SetFoliageQuality(int32 Value);
    void SetGlobalIlluminationQuality(int32 Value);
    int32 GetViewDistanceQuality() const { return ScalabilityQuality.ViewDistanceQuality; }
    int32 GetShadowQuality() const { return ScalabilityQuality.ShadowQuality; }
    int32 GetPostProcessingQuality() const { return ScalabilityQuality.PostProcessQuality; }
    int32 GetTextureQuality() const { return ScalabilityQuality.TextureQuality; }
    int32 GetVisualEffectQuality() const { return ScalabilityQuality.EffectsQuality; }
    int32 GetShadingQuality() const { return ScalabilityQuality.ShadingQuality; }
    int32 GetAntiAliasingQuality() const { return ScalabilityQuality.AntiAliasingQuality; }
    int32 GetReflectionQuality() const { return ScalabilityQuality.ReflectionQuality; }
    int32 GetFoliageQuality() const { return ScalabilityQuality.FoliageQuality; }
    int32 GetGlobalIlluminationQuality() const { return ScalabilityQuality.GlobalIlluminationQuality; }
    // The one level of every group, or -1 when the groups differ (a custom choice).
    int32 GetOverallScalabilityLevel() const { return ScalabilityQuality.GetSingleQualityLevel(); }
    void SetOverallScalabilityLevel(int32 Value) { ScalabilityQuality.SetFromSingleQualityLevel(Value); }
    const Scalability::FQualityLevels& GetScalabilityQuality() const { return ScalabilityQuality; }

    // ---- Hardware benchmark -------------------------------------------------------------------
    void RunHardwareBenchmark(int32 WorkScale = 10, float CPUMultiplier = 1.0f, float GPUMultiplier = 1.0f);
    // Takes the last benchmark's levels, applies them and saves. Nothing without a benchmark run.
    void ApplyHardwareBenchmarkResults();
    bool HasBenchmarkResults() const { return bHasBenchmarkResults; }

    // ---- HDR ----------------------------------------------------------------------------------
    bool SupportsHDRDisplayOutput() const { return true; }
    // Takes effect with the next ApplySettings.
    void EnableHDRDisplayOutput(bool bEnable, int32 DisplayNits = 1000);
    bool IsHDREnabled() const { return bUseHDRDisplayOutput; }
    int32 GetCurrentHDRDisplayNits() const { return bUseHDRDisplayOutput ? HDRDisplayOutputNits : 0; }
    // The HDR state the display currently shows (as of the last apply).
    bool IsHDROutputApplied() const { return bHDROutputApplied; }

    // ---- Monitor and resolution ---------------------------------------------------------------
    void SetPreferredMonitor(const FString& MonitorId, int32 MonitorIndex);
    const FString& GetPreferredMonitorId() const { return PreferredMonitorId; }
    int32 GetPreferredMonitorIndex() const { return PreferredMonitorIndex; }
    // The monitor the current resolution request names (-1 before the first request).
    int32 GetRequestedMonitorIndex() const { return RequestedMonitorIndex; }
    // Asks for the resolution of the preferred monitor again: the window moves there.
    void RequestResolutionChange();

    // ---- Window, resolution, frame rate ------------------------------------------------------
    void SetFullscreenMode(EWindowMode::Type InFullscreenMode) { FullscreenMode = InFullscreenMode; }
    EWindowMode::Type GetFullscreenMode() const { return FullscreenMode; }
    void SetScreenResolution(FIntPoint Resolution) { ScreenResolution = Resolution; }
    FIntPoint GetScreenResolution() const { return ScreenResolution; }
    // 0 means no limit; a negative limit is taken as 0.
    void SetFrameRateLimit(float NewLimit) { FrameRateLimit = NewLimit > 0.0f ? NewLimit : 0.0f; }
    float GetFrameRateLimit() const { return FrameRateLimit; }
    void SetVSyncEnabled(bool bEnable) { bUseVSync = bEnable; }
    bool IsVSyncEnabled() const { return bUseVSync; }
    // 0 (the lowest scale) to 1 (full resolution); clamped.
    void SetResolutionScaleNormalized(float NewScaleNormalized);
    float GetResolutionScaleNormalized() const { return ResolutionScaleNormalized; }
    static bool GetSupportedFullscreenResolutions(TArray<FIntPoint>& Resolutions);

    // ---- Apply and persistence ----------------------------------------------------------------
    // bCheckForCommandLineOverrides: "-ResX=", "-ResY=" style overrides (none are read here).
    virtual void ApplySettings(bool bCheckForCommandLineOverrides);
    virtual void ApplyNonResolutionSettings();
    void ApplyResolutionSettings(bool bCheckForCommandLineOverrides);
    virtual void SaveSettings();
    virtual void LoadSettings(bool bForceReload = false);
    // Back to the engine's defaults (nothing applied or saved).
    virtual void SetToDefaults();
    // Brings loaded values back into their ranges (subclasses add their own fields).
    virtual void ValidateSettings() {}
    // Applies and saves made since the object was made (tests read them).
    int32 GetNumApplies() const { return NumApplies; }
    int32 GetNumSaves() const { return NumSaves; }

private:
    Scalability::FQualityLevels ScalabilityQuality;
    Scalability::FQualityLevels BenchmarkLevels;
    bool bHasBenchmarkResults = false;
    bool bUseHDRDisplayOutput = false;
    int32 HDRDisplayOutputNits = 1000;
    bool bHDROutputApplied = false;
    FString PreferredMonitorId;
    int32 PreferredMonitorIndex = INDEX_NONE;
    int32 RequestedMonitorIndex = INDEX_NONE;
    EWindowMode::Type FullscreenMode = EWindowMode::WindowedFullscreen;
    FIntPoint ScreenResolution = FIntPoint(1920, 1080);
    float FrameRateLimit = 0.0f;
    bool bUseVSync = false;
    float ResolutionScaleNormalized = 1.0f;
    int32 NumApplies = 0;
    int32 NumSaves = 0;
};
