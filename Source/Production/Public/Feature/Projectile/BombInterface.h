// BombInterface: an actor told of bombs that land near it (an enemy may step away from one).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class AActor;

class PRODUCTION_API UBombInterface : public UInterface
{
    DECLARE_CLASS(UBombInterface, UInterface)
};

class PRODUCTION_API IBombInterface
{
    DECLARE_INTERFACE(IBombInterface, UBombInterface)

    virtual void OnEventBombDetected(AActor* Bomb) { (void)Bomb; }
};
