#include "Animation/UMGSequencePlayer.h"

#include "Animation/WidgetAnimation.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UUMGSequencePlayer, "/Script/UMG") {}

namespace
{
// Frames of 1/60 s summed in double still miss the end by a hair.
constexpr double EndTolerance = 1.0e-6;
} // namespace

void UUMGSequencePlayer::Play(UWidgetAnimation* InAnimation, float StartAtTime, int32 InNumLoopsToPlay,
                              EUMGSequencePlayMode InPlayMode, float InPlaybackSpeed)
{
    Animation = InAnimation;
    NumLoopsToPlay = FMath::Max(InNumLoopsToPlay, 0);
    LoopsCompleted = 0;
    PlayMode = InPlayMode;
    PlaybackSpeed = FMath::Abs(InPlaybackSpeed);
    bPlayingForward = InPlayMode != EUMGSequencePlayMode::Reverse;
    const double Start = Animation ? Animation->GetStartTime() : 0.0;
    const double End = Animation ? Animation->GetEndTime() : 0.0;
    CurrentTime = bPlayingForward ? Start + StartAtTime : End - StartAtTime;
    CurrentTime = FMath::Clamp(CurrentTime, Start, End);
    Status = EUMGSequencePlayerStatus::Playing;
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
        return false;
    }
    ++LoopsCompleted;
    if (NumLoopsToPlay != 0 && LoopsCompleted >= NumLoopsToPlay)
    {
        CurrentTime = bPlayingForward ? End : Start;
        Status = EUMGSequencePlayerStatus::Stopped;
        return true;
    }
    if (PlayMode == EUMGSequencePlayMode::PingPong)
    {
        bPlayingForward = !bPlayingForward;
        CurrentTime = bPlayingForward ? Start : End;
    }
    else
    {
        CurrentTime = bPlayingForward ? Start : End;
    }
    return false;
}
