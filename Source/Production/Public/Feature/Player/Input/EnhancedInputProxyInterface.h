// EnhancedInputProxyInterface: what a character offers to subscribe input handlers by function
// name (it forwards to its UEnhancedInputProxyComponent; without one it answers the invalid id,
// false or 0).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "UObject/Interface.h"

class PRODUCTION_API UEnhancedInputProxyInterface : public UInterface
{
    DECLARE_CLASS(UEnhancedInputProxyInterface, UInterface)
};

class PRODUCTION_API IEnhancedInputProxyInterface
{
    DECLARE_INTERFACE(IEnhancedInputProxyInterface, UEnhancedInputProxyInterface)

    virtual FInputHandlerId SubscribeToAction(EPlayerInputAction PlayerInputAction,
                                              ETriggerEvent TriggerEvent, const InputActionDelegate& Delegate)
    {
        (void)PlayerInputAction;
        (void)TriggerEvent;
        (void)Delegate;
        return FInputHandlerId();
    }
    virtual bool UnsubscribeFromAction(const FInputHandlerId& HandlerId)
    {
        (void)HandlerId;
        return false;
    }
    virtual int32 UnsubscribeAll(UObject* Owner)
    {
        (void)Owner;
        return 0;
    }
    virtual bool IsHandlerValid(const FInputHandlerId& HandlerId) const
    {
        (void)HandlerId;
        return false;
    }
};
