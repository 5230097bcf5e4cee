// Scalability: the engine's quality levels per group (0 low, 1 medium, 2 high, 3 epic,
// 4 cinematic) and the hardware benchmark that proposes them.
//
// Rules a caller must know:
// - The benchmark measures the machine as CPU and GPU performance indices (100 is a typical
//   machine); the headless machine reports the indices set with SetMachinePerfIndices (100 and
//   100 until set). Each index is multiplied by the caller's multiplier; a group's level is the
//   number of thresholds (18, 42, 105) its index exceeds, so the benchmark proposes 0 to 3, never
//   cinematic. View distance, shadows and effects follow the lower of the two indices, the other
//   groups the GPU index.
// - ApplyQualityLevels sets the "sg.*" console variables of the groups with the game-setting
//   priority, and the effects level into "fx.Niagara.QualityLevel" as well.
// - Game thread only.
#pragma once

#include "CoreTypes.h"

namespace Scalability
{
inline constexpr int32 NumLevels = 5;
// Level brought into 0 .. NumLevels - 1.
inline constexpr int32 ClampLevel(int32 Level)
{
    return Level < 0 ? 0 : (Level > NumLevels - 1 ? NumLevels - 1 : Level);
}
// The range of the resolution group (sg.ResolutionQuality), in percent of the screen.
inline constexpr float MinResolutionScale = 10.0f;
inline constexpr float MaxResolutionScale = 100.0f;

struct ENGINE_API FQualityLevels
{
    float ResolutionQuality = 100.0f;
    int32 ViewDistanceQuality = 3;
    int32 AntiAliasingQuality = 3;
    int32 ShadowQuality = 3;
    int32 GlobalIlluminationQuality = 3;
    int32 ReflectionQuality = 3;
    int32 PostProcessQuality = 3;
    int32 TextureQuality = 3;
    int32 EffectsQuality = 3;
    int32 FoliageQuality = 3;
    int32 ShadingQuality = 3;

    // The one level of every group, or -1 when the groups differ.
    int32 GetSingleQualityLevel() const;
    // Every group to Level (clamped to 0..4).
    void SetFromSingleQualityLevel(int32 Level);

    bool operator==(const FQualityLevels& Other) const = default;
};

struct ENGINE_API FBenchmarkPerfIndices
{
    float CPUPerfIndex = 100.0f;
    float GPUPerfIndex = 100.0f;
};

ENGINE_API void SetMachinePerfIndices(const FBenchmarkPerfIndices& Indices);
ENGINE_API FBenchmarkPerfIndices GetMachinePerfIndices();

// The levels the benchmark proposes for this machine. WorkScale is how long the benchmark may
// run (it does not change the result here).
ENGINE_API FQualityLevels BenchmarkQualityLevels(uint32 WorkScale = 10, float CPUMultiplier = 1.0f,
                                                 float GPUMultiplier = 1.0f);

ENGINE_API void ApplyQualityLevels(const FQualityLevels& Levels);
// The levels last applied.
ENGINE_API FQualityLevels GetAppliedQualityLevels();
} // namespace Scalability
