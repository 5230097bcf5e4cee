#include "Components/InstancedStaticMeshComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInstancedStaticMeshComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, InstanceTransforms, CPF_Edit);
    REFLECT_FUNCTION(Class, AddInstance, {"InstanceTransform"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetInstanceCount, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

int32 UInstancedStaticMeshComponent::AddInstance(const FTransform& InstanceTransform)
{
    InstanceTransforms.Add(InstanceTransform);
    FBodyInstance& Body = InstanceBodies.AddDefaulted_GetRef();
    Body.ResponseToChannels = GetCollisionResponseToChannels();
    return InstanceTransforms.Num() - 1;
}
