// ULockableInterface: an actor that lock-on and aiming can target. GetFocusLocation is the world
// point to aim at; script may override it. The lock-on asks CanBeLocked before it locks and tells
// the actor when it becomes and stops being the target.
#pragma once

#include "CoreMinimal.h"
#include "Math/Vector.h"
#include "UObject/Interface.h"

class AActor;

class PRODUCTION_API ULockableInterface : public UInterface
{
    DECLARE_CLASS(ULockableInterface, UInterface)
};

class PRODUCTION_API ILockableInterface
{
    DECLARE_INTERFACE(ILockableInterface, ULockableInterface)

    // FromActor is the actor whose lock-on asks, takes or drops the target.
    virtual bool CanBeLocked(AActor* FromActor) const
    {
        (void)FromActor;
        return true;
    }
    virtual FVector GetFocusLocation() { return FVector::ZeroVector; }
    virtual void OnLockTargeted(AActor* FromActor) { (void)FromActor; }
    virtual void OnLockUntargeted(AActor* FromActor) { (void)FromActor; }
    static FVector Execute_GetFocusLocation(UObject* Object)
    {
        return ExecuteInterfaceFunction(Object, TEXT("GetFocusLocation"),
                                        &ILockableInterface::GetFocusLocation);
    }
};
