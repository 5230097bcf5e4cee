#include "Feature/WorldObject/CheckPointTriggerBox.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACheckPointTriggerBox, "/Script/Production")
{
    REFLECT_PROPERTY(Class, UniqueID, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetUniqueID, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}
