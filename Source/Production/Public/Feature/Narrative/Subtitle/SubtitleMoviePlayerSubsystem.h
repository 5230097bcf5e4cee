// USubtitleMoviePlayerSubsystem: puts a movie's subtitles into the subtitle queue as playback
// reaches them. A movie level gives it the media player and the time-code asset before playback;
// the subtitle subsystem that owns it (not an engine subsystem: a plain object made and released
// by USubtitleSubsystem) runs Advance after each queue update.
//
// Rules a caller must know:
// - It advances only while the player has announced its media open (and not closed), the asset
//   and the player are alive, and the player plays.
// - Each window is queued once, as a Cutscene line of weight 0 lasting the window (end minus
//   start); it then runs in the queue on its own, independently of the movie. Several windows may
//   be queued in one advance.
// - A window whose end playback has already passed (a long frame, a seek, a paused world) is
//   passed over without being queued, so the windows after it still come.
// - Setting the asset (or ResetSubtitleMovieTimeCodeIndex) starts again from the first window.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

class UMediaPlayer;
class USubtitleMovieTimeCodeDataAsset;
class USubtitleSubsystem;

class PRODUCTION_API USubtitleMoviePlayerSubsystem : public UObject
{
    DECLARE_CLASS(USubtitleMoviePlayerSubsystem, UObject)
public:
    // The handlers' reflected names: the media player's events are bound to them and unbound by them.
    static constexpr const TCHAR* MediaOpenedHandlerName = TEXT("OnMediaOpenned");
    static constexpr const TCHAR* MediaClosedHandlerName = TEXT("OnMediaClosed");

    // Moves the open and close bindings from the previous player (when still alive) to this one.
    void SetMediaPlayer(UMediaPlayer* InMediaPlayer);
    void SetSubtitleMovieTimeCodeDataAsset(USubtitleMovieTimeCodeDataAsset* InSubtitleMovieTimeCodeDataAsset);
    void ResetSubtitleMovieTimeCodeIndex() { CurrentIndex = 0; }

    // The media player's open and close events; neither moves the window index.
    void OnMediaOpenned(FString OpenedUrl);
    void OnMediaClosed();

    // Queues the windows playback has reached.
    void Advance();

    // Unbinds from the media player (when alive) and forgets it: the owner is going.
    void Release();

    void SetOwner(USubtitleSubsystem* InOwner) { Owner = InOwner; }
    UMediaPlayer* GetMediaPlayer() const;
    bool IsMediaOpen() const { return bMediaOpen; }
    int32 GetCurrentIndex() const { return CurrentIndex; }

private:
    void Unbind();

    TWeakObjectPtr<USubtitleSubsystem> Owner;
    TWeakObjectPtr<UMediaPlayer> MediaPlayer;
    TWeakObjectPtr<USubtitleMovieTimeCodeDataAsset> TimeCodeAsset;
    bool bMediaOpen = false;
    int32 CurrentIndex = 0;
};
