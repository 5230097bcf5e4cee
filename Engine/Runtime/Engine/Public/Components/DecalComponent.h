// UDecalComponent: a material projected onto the surfaces inside a box (a mark on a wall or the
// floor). Here it holds its material, size and sort order; what it draws is its visibility.
#pragma once

#include "Components/SceneComponent.h"

class UMaterialInterface;

class ENGINE_API UDecalComponent : public USceneComponent
{
    DECLARE_CLASS(UDecalComponent, USceneComponent)
public:
    UDecalComponent();
    explicit UDecalComponent(const FObjectInitializer& ObjectInitializer);

    UMaterialInterface* DecalMaterial = nullptr;
    // Half the projection box along each axis.
    FVector DecalSize = FVector(128.0, 256.0, 256.0);
    int32 SortOrder = 0;

    UMaterialInterface* GetDecalMaterial() const { return DecalMaterial; }
    void SetDecalMaterial(UMaterialInterface* NewDecalMaterial) { DecalMaterial = NewDecalMaterial; }
};
