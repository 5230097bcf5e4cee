#include "Feature/Narrative/Music/GameAudioSubsystem.h"

#include "Audio/SoundBase.h"
#include "Audio/SoundConcurrency.h"
#include "Components/AudioComponent.h"
#include "Engine/GameInstance.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UGameAudioSubsystem, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AudioBackgroundMusic, CPF_Transient | CPF_BlueprintVisible);
    REFLECT_STATIC_FUNCTION(Class, GetGameAudioSubsystem, {"WorldContextObject"},
                            FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, StopBackgroundMusic, {"FadeOut"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, PlayBackgroundMusic, {"WorldContextObject", "Sound", "Concurrency", "FadeIn"},
                     FUNC_BlueprintCallable);
}

namespace
{
// Fades shorter than the smallest float step above zero are no fade.
constexpr float MinimumFadeSeconds = 1.0f / 8388608.0f;
} // namespace

UGameAudioSubsystem* UGameAudioSubsystem::GetGameAudioSubsystem(const UObject* WorldContextObject)
{
    return UGameInstance::GetSubsystem<UGameAudioSubsystem>(
        UGameplayStatics::GetGameInstance(WorldContextObject));
}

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
    AudioBackgroundMusic = nullptr;
}

UAudioComponent* UGameAudioSubsystem::PlayBackgroundMusic(const UObject* WorldContextObject, USoundBase* Sound,
                                                          USoundConcurrency* Concurrency, float FadeIn)
{
    if (!Sound)
    {
        return nullptr;
    }
    UAudioComponent* Track = UGameplayStatics::SpawnSound2D(WorldContextObject, Sound, 1.0f, 1.0f, 0.0f, Concurrency,
                                                            /*bPersistAcrossLevelTransition=*/true,
                                                            /*bAutoDestroy=*/false);
    if (!Track)
    {
        return nullptr;
    }
    if (IsValid(AudioBackgroundMusic) && AudioBackgroundMusic != Track)
    {
        AudioBackgroundMusic->Stop();
    }
    if (FadeIn > MinimumFadeSeconds)
    {
        Track->FadeIn(FadeIn, 1.0f);
    }
    AudioBackgroundMusic = Track;
    return Track;
}
