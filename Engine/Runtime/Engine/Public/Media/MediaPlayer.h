// UMediaPlayer: plays a media source (a movie) into a media texture. Headless: opening a source
// makes it the current one and play, pause and close only change the player's state.
//
// Rules a caller must know: game thread only; OnEndReached fires when Close is called on a
// playing player or the host reports the end of the media (NotifyEndReached). OpenSource
// announces OnMediaOpened with the source's url before it returns; Close announces
// OnMediaClosed when something was open. The duration is the opened source's (0 when nothing is
// open). The playback time runs on the engine clock's real time while the player plays (held
// while paused, back to 0 on open and close, never past a known duration); Seek moves it.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Misc/Timespan.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"

DECLARE_MULTICAST_DELEGATE(FOnMediaPlayerEndReached);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnMediaOpened, FString, OpenedUrl);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnMediaClosed);

class UMediaSource;

class ENGINE_API UMediaPlayer : public UObject
{
    DECLARE_CLASS(UMediaPlayer, UObject)
public:
    // Makes Url the current media; false for an empty url.
    bool OpenUrl(const FString& Url);
    // Makes the source the current media and announces it opened; false for none or no url.
    bool OpenSource(UMediaSource* Source);
    void SetLooping(bool bInLoop) { bLoop = bInLoop; }
    bool IsLooping() const { return bLoop; }
    // The opened media's length in seconds (0 when none is open or its length is unknown).
    float GetDuration() const { return CurrentDuration; }
    bool Play();
    bool Pause();
    // Back to the start of the opened media (headless: the play position is counted from there);
    // false when nothing is open.
    bool Rewind();
    void Close();
    // The media played to its end (or the host says so).
    void NotifyEndReached();

    // The playback position.
    FTimespan GetTime() const;
    // Moves the playback position (clamped to 0 and a known duration); false when nothing is open.
    bool Seek(const FTimespan& Time);

    bool IsPlaying() const { return bPlaying; }
    bool IsPaused() const { return bPaused; }
    // How many times the opened media was rewound (reset when another is opened).
    int32 GetRewindCount() const { return RewindCount; }
    const FString& GetUrl() const { return CurrentUrl; }

    FOnMediaPlayerEndReached OnEndReached;
    FOnMediaOpened OnMediaOpened;
    FOnMediaClosed OnMediaClosed;
    bool bLoop = false;

private:
    FString CurrentUrl;
    float CurrentDuration = 0.0f;
    int32 RewindCount = 0;
    bool bPlaying = false;
    bool bPaused = false;
    // The position when the player last started, paused or sought, and the engine's real time
    // then.
    double PositionSeconds = 0.0;
    double PositionRealTime = 0.0;

    double ClampToDuration(double Seconds) const;
};
