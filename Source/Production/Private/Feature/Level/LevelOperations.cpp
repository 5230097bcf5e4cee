/*
 * Passes a list of levels, one by one, to the level script of the context's world, using the same
 * operation and options for each. The request is dropped without a report if there is no world, no
 * level script of type ALevelScriptActorBase or no player character.
 */
#include "Feature/Level/LevelOperations.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Kismet/GameplayStatics.h"

void FLevelOperations::LoadLevelsOperation(const UObject* WorldContextObject,
                                           const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                           ELevelLoadOperation LoadOperation, bool bShouldDisableInput,
                                           float DelayQueTime, bool bCollectGarbage,
                                           ACharacterPlayerBase* Player)
{
    UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : nullptr;
    const TWeakObjectPtr<ALevelScriptActorBase> LevelScript =
        World ? Cast<ALevelScriptActorBase>(World->GetLevelScriptActor()) : nullptr;
    if (!LevelScript.IsValid())
    {
        return;
    }
    // The caller's player wins; otherwise the character of player 0 is used, because OnLoadLevel
    // ignores requests without a player.
    ACharacterPlayerBase* Target =
        Player ? Player : Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    if (!Target)
    {
        return;
    }
    // A copy: a request may change the caller's list (a box destroyed by the load).
    const TArray<TSoftObjectPtr<UWorld>> Levels = LevelsToLoads;
    for (const TSoftObjectPtr<UWorld>& Level : Levels)
    {
        // Resolved again for each level, since handling one request can run code that destroys the
        // script; the remaining levels are then skipped.
        if (ALevelScriptActorBase* Script = LevelScript.Get())
        {
            Script->OnLoadLevel(Level, LoadOperation, Target, bShouldDisableInput, DelayQueTime,
                                bCollectGarbage);
        }
    }
}
