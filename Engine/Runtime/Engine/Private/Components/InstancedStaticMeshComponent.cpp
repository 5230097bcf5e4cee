/*
 * Keeps a list of mesh instances, each with a transform and a collision body at the same index in
 * two parallel arrays. Transforms are stored relative to the component, so instances follow it
 * when it moves. World-space input is converted on the way in, and world-space output is converted
 * back on the way out.
 */
#include "Components/InstancedStaticMeshComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInstancedStaticMeshComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, InstanceTransforms, CPF_Edit);
    REFLECT_PROPERTY(Class, InstancingRandomSeed, CPF_Edit);
    REFLECT_FUNCTION(Class, AddInstance, {"InstanceTransform", "bWorldSpace"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(
        Class, UpdateInstanceTransform,
        {"InstanceIndex", "NewInstanceTransform", "bWorldSpace", "bMarkRenderStateDirty", "bTeleport"},
        FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetInstanceTransform, {"InstanceIndex", "OutInstanceTransform", "bWorldSpace"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ClearInstances, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetInstanceCount, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

int32 UInstancedStaticMeshComponent::AddInstance(const FTransform& InstanceTransform, bool bWorldSpace)
{
    // With an unrotated, unscaled component at X = 100, a world-space instance at X = 150 is
    // stored at X = 50.
    InstanceTransforms.Add(bWorldSpace ? InstanceTransform.GetRelativeTransform(GetComponentTransform())
                                       : InstanceTransform);
    // A body must be added with every transform, or the two arrays would no longer share indices.
    FBodyInstance& Body = InstanceBodies.AddDefaulted_GetRef();
    Body.ResponseToChannels = GetCollisionResponseToChannels();
    return InstanceTransforms.Num() - 1;
}

bool UInstancedStaticMeshComponent::UpdateInstanceTransform(int32 InstanceIndex,
                                                            const FTransform& NewInstanceTransform,
                                                            bool bWorldSpace, bool bMarkRenderStateDirty,
                                                            bool bTeleport)
{
    (void)bMarkRenderStateDirty;
    (void)bTeleport;
    // An index that was never added, or that was cleared, changes nothing and reports false.
    if (!InstanceTransforms.IsValidIndex(InstanceIndex))
    {
        return false;
    }
    InstanceTransforms[InstanceIndex] =
        bWorldSpace ? NewInstanceTransform.GetRelativeTransform(GetComponentTransform())
                    : NewInstanceTransform;
    return true;
}

bool UInstancedStaticMeshComponent::GetInstanceTransform(int32 InstanceIndex,
                                                         FTransform& OutInstanceTransform,
                                                         bool bWorldSpace) const
{
    if (!InstanceTransforms.IsValidIndex(InstanceIndex))
    {
        return false;
    }
    // The instance transform comes first in the product because it is applied before the
    // component's, which undoes the conversion made on storing. On the failure path above, the
    // output is left untouched.
    OutInstanceTransform = bWorldSpace ? InstanceTransforms[InstanceIndex] * GetComponentTransform()
                                       : InstanceTransforms[InstanceIndex];
    return true;
}

void UInstancedStaticMeshComponent::ClearInstances()
{
    // Both arrays are emptied together so that the next instance added gets index 0 in each.
    InstanceTransforms.Reset();
    InstanceBodies.Reset();
}

bool UInstancedStaticMeshComponent::GetPhysicsBodyShape(FCollisionShape& OutShape,
                                                        FVector& OutLocalCenter) const
{
    OutShape = FCollisionShape::LineShape;
    OutLocalCenter = FVector::ZeroVector;
    // False tells the caller there is no single body shape for the component. The outputs are
    // still set to defined values.
    return false;
}
