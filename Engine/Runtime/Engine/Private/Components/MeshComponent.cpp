/*
 * Registers the abstract mesh component class and converts a socket's component-space transform
 * into the space a caller asks for. Component and parent-bone space return the input unchanged,
 * while the others go through world space.
 */
#include "Components/MeshComponent.h"

#include "Components/MeshSocketSpace.h"
#include "GameFramework/Actor.h"
#include "Materials/MaterialInterface.h"
#include "UObject/Reflection.h"

FTransform SocketInSpace(const USceneComponent& Component, const FTransform& ComponentSpace,
                         ERelativeTransformSpace TransformSpace)
{
    switch (TransformSpace)
    {
    case RTS_Component:
    case RTS_ParentBoneSpace:
        return ComponentSpace;
    case RTS_Actor:
    {
        const AActor* Owner = Component.GetOwner();
        const FTransform World = ComponentSpace * Component.GetComponentTransform();
        // The actor's transform is taken back out of the world transform. A component without an
        // owner gets the world transform.
        return Owner ? World.GetRelativeTransform(Owner->GetActorTransform()) : World;
    }
    case RTS_World:
    default:
        return ComponentSpace * Component.GetComponentTransform();
    }
}

IMPLEMENT_CLASS(UMeshComponent, "/Script/Engine", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, OverrideMaterials);
    REFLECT_PROPERTY(Class, MaterialSlotNames);
}

UMeshComponent::UMeshComponent() {}

UMeshComponent::UMeshComponent(const FObjectInitializer& ObjectInitializer)
    : UPrimitiveComponent(ObjectInitializer)
{
}
