// UMeshComponent: the base of mesh stand-ins; holds material slots by name.
#pragma once

#include "Components/PrimitiveComponent.h"

class UMeshComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UMeshComponent, UPrimitiveComponent)
public:
    UMeshComponent();
    explicit UMeshComponent(const FObjectInitializer& ObjectInitializer);

    // Material assets per slot, by path (nothing is drawn).
    TArray<FString> OverrideMaterials;
    int32 GetNumMaterials() const { return OverrideMaterials.Num(); }
};
