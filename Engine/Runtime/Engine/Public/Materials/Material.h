// UMaterial: a material as content: its parameters with their default values.
#pragma once

#include "Materials/MaterialInterface.h"

class ENGINE_API UMaterial : public UMaterialInterface
{
    DECLARE_CLASS(UMaterial, UMaterialInterface)
public:
    TMap<FName, float> ScalarParameters;
    TMap<FName, FLinearColor> VectorParameters;
    TMap<FName, UTexture2D*> TextureParameters;

    // Ends the walk that UMaterialInstance::GetMaterial makes along its Parent links: a material
    // answers with itself, so a caller holding either kind through UMaterialInterface reaches the
    // underlying material without a cast.
    UMaterial* GetMaterial() override { return this; }
    bool GetScalarParameterValue(FName ParameterName, float& OutValue) const override;
    bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const override;
    bool GetTextureParameterValue(FName ParameterName, UTexture2D*& OutValue) const override;
};
