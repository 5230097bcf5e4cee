#include "Feature/Enemy/EnemyVoiceDirectorSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnemyVoiceDirectorSubsystem, "/Script/Production") {}

UEnemyVoiceDirectorSubsystem* UEnemyVoiceDirectorSubsystem::Get(const UObject* WorldContextObject)
{
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : nullptr;
    return UWorld::GetSubsystem<UEnemyVoiceDirectorSubsystem>(World);
}

bool UEnemyVoiceDirectorSubsystem::RequestPlayerKilledLine(const TArray<AActor*>& Killers)
{
    // No enemy has a killing line yet: nothing can be played.
    (void)Killers;
    return false;
}
