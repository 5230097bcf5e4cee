/*
 * Plays a sound at a location together with its subtitle and reports how it ended. The static
 * factory only stores the parameters; Activate spawns the sound, listens for its end and queues
 * the line. Each way out runs through End, which broadcasts OnFinished or OnCancelled, then
 * OnCompleted, and does so once per action. The bEnded flag and the binding to the audio component
 * are what keep a cancel and a natural finish from both being reported.
 */
#include "Feature/Narrative/Subtitle/PlaySoundSubtitleAtLocationAsyncAction.h"

#include "Audio/SoundAttenuation.h"
#include "Audio/SoundBase.h"
#include "Audio/SoundConcurrency.h"
#include "Components/AudioComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogSubtitle, Log, All);

IMPLEMENT_CLASS(UPlaySoundSubtitleAtLocationAsyncAction, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnFinished, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnCancelled, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnCompleted, CPF_BlueprintAssignable);
    REFLECT_STATIC_FUNCTION(Class, PlaySoundSubtitleAtLocation,
                            {"WorldContextObject", "Sound", "SubtitleName", "SubtitleText",
                             "SubtitlePriority", "SubtitleWeight", "Concurrency", "Attenuation", "Location",
                             "Rotation", "VolumeMultiplier", "PitchMultiplier", "StartTime", "bAutoDestroy"},
                            FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnAudioComponentFinished, {"InAudioComponent"});
}

UPlaySoundSubtitleAtLocationAsyncAction* UPlaySoundSubtitleAtLocationAsyncAction::PlaySoundSubtitleAtLocation(
    const UObject* WorldContextObject, USoundBase* Sound, const FText& SubtitleName,
    const FText& SubtitleText, ESubtitlePriority SubtitlePriority, int32 SubtitleWeight,
    USoundConcurrency* Concurrency, USoundAttenuation* Attenuation, FVector Location, FRotator Rotation,
    float VolumeMultiplier, float PitchMultiplier, float StartTime, bool bAutoDestroy)
{
    UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : nullptr;
    // A world being torn down is refused as well, so callers must be ready for a null action.
    if (!World || World->IsTearingDown())
    {
        return nullptr;
    }
    UPlaySoundSubtitleAtLocationAsyncAction* Action = NewObject<UPlaySoundSubtitleAtLocationAsyncAction>();
    // The parameters are kept because the sound does not start here: Activate reads them later,
    // once the caller has had the chance to bind the events.
    Action->World = World;
    Action->Sound = Sound;
    Action->Attenuation = Attenuation;
    Action->Concurrency = Concurrency;
    Action->SubtitleName = SubtitleName;
    Action->SubtitleText = SubtitleText;
    Action->SubtitlePriority = SubtitlePriority;
    Action->SubtitleWeight = SubtitleWeight;
    Action->Location = Location;
    Action->Rotation = Rotation;
    Action->VolumeMultiplier = VolumeMultiplier;
    Action->PitchMultiplier = PitchMultiplier;
    Action->StartTime = StartTime;
    Action->bAutoDestroy = bAutoDestroy;
    // Registration makes the game instance hold a reference to the action, which would otherwise
    // be open to garbage collection while the sound plays. SetReadyToDestroy in End gives it up.
    Action->RegisterWithGameInstance(World);
    return Action;
}

void UPlaySoundSubtitleAtLocationAsyncAction::Activate()
{
    // Cancel may come before activation; the action has then already reported its outcome and must
    // not start a sound.
    if (bEnded)
    {
        return;
    }
    // The sound is resolved only now, and a null one ends the action as cancelled.
    USoundBase* PlayedSound = Sound.Get();
    if (!PlayedSound)
    {
        End(OnCancelled);
        return;
    }
    // One sound serves both the wait and the subtitle line, so a cancel silences what is heard.
    UAudioComponent* Audio = UGameplayStatics::SpawnSoundAtLocation(
        World.Get(), PlayedSound, Location, Rotation, VolumeMultiplier, PitchMultiplier, StartTime,
        Attenuation.Get(), Concurrency.Get(), bAutoDestroy);
    if (!Audio)
    {
        // Nothing would ever tell this action that a sound finished.
        UE_LOG(LogSubtitle, Warning,
               TEXT("PlaySoundSubtitleAtLocation: the sound %s made no audio component; cancelled"),
               *PlayedSound->GetName());
        End(OnCancelled);
        return;
    }
    AudioComponent = Audio;
    // Bound before the line is queued, because queueing notifies subtitle listeners, and one of
    // them may cancel this action; Cancel then finds the component and the binding in place.
    Audio->OnAudioFinishedNative.AddUObject(
        this, &UPlaySoundSubtitleAtLocationAsyncAction::OnAudioComponentFinished);
    USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(World.Get());
    if (!Subtitles)
    {
        UnbindFromSound();
        End(OnCancelled);
        return;
    }
    // StartTime and PitchMultiplier are passed on so that the line's time fits the part of the
    // sound that is heard. With an empty SubtitleText no line is queued, but the action still
    // waits for the sound.
    Subtitles->ShowSubtitleBySpawnedSound(SubtitleName, SubtitleText, SubtitlePriority, SubtitleWeight, Audio,
                                          StartTime, PitchMultiplier);
}

void UPlaySoundSubtitleAtLocationAsyncAction::OnAudioComponentFinished(UAudioComponent* InAudioComponent)
{
    (void)InAudioComponent;
    UnbindFromSound();
    End(OnFinished);
}

void UPlaySoundSubtitleAtLocationAsyncAction::Cancel()
{
    if (bEnded)
    {
        return;
    }
    // No component is set before Activate, or it may be gone already; the action is then just
    // reported as cancelled.
    if (UAudioComponent* Audio = AudioComponent.Get())
    {
        // Unbound first: the stop must not read as the sound finishing.
        UnbindFromSound();
        Audio->Stop();
    }
    End(OnCancelled);
}

void UPlaySoundSubtitleAtLocationAsyncAction::UnbindFromSound()
{
    if (UAudioComponent* Audio = AudioComponent.Get())
    {
        Audio->OnAudioFinishedNative.RemoveAll(this);
    }
}

// Outcome is one of this action's own events. It is broadcast before OnCompleted, so a listener to
// both hears the specific result first. SetReadyToDestroy comes last, after the listeners have
// run.
void UPlaySoundSubtitleAtLocationAsyncAction::End(const FPlaySoundSubtitleEvent& Outcome)
{
    if (bEnded)
    {
        return;
    }
    // Marked first: a listener that cancels from inside the broadcasts finds the action ended.
    bEnded = true;
    Outcome.Broadcast();
    OnCompleted.Broadcast();
    SetReadyToDestroy();
}
