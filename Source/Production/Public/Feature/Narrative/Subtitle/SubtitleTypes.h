// Shared vocabulary of subtitles and voiced lines: the priority a subtitle is queued with and one
// voiced line (a sound with its subtitle) as content edits it.
//
// Rules a caller must know: the priority values are stored in content; never renumber.
#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Text.h"
#include "UObject/ObjectMacros.h"

class USoundAttenuation;
class USoundBase;
class USoundConcurrency;

enum class ESubtitlePriority : uint8
{
    None = 0,
    Ambient = 1,
    Gameplay = 2,
    Dialogue = 3,
    Cutscene = 4,
};
DECLARE_ENUM(ESubtitlePriority)

// One voiced line. A line without a sound or without subtitle text is not spoken.
struct SoundSubtitleData
{
    DECLARE_STRUCT(SoundSubtitleData)
    USoundBase* Sound = nullptr;
    FText SubtitleName;
    FText SubtitleText;
    ESubtitlePriority SubtitlePriority = ESubtitlePriority::None;
    int32 SubtitleWeight = 0;
    float VolumeMultiplier = 1.0f;
    float PitchMultiplier = 1.0f;
    // Seconds into the sound.
    float StartTime = 0.0f;
    USoundAttenuation* AttenuationSettings = nullptr;
    USoundConcurrency* ConcurrencySettings = nullptr;
};
