#include "Media/MediaPlayer.h"

#include "Media/MediaSource.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UMediaPlayer, "/Script/MediaAssets")
{
    REFLECT_PROPERTY(Class, bLoop, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OnMediaOpened, CPF_BlueprintAssignable);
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
    return true;
}

bool UMediaPlayer::OpenSource(UMediaSource* Source)
{
    if (!Source || !OpenUrl(Source->GetUrl()))
    {
        return false;
    }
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
    bPlaying = false;
    bPaused = true;
    return true;
}

bool UMediaPlayer::Rewind()
{
    if (CurrentUrl.IsEmpty())
    {
        return false;
    }
    ++RewindCount;
    return true;
}

void UMediaPlayer::Close()
{
    const bool bWasPlaying = bPlaying;
    CurrentUrl.Reset();
    CurrentDuration = 0.0f;
    RewindCount = 0;
    bPlaying = false;
    bPaused = false;
    if (bWasPlaying)
    {
        OnEndReached.Broadcast();
    }
}

void UMediaPlayer::NotifyEndReached()
{
    if (!bPlaying)
    {
        return;
    }
    if (!bLoop)
    {
        bPlaying = false;
    }
    OnEndReached.Broadcast();
}
