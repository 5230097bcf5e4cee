#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "SharedObjectPool.h"
#include "UObject/UnrealType.h"

USharedObjectPool* FGameCoreLibrary::FindLevelSharedPool(const UWorld& World)
{
    ALevelScriptActor* LevelScript = World.GetLevelScriptActor();
    const FObjectPropertyBase* Property =
        LevelScript ? CastField<FObjectPropertyBase>(
                          LevelScript->GetClass()->FindPropertyByName(FName(TEXT("LoadingSharedObjectPool"))))
                    : nullptr;
    const AActor* PoolActor =
        Property ? Cast<AActor>(Property->GetObjectPropertyValue_InContainer(LevelScript)) : nullptr;
    return PoolActor ? PoolActor->FindComponentByClass<USharedObjectPool>() : nullptr;
}
