// UCancellableAsyncAction: an asynchronous action that can be cancelled. Cancel ends it (ready to
// destroy); IsActive answers false from then on, and ShouldBroadcastDelegates guards broadcasts.
#pragma once

#include "Kismet/BlueprintAsyncActionBase.h"

class FTimerManager;

class ENGINE_API UCancellableAsyncAction : public UBlueprintAsyncActionBase
{
    DECLARE_CLASS(UCancellableAsyncAction, UBlueprintAsyncActionBase)
public:
    virtual void Cancel();
    virtual bool IsActive() const;
    virtual bool ShouldBroadcastDelegates() const { return IsActive(); }
    // The timer manager of the world this action runs in (of its registered game instance), or null.
    virtual FTimerManager* GetTimerManager() const;
};
