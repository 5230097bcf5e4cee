// ULockableInterface: an actor that lock-on and aiming can target. GetFocusLocation is the world
// point to aim at; script may override it.
#pragma once

#include "CoreMinimal.h"
#include "Math/Vector.h"
#include "UObject/Interface.h"

class PRODUCTION_API ULockableInterface : public UInterface
{
    DECLARE_CLASS(ULockableInterface, UInterface)
};

class PRODUCTION_API ILockableInterface
{
    DECLARE_INTERFACE(ILockableInterface, ULockableInterface)

    virtual FVector GetFocusLocation() { return FVector::ZeroVector; }
    static FVector Execute_GetFocusLocation(UObject* Object)
    {
        return ExecuteInterfaceFunction(Object, TEXT("GetFocusLocation"),
                                        &ILockableInterface::GetFocusLocation);
    }
};
