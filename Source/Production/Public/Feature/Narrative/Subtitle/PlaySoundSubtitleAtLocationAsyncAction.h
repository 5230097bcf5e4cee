// UPlaySoundSubtitleAtLocationAsyncAction: the latent "play a voiced line and wait" node. It plays
// the sound once at a place, queues its subtitle bound to that sound, and tells when the sound has
// finished.
//
// Rules a caller must know:
// - It ends on exactly one road, with OnFinished (the sound finished) or OnCancelled (Cancel, the
//   sound gone before activation, no audio component made, no subtitle subsystem), and then
//   OnCompleted, once; afterwards it is ready to be destroyed and tells nothing more.
// - Cancel stops the sound. The subtitle line follows the queue's rules: it lasts the sound's
//   display time, even when the sound stops early.
// - An empty subtitle text plays the sound without a line. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Engine/CancellableAsyncAction.h"
#include "Feature/Narrative/Subtitle/SubtitleTypes.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class UAudioComponent;
class USoundAttenuation;
class USoundBase;
class USoundConcurrency;
class UWorld;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FPlaySoundSubtitleEvent);

class PRODUCTION_API UPlaySoundSubtitleAtLocationAsyncAction : public UCancellableAsyncAction
{
    DECLARE_CLASS(UPlaySoundSubtitleAtLocationAsyncAction, UCancellableAsyncAction)
public:
    // Null when the context reaches no world or its world is being torn down.
    static UPlaySoundSubtitleAtLocationAsyncAction* PlaySoundSubtitleAtLocation(
        const UObject* WorldContextObject, USoundBase* Sound, const FText& SubtitleName,
        const FText& SubtitleText, ESubtitlePriority SubtitlePriority, int32 SubtitleWeight,
        USoundConcurrency* Concurrency, USoundAttenuation* Attenuation, FVector Location, FRotator Rotation,
        float VolumeMultiplier = 1.0f, float PitchMultiplier = 1.0f, float StartTime = 0.0f,
        bool bAutoDestroy = true);

    void Activate() override;
    void Cancel() override;
    // The spawned sound finished.
    void OnAudioComponentFinished(UAudioComponent* InAudioComponent);

    FPlaySoundSubtitleEvent OnFinished;
    FPlaySoundSubtitleEvent OnCancelled;
    FPlaySoundSubtitleEvent OnCompleted;

private:
    // Tells Outcome, then OnCompleted, and gets ready to be destroyed; nothing on a second call.
    void End(const FPlaySoundSubtitleEvent& Outcome);
    void UnbindFromSound();

    TWeakObjectPtr<UWorld> World;
    TWeakObjectPtr<USoundBase> Sound;
    TWeakObjectPtr<UAudioComponent> AudioComponent;
    TWeakObjectPtr<USoundAttenuation> Attenuation;
    TWeakObjectPtr<USoundConcurrency> Concurrency;
    FText SubtitleName;
    FText SubtitleText;
    ESubtitlePriority SubtitlePriority = ESubtitlePriority::None;
    int32 SubtitleWeight = 0;
    FVector Location = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    float VolumeMultiplier = 1.0f;
    float PitchMultiplier = 1.0f;
    float StartTime = 0.0f;
    bool bAutoDestroy = true;
    bool bEnded = false;
};
