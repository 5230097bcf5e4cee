// AChasingGuidanceSpline: the path of one leg of a chase; its spline ("SplineComponent") is the
// root.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class USplineComponent;

class PRODUCTION_API AChasingGuidanceSpline : public AActor
{
    DECLARE_CLASS(AChasingGuidanceSpline, AActor)
public:
    AChasingGuidanceSpline();

    USplineComponent* SplineComponent = nullptr;
    USplineComponent* GetSplineComponent() const { return SplineComponent; }
};
