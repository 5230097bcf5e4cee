/*
 * Holds the scalability console variables and turns quality levels into values for them.
 * ApplyQualityLevels remembers the levels it was given and then sets each variable at game-setting
 * priority. BenchmarkQualityLevels works the other way round: it derives levels from the stored
 * machine performance indices and changes nothing, so the caller has to apply the result. The
 * indices and the last applied levels share one static state object, which has no locking of its
 * own.
 */
#include "GameUserSettings/Scalability.h"

#include "HAL/IConsoleManager.h"
#include "Math/UnrealMathUtility.h"

namespace
{
TAutoConsoleVariable<float> CVarResolutionQuality(TEXT("sg.ResolutionQuality"), 100.0f,
                                                  TEXT("Scalability group: screen percentage (10 to 100)."));
TAutoConsoleVariable<int32>
    CVarViewDistanceQuality(TEXT("sg.ViewDistanceQuality"), 3,
                            TEXT("Scalability group: view distance (0 low to 4 cinematic)."));
TAutoConsoleVariable<int32>
    CVarAntiAliasingQuality(TEXT("sg.AntiAliasingQuality"), 3,
                            TEXT("Scalability group: anti-aliasing (0 low to 4 cinematic)."));
TAutoConsoleVariable<int32> CVarShadowQuality(TEXT("sg.ShadowQuality"), 3,
                                              TEXT("Scalability group: shadows (0 low to 4 cinematic)."));
TAutoConsoleVariable<int32>
    CVarGlobalIlluminationQuality(TEXT("sg.GlobalIlluminationQuality"), 3,
                                  TEXT("Scalability group: global illumination (0 low to 4 cinematic)."));
TAutoConsoleVariable<int32>
    CVarReflectionQuality(TEXT("sg.ReflectionQuality"), 3,
                          TEXT("Scalability group: reflections (0 low to 4 cinematic)."));
TAutoConsoleVariable<int32>
    CVarPostProcessQuality(TEXT("sg.PostProcessQuality"), 3,
                           TEXT("Scalability group: post-processing (0 low to 4 cinematic)."));
TAutoConsoleVariable<int32> CVarTextureQuality(TEXT("sg.TextureQuality"), 3,
                                               TEXT("Scalability group: textures (0 low to 4 cinematic)."));
TAutoConsoleVariable<int32>
    CVarEffectsQuality(TEXT("sg.EffectsQuality"), 3,
                       TEXT("Scalability group: visual effects (0 low to 4 cinematic)."));
TAutoConsoleVariable<int32> CVarFoliageQuality(TEXT("sg.FoliageQuality"), 3,
                                               TEXT("Scalability group: foliage (0 low to 4 cinematic)."));
TAutoConsoleVariable<int32> CVarShadingQuality(TEXT("sg.ShadingQuality"), 3,
                                               TEXT("Scalability group: shading (0 low to 4 cinematic)."));
// The effects system's quality level; the effects scalability group drives it.
TAutoConsoleVariable<int32>
    CVarNiagaraQualityLevel(TEXT("fx.Niagara.QualityLevel"), 3,
                            TEXT("Quality level of the effect systems (0 low to 4 cinematic)."));

// Every later set of a scalability variable is clamped into the range its help text states.
const bool bScalabilityRangesSet = []()
{
    TAutoConsoleVariable<int32>* const Levels[] = {&CVarViewDistanceQuality, &CVarAntiAliasingQuality,
                                                   &CVarShadowQuality,       &CVarGlobalIlluminationQuality,
                                                   &CVarReflectionQuality,   &CVarPostProcessQuality,
                                                   &CVarTextureQuality,      &CVarEffectsQuality,
                                                   &CVarFoliageQuality,      &CVarShadingQuality,
                                                   &CVarNiagaraQualityLevel};
    for (TAutoConsoleVariable<int32>* Level : Levels)
    {
        (*Level)->SetClampRange(0.0f, static_cast<float>(Scalability::NumLevels - 1));
    }
    CVarResolutionQuality->SetClampRange(Scalability::MinResolutionScale, Scalability::MaxResolutionScale);
    return true;
}();

// Must stay in ascending order for LevelFromPerfIndex to read as steps. With three bounds the
// highest level it can give is 3, so a benchmark never picks level 4.
constexpr float PerfIndexThresholds[] = {18.0f, 42.0f, 105.0f};

struct FScalabilityState
{
    Scalability::FBenchmarkPerfIndices MachineIndices;
    Scalability::FQualityLevels Applied;
};

// A function-local static, so the state is constructed on first use and does not depend on
// initialization order elsewhere.
FScalabilityState& GetState()
{
    static FScalabilityState State;
    return State;
}

// Counts the thresholds that lie strictly below the index. An index of 50 exceeds 18 and 42 but
// not 105 and gives level 2; exactly 42 gives 1, and zero or a negative index gives 0.
int32 LevelFromPerfIndex(float PerfIndex)
{
    int32 Level = 0;
    for (const float Threshold : PerfIndexThresholds)
    {
        if (PerfIndex > Threshold)
        {
            ++Level;
        }
    }
    return Level;
}

void SetGroup(TAutoConsoleVariable<int32>& Variable, int32 Level)
{
    // Clamps here as well because FQualityLevels has public fields that a caller can fill without
    // going through a setter.
    Variable->Set(Scalability::ClampLevel(Level), ECVF_SetByGameSetting);
}
} // namespace

namespace Scalability
{
// Returns the common level if the ten groups agree, or -1 for a mix. ResolutionQuality takes no
// part, so a changed screen percentage alone does not make the result -1.
int32 FQualityLevels::GetSingleQualityLevel() const
{
    const int32 Levels[] = {
        ViewDistanceQuality, AntiAliasingQuality, ShadowQuality,  GlobalIlluminationQuality,
        ReflectionQuality,   PostProcessQuality,  TextureQuality, EffectsQuality,
        FoliageQuality,      ShadingQuality};
    for (const int32 Level : Levels)
    {
        if (Level != Levels[0])
        {
            return -1;
        }
    }
    return Levels[0];
}

// Leaves ResolutionQuality untouched; afterwards GetSingleQualityLevel returns the clamped level.
void FQualityLevels::SetFromSingleQualityLevel(int32 Level)
{
    const int32 Clamped = ClampLevel(Level);
    ViewDistanceQuality = Clamped;
    AntiAliasingQuality = Clamped;
    ShadowQuality = Clamped;
    GlobalIlluminationQuality = Clamped;
    ReflectionQuality = Clamped;
    PostProcessQuality = Clamped;
    TextureQuality = Clamped;
    EffectsQuality = Clamped;
    FoliageQuality = Clamped;
    ShadingQuality = Clamped;
}

// Replaces the indices for later BenchmarkQualityLevels calls; levels computed or applied earlier
// do not change.
void SetMachinePerfIndices(const FBenchmarkPerfIndices& Indices)
{
    GetState().MachineIndices = Indices;
}

FBenchmarkPerfIndices GetMachinePerfIndices()
{
    return GetState().MachineIndices;
}

// WorkScale has no influence, since no workload is run: the result depends only on the stored
// indices and the two multipliers. With indices CPU 30 and GPU 120 and both multipliers 1, the
// weaker side gives level 1 and the GPU gives level 3.
FQualityLevels BenchmarkQualityLevels(uint32 WorkScale, float CPUMultiplier, float GPUMultiplier)
{
    (void)WorkScale;
    const FBenchmarkPerfIndices& Machine = GetState().MachineIndices;
    const float CPUIndex = Machine.CPUPerfIndex * CPUMultiplier;
    const float GPUIndex = Machine.GPUPerfIndex * GPUMultiplier;
    // View distance, shadows and effects take the weaker of the two processors, so a fast GPU
    // cannot raise them above what the CPU index allows.
    const int32 MinLevel = LevelFromPerfIndex(FMath::Min(CPUIndex, GPUIndex));
    const int32 GPULevel = LevelFromPerfIndex(GPUIndex);

    // ResolutionQuality keeps the struct's default here, which is why
    // ApplyHardwareBenchmarkResults restores the user's own value.
    FQualityLevels Levels;
    Levels.ViewDistanceQuality = MinLevel;
    Levels.ShadowQuality = MinLevel;
    Levels.EffectsQuality = MinLevel;
    Levels.AntiAliasingQuality = GPULevel;
    Levels.GlobalIlluminationQuality = GPULevel;
    Levels.ReflectionQuality = GPULevel;
    Levels.PostProcessQuality = GPULevel;
    Levels.TextureQuality = GPULevel;
    Levels.FoliageQuality = GPULevel;
    Levels.ShadingQuality = GPULevel;
    return Levels;
}

void ApplyQualityLevels(const FQualityLevels& Levels)
{
    // Keeps the levels as passed in; the clamping below affects only the console variables.
    GetState().Applied = Levels;
    CVarResolutionQuality->Set(FMath::Clamp(Levels.ResolutionQuality, 10.0f, 100.0f), ECVF_SetByGameSetting);
    SetGroup(CVarViewDistanceQuality, Levels.ViewDistanceQuality);
    SetGroup(CVarAntiAliasingQuality, Levels.AntiAliasingQuality);
    SetGroup(CVarShadowQuality, Levels.ShadowQuality);
    SetGroup(CVarGlobalIlluminationQuality, Levels.GlobalIlluminationQuality);
    SetGroup(CVarReflectionQuality, Levels.ReflectionQuality);
    SetGroup(CVarPostProcessQuality, Levels.PostProcessQuality);
    SetGroup(CVarTextureQuality, Levels.TextureQuality);
    SetGroup(CVarEffectsQuality, Levels.EffectsQuality);
    SetGroup(CVarFoliageQuality, Levels.FoliageQuality);
    SetGroup(CVarShadingQuality, Levels.ShadingQuality);
    // Not a group of its own: the Niagara level mirrors the effects group and has to be set along
    // with it.
    SetGroup(CVarNiagaraQualityLevel, Levels.EffectsQuality);
}

// Returns a copy of the last levels given to ApplyQualityLevels, or default-constructed levels
// before the first call. Changes made directly to a console variable do not show up here.
FQualityLevels GetAppliedQualityLevels()
{
    return GetState().Applied;
}
} // namespace Scalability
