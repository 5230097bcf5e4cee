// FLatentActionInfo and FLatentActionManager: latent actions of one world, keyed by the object
// that waits (the callback target) and an id (UUID) the caller picks.
//
// Rules a caller must know:
// - AddNewAction takes ownership. FindExistingAction finds the action of a (target, UUID) pair,
//   so a node that is triggered again can find its running action instead of adding a second.
// - ProcessLatentActions updates every action once per frame (the world does it after its
//   tickable objects, not while paused). A finished action is deleted, then its links are
//   triggered: the callback target's reflected function ExecutionFunction is called with the
//   Linkage as its one int32 parameter (or without parameters when it takes none).
// - Actions of a target that is gone are told NotifyObjectDestroyed and deleted.
// - Adding or removing actions from inside an update is safe; an action added during an update
//   is first updated in the next frame.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "LatentActions.h"
#include "Templates/UniquePtr.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

struct ENGINE_API FLatentActionInfo
{
    DECLARE_STRUCT(FLatentActionInfo)

    FLatentActionInfo() = default;
    FLatentActionInfo(int32 InLinkage, int32 InUUID, const TCHAR* InFunctionName, UObject* InCallbackTarget)
        : Linkage(InLinkage), UUID(InUUID), ExecutionFunction(InFunctionName),
          CallbackTarget(InCallbackTarget)
    {
    }

    // The output link to resume (passed to ExecutionFunction).
    int32 Linkage = INDEX_NONE;
    int32 UUID = INDEX_NONE;
    FName ExecutionFunction;
    UObject* CallbackTarget = nullptr;
};

class ENGINE_API FLatentActionManager
{
public:
    FLatentActionManager();
    ~FLatentActionManager();
    FLatentActionManager(const FLatentActionManager&) = delete;
    FLatentActionManager& operator=(const FLatentActionManager&) = delete;

    void AddNewAction(UObject* InActionObject, int32 UUID, FPendingLatentAction* NewAction);
    template <class ActionType> ActionType* FindExistingAction(UObject* InActionObject, int32 UUID) const
    {
        return static_cast<ActionType*>(FindExistingActionInternal(InActionObject, UUID));
    }
    // Aborts and deletes every action of the object.
    void RemoveActionsForObject(const FWeakObjectPtr& InObject);
    // Updates every action of InObject (of every object when null).
    void ProcessLatentActions(UObject* InObject, float DeltaTime);
    int32 GetNumActionsForObject(const FWeakObjectPtr& InObject) const;
    int32 GetNumActions() const;
    // Aborts and deletes everything (world teardown).
    void Clear();

private:
    struct FActionEntry
    {
        int32 UUID = INDEX_NONE;
        TUniquePtr<FPendingLatentAction> Action;
        uint64 AddedSerial = 0;
    };
    struct FObjectActions
    {
        FWeakObjectPtr Object;
        TArray<FActionEntry> Actions;
    };

    FPendingLatentAction* FindExistingActionInternal(UObject* InActionObject, int32 UUID) const;
    void ProcessObjectActions(FObjectActions& Entry, float DeltaTime, uint64 SerialLimit);
    void CompactEmpty();
    void TriggerLinks(const TArray<FLatentResponse::FExecutionInfo>& Links);

    TArray<FObjectActions> ObjectActions;
    FLatentResponse Response;
    TArray<FLatentResponse::FExecutionInfo> LinksScratch;
    uint64 NextSerial = 1;
    int32 ProcessingDepth = 0;
};
