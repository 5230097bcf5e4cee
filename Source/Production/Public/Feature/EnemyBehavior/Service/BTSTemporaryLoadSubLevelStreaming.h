// UBTSTemporaryLoadSubLevelStreaming: streams sub-levels in while its branch is relevant and out
// again when the branch ends: by default the level's cutscene sub-levels, else SubLevelToLoads.
//
// Rules a caller must know:
// - It acts only in a world whose level script is an ALevelScriptActorBase and whose player
//   character 0 is the game's player; otherwise it does nothing.
// - Each level goes through the level script's streaming queue in order (OnLoadLevel), with the
//   player's input off while the queue works, LoadSubLevelDelayTime as the delay and a garbage
//   collection after it.
// - Leaving the branch while a cutscene plays keeps the sub-levels loaded.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTServiceBase.h"
#include "Feature/GameCore/Types/LevelLoadTypes.h"
#include "UObject/SoftObjectPtr.h"

class UWorld;

class PRODUCTION_API UBTSTemporaryLoadSubLevelStreaming : public UBTServiceBase
{
    DECLARE_CLASS(UBTSTemporaryLoadSubLevelStreaming, UBTServiceBase)
public:
    UBTSTemporaryLoadSubLevelStreaming();

    // Stream the level's default cutscene sub-levels instead of SubLevelToLoads.
    bool bIsCutsceneSubLevels = true;
    // Seconds before each load or unload.
    float LoadSubLevelDelayTime = 0.0f;
    TArray<TSoftObjectPtr<UWorld>> SubLevelToLoads;

protected:
    void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                           AAIController* OwnerController, APawn* ControlledPawn) override;

private:
    void StreamSubLevels(const UBehaviorTreeComponent& OwnerComp, ELevelLoadOperation Operation) const;
};
