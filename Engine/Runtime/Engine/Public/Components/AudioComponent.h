// UAudioComponent: one sound playing (or ready to play): its playback time, volume and pitch
// multipliers, fades and parameters. It finishes when a non-looping sound has played its length
// (at its pitch) or a fade-out reached silence: OnAudioFinished, then auto-destroy. UI sounds keep
// playing while the game is paused; others wait.
//
// Rules a caller must know: Play with a concurrency group that is full stops the group's oldest
// sound first. Stopping a playing sound finishes it too (OnAudioFinished once), as the engine
// does; stopping a sound that is not playing does nothing. FadeIn (re)starts the sound at volume
// 0 and fades it to the level; FadeOut fades to the level and then stops the sound, whatever the
// level (a fade of no length stops it at once); AdjustVolume fades without stopping.
// A sound spawned to persist across level transitions keeps playing through a map change.
// Parameters are kept, not heard: float, bool and int values by name (the last one set wins) and
// every trigger fired, in order, for whoever reads them back.
#pragma once

#include "Components/SceneComponent.h"
#include "Delegates/DelegateMacros.h"
#include "UObject/ScriptDelegates.h"

class UAudioComponent;
class USoundBase;
class USoundConcurrency;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnAudioFinished);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnAudioFinishedNative, UAudioComponent*);

enum class EAudioComponentPlayState : uint8
{
    Playing,
    Stopped,
    Paused,
    FadingIn,
    FadingOut,
};
DECLARE_ENUM(EAudioComponentPlayState)

class ENGINE_API UAudioComponent : public USceneComponent
{
    DECLARE_CLASS(UAudioComponent, USceneComponent)
public:
    UAudioComponent();

    USoundBase* Sound = nullptr;
    float VolumeMultiplier = 1.0f;
    float PitchMultiplier = 1.0f;
    bool bAutoDestroy = false;
    bool bIsUISound = false;
    bool bAllowSpatialization = true;
    USoundConcurrency* ConcurrencySettings = nullptr;
    FOnAudioFinished OnAudioFinished;
    FOnAudioFinishedNative OnAudioFinishedNative;

    void SetSound(USoundBase* NewSound);
    // Activating plays the sound: from its start when bReset is set or it is not playing (a
    // playing sound then starts over); deactivating stops it.
    void Activate(bool bReset = false) override;
    void Deactivate() override;
    void Play(float StartTime = 0.0f);
    void Stop();
    void SetPaused(bool bPause);
    void FadeIn(float FadeInDuration, float FadeVolumeLevel = 1.0f, float StartTime = 0.0f);
    void FadeOut(float FadeOutDuration, float FadeVolumeLevel);
    void AdjustVolume(float AdjustVolumeDuration, float AdjustVolumeLevel);
    void SetVolumeMultiplier(float NewVolumeMultiplier) { VolumeMultiplier = NewVolumeMultiplier; }
    void SetPitchMultiplier(float NewPitchMultiplier) { PitchMultiplier = NewPitchMultiplier; }
    void SetUISound(bool bInUISound);
    bool IsPlaying() const { return bPlaying; }
    EAudioComponentPlayState GetPlayState() const;
    // Seconds of the sound played (at its pitch).
    float GetPlaybackTime() const { return PlaybackTime; }
    // Seconds the sound lasts at this component's pitch (0 for none; looping sounds: very long).
    float GetDuration() const;
    // Volume with the multiplier, the fade, the sound's own and its class's (mixes applied).
    float GetEffectiveVolume() const;

    // Sound parameters (the engine's parameter interface).
    void SetFloatParameter(FName InName, float InFloat) { FloatParameters.Add(InName, InFloat); }
    void SetBoolParameter(FName InName, bool InBool) { FloatParameters.Add(InName, InBool ? 1.0f : 0.0f); }
    void SetIntParameter(FName InName, int32 InInt)
    {
        FloatParameters.Add(InName, static_cast<float>(InInt));
    }
    float GetFloatParameter(FName InName) const;
    // Fires a trigger of the sound (an adaptive track's cue); each call is recorded.
    void SetTriggerParameter(FName InName) { TriggeredParameters.Add(InName); }
    // The triggers fired on this component, oldest first, and how often one was fired.
    const TArray<FName>& GetTriggeredParameters() const { return TriggeredParameters; }
    int32 GetTriggerParameterCount(FName InName) const;

    // For a sound that persists across level transitions (it has no owning actor): JoinWorld
    // registers it, and its tick, with a world; LeaveWorldKeepingPlayback unregisters it before
    // that world is torn down, still playing where it was (fade, multipliers and parameters), so
    // that it joins the next world and goes on.
    void LeaveWorldKeepingPlayback();
    void JoinWorld(UWorld* NewWorld);

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
    void OnUnregister() override;

private:
    void Finish();
    void StartFade(float Duration, float TargetLevel, bool bStopAtEnd);
    void ResolveConcurrency();

    float PlaybackTime = 0.0f;
    bool bPlaying = false;
    bool bPaused = false;
    float FadeLevel = 1.0f;
    float FadeFrom = 1.0f;
    float FadeTo = 1.0f;
    float FadeDuration = 0.0f;
    float FadeElapsed = 0.0f;
    bool bFading = false;
    bool bStopWhenFadeEnds = false;
    bool bLeavingWorld = false;
    TMap<FName, float> FloatParameters;
    TArray<FName> TriggeredParameters;
};
