// UHitStopRunnerComponent: runs the hit stops of a character (the short freeze of a landed or taken
// hit), one curve at a time. Characters create it in their constructor and forward their
// hit-stoppable interface to it; a new start replaces the running curve.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UCurveFloat;

enum class EHitStopType : uint8
{
    None = 0,
    GlobalTime = 1,
    LocalTime = 2,
    PlayRate = 3,
};
DECLARE_ENUM(EHitStopType)

// What a hit stop slows and for how long; Curve gives the dilation over the run.
struct HitStopCurve
{
    DECLARE_STRUCT(HitStopCurve)
    EHitStopType HitStopType = EHitStopType::GlobalTime;
    float Duration = 0.2f;
    UCurveFloat* Curve = nullptr;
};

class UHitStopRunnerComponent : public UActorComponent
{
    DECLARE_CLASS(UHitStopRunnerComponent, UActorComponent)
public:
    ::HitStopCurve HitStopCurve;

    void StartHitStop(const ::HitStopCurve& Curve);
    void StopHitStop();
    bool IsRunning() const { return bRunning; }

private:
    bool bRunning = false;
};
