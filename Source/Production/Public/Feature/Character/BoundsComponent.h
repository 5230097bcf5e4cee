// UBoundsComponent: the bounds box every character carries (no collision of its own).
#pragma once

#include "Components/BoxComponent.h"
#include "CoreMinimal.h"

class UBoundsComponent : public UBoxComponent
{
    DECLARE_CLASS(UBoundsComponent, UBoxComponent)
public:
    UBoundsComponent();
    explicit UBoundsComponent(const FObjectInitializer& ObjectInitializer);

    // The centres of the box's six faces in world space, in the order +X, -X, +Y, -Y, +Z, -Z of
    // the component's own axes; the extent is scaled by the component's world scale.
    TArray<FVector> GetBoxFaceCenters() const;
};
