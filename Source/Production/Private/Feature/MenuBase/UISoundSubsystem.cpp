#include "Feature/MenuBase/UISoundSubsystem.h"

#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EUISound, "/Script/Production")
{
    Enum.Value(EUISound::None, "None");
    Enum.Value(EUISound::Navigate, "Navigate");
    Enum.Value(EUISound::Confirm, "Confirm");
    Enum.Value(EUISound::Back, "Back");
    Enum.Value(EUISound::Tab, "Tab");
    Enum.Value(EUISound::ValueChange, "ValueChange");
    Enum.Value(EUISound::StartGame, "StartGame");
    Enum.Value(EUISound::PressAnyKey, "PressAnyKey");
    Enum.Value(EUISound::Denied, "Denied");
    Enum.Value(EUISound::HoldStart, "HoldStart");
    Enum.Value(EUISound::HoldComplete, "HoldComplete");
    Enum.Value(EUISound::Purchase, "Purchase");
    Enum.Value(EUISound::Reward, "Reward");
}

IMPLEMENT_CLASS(UUISoundSubsystem, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Sounds, CPF_Edit);
}

UUISoundSubsystem* UUISoundSubsystem::Get(const UObject* WorldContextObject)
{
    const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    const UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
    return GameInstance ? GameInstance->GetSubsystem<UUISoundSubsystem>() : nullptr;
}

void UUISoundSubsystem::PlaySound(EUISound Sound, const UObject* WorldContextObject)
{
    if (Sound == EUISound::None)
    {
        return;
    }
    PlayedSounds.Add(Sound);
    if (USoundBase* const* Asset = Sounds.Find(Sound); Asset && *Asset)
    {
        UGameplayStatics::PlaySound2D(WorldContextObject, *Asset);
    }
}

UAudioComponent* UUISoundSubsystem::SpawnSound(EUISound Sound, const UObject* WorldContextObject)
{
    if (Sound == EUISound::None)
    {
        return nullptr;
    }
    PlayedSounds.Add(Sound);
    USoundBase* const* Asset = Sounds.Find(Sound);
    // A spawned UI sound (a hold tone, say) is not cut by a level change; it ends when played out.
    return Asset && *Asset ? UGameplayStatics::SpawnSound2D(WorldContextObject, *Asset, 1.0f, 1.0f, 0.0f, nullptr,
                                                             /*bPersistAcrossLevelTransition=*/true,
                                                             /*bAutoDestroy=*/true)
                            : nullptr;
}
