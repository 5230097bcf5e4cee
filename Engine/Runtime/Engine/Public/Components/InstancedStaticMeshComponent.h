// UInstancedStaticMeshComponent: one mesh drawn at many transforms (relative to the component).
// Each instance has its own body, made with the component's channel responses when the instance
// is added; changing one instance body's response leaves the component's and the others' as
// they are. The instances are not in the collision scene here (the component's own shape is).
#pragma once

#include "Components/StaticMeshComponent.h"
#include "PhysicsEngine/BodyInstance.h"

class ENGINE_API UInstancedStaticMeshComponent : public UStaticMeshComponent
{
    DECLARE_CLASS(UInstancedStaticMeshComponent, UStaticMeshComponent)
public:
    // The new instance's index.
    int32 AddInstance(const FTransform& InstanceTransform);
    int32 GetInstanceCount() const { return InstanceTransforms.Num(); }

    TArray<FTransform> InstanceTransforms;
    TArray<FBodyInstance> InstanceBodies;
};
