/*
 * Gives a sphere component its collision shape, bounds and reflected properties, all derived from
 * one stored, unscaled SphereRadius. Size changes go through SetSphereRadius, which stores the
 * radius and then announces the change.
 */
#include "Components/SphereComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USphereComponent, "/Script/Engine")
{
    USphereComponent::RegisterReflection(Class);
}

void USphereComponent::RegisterReflection(TClassBuilder<USphereComponent>& Class)
{
    REFLECT_PROPERTY(Class, SphereRadius, CPF_Edit);
    REFLECT_FUNCTION(Class, SetSphereRadius, {"InSphereRadius", "bUpdateOverlaps"});
    REFLECT_FUNCTION(Class, GetScaledSphereRadius);
    REFLECT_FUNCTION(Class, GetUnscaledSphereRadius);
}

USphereComponent::USphereComponent() {}

USphereComponent::USphereComponent(const FObjectInitializer& ObjectInitializer)
    : UShapeComponent(ObjectInitializer)
{
}

void USphereComponent::SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps)
{
    SphereRadius = InSphereRadius;
    OnShapeSizeChanged(bUpdateOverlaps);
}

FCollisionShape USphereComponent::GetCollisionShape(float Inflation) const
{
    // Inflation is added after scaling, so it is not scaled itself: a scaled radius of 100 with an
    // inflation of 5 gives 105.
    return FCollisionShape::MakeSphere(GetScaledSphereRadius() + Inflation);
}

FBoxSphereBounds USphereComponent::CalcBounds(const FTransform& LocalToWorld) const
{
    // Starts from the unscaled radius because TransformBy applies the scale; a scaled radius here
    // would count it twice.
    return FBoxSphereBounds(FVector::ZeroVector, FVector(SphereRadius), SphereRadius)
        .TransformBy(LocalToWorld);
}

FBox USphereComponent::CalcWorldBounds() const
{
    // Built directly in world space, so the scaled radius is needed here. Rotation can be left
    // out, as it does not change a sphere.
    const FVector Extent(GetScaledSphereRadius());
    return FBox(GetComponentLocation() - Extent, GetComponentLocation() + Extent);
}
