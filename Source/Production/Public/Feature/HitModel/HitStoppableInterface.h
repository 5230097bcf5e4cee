// HitStoppableInterface: a character that can be frozen briefly by a hit stop (native only).
#pragma once

#include "CoreMinimal.h"
#include "Feature/HitModel/HitStopRunnerComponent.h"
#include "UObject/Interface.h"

class UHitStoppableInterface : public UInterface
{
    DECLARE_CLASS(UHitStoppableInterface, UInterface)
};

class IHitStoppableInterface
{
    DECLARE_INTERFACE(IHitStoppableInterface, UHitStoppableInterface)

    virtual void StartHitStop(const HitStopCurve& Curve) { (void)Curve; }
    virtual void StopHitStop() {}
};
