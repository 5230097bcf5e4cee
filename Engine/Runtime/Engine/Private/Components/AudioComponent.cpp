/*
 * Tracks the playback of one sound: Play starts it, TickComponent advances position and fades, and
 * the audio device keeps the list of playing components. Stop, a finished fade out and the sound's
 * natural end all lead to Finish, which clears the state, tells listeners and may destroy the
 * component. Leaving the world takes another route, through OnUnregister, and broadcasts nothing.
 * Most methods check bPlaying first, so calls on a silent component have little or no effect.
 */
#include "Components/AudioComponent.h"

#include "Audio/AudioDeviceSubsystem.h"
#include "Audio/SoundBase.h"
#include "Audio/SoundConcurrency.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EAudioComponentPlayState, "/Script/Engine")
{
    Enum.Value(EAudioComponentPlayState::Playing, "Playing");
    Enum.Value(EAudioComponentPlayState::Stopped, "Stopped");
    Enum.Value(EAudioComponentPlayState::Paused, "Paused");
    Enum.Value(EAudioComponentPlayState::FadingIn, "FadingIn");
    Enum.Value(EAudioComponentPlayState::FadingOut, "FadingOut");
}

IMPLEMENT_CLASS(UAudioComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Sound);
    REFLECT_PROPERTY(Class, VolumeMultiplier);
    REFLECT_PROPERTY(Class, PitchMultiplier);
    REFLECT_PROPERTY(Class, bAutoDestroy);
    REFLECT_PROPERTY(Class, bIsUISound);
    REFLECT_PROPERTY(Class, bAllowSpatialization);
    REFLECT_PROPERTY(Class, ConcurrencySettings);
    REFLECT_PROPERTY(Class, OnAudioFinished);
    REFLECT_FUNCTION(Class, Play, {"StartTime"});
    REFLECT_FUNCTION(Class, Stop);
    REFLECT_FUNCTION(Class, IsPlaying);
    REFLECT_FUNCTION(Class, FadeIn, {"FadeInDuration", "FadeVolumeLevel", "StartTime"});
    REFLECT_FUNCTION(Class, FadeOut, {"FadeOutDuration", "FadeVolumeLevel"});
    REFLECT_FUNCTION(Class, SetVolumeMultiplier, {"NewVolumeMultiplier"});
    REFLECT_FUNCTION(Class, SetPitchMultiplier, {"NewPitchMultiplier"});
    REFLECT_FUNCTION(Class, SetFloatParameter, {"InName", "InFloat"});
    REFLECT_FUNCTION(Class, SetBoolParameter, {"InName", "InBool"});
    REFLECT_FUNCTION(Class, SetIntParameter, {"InName", "InInt"});
    REFLECT_FUNCTION(Class, SetTriggerParameter, {"InName"});
    REFLECT_FUNCTION(Class, AdjustVolume, {"AdjustVolumeDuration", "AdjustVolumeLevel"});
}

UAudioComponent::UAudioComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UAudioComponent::SetSound(USoundBase* NewSound)
{
    const bool bWasPlaying = bPlaying;
    if (bWasPlaying)
    {
        // Stops while Sound still holds the old one, so finish listeners see which sound ended.
        // The new sound doesn't start by itself.
        Stop();
    }
    Sound = NewSound;
}

void UAudioComponent::SetUISound(bool bInUISound)
{
    bIsUISound = bInUISound;
    // Lets a UI sound advance and fade while the game is paused.
    PrimaryComponentTick.bTickEvenWhenPaused = bInUISound;
}

void UAudioComponent::ResolveConcurrency()
{
    // The component's own settings take precedence over those of its sound; with neither, there is
    // no limit.
    USoundConcurrency* Group =
        ConcurrencySettings ? ConcurrencySettings : (Sound ? Sound->SoundConcurrencySettings : nullptr);
    UAudioDeviceSubsystem* Device = UAudioDeviceSubsystem::Get(this);
    if (!Group || !Device)
    {
        return;
    }
    // Gathered first because stopping a component unregisters it from the device, which would
    // change the list while it is being walked.
    TArray<UAudioComponent*> SameGroup;
    for (UAudioComponent* Other : Device->GetPlayingComponents())
    {
        USoundConcurrency* OtherGroup =
            Other->ConcurrencySettings ? Other->ConcurrencySettings
                                       : (Other->Sound ? Other->Sound->SoundConcurrencySettings : nullptr);
        if (Other != this && OtherGroup == Group &&
            (!Group->bLimitToOwner || Other->GetOwner() == GetOwner()))
        {
            SameGroup.Add(Other);
        }
    }
    // Makes room for one more: with MaxCount 3, three others lose one and five lose three, from
    // the front of the list, which leaves two. A MaxCount below 1 counts as 1.
    for (int32 Index = 0; Index <= SameGroup.Num() - FMath::Max(Group->MaxCount, 1); ++Index)
    {
        SameGroup[Index]->Stop();
    }
}

void UAudioComponent::Activate(bool bReset)
{
    const bool bWasActive = IsActive();
    Super::Activate(bReset);
    // Activating again without a reset leaves a sound that is already playing undisturbed.
    if (bReset || !bWasActive || !bPlaying)
    {
        Play();
    }
}

void UAudioComponent::Deactivate()
{
    Super::Deactivate();
    Stop();
}

void UAudioComponent::Play(float StartTime)
{
    if (!Sound)
    {
        return;
    }
    if (bPlaying)
    {
        // A restart is not the end of the sound: an auto-destroying component survives it.
        const bool bWasAutoDestroy = bAutoDestroy;
        bAutoDestroy = false;
        Stop();
        bAutoDestroy = bWasAutoDestroy;
    }
    // Runs before this component registers as playing, so the limit is applied to the others only.
    ResolveConcurrency();
    PlaybackTime = FMath::Max(StartTime, 0.0f);
    bPlaying = true;
    bPaused = false;
    bFading = false;
    FadeLevel = 1.0f;
    // Reapplies the paused-tick setting, since bIsUISound can also be written as a reflected
    // property without going through the setter.
    SetUISound(bIsUISound);
    SetComponentTickEnabled(true);
    if (UAudioDeviceSubsystem* Device = UAudioDeviceSubsystem::Get(this))
    {
        Device->RegisterPlaying(this);
    }
}

void UAudioComponent::Stop()
{
    if (bPlaying)
    {
        Finish();
    }
}

void UAudioComponent::SetPaused(bool bPause)
{
    // A pause only takes hold on a playing sound; ticks go on but return before moving the
    // position or a fade.
    bPaused = bPause && bPlaying;
}

void UAudioComponent::StartFade(float Duration, float TargetLevel, bool bStopAtEnd)
{
    // Starts from the present level, so a fade that replaces another continues without a jump.
    FadeFrom = FadeLevel;
    FadeTo = FMath::Max(TargetLevel, 0.0f);
    FadeDuration = FMath::Max(Duration, 0.0f);
    FadeElapsed = 0.0f;
    bStopWhenFadeEnds = bStopAtEnd;
    // A zero duration is applied at once below, which also keeps TickComponent from dividing by
    // it.
    bFading = FadeDuration > 0.0f;
    if (!bFading)
    {
        FadeLevel = FadeTo;
        if (bStopAtEnd)
        {
            Stop();
        }
    }
}

void UAudioComponent::FadeIn(float FadeInDuration, float FadeVolumeLevel, float StartTime)
{
    Play(StartTime);
    if (!bPlaying)
    {
        return;
    }
    // Play has just set the level to 1, so it has to be zeroed after that call and before
    // StartFade, which takes it as the starting level.
    FadeLevel = 0.0f;
    StartFade(FadeInDuration, FadeVolumeLevel, false);
}

void UAudioComponent::FadeOut(float FadeOutDuration, float FadeVolumeLevel)
{
    if (bPlaying)
    {
        StartFade(FadeOutDuration, FadeVolumeLevel, true);
    }
}

void UAudioComponent::AdjustVolume(float AdjustVolumeDuration, float AdjustVolumeLevel)
{
    if (bPlaying)
    {
        StartFade(AdjustVolumeDuration, AdjustVolumeLevel, false);
    }
}

EAudioComponentPlayState UAudioComponent::GetPlayState() const
{
    if (!bPlaying)
    {
        return EAudioComponentPlayState::Stopped;
    }
    if (bPaused)
    {
        return EAudioComponentPlayState::Paused;
    }
    if (bFading)
    {
        // AdjustVolume fades are reported this way as well, and equal levels count as fading in.
        return FadeTo >= FadeFrom ? EAudioComponentPlayState::FadingIn : EAudioComponentPlayState::FadingOut;
    }
    return EAudioComponentPlayState::Playing;
}

float UAudioComponent::GetDuration() const
{
    if (!Sound)
    {
        return 0.0f;
    }
    // A 2 second sound at a combined pitch of 0.5 lasts 4 seconds. The floor keeps the division
    // away from zero.
    const float Pitch = FMath::Max(PitchMultiplier * Sound->Pitch, 0.01f);
    return Sound->GetDuration() / Pitch;
}

float UAudioComponent::GetEffectiveVolume() const
{
    const UAudioDeviceSubsystem* Device = UAudioDeviceSubsystem::Get(this);
    const float ClassVolume =
        Device ? Device->GetClassVolume(Sound ? Sound->SoundClassObject : nullptr) : 1.0f;
    // Without a sound the product is 0; without a device the class factor is 1.
    return VolumeMultiplier * FadeLevel * (Sound ? Sound->Volume : 0.0f) * ClassVolume;
}

float UAudioComponent::GetFloatParameter(FName InName) const
{
    const float* Value = FloatParameters.Find(InName);
    return Value ? *Value : 0.0f;
}

int32 UAudioComponent::GetTriggerParameterCount(FName InName) const
{
    int32 Count = 0;
    for (const FName& Fired : TriggeredParameters)
    {
        // Each firing has its own entry, so a trigger fired twice counts 2.
        Count += Fired == InName ? 1 : 0;
    }
    return Count;
}

void UAudioComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                    FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!bPlaying || bPaused || !Sound)
    {
        return;
    }
    // The position is in the sound's own time: at pitch 2 a step of 0.1 adds 0.2, which is why the
    // end check uses the unscaled duration. Fades run on real time.
    PlaybackTime += DeltaTime * FMath::Max(PitchMultiplier * Sound->Pitch, 0.0f);
    if (bFading)
    {
        FadeElapsed += DeltaTime;
        const float Alpha = FMath::Clamp(FadeElapsed / FadeDuration, 0.0f, 1.0f);
        FadeLevel = FadeFrom + (FadeTo - FadeFrom) * Alpha;
        if (Alpha >= 1.0f)
        {
            bFading = false;
            if (bStopWhenFadeEnds)
            {
                Finish();
                // Finish may have destroyed the component, so nothing more is done with it.
                return;
            }
        }
    }
    // A small tolerance lets a length that is a whole number of frames end on its frame.
    if (!Sound->IsLooping() && PlaybackTime + 1.0e-4f >= Sound->GetDuration())
    {
        Finish();
    }
}

void UAudioComponent::Finish()
{
    // Cleared before the broadcasts, so listeners see a stopped component and a Stop call from one
    // of them does nothing.
    bPlaying = false;
    bPaused = false;
    bFading = false;
    SetComponentTickEnabled(false);
    if (UAudioDeviceSubsystem* Device = UAudioDeviceSubsystem::Get(this))
    {
        Device->UnregisterPlaying(this);
    }
    OnAudioFinished.Broadcast();
    OnAudioFinishedNative.Broadcast(this);
    // A listener may have destroyed the component already, hence the validity check.
    if (bAutoDestroy && IsValid(this))
    {
        DestroyComponent();
    }
}

void UAudioComponent::OnUnregister()
{
    // Leaving for a level transition is not the end of the sound: it stays playing and counted.
    if (!bLeavingWorld)
    {
        if (UAudioDeviceSubsystem* Device = UAudioDeviceSubsystem::Get(this))
        {
            Device->UnregisterPlaying(this);
        }
        // Cleared directly rather than through Finish, so there is no finish broadcast and no
        // auto-destroy.
        bPlaying = false;
    }
    Super::OnUnregister();
}

void UAudioComponent::LeaveWorldKeepingPlayback()
{
    // The flag is up only for this call, where OnUnregister reads it; bPlaying, position and fade
    // survive for JoinWorld.
    bLeavingWorld = true;
    UnregisterComponent();
    bLeavingWorld = false;
}

void UAudioComponent::JoinWorld(UWorld* NewWorld)
{
    if (!NewWorld || IsRegistered() || !IsValid(this))
    {
        return;
    }
    RegisterComponentWithWorld(NewWorld);
    // An ownerless component's tick is not registered with its world by the registration itself.
    RegisterComponentTickFunctions(true);
    // Registering the tick enables it if bStartWithTickEnabled is set, so it is brought back in
    // line here: a silent component shouldn't tick.
    SetComponentTickEnabled(bPlaying);
}
