// FPendingLatentAction: an operation that a script node (or native code) started and that
// finishes on a later frame; its UpdateOperation is polled once per frame by the world's latent
// action manager and reports through FLatentResponse when it is done and which output links
// to trigger.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class ENGINE_API FLatentResponse
{
public:
    explicit FLatentResponse(float InDeltaTime) : DeltaTime(InDeltaTime) {}

    // Ends the action when Condition holds.
    FLatentResponse& DoneIf(bool Condition)
    {
        bRemoveAction |= Condition;
        return *this;
    }
    // Calls ExecutionFunction(Linkage) on CallbackTarget after this update.
    FLatentResponse& TriggerLink(FName ExecutionFunction, int32 LinkID,
                                 const FWeakObjectPtr& InCallbackTarget);
    // When Condition holds: ends the action and triggers the link.
    FLatentResponse& FinishAndTriggerIf(bool Condition, FName ExecutionFunction, int32 LinkID,
                                        const FWeakObjectPtr& InCallbackTarget);
    float ElapsedTime() const { return DeltaTime; }
    void Reset(float InDeltaTime);

    struct FExecutionInfo
    {
        FName ExecutionFunction;
        int32 LinkID = INDEX_NONE;
        FWeakObjectPtr CallbackTarget;
    };

private:
    friend class FLatentActionManager;

    TArray<FExecutionInfo> LinksToExecute;
    float DeltaTime = 0.0f;
    bool bRemoveAction = false;
};

class ENGINE_API FPendingLatentAction
{
public:
    FPendingLatentAction() = default;
    virtual ~FPendingLatentAction() = default;
    FPendingLatentAction(const FPendingLatentAction&) = delete;
    FPendingLatentAction& operator=(const FPendingLatentAction&) = delete;

    virtual void UpdateOperation(FLatentResponse& Response) { Response.DoneIf(true); }
    // The action's object went away; the action is deleted right after.
    virtual void NotifyObjectDestroyed() {}
    // The action was removed without finishing (RemoveActionsForObject, a new action replaced it).
    virtual void NotifyActionAborted() {}
    virtual FString GetDescription() const { return TEXT("Not implemented"); }
};
