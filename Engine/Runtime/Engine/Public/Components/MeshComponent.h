// UMeshComponent: the base of mesh stand-ins; holds material slots by name. A slot's material is
// its override when set; CreateDynamicMaterialInstance puts a dynamic instance of it in the slot
// so the game can set its parameters (nothing is drawn).
#pragma once

#include "Components/PrimitiveComponent.h"

class UMaterialInterface;
class UMaterialInstanceDynamic;

class ENGINE_API UMeshComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UMeshComponent, UPrimitiveComponent)
public:
    UMeshComponent();
    explicit UMeshComponent(const FObjectInitializer& ObjectInitializer);

    // The material of each slot, and the slots' names (same order; missing names are none).
    TArray<UMaterialInterface*> OverrideMaterials;
    TArray<FName> MaterialSlotNames;

    int32 GetNumMaterials() const { return FMath::Max(OverrideMaterials.Num(), MaterialSlotNames.Num()); }
    UMaterialInterface* GetMaterial(int32 ElementIndex) const;
    // Grows the slots as needed; a negative index does nothing.
    void SetMaterial(int32 ElementIndex, UMaterialInterface* Material);
    void SetMaterialByName(FName MaterialSlotName, UMaterialInterface* Material);
    int32 GetMaterialIndex(FName MaterialSlotName) const;
    // A dynamic instance of SourceMaterial (or of the slot's material) placed in the slot; null
    // without a material. A slot that holds a dynamic instance already returns it.
    UMaterialInstanceDynamic* CreateDynamicMaterialInstance(int32 ElementIndex,
                                                            UMaterialInterface* SourceMaterial = nullptr,
                                                            FName OptionalName = NAME_None);
    // Sets the parameter on every dynamic instance in the slots.
    void SetScalarParameterValueOnMaterials(FName ParameterName, float ParameterValue);
    void SetVectorParameterValueOnMaterials(FName ParameterName, FVector ParameterValue);
};
