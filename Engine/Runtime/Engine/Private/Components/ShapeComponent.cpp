#include "Components/ShapeComponent.h"

#include "Engine/CollisionProfile.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UShapeComponent, "/Script/Engine", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, bDrawOnlyIfSelected, CPF_Edit);
    REFLECT_PROPERTY(Class, LineThickness, CPF_Edit);
}

UShapeComponent::UShapeComponent()
{
    SetCollisionProfileName(UCollisionProfile::BlockAllDynamic_ProfileName);
}

UShapeComponent::UShapeComponent(const FObjectInitializer& ObjectInitializer)
    : UPrimitiveComponent(ObjectInitializer)
{
    SetCollisionProfileName(UCollisionProfile::BlockAllDynamic_ProfileName);
}

float UShapeComponent::GetShapeScale() const
{
    return static_cast<float>(GetComponentTransform().GetMinimumAxisScale());
}

void UShapeComponent::OnShapeSizeChanged(bool bUpdateOverlaps)
{
    UpdateBounds();
    if (bUpdateOverlaps)
    {
        UpdateCollisionGeometry();
        return;
    }
    SyncCollisionScene();
}

FBox UShapeComponent::CalcWorldBounds() const
{
    const FVector Location = GetComponentLocation();
    return FBox(Location, Location);
}
