#include "Feature/Traversal/SplineMovementComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USplineMovementComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Speed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetSpeed, {"NewSpeed"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetSpeed, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}
