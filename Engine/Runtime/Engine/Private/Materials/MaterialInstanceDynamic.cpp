/*
 * Makes material instances under a given parent and offers getters that return the value itself,
 * with a default when no level of the parent chain has the parameter.
 */
#include "Materials/MaterialInstanceDynamic.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UMaterialInstanceDynamic, "/Script/Engine") {}

UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* ParentMaterial,
                                                           UObject* InOuter, FName Name)
{
    if (!ParentMaterial)
    {
        return nullptr;
    }
    UMaterialInstanceDynamic* Instance = NewObject<UMaterialInstanceDynamic>(InOuter, Name);
    if (Instance)
    {
        Instance->Parent = ParentMaterial;
    }
    return Instance;
}

float UMaterialInstanceDynamic::K2_GetScalarParameterValue(FName ParameterName) const
{
    // The lookup leaves Value alone on a miss, so the caller gets 0 and cannot tell it from a
    // stored 0.
    float Value = 0.0f;
    GetScalarParameterValue(ParameterName, Value);
    return Value;
}

FLinearColor UMaterialInstanceDynamic::K2_GetVectorParameterValue(FName ParameterName) const
{
    FLinearColor Value = FLinearColor::Black;
    GetVectorParameterValue(ParameterName, Value);
    return Value;
}

UTexture2D* UMaterialInstanceDynamic::K2_GetTextureParameterValue(FName ParameterName) const
{
    UTexture2D* Value = nullptr;
    GetTextureParameterValue(ParameterName, Value);
    return Value;
}

// Empties the instance's own values only; later lookups then fall through to Parent, which stays
// set.
void UMaterialInstanceDynamic::ClearParameterValues()
{
    ScalarParameterValues.Reset();
    VectorParameterValues.Reset();
    TextureParameterValues.Reset();
}
