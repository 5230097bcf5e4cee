/*
 * Shows subtitles in step with a playing movie. The media player's opened and closed events set
 * bMediaOpen, and each call to Advance compares the playback time with the time code windows,
 * starting at CurrentIndex. Windows that are due go to the owning subtitle subsystem as Cutscene
 * lines. CurrentIndex moves only forward during playback, so the windows have to be sorted by
 * start time.
 */
#include "Feature/Narrative/Subtitle/SubtitleMoviePlayerSubsystem.h"

#include "Feature/Narrative/Subtitle/SubtitleMovieTimeCodeDataAsset.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "Media/MediaPlayer.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USubtitleMoviePlayerSubsystem, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_FUNCTION(Class, SetMediaPlayer, {"InMediaPlayer"}, Callable);
    REFLECT_FUNCTION(Class, SetSubtitleMovieTimeCodeDataAsset, {"InSubtitleMovieTimeCodeDataAsset"},
                     Callable);
    REFLECT_FUNCTION(Class, ResetSubtitleMovieTimeCodeIndex, {}, Callable);
    REFLECT_FUNCTION(Class, OnMediaOpenned, {"OpenedUrl"});
    REFLECT_FUNCTION(Class, OnMediaClosed, {});
}

UMediaPlayer* USubtitleMoviePlayerSubsystem::GetMediaPlayer() const
{
    return MediaPlayer.Get();
}

void USubtitleMoviePlayerSubsystem::Unbind()
{
    if (UMediaPlayer* Previous = MediaPlayer.Get())
    {
        // A dynamic delegate is removed by object and function name, so these names must match the
        // handlers bound in SetMediaPlayer.
        Previous->OnMediaOpened.Remove(this, FName(MediaOpenedHandlerName));
        Previous->OnMediaClosed.Remove(this, FName(MediaClosedHandlerName));
    }
}

void USubtitleMoviePlayerSubsystem::SetMediaPlayer(UMediaPlayer* InMediaPlayer)
{
    // Must run before MediaPlayer is overwritten, because Unbind reaches the old player through
    // that field.
    Unbind();
    MediaPlayer = InMediaPlayer;
    if (InMediaPlayer)
    {
        InMediaPlayer->OnMediaOpened.AddUniqueDynamic(this, &USubtitleMoviePlayerSubsystem::OnMediaOpenned);
        InMediaPlayer->OnMediaClosed.AddUniqueDynamic(this, &USubtitleMoviePlayerSubsystem::OnMediaClosed);
    }
}

void USubtitleMoviePlayerSubsystem::SetSubtitleMovieTimeCodeDataAsset(
    USubtitleMovieTimeCodeDataAsset* InSubtitleMovieTimeCodeDataAsset)
{
    TimeCodeAsset = InSubtitleMovieTimeCodeDataAsset;
    // The index belongs to the previous asset's windows, so a new asset starts from its first one.
    CurrentIndex = 0;
}

void USubtitleMoviePlayerSubsystem::OnMediaOpenned(FString OpenedUrl)
{
    (void)OpenedUrl;
    bMediaOpen = true;
}

void USubtitleMoviePlayerSubsystem::OnMediaClosed()
{
    bMediaOpen = false;
}

void USubtitleMoviePlayerSubsystem::Release()
{
    // Unbinding comes before the reset, while the player can still be reached.
    Unbind();
    MediaPlayer.Reset();
    TimeCodeAsset.Reset();
    Owner.Reset();
}

void USubtitleMoviePlayerSubsystem::Advance()
{
    const USubtitleMovieTimeCodeDataAsset* Asset = TimeCodeAsset.Get();
    const UMediaPlayer* Player = MediaPlayer.Get();
    if (!bMediaOpen || !Asset || !Player || !Player->IsPlaying())
    {
        return;
    }
    const double Playback = Player->GetTime().GetTotalSeconds();
    const TArray<::SubtitleMovieTimeCodeData>& Windows = Asset->SubtitleMovieTimeCodeData;
    while (Windows.IsValidIndex(CurrentIndex))
    {
        const ::SubtitleMovieTimeCodeData& Window = Windows[CurrentIndex];
        // Both ends are converted with the asset's frame rate so that they compare directly with
        // the playback time in seconds.
        const double Start = Window.TimeCodeStart.ToSeconds(Asset->FrameRate);
        const double End = Window.TimeCodeEnd.ToSeconds(Asset->FrameRate);
        // Not due yet. The index stays, and this window is tested again on the next call.
        if (Playback < Start)
        {
            return;
        }
        // Advanced before showing, so each window is used once. With windows of 1 to 3 and 4 to 6
        // seconds and playback at 5, the first is skipped because 5 is past 3, and the second is
        // shown for 2 seconds.
        ++CurrentIndex;
        // A window playback is already past is missed, not waited on: the later ones still come.
        USubtitleSubsystem* Subtitles = Owner.Get();
        if (Playback < End && Subtitles && !Window.Text.IsEmpty())
        {
            Subtitles->ShowSubtitle(Window.Name, Window.Text, ESubtitlePriority::Cutscene, 0,
                                    static_cast<float>(End - Start));
        }
    }
}
