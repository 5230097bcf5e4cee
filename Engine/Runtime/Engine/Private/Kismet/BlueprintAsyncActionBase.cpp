/*
 * Ties the lifetime of asynchronous Blueprint actions to a game instance, which holds a reference
 * to the action from RegisterWithGameInstance until SetReadyToDestroy. Cancelling an action is
 * simply that release, and the action then reports itself inactive.
 */
#include "Kismet/BlueprintAsyncActionBase.h"

#include "Engine/CancellableAsyncAction.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBlueprintAsyncActionBase, "/Script/Engine")
{
    REFLECT_FUNCTION(Class, Activate);
    REFLECT_FUNCTION(Class, SetReadyToDestroy);
}

void UBlueprintAsyncActionBase::RegisterWithGameInstance(const UObject* WorldContextObject)
{
    // The context may be the game instance itself, which is tried before asking the context for
    // its world.
    UGameInstance* GameInstance = Cast<UGameInstance>(const_cast<UObject*>(WorldContextObject));
    if (!GameInstance && WorldContextObject)
    {
        const UWorld* World = WorldContextObject->GetWorld();
        GameInstance = World ? World->GetGameInstance() : nullptr;
    }
    if (!GameInstance)
    {
        UE_LOG(LogEngine, Warning, TEXT("%s: no game instance to register with"), *GetPathName());
        return;
    }
    // The pointer type selects the other overload, so this does not recurse.
    RegisterWithGameInstance(GameInstance);
}

void UBlueprintAsyncActionBase::RegisterWithGameInstance(UGameInstance* GameInstance)
{
    if (!GameInstance || bReadyToDestroy)
    {
        return;
    }
    // An action is held by one instance at a time, so moving it releases the old reference first;
    // otherwise the former instance would keep it alive.
    if (UGameInstance* Previous = RegisteredWithGameInstance.Get(); Previous && Previous != GameInstance)
    {
        Previous->UnregisterReferencedObject(this);
    }
    GameInstance->RegisterReferencedObject(this);
    RegisteredWithGameInstance = GameInstance;
}

// Only the first call has an effect, and bReadyToDestroy also blocks any later registration.
void UBlueprintAsyncActionBase::SetReadyToDestroy()
{
    if (bReadyToDestroy)
    {
        return;
    }
    bReadyToDestroy = true;
    if (UGameInstance* GameInstance = RegisteredWithGameInstance.Get())
    {
        GameInstance->UnregisterReferencedObject(this);
    }
    RegisteredWithGameInstance.Reset();
    MarkAsGarbage();
}

IMPLEMENT_CLASS(UCancellableAsyncAction, "/Script/Engine")
{
    REFLECT_FUNCTION(Class, Cancel);
    REFLECT_FUNCTION(Class, IsActive);
}

void UCancellableAsyncAction::Cancel()
{
    SetReadyToDestroy();
}

bool UCancellableAsyncAction::IsActive() const
{
    return !bReadyToDestroy && IsValid(this);
}

FTimerManager* UCancellableAsyncAction::GetTimerManager() const
{
    const UGameInstance* GameInstance = RegisteredWithGameInstance.Get();
    // Prefers the registered instance's world and falls back to the action's own only when no
    // instance is registered. The result is null without a world.
    const UWorld* World = GameInstance ? GameInstance->GetWorld() : GetWorld();
    return World ? &World->GetTimerManager() : nullptr;
}
