// ULevelStreamingAsyncAction: the shared part of the asynchronous level actions: it hands its
// levels to the current map's level script, so that they join the map's one streaming queue, and
// finishes when that queue reports it ran empty.
//
// Rules a caller must know:
// - The factories answer null for a null context or one being destroyed; they do not register
//   the action with the game instance.
// - Activation needs a non-empty level list, the world, the player character (index 0, the
//   game's) and the game's level script. An empty list ends the action without events; a missing
//   world, player or level script ends it as cancelled (OnCancelled, then OnCompleted), so the
//   caller never waits for nothing.
// - The action waits for the whole queue, including requests others queued before or during it;
//   when the first level needs no work in an idle queue it finishes inside Activate.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Engine/CancellableAsyncAction.h"
#include "Feature/GameCore/Types/LevelLoadTypes.h"
#include "UObject/WeakObjectPtr.h"

class ALevelScriptActorBase;

class PRODUCTION_API ULevelStreamingAsyncAction : public UCancellableAsyncAction
{
    DECLARE_CLASS(ULevelStreamingAsyncAction, UCancellableAsyncAction)
public:
    void Activate() override;
    void Cancel() override;
    void BeginDestroy() override;

    TWeakObjectPtr<UWorld> WorldContext;
    TArray<TSoftObjectPtr<UWorld>> LevelsToLoads;
    bool bShouldDisableInput = false;
    float DelayQueTime = 0.0f;

protected:
    // Resolves the world and copies the common arguments; false when the action must not be made.
    static bool ResolveWorld(const UObject* WorldContextObject, TWeakObjectPtr<UWorld>& OutWorld);
    virtual ELevelLoadOperation GetOperation() const { return ELevelLoadOperation::Load; }
    virtual bool ShouldCollectGarbage() const { return true; }
    virtual void BroadcastFinished() {}
    virtual void BroadcastCancelled() {}
    virtual void BroadcastCompleted() {}
    // Bound to the level script's OnLoadSuccessDelegate by the subclasses' handlers.
    void HandleQueueDrained();
    virtual void BindToLevelScript(ALevelScriptActorBase& LevelScript) = 0;
    virtual void UnbindFromLevelScript(ALevelScriptActorBase& LevelScript) = 0;

private:
    ALevelScriptActorBase* GetLevelScript() const;
    void UnbindFromCurrentLevelScript();
};
