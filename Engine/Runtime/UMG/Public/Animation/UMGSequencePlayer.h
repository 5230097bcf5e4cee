// UUMGSequencePlayer: one playing of a widget animation: time, speed, direction and loops. The
// user widget that owns it advances it every frame and hears when it finishes.
//
// Rules a caller must know: NumLoopsToPlay 0 loops until stopped; a ping-pong loop is one way.
// Time is kept in double precision so a whole number of frames lands on the end exactly.
#pragma once

#include "Components/SlateWrapperTypes.h"
#include "UObject/Object.h"

class UWidgetAnimation;

enum class EUMGSequencePlayerStatus : uint8
{
    Stopped,
    Paused,
    Playing,
};

class UMG_API UUMGSequencePlayer : public UObject
{
    DECLARE_CLASS(UUMGSequencePlayer, UObject)
public:
    void Play(UWidgetAnimation* InAnimation, float StartAtTime, int32 InNumLoopsToPlay,
              EUMGSequencePlayMode InPlayMode, float InPlaybackSpeed);
    void Pause()
    {
        Status = Status == EUMGSequencePlayerStatus::Playing ? EUMGSequencePlayerStatus::Paused : Status;
    }
    void Stop() { Status = EUMGSequencePlayerStatus::Stopped; }
    // Advances the time; true on the frame the playing ends.
    bool Tick(float DeltaTime);

    UWidgetAnimation* GetAnimation() const { return Animation; }
    EUMGSequencePlayerStatus GetPlaybackStatus() const { return Status; }
    bool IsPlaying() const { return Status == EUMGSequencePlayerStatus::Playing; }
    float GetCurrentTime() const { return static_cast<float>(CurrentTime); }
    void SetCurrentTime(float InTime) { CurrentTime = InTime; }
    float GetPlaybackSpeed() const { return PlaybackSpeed; }
    void SetPlaybackSpeed(float InSpeed) { PlaybackSpeed = InSpeed; }
    bool IsPlayingForward() const { return bPlayingForward; }

private:
    NOT_OWNED UWidgetAnimation* Animation = nullptr;
    double CurrentTime = 0.0;
    float PlaybackSpeed = 1.0f;
    int32 NumLoopsToPlay = 1;
    int32 LoopsCompleted = 0;
    EUMGSequencePlayMode PlayMode = EUMGSequencePlayMode::Forward;
    bool bPlayingForward = true;
    EUMGSequencePlayerStatus Status = EUMGSequencePlayerStatus::Stopped;
};
