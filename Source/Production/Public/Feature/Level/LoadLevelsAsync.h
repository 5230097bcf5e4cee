// ULoadLevelsAsync: loads, unloads or hides streaming sub-levels through the map's streaming queue
// and finishes when the queue ran empty (see ULevelStreamingAsyncAction for the rules).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Level/LevelStreamingAsyncAction.h"
#include "UObject/ScriptDelegates.h"

// Fills in what the shared streaming action leaves open: the wanted state picks the queue
// operation, and the base's three broadcast hooks fire this class's own delegates.
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FLoadLevelsAsyncDelegate);

class PRODUCTION_API ULoadLevelsAsync : public ULevelStreamingAsyncAction
{
    DECLARE_CLASS(ULoadLevelsAsync, ULevelStreamingAsyncAction)
public:
    static ULoadLevelsAsync* LoadLevelsAsync(const UObject* WorldContextObject,
                                             const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                             ELevelLoadState DesiredState, bool bShouldDisableInput,
                                             float DelayQueTime, bool bCollectGarbage);

    // Handler for the level script's OnLoadSuccessDelegate, a dynamic delegate, which finds its
    // target by function name.
    void OnLoadLevelsAsyncFinished();

    // Bind these before Activate: with an idle queue and nothing to do for the first level, the
    // action finishes inside that call.
    FLoadLevelsAsyncDelegate OnFinished;
    FLoadLevelsAsyncDelegate OnCancelled;
    FLoadLevelsAsyncDelegate OnCompleted;
    ELevelLoadState DesiredState = ELevelLoadState::Load;
    bool bCollectGarbage = true;

protected:
    // Converted at each call, so the operation follows the current DesiredState.
    ELevelLoadOperation GetOperation() const override { return LevelLoad::GetOperationOfState(DesiredState); }
    bool ShouldCollectGarbage() const override { return bCollectGarbage; }
    void BroadcastFinished() override { OnFinished.Broadcast(); }
    void BroadcastCancelled() override { OnCancelled.Broadcast(); }
    void BroadcastCompleted() override { OnCompleted.Broadcast(); }
    // Bind and unbind must name the same handler, or the binding would outlive the action's wait.
    void BindToLevelScript(ALevelScriptActorBase& LevelScript) override;
    void UnbindFromLevelScript(ALevelScriptActorBase& LevelScript) override;
};
