#include "Feature/Checkpoint/CheckPointComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCheckPointComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SpawnLocation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SpawnRotation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FallingSpawnLocation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FallingSpawnRotation, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, UpdateSpawnLocation, {"Location"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateSpawnRotation, {"Rotation"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateFallingSpawnLocation, {"Location"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateFallingSpawnRotation, {"Rotation"}, FUNC_BlueprintCallable);
}
