// UBlueprintAsyncActionBase: the base of asynchronous script actions (a static factory makes the
// action, the caller binds its output delegates and calls Activate).
//
// Rules a caller must know:
// - RegisterWithGameInstance lists the action with the game instance of the context object so
//   that it is known to be in use; SetReadyToDestroy takes it off the list and marks it as
//   garbage (freed at the end of the frame). An action never registered is marked the same way.
// - After SetReadyToDestroy the action must not broadcast again.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

class UGameInstance;

class ENGINE_API UBlueprintAsyncActionBase : public UObject
{
    DECLARE_CLASS(UBlueprintAsyncActionBase, UObject)
public:
    virtual void Activate() {}
    virtual void RegisterWithGameInstance(const UObject* WorldContextObject);
    virtual void RegisterWithGameInstance(UGameInstance* GameInstance);
    virtual void SetReadyToDestroy();
    bool IsReadyToDestroy() const { return bReadyToDestroy; }
    bool IsRegisteredWithGameInstance() const { return RegisteredWithGameInstance.IsValid(); }

protected:
    TWeakObjectPtr<UGameInstance> RegisteredWithGameInstance;
    bool bReadyToDestroy = false;
};
