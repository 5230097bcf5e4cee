/*
 * Owns the game's single background music track and drives its parameters, either at once or eased
 * over time. AudioBackgroundMusic points to the current track, and the parameter setters do
 * nothing while there is none. ParameterLerps holds one looping timer per parameter name, and each
 * tick of a timer leads to StepFloatParameterLerp, which writes the next value and ends the timer
 * when it is done. Starting or stopping music clears these timers, because they are tied to
 * parameter names and not to a particular track.
 */
#include "Feature/Narrative/Music/GameAudioSubsystem.h"

#include "Audio/SoundBase.h"
#include "Audio/SoundConcurrency.h"
#include "Components/AudioComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "HAL/PlatformTime.h"
#include "Kismet/GameplayStatics.h"
#include "Math/UnrealMathUtility.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EMetaMusicEasing, "/Script/Production")
{
    Enum.Value(EMetaMusicEasing::Linear, "Linear");
    Enum.Value(EMetaMusicEasing::EaseInOut, "EaseInOut");
}

IMPLEMENT_CLASS(UGameAudioSubsystem, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AudioBackgroundMusic, CPF_Transient | CPF_BlueprintVisible);
    REFLECT_STATIC_FUNCTION(Class, GetGameAudioSubsystem, {"WorldContextObject"},
                            FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, StopBackgroundMusic, {"FadeOut"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, PlayBackgroundMusic, {"WorldContextObject", "Sound", "Concurrency", "FadeIn"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetTriggerParameter, {"InName"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetFloatParameter, {"InName", "Value"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetFloatParameterLerp, {"InName", "StartValue", "EndValue", "Duration", "Easing"},
                     FUNC_BlueprintCallable);
    REFLECT_PROPERTY(Class, bPrintDebug, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetPrintDebug, {"bInPrintDebug"}, FUNC_BlueprintCallable);
}

namespace
{
// Fades shorter than the smallest float step above zero are no fade.
constexpr float MinimumFadeSeconds = 1.0f / 8388608.0f;
// Seconds between two steps of a parameter ease.
constexpr float LerpStepSeconds = 0.01f;

// The world whose timer manager runs the eases: the game instance's current world.
UWorld* TimerWorldOf(const UGameAudioSubsystem& Audio)
{
    const UGameInstance* GameInstance = Audio.GetGameInstance();
    return GameInstance ? GameInstance->GetWorld() : nullptr;
}
} // namespace

UGameAudioSubsystem* UGameAudioSubsystem::GetGameAudioSubsystem(const UObject* WorldContextObject)
{
    return UGameInstance::GetSubsystem<UGameAudioSubsystem>(
        UGameplayStatics::GetGameInstance(WorldContextObject));
}

// A fade ends at volume 0, so FadeOut of 0.5 fades for half a second, while 0 or a negative value
// stops the track at once. IsValid also turns away a component that is already being destroyed.
void UGameAudioSubsystem::StopMusicComponent(UAudioComponent* Music, float FadeOut)
{
    if (!IsValid(Music))
    {
        return;
    }
    if (FadeOut > MinimumFadeSeconds)
    {
        Music->FadeOut(FadeOut, 0.0f);
    }
    else
    {
        Music->Stop();
    }
}

void UGameAudioSubsystem::StopBackgroundMusic(float FadeOut)
{
    StopMusicComponent(AudioBackgroundMusic, FadeOut);
    ClearParameterLerps();
    // Dropped at once, even while the old track is still fading. Later parameter calls therefore
    // no longer reach it, and a track started during the fade overlaps with it instead of cutting
    // it off.
    AudioBackgroundMusic = nullptr;
}

UAudioComponent* UGameAudioSubsystem::PlayBackgroundMusic(const UObject* WorldContextObject, USoundBase* Sound,
                                                          USoundConcurrency* Concurrency, float FadeIn)
{
    // Checked before anything is touched, so a call without a sound leaves the current music
    // playing.
    if (!Sound)
    {
        return nullptr;
    }
    // The previous track ends at once, and so do the eases that drove its parameters: left
    // running they would keep writing the old music's values into the new track.
    if (IsValid(AudioBackgroundMusic))
    {
        AudioBackgroundMusic->Stop();
    }
    ClearParameterLerps();
    AudioBackgroundMusic = nullptr;
    // A track that ends (played out, stopped, or faded out) destroys itself, and
    // AudioBackgroundMusic empties when it goes.
    UAudioComponent* Track = UGameplayStatics::SpawnSound2D(WorldContextObject, Sound, 1.0f, 1.0f, 0.0f, Concurrency,
                                                            /*bPersistAcrossLevelTransition=*/true,
                                                            /*bAutoDestroy=*/true);
    // By now the previous track is stopped and the pointer is null, so a failed spawn leaves
    // silence and a consistent state.
    if (!Track)
    {
        return nullptr;
    }
    if (FadeIn > MinimumFadeSeconds)
    {
        Track->FadeIn(FadeIn, 1.0f);
    }
    AudioBackgroundMusic = Track;
    return Track;
}

void UGameAudioSubsystem::SetTriggerParameter(FName InName)
{
    if (IsValid(AudioBackgroundMusic))
    {
        AudioBackgroundMusic->SetTriggerParameter(InName);
    }
}

void UGameAudioSubsystem::SetFloatParameter(FName InName, float Value)
{
    if (IsValid(AudioBackgroundMusic))
    {
        AudioBackgroundMusic->SetFloatParameter(InName, Value);
    }
}

float UGameAudioSubsystem::EaseAlpha(float Alpha, EMetaMusicEasing Easing)
{
    if (Easing != EMetaMusicEasing::EaseInOut)
    {
        return Alpha;
    }
    return Alpha < 0.5f ? 2.0f * Alpha * Alpha : 1.0f - FMath::Square(2.0f - 2.0f * Alpha) / 2.0f;
}

// Starts an ease that is advanced by a looping timer. StartValue is not written here; the first
// write comes with the first timer step.
void UGameAudioSubsystem::SetFloatParameterLerp(FName InName, float StartValue, float EndValue, float Duration,
                                                EMetaMusicEasing Easing)
{
    UWorld* World = TimerWorldOf(*this);
    if (!World)
    {
        return;
    }
    // An ease already running for this name is found again, and setting a timer on its handle
    // replaces the old one. Two eases therefore never compete for one parameter.
    FTimerHandle& Handle = ParameterLerps.FindOrAdd(InName);
    // Progress is measured against the clock and not counted in steps, so late timer ticks do not
    // stretch the ease.
    const double StartTime = FPlatformTime::Seconds();
    const double EndTime = StartTime + Duration;
    // The timer manager holds the lambda and could outlive this subsystem; the weak pointer turns
    // a late tick into a no-op.
    TWeakObjectPtr<UGameAudioSubsystem> WeakThis(this);
    World->GetTimerManager().SetTimer(
        Handle,
        [WeakThis, InName, StartValue, EndValue, StartTime, EndTime, Easing]()
        {
            if (UGameAudioSubsystem* Self = WeakThis.Get())
            {
                Self->StepFloatParameterLerp(InName, StartValue, EndValue, StartTime, EndTime, Easing);
            }
        },
        LerpStepSeconds, true);
}

// Computes the value for the current moment. Easing from 0 to 10 over 2 seconds, 0.5 seconds in,
// Alpha is 0.25: Linear writes 2.5 and EaseInOut writes 1.25.
void UGameAudioSubsystem::StepFloatParameterLerp(FName InName, float StartValue, float EndValue, double StartTime,
                                                 double EndTime, EMetaMusicEasing Easing)
{
    const double Span = EndTime - StartTime;
    // A Duration of zero or less gives no positive span to divide by, so Alpha goes straight to 1
    // and the first step writes EndValue and finishes.
    const float Alpha =
        Span > 0.0 ? static_cast<float>(FMath::Clamp((FPlatformTime::Seconds() - StartTime) / Span, 0.0, 1.0)) : 1.0f;
    SetFloatParameter(InName, StartValue + (EndValue - StartValue) * EaseAlpha(Alpha, Easing));
    if (Alpha < 1.0f)
    {
        return;
    }
    // The timer loops, so it would keep writing EndValue if it were not cleared here. The handle
    // is stored in the map and has to be used before its entry is removed.
    if (FTimerHandle* Handle = ParameterLerps.Find(InName))
    {
        if (UWorld* World = TimerWorldOf(*this))
        {
            World->GetTimerManager().ClearTimer(*Handle);
        }
        ParameterLerps.Remove(InName);
    }
}

void UGameAudioSubsystem::ClearParameterLerps()
{
    // Timers are cleared before the map is emptied, since the map holds the handles needed to stop
    // them. Without a world only the map is emptied.
    if (UWorld* World = TimerWorldOf(*this))
    {
        for (auto& Entry : ParameterLerps)
        {
            World->GetTimerManager().ClearTimer(Entry.Value);
        }
    }
    ParameterLerps.Reset();
}

void UGameAudioSubsystem::Deinitialize()
{
    // Done before the base class shuts down, while the game instance can still be asked for its
    // world.
    ClearParameterLerps();
    Super::Deinitialize();
}
