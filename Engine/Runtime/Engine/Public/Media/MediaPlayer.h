// UMediaPlayer: plays a media source (a movie) into a media texture. Headless: opening a source
// makes it the current one and play, pause and close only change the player's state.
//
// Rules a caller must know: game thread only; OnEndReached fires when Close is called on a
// playing player or the host reports the end of the media (NotifyEndReached).
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "UObject/Object.h"

DECLARE_MULTICAST_DELEGATE(FOnMediaPlayerEndReached);

class ENGINE_API UMediaPlayer : public UObject
{
    DECLARE_CLASS(UMediaPlayer, UObject)
public:
    // Makes Url the current media; false for an empty url.
    bool OpenUrl(const FString& Url);
    bool Play();
    bool Pause();
    void Close();
    // The media played to its end (or the host says so).
    void NotifyEndReached();

    bool IsPlaying() const { return bPlaying; }
    bool IsPaused() const { return bPaused; }
    const FString& GetUrl() const { return CurrentUrl; }

    FOnMediaPlayerEndReached OnEndReached;
    bool bLoop = false;

private:
    FString CurrentUrl;
    bool bPlaying = false;
    bool bPaused = false;
};
