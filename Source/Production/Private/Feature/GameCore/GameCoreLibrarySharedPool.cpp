/*
 * Reaches the level's shared pool through reflection: an object property of the level script
 * actor, looked up by name, yields an actor, and that actor is searched for the pool component. A
 * missing link at any step ends in null.
 */
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "SharedObjectPool.h"
#include "UObject/UnrealType.h"

AActor* FGameCoreLibrary::FindLevelSharedPoolActor(const UWorld& World)
{
    ALevelScriptActor* LevelScript = World.GetLevelScriptActor();
    const FObjectPropertyBase* Property =
        LevelScript ? CastField<FObjectPropertyBase>(
                          LevelScript->GetClass()->FindPropertyByName(FName(TEXT("LoadingSharedObjectPool"))))
                    : nullptr;
    return Property ? Cast<AActor>(Property->GetObjectPropertyValue_InContainer(LevelScript)) : nullptr;
}

USharedObjectPool* FGameCoreLibrary::FindLevelSharedPool(const UWorld& World)
{
    const AActor* PoolActor = FindLevelSharedPoolActor(World);
    return PoolActor ? PoolActor->FindComponentByClass<USharedObjectPool>() : nullptr;
}
