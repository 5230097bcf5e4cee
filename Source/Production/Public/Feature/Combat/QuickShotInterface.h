// UQuickShotInterface: an actor the player's quick shot can aim at and mark. The player asks
// CanMark before it marks a character and tells the actor when it is marked, unmarked, aimed at
// and no longer aimed at. Content implements the events; natively an implementer can be marked
// and the notices do nothing.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class PRODUCTION_API UQuickShotInterface : public UInterface
{
    DECLARE_CLASS(UQuickShotInterface, UInterface)
};

class PRODUCTION_API IQuickShotInterface
{
    DECLARE_INTERFACE(IQuickShotInterface, UQuickShotInterface)

    virtual bool CanMark() { return true; }
    virtual void OnMark() {}
    virtual void OnUnMark() {}
    virtual void OnAim() {}
    virtual void OnUnAim() {}

    // Content's body first, else the native one; false (or nothing) for an object without the
    // interface.
    static bool Execute_CanMark(UObject* Object)
    {
        return ExecuteInterfaceFunction(Object, TEXT("CanMark"), &IQuickShotInterface::CanMark);
    }
    static void Execute_OnMark(UObject* Object)
    {
        ExecuteInterfaceFunction(Object, TEXT("OnMark"), &IQuickShotInterface::OnMark);
    }
    static void Execute_OnUnMark(UObject* Object)
    {
        ExecuteInterfaceFunction(Object, TEXT("OnUnMark"), &IQuickShotInterface::OnUnMark);
    }
    static void Execute_OnAim(UObject* Object)
    {
        ExecuteInterfaceFunction(Object, TEXT("OnAim"), &IQuickShotInterface::OnAim);
    }
    static void Execute_OnUnAim(UObject* Object)
    {
        ExecuteInterfaceFunction(Object, TEXT("OnUnAim"), &IQuickShotInterface::OnUnAim);
    }
};
