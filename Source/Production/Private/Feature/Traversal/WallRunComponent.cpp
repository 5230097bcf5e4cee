#include "Feature/Traversal/WallRunComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWallRunComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsActivate, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, StopWallRunDetection, {}, FUNC_BlueprintCallable);
}
