/*
 * Keeps the open URL, the play state and a position that is worked out from the clock rather than
 * counted. PositionSeconds is the position at PositionRealTime, and GetTime adds the real time
 * since then while playing. Code that starts or moves playback must therefore set that pair
 * afresh.
 */
#include "Media/MediaPlayer.h"

#include "Math/UnrealMathUtility.h"
#include "Media/MediaSource.h"
#include "Misc/Clock.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UMediaPlayer, "/Script/MediaAssets")
{
    REFLECT_PROPERTY(Class, bLoop, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OnMediaOpened, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnMediaClosed, CPF_BlueprintAssignable);
}

bool UMediaPlayer::OpenUrl(const FString& Url)
{
    if (Url.IsEmpty())
    {
        return false;
    }
    CurrentUrl = Url;
    CurrentDuration = 0.0f;
    RewindCount = 0;
    bPlaying = false;
    bPaused = false;
    PositionSeconds = 0.0;
    return true;
}

bool UMediaPlayer::OpenSource(UMediaSource* Source)
{
    if (!Source || !OpenUrl(Source->GetUrl()))
    {
        return false;
    }
    // Set after OpenUrl, which resets it; 0 stands for an unknown length.
    CurrentDuration = Source->Duration > 0.0f ? Source->Duration : 0.0f;
    OnMediaOpened.Broadcast(CurrentUrl);
    return true;
}

bool UMediaPlayer::Play()
{
    if (CurrentUrl.IsEmpty())
    {
        return false;
    }
    // Read before bPlaying and PositionRealTime change, so Play on a player already playing
    // carries on from the same place.
    PositionSeconds = GetTime().GetTotalSeconds();
    PositionRealTime = FClock::Get().GetRealTimeSeconds();
    bPlaying = true;
    bPaused = false;
    return true;
}

bool UMediaPlayer::Pause()
{
    if (!bPlaying)
    {
        return false;
    }
    // The elapsed part must be folded in while bPlaying is still true: from 2 s, after 3 s of
    // play, this stores 5.
    PositionSeconds = GetTime().GetTotalSeconds();
    bPlaying = false;
    bPaused = true;
    return true;
}

bool UMediaPlayer::Rewind()
{
    if (!Seek(FTimespan::Zero()))
    {
        return false;
    }
    ++RewindCount;
    return true;
}

void UMediaPlayer::Close()
{
    const bool bWasPlaying = bPlaying;
    const bool bWasOpen = !CurrentUrl.IsEmpty();
    CurrentUrl.Reset();
    CurrentDuration = 0.0f;
    RewindCount = 0;
    bPlaying = false;
    bPaused = false;
    PositionSeconds = 0.0;
    // The events come after the reset, so a handler that asks finds the player closed.
    if (bWasPlaying)
    {
        OnEndReached.Broadcast();
    }
    if (bWasOpen)
    {
        OnMediaClosed.Broadcast();
    }
}

double UMediaPlayer::ClampToDuration(double Seconds) const
{
    const double Clamped = FMath::Max(Seconds, 0.0);
    // With a length of 10, 12 gives 10 and -1 gives 0; with length 0 there is no upper limit.
    return CurrentDuration > 0.0f ? FMath::Min(Clamped, static_cast<double>(CurrentDuration)) : Clamped;
}

FTimespan UMediaPlayer::GetTime() const
{
    const double Played = bPlaying ? FClock::Get().GetRealTimeSeconds() - PositionRealTime : 0.0;
    return FTimespan::FromSeconds(ClampToDuration(PositionSeconds + Played));
}

bool UMediaPlayer::Seek(const FTimespan& Time)
{
    if (CurrentUrl.IsEmpty())
    {
        return false;
    }
    PositionSeconds = ClampToDuration(Time.GetTotalSeconds());
    PositionRealTime = FClock::Get().GetRealTimeSeconds();
    return true;
}

void UMediaPlayer::NotifyEndReached()
{
    if (!bPlaying)
    {
        return;
    }
    if (!bLoop)
    {
        PositionSeconds = GetTime().GetTotalSeconds();
        bPlaying = false;
    }
    else
    {
        // A loop restarts the pair at zero and stays playing; OnEndReached is sent in both cases.
        PositionSeconds = 0.0;
        PositionRealTime = FClock::Get().GetRealTimeSeconds();
    }
    OnEndReached.Broadcast();
}
