// UMaterialInterface: what a mesh slot, an image brush or a post-process blendable refers to: a
// material or an instance of one. Parameter values are looked up through the instance chain to
// the material's defaults; nothing is rendered.
//
// Rules a caller must know: a parameter a material does not declare has no value (the getters
// answer false), and setting it on a dynamic instance declares it there.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class UMaterial;
class UTexture2D;

class ENGINE_API UMaterialInterface : public UObject
{
    DECLARE_CLASS(UMaterialInterface, UObject)
public:
    virtual UMaterial* GetMaterial() { return nullptr; }
    virtual bool GetScalarParameterValue(FName ParameterName, float& OutValue) const;
    virtual bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const;
    virtual bool GetTextureParameterValue(FName ParameterName, UTexture2D*& OutValue) const;
};
