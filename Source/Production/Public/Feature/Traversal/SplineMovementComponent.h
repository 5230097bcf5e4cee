// USplineMovementComponent: carries its actor along the first spline component of SplineActor at
// Speed (cm/s; negative runs backwards), optionally looping and turning the actor with the spline.
// The enemies' tree tasks change the speed of the platforms and objects a fight happens on.
//
// Rules a caller must know:
// - The distance grows every tick, with or without a spline. Without bLoop the actor stops at an
//   end while the distance runs on, so a reversed speed first runs off the overshoot.
// - With bLoop the distance wraps into [0, length), backwards too.
// - The actor is placed without a sweep; nothing moves on a spline shorter than 1e-4 cm.
// - SetPercent needs a spline (it does nothing before begin play or without one) and does not
//   clamp; SetAttachSplineActor keeps the distance travelled. SetSpeed takes effect at once.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class USplineComponent;

class PRODUCTION_API USplineMovementComponent : public UActorComponent
{
    DECLARE_CLASS(USplineMovementComponent, UActorComponent)
public:
    USplineMovementComponent();

    TWeakObjectPtr<AActor> SplineActor;
    float Speed = 200.0f;
    bool bLoop = true;
    bool bOrientToSpline = true;
    float DistanceAlongSpline = 0.0f;

    void SetAttachSplineActor(AActor* TargetActor);
    void SetPercent(float Percent);
    void SetSpeed(float NewSpeed) { Speed = NewSpeed; }
    float GetSpeed() const { return Speed; }
    USplineComponent* GetSplineComponent() const;

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    TWeakObjectPtr<USplineComponent> SplineComponentRef;
};
