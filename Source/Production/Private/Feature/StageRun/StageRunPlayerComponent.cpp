#include "Feature/StageRun/StageRunPlayerComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStageRunPlayerComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, BindCharmPickInput, {}, FUNC_BlueprintCallable);
}
