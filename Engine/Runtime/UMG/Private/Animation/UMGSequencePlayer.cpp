/*
 * Plays one widget animation at a time on the user widget that is the player's outer. Play binds
 * the float tracks to widgets and records the values from before, Tick moves the clock and counts
 * loops, and Evaluate writes the curve values to the widgets. TrackTargets runs parallel to the
 * animation's FloatTracks, index for index; when the two counts differ, nothing is written or
 * restored. Listeners are not told from here: the caller learns of the end from the result of Tick
 * or Stop.
 */
#include "Animation/UMGSequencePlayer.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UUMGSequencePlayer, "/Script/UMG") {}

namespace
{
// Frames of 1/60 s summed in double still miss the end by a hair.
constexpr double EndTolerance = 1.0e-6;
} // namespace

UUserWidget* UUMGSequencePlayer::GetUserWidget() const
{
    return Cast<UUserWidget>(GetOuter());
}

void UUMGSequencePlayer::Play(UWidgetAnimation* InAnimation, float StartAtTime, int32 InNumLoopsToPlay,
                              EUMGSequencePlayMode InPlayMode, float InPlaybackSpeed, bool bInRestoreState)
{
    // A restart puts the old values back first; otherwise BindTracks below would record
    // half-animated values as the ones from before the play.
    if (Status != EUMGSequencePlayerStatus::Stopped && bRestoreState)
    {
        RestoreState();
    }
    Animation = InAnimation;
    // There and back is one loop of a ping-pong playing.
    NumLoopsToPlay = FMath::Max(InNumLoopsToPlay, 0) * (InPlayMode == EUMGSequencePlayMode::PingPong ? 2 : 1);
    LoopsCompleted = 0;
    PlayMode = InPlayMode;
    // The sign is dropped, since the direction comes from the play mode alone.
    PlaybackSpeed = FMath::Abs(InPlaybackSpeed);
    bPlayingForward = InPlayMode != EUMGSequencePlayMode::Reverse;
    bRestoreState = bInRestoreState;
    const double Start = Animation ? Animation->GetStartTime() : 0.0;
    const double End = Animation ? Animation->GetEndTime() : 0.0;
    // StartAtTime is an offset from the end where playing begins: in a range of 1 to 3 s, 0.5
    // gives 1.5 forward and 2.5 in reverse.
    CurrentTime = bPlayingForward ? Start + StartAtTime : End - StartAtTime;
    CurrentTime = FMath::Clamp(CurrentTime, Start, FMath::Max(Start, End));
    Status = EUMGSequencePlayerStatus::Playing;
    BindTracks();
    // Shows the first values at once instead of at the next tick.
    Evaluate();
}

bool UUMGSequencePlayer::Stop()
{
    if (Status == EUMGSequencePlayerStatus::Stopped)
    {
        return false;
    }
    Finish();
    return true;
}

// InTime lies on the animation's own time line, unlike the offset that Play takes. On a stopped
// player only the clock moves and no property is written.
void UUMGSequencePlayer::SetCurrentTime(float InTime)
{
    const double Start = Animation ? Animation->GetStartTime() : 0.0;
    const double End = Animation ? Animation->GetEndTime() : 0.0;
    CurrentTime = FMath::Clamp(static_cast<double>(InTime), Start, FMath::Max(Start, End));
    if (Status != EUMGSequencePlayerStatus::Stopped)
    {
        Evaluate();
    }
}

bool UUMGSequencePlayer::Tick(float DeltaTime)
{
    if (Status != EUMGSequencePlayerStatus::Playing || !Animation)
    {
        return false;
    }
    const double Start = Animation->GetStartTime();
    const double End = Animation->GetEndTime();
    CurrentTime += (bPlayingForward ? 1.0 : -1.0) * static_cast<double>(DeltaTime) * PlaybackSpeed;
    const bool bPastEnd =
        bPlayingForward ? CurrentTime >= End - EndTolerance : CurrentTime <= Start + EndTolerance;
    if (!bPastEnd)
    {
        Evaluate();
        return false;
    }
    ++LoopsCompleted;
    // A count of 0 loops forever. A ping-pong asked for 2 loops has a count of 4, because each
    // single pass is counted here.
    if (NumLoopsToPlay != 0 && LoopsCompleted >= NumLoopsToPlay)
    {
        // Time may have run past the end, so it is set exactly there; the last values written are
        // then those of the curve at the end.
        CurrentTime = bPlayingForward ? End : Start;
        Evaluate();
        Finish();
        return true;
    }
    if (PlayMode == EUMGSequencePlayMode::PingPong)
    {
        // The turn comes before the time is chosen: a forward pass that ends goes on in reverse
        // from End.
        bPlayingForward = !bPlayingForward;
        CurrentTime = bPlayingForward ? Start : End;
    }
    else
    {
        // Time past the end is dropped: in a range of 0 to 1 s, a forward pass that reaches 1.02
        // starts again at 0, not 0.02.
        CurrentTime = bPlayingForward ? Start : End;
    }
    Evaluate();
    return false;
}

void UUMGSequencePlayer::BindTracks()
{
    TrackTargets.Reset();
    const UUserWidget* Owner = GetUserWidget();
    if (!Animation || !Owner)
    {
        return;
    }
    for (const FWidgetAnimationFloatTrack& Track : Animation->FloatTracks)
    {
        // Added even when the widget or property is not found, to keep the indexes equal to those
        // of FloatTracks; such an entry has no widget and is skipped later.
        FTrackTarget& Target = TrackTargets.AddDefaulted_GetRef();
        UWidget* Widget =
            Track.WidgetName.IsNone()
                ? const_cast<UUserWidget*>(Owner)
                : (Owner->WidgetTree ? Owner->WidgetTree->FindWidget(Track.WidgetName) : nullptr);
        if (Widget &&
            UWidgetAnimation::GetAnimatedProperty(*Widget, Track.PropertyName, Target.ValueBeforePlay))
        {
            Target.Widget = Widget;
            // A track without keys neither writes its property nor restores it.
            Target.bAnimates = !Track.Curve.Keys.IsEmpty();
        }
    }
}

void UUMGSequencePlayer::Evaluate()
{
    if (!Animation || TrackTargets.Num() != Animation->FloatTracks.Num())
    {
        return;
    }
    const float Time = static_cast<float>(CurrentTime);
    for (int32 Index = 0; Index < TrackTargets.Num(); ++Index)
    {
        UWidget* Widget = TrackTargets[Index].Widget.Get();
        if (Widget && TrackTargets[Index].bAnimates)
        {
            const FWidgetAnimationFloatTrack& Track = Animation->FloatTracks[Index];
            UWidgetAnimation::SetAnimatedProperty(*Widget, Track.PropertyName, Track.Curve.Eval(Time));
        }
    }
}

void UUMGSequencePlayer::RestoreState()
{
    if (!Animation || TrackTargets.Num() != Animation->FloatTracks.Num())
    {
        return;
    }
    // Last track first, so a property two tracks animate gets the value from before both.
    for (int32 Index = TrackTargets.Num() - 1; Index >= 0; --Index)
    {
        if (UWidget* Widget = TrackTargets[Index].Widget.Get(); Widget && TrackTargets[Index].bAnimates)
        {
            UWidgetAnimation::SetAnimatedProperty(*Widget, Animation->FloatTracks[Index].PropertyName,
                                                  TrackTargets[Index].ValueBeforePlay);
        }
    }
}

void UUMGSequencePlayer::Finish()
{
    Status = EUMGSequencePlayerStatus::Stopped;
    if (bRestoreState)
    {
        RestoreState();
    }
}
