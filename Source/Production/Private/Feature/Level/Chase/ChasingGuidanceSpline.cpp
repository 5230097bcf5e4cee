/*
 * Registers an actor class whose root component is a spline, and exposes that spline to Blueprint
 * both as a property and through a pure getter.
 */
#include "Feature/Level/Chase/ChasingGuidanceSpline.h"

#include "Components/SplineComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AChasingGuidanceSpline, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SplineComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_FUNCTION(Class, GetSplineComponent, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

AChasingGuidanceSpline::AChasingGuidanceSpline()
{
    SplineComponent = CreateDefaultSubobject<USplineComponent>(TEXT("SplineComponent"));
    SetRootComponent(SplineComponent);
}
