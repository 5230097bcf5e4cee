// Shared vocabulary of subtitles and voiced lines: the priority a subtitle is queued with and one
// voiced line (a sound with its subtitle) as content edits it.
//
// Rules a caller must know: the priority values are stored in content; never renumber.
#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Text.h"
#include "Misc/Guid.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class UAudioComponent;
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
struct PRODUCTION_API SoundSubtitleData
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

// One line of the subtitle queue. A line with empty text is never queued.
struct PRODUCTION_API SubtitleData
{
    DECLARE_STRUCT(SubtitleData)
    FText Name;
    FText Text;
    ESubtitlePriority Priority = ESubtitlePriority::None;
    int32 Weight = 0;
    // Remaining display time, seconds.
    float Duration = 0.0f;
    // The sound this line captions; empty for text-only lines.
    TWeakObjectPtr<UAudioComponent> AudioComponent;
    // Set just before the line is cleared by a newer one.
    bool bInterrupted = false;
    FGuid Identifier = FGuid::NewGuid();
};

// Identifies one queued line. The all-zero identifier is the invalid handle, returned when nothing
// was queued.
struct PRODUCTION_API SubtitleHandle
{
    FGuid Identifier;
    bool bInterrupted = false;

    bool IsValid() const { return Identifier.IsValid(); }
    void Invalidate() { *this = SubtitleHandle(); }
    friend bool operator==(const SubtitleHandle& A, const SubtitleHandle& B)
    {
        return A.Identifier == B.Identifier;
    }
};
