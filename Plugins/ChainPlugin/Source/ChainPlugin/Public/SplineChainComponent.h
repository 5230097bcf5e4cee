// USplineChainComponent: a chain whose points start along a spline of its actor instead of on the
// straight line to the end target, and whose points are pinned or freed along their length by
// SplineFollowWeight.
//
// Rules a caller must know:
// - The spline is looked up at registration: the first spline attached directly to this
//   component, else the first of the owning actor. endPoint then becomes the spline's location at
//   time 1.0 (local to the spline with bIsLocal), and the chain is rebuilt along it: points
//   segmentLength apart by distance (past the spline's end they sit on its end), every index 0.
// - Each tick, before the step, a point is free when SplineFollowWeight at its time is 0.5 or
//   more; the step's end pins still decide the ends when attachStart / attachEnd are on (both are
//   off here). A pinned point stays where it is.
// - Without a spline the component is a UChainComponent.
#pragma once

#include "ChainComponent.h"
#include "Data/RuntimeFloatCurve.h"

class USplineComponent;

class CHAINPLUGIN_API USplineChainComponent : public UChainComponent
{
    DECLARE_CLASS(USplineChainComponent, UChainComponent)
public:
    USplineChainComponent();
    explicit USplineChainComponent(const FObjectInitializer& ObjectInitializer);

    void InitChain() override;
    void OnRegister() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

    USplineComponent* GetSplineComponent() const { return SplineComponent; }

    static void RegisterReflection(TClassBuilder<USplineChainComponent>& Class);

    FRuntimeFloatCurve SplineFollowWeight;

private:
    void SetDefaults();
    USplineComponent* FindSpline() const;

    USplineComponent* SplineComponent = nullptr;
};
