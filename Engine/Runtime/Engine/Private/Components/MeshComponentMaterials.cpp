/*
 * Manages a mesh component's material overrides, an array indexed by element in which null means
 * no override. Setting by slot name resolves to an index first, and parameter setters reach only
 * the overrides that are dynamic instances, so a dynamic instance has to be created for an element
 * before its parameters can be changed.
 */
#include "Components/MeshComponent.h"
#include "Materials/MaterialInstanceDynamic.h"

UMaterialInterface* UMeshComponent::GetMaterial(int32 ElementIndex) const
{
    return OverrideMaterials.IsValidIndex(ElementIndex) ? OverrideMaterials[ElementIndex] : nullptr;
}

void UMeshComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
    if (ElementIndex < 0)
    {
        return;
    }
    // Fills any gap with null. Setting element 3 when only element 0 exists adds null entries 1 to
    // 3, then overwrites entry 3.
    while (OverrideMaterials.Num() <= ElementIndex)
    {
        OverrideMaterials.Add(nullptr);
    }
    OverrideMaterials[ElementIndex] = Material;
}

int32 UMeshComponent::GetMaterialIndex(FName MaterialSlotName) const
{
    return MaterialSlotName.IsNone() ? INDEX_NONE : MaterialSlotNames.Find(MaterialSlotName);
}

void UMeshComponent::SetMaterialByName(FName MaterialSlotName, UMaterialInterface* Material)
{
    // An unknown or empty slot name yields INDEX_NONE, which is negative, so SetMaterial ignores
    // the call.
    SetMaterial(GetMaterialIndex(MaterialSlotName), Material);
}

UMaterialInstanceDynamic* UMeshComponent::CreateDynamicMaterialInstance(int32 ElementIndex,
                                                                        UMaterialInterface* SourceMaterial,
                                                                        FName OptionalName)
{
    if (ElementIndex < 0)
    {
        return nullptr;
    }
    UMaterialInterface* Current = GetMaterial(ElementIndex);
    // An existing dynamic instance is reused only when no source is given, which keeps the
    // parameter values already set on it. Passing a source requests a new instance even if the
    // element already has one.
    if (UMaterialInstanceDynamic* Existing = Cast<UMaterialInstanceDynamic>(Current);
        Existing && !SourceMaterial)
    {
        return Existing;
    }
    UMaterialInstanceDynamic* Dynamic =
        UMaterialInstanceDynamic::Create(SourceMaterial ? SourceMaterial : Current, this, OptionalName);
    // If creation fails, the element keeps its current material and the caller gets null.
    if (Dynamic)
    {
        SetMaterial(ElementIndex, Dynamic);
    }
    return Dynamic;
}

void UMeshComponent::SetScalarParameterValueOnMaterials(FName ParameterName, float ParameterValue)
{
    for (UMaterialInterface* Material : OverrideMaterials)
    {
        if (UMaterialInstanceDynamic* Dynamic = Cast<UMaterialInstanceDynamic>(Material))
        {
            Dynamic->SetScalarParameterValue(ParameterName, ParameterValue);
        }
    }
}

void UMeshComponent::SetVectorParameterValueOnMaterials(FName ParameterName, FVector ParameterValue)
{
    for (UMaterialInterface* Material : OverrideMaterials)
    {
        if (UMaterialInstanceDynamic* Dynamic = Cast<UMaterialInstanceDynamic>(Material))
        {
            Dynamic->SetVectorParameterValue(ParameterName,
                                             FLinearColor(static_cast<float>(ParameterValue.X),
                                                          static_cast<float>(ParameterValue.Y),
                                                          static_cast<float>(ParameterValue.Z)));
        }
    }
}
