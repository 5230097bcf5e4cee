// UUMGSequencePlayer: one playing of a widget animation: time, speed, direction and loops. The
// user widget that owns it (its outer) advances it every frame and hears when it finishes; the
// player sets the animated properties of the widget's tree at its time.
//
// Rules a caller must know:
// - Play evaluates at once at its start time: the properties show the start of the playing
//   before the next frame. Reverse plays count StartAtTime back from the end.
// - NumLoopsToPlay 0 loops until stopped. A ping-pong loop goes there and back (so one loop ends
//   where it started).
// - The playing finishes (Tick answers true once) at its last loop's end; Stop of a playing or
//   paused player finishes it too (answers true). With bRestoreState the properties get back the
//   values they had when the playing started, when it finishes.
// - Time is kept in double precision so a whole number of frames lands on the end exactly.
// - Tick allocates nothing.
#pragma once

#include "Components/SlateWrapperTypes.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

class UUserWidget;
class UWidget;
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
              EUMGSequencePlayMode InPlayMode, float InPlaybackSpeed, bool bInRestoreState = false);
    void Pause()
    {
        Status = Status == EUMGSequencePlayerStatus::Playing ? EUMGSequencePlayerStatus::Paused : Status;
    }
    // True when a playing (or paused) animation was stopped: it has finished.
    bool Stop();
    // Advances the time and sets the properties; true on the frame the playing ends.
    bool Tick(float DeltaTime);

    UWidgetAnimation* GetAnimation() const { return Animation; }
    EUMGSequencePlayerStatus GetPlaybackStatus() const { return Status; }
    bool IsPlaying() const { return Status == EUMGSequencePlayerStatus::Playing; }
    float GetCurrentTime() const { return static_cast<float>(CurrentTime); }
    // Jumps to the time (clamped to the animation) and sets the properties there.
    void SetCurrentTime(float InTime);
    float GetPlaybackSpeed() const { return PlaybackSpeed; }
    void SetPlaybackSpeed(float InSpeed) { PlaybackSpeed = InSpeed; }
    bool IsPlayingForward() const { return bPlayingForward; }

private:
    struct FTrackTarget
    {
        TWeakObjectPtr<UWidget> Widget;
        float ValueBeforePlay = 0.0f;
        bool bAnimates = false;
    };
    UUserWidget* GetUserWidget() const;
    // Finds each track's widget and remembers its value (the track order of the animation).
    void BindTracks();
    void Evaluate();
    void RestoreState();
    void Finish();

    NOT_OWNED UWidgetAnimation* Animation = nullptr;
    double CurrentTime = 0.0;
    float PlaybackSpeed = 1.0f;
    int32 NumLoopsToPlay = 1;
    int32 LoopsCompleted = 0;
    EUMGSequencePlayMode PlayMode = EUMGSequencePlayMode::Forward;
    bool bPlayingForward = true;
    bool bRestoreState = false;
    EUMGSequencePlayerStatus Status = EUMGSequencePlayerStatus::Stopped;
    TArray<FTrackTarget> TrackTargets;
};
