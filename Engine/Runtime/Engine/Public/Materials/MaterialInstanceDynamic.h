// UMaterialInstanceDynamic: a material instance made at run time whose parameters the game sets
// (a hit flash, a dissolve amount, an icon texture). Create makes one over a parent material.
#pragma once

#include "Materials/MaterialInstance.h"

class ENGINE_API UMaterialInstanceDynamic : public UMaterialInstance
{
    DECLARE_CLASS(UMaterialInstanceDynamic, UMaterialInstance)
public:
    // A new instance of ParentMaterial owned by InOuter (the transient package when null); null
    // without a parent.
    static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter,
                                            FName Name = NAME_None);

    void SetScalarParameterValue(FName ParameterName, float Value)
    {
        ScalarParameterValues.Add(ParameterName, Value);
    }
    void SetVectorParameterValue(FName ParameterName, const FLinearColor& Value)
    {
        VectorParameterValues.Add(ParameterName, Value);
    }
    void SetTextureParameterValue(FName ParameterName, UTexture2D* Value)
    {
        TextureParameterValues.Add(ParameterName, Value);
    }
    // The value, or 0 / black / null when the parameter has none.
    float K2_GetScalarParameterValue(FName ParameterName) const;
    FLinearColor K2_GetVectorParameterValue(FName ParameterName) const;
    UTexture2D* K2_GetTextureParameterValue(FName ParameterName) const;
    // Drops the values set on this instance.
    void ClearParameterValues();
};
