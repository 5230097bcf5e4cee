// The subtitles of a pre-rendered movie: time-code windows, each a line shown while playback is
// inside it, in playback order, and the frame rate the time codes count in.
//
// Rules a caller must know: the movie subtitle player queues every window as a Cutscene line,
// whatever its authored Priority; a window with empty text queues nothing.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Internationalization/Text.h"
#include "MovieScene/FrameTime.h"
#include "MovieScene/Timecode.h"

// One subtitle window of a movie; its end is exclusive.
struct PRODUCTION_API SubtitleMovieTimeCodeData
{
    DECLARE_STRUCT(SubtitleMovieTimeCodeData)
    FTimecode TimeCodeStart;
    FTimecode TimeCodeEnd;
    FText Name;
    FText Text;
    int32 Priority = 0;
};

class PRODUCTION_API USubtitleMovieTimeCodeDataAsset : public UDataAsset
{
    DECLARE_CLASS(USubtitleMovieTimeCodeDataAsset, UDataAsset)
public:
    FFrameRate FrameRate = FFrameRate(24, 1);
    TArray<::SubtitleMovieTimeCodeData> SubtitleMovieTimeCodeData;
};
