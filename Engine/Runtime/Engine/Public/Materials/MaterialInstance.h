// UMaterialInstance: a material with some parameter values overridden; the rest come from Parent.
#pragma once

#include "Materials/MaterialInterface.h"

class ENGINE_API UMaterialInstance : public UMaterialInterface
{
    DECLARE_CLASS(UMaterialInstance, UMaterialInterface)
public:
    // May itself be an instance; the links must never form a loop, because GetMaterial follows
    // them without a check.
    UMaterialInterface* Parent = nullptr;
    TMap<FName, float> ScalarParameterValues;
    TMap<FName, FLinearColor> VectorParameterValues;
    TMap<FName, UTexture2D*> TextureParameterValues;

    // Recurses one link at a time: instance, parent instance, material gives that material, while
    // a null Parent on the way gives null.
    UMaterial* GetMaterial() override { return Parent ? Parent->GetMaterial() : nullptr; }
    bool GetScalarParameterValue(FName ParameterName, float& OutValue) const override;
    bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const override;
    bool GetTextureParameterValue(FName ParameterName, UTexture2D*& OutValue) const override;
};
