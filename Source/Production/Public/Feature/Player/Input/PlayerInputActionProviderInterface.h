// PlayerInputActionProviderInterface: answers the engine input action that stands for a logical
// EPlayerInputAction (null when the implementer has none for it).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "UObject/Interface.h"

class UInputAction;

class PRODUCTION_API UPlayerInputActionProviderInterface : public UInterface
{
    DECLARE_CLASS(UPlayerInputActionProviderInterface, UInterface)
};

class PRODUCTION_API IPlayerInputActionProviderInterface
{
    DECLARE_INTERFACE(IPlayerInputActionProviderInterface, UPlayerInputActionProviderInterface)

    virtual UInputAction* GetInputAction(EPlayerInputAction PlayerInputAction) const
    {
        (void)PlayerInputAction;
        return nullptr;
    }
};
