// FTimecode: a moment of a movie as hours, minutes, seconds and frames, the way editors write it
// ("01:02:03:04", or "01:02:03;04" for drop-frame), and its frame and seconds at a frame rate.
//
// Rules a caller must know:
// - A second holds as many frames as the rate rounded up (30 at 29.97).
// - Drop-frame counting (bDropFrameFormat) applies only at 29.97 (30000/1001) and 59.94
//   (60000/1001): the first two frame numbers (four at 59.94) of every minute are skipped, except
//   every tenth minute, so that the time code keeps pace with the clock. At any other rate the
//   flag is ignored.
#pragma once

#include "CoreMinimal.h"
#include "MovieScene/FrameTime.h"
#include "UObject/ObjectMacros.h"

struct ENGINE_API FTimecode
{
    DECLARE_STRUCT(FTimecode)

    FTimecode() = default;
    FTimecode(int32 InHours, int32 InMinutes, int32 InSeconds, int32 InFrames, bool bInDropFrame)
        : Hours(InHours), Minutes(InMinutes), Seconds(InSeconds), Frames(InFrames),
          bDropFrameFormat(bInDropFrame)
    {
    }

    // 29.97 and 59.94 frames per second: the rates that have a drop-frame count.
    static bool IsDropFormatTimecodeSupported(const FFrameRate& Rate);

    // The frame this time code names at the rate; 0 for an invalid rate.
    int32 ToFrameNumber(const FFrameRate& Rate) const;
    // Seconds from the start of the movie to this time code at the rate; 0 for an invalid rate.
    double ToSeconds(const FFrameRate& Rate) const;
    // "HH:MM:SS:FF" (";" before the frames for drop-frame).
    FString ToString() const;

    bool operator==(const FTimecode& Other) const = default;

    int32 Hours = 0;
    int32 Minutes = 0;
    int32 Seconds = 0;
    int32 Frames = 0;
    bool bDropFrameFormat = false;
};
