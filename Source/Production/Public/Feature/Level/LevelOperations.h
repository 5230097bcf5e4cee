// FLevelOperations: queues a list of sub-level operations on the world's level script, one
// OnLoadLevel per level, in list order (the function library forwards here).
//
// Rules a caller must know: nothing without a world whose level script is an
// ALevelScriptActorBase, or without a player (player character 0 when none is given). Game
// thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/LevelLoadTypes.h"
#include "UObject/SoftObjectPtr.h"

class ACharacterPlayerBase;
class UObject;
class UWorld;

struct PRODUCTION_API FLevelOperations
{
    static void LoadLevelsOperation(const UObject* WorldContextObject,
                                    const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                    ELevelLoadOperation LoadOperation, bool bShouldDisableInput,
                                    float DelayQueTime, bool bCollectGarbage, ACharacterPlayerBase* Player);
};
