// UInstancedStaticMeshComponent: one mesh drawn at many transforms (relative to the component).
// Each instance has its own body, made with the component's channel responses when the instance
// is added; changing one instance body's response leaves the component's and the others' as
// they are. The instances are not in the collision scene here (the component's own shape is),
// and neither the instances nor the component have a rigid body.
//
// Rules a caller must know:
// - Transforms given or asked for in world space are turned through the component's transform at
//   the time of the call; the instances keep their relative transforms when the component moves.
// - An index out of range changes nothing: UpdateInstanceTransform and GetInstanceTransform answer
//   false.
#pragma once

#include "Components/StaticMeshComponent.h"
#include "PhysicsEngine/BodyInstance.h"

class ENGINE_API UInstancedStaticMeshComponent : public UStaticMeshComponent
{
    DECLARE_CLASS(UInstancedStaticMeshComponent, UStaticMeshComponent)
public:
    // The new instance's index.
    int32 AddInstance(const FTransform& InstanceTransform, bool bWorldSpace = false);
    bool UpdateInstanceTransform(int32 InstanceIndex, const FTransform& NewInstanceTransform,
                                 bool bWorldSpace = false, bool bMarkRenderStateDirty = false,
                                 bool bTeleport = false);
    bool GetInstanceTransform(int32 InstanceIndex, FTransform& OutInstanceTransform,
                              bool bWorldSpace = false) const;
    void ClearInstances();
    bool GetPhysicsBodyShape(FCollisionShape& OutShape, FVector& OutLocalCenter) const override;
    int32 GetInstanceCount() const { return InstanceTransforms.Num(); }

    TArray<FTransform> InstanceTransforms;
    TArray<FBodyInstance> InstanceBodies;
    // Seeds the per-instance random values materials read (recorded; nothing is drawn).
    int32 InstancingRandomSeed = 0;
};
