#include "Feature/Narrative/Music/GameAudioSubsystem.h"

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

void UGameAudioSubsystem::StopBackgroundMusic(float FadeOut)
{
    UAudioComponent* Track = AudioBackgroundMusic;
    if (!IsValid(Track))
    {
        AudioBackgroundMusic = nullptr;
        return;
    }
    if (FadeOut > MinimumFadeSeconds)
    {
        Track->FadeOut(FadeOut, 0.0f);
    }
    else
    {
        Track->Stop();
    }
    AudioBackgroundMusic = nullptr;
}
