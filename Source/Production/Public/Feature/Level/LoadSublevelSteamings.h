// ULoadSublevelSteamings: loads or unloads streaming sub-levels through the map's streaming queue,
// always collecting garbage at the drain, and finishes when the queue ran empty (see
// ULevelStreamingAsyncAction for the rules).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Level/LevelStreamingAsyncAction.h"
#include "UObject/ScriptDelegates.h"

// Plugs a load-or-unload choice and three parameterless events into the shared streaming action,
// which reaches them through the protected overrides; bIsUnload alone decides the direction.
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FLoadSublevelSteamingsAsyncActionDelegate);

class PRODUCTION_API ULoadSublevelSteamings : public ULevelStreamingAsyncAction
{
    DECLARE_CLASS(ULoadSublevelSteamings, ULevelStreamingAsyncAction)
public:
    // Static, so the bIsUnload argument affects GetOperation only once it is stored in the
    // returned object's field of the same name.
    static ULoadSublevelSteamings* LoadLevelSteamings(const UObject* WorldContextObject,
                                                      const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                                      bool bIsUnload, bool bShouldDisableInput,
                                                      float DelayQueTime);

    void OnLoadSublevelSteamingsFinished();

    FLoadSublevelSteamingsAsyncActionDelegate OnFinished;
    FLoadSublevelSteamingsAsyncActionDelegate OnCancelled;
    FLoadSublevelSteamingsAsyncActionDelegate OnCompleted;
    // Read afresh on each GetOperation call, so changing it midway changes later answers; the
    // default false means Load.
    bool bIsUnload = false;

protected:
    ELevelLoadOperation GetOperation() const override
    {
        return bIsUnload ? ELevelLoadOperation::Unload : ELevelLoadOperation::Load;
    }
    // With no listener bound, the broadcast does nothing.
    void BroadcastFinished() override { OnFinished.Broadcast(); }
    void BroadcastCancelled() override { OnCancelled.Broadcast(); }
    void BroadcastCompleted() override { OnCompleted.Broadcast(); }
    // Takes a reference, so the caller needs an existing level script; UnbindFromLevelScript must
    // undo the binding on that same script.
    void BindToLevelScript(ALevelScriptActorBase& LevelScript) override;
    void UnbindFromLevelScript(ALevelScriptActorBase& LevelScript) override;
};
