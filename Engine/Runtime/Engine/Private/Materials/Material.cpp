/*
 * Answers parameter queries for a base material straight from its three reflected maps, one map
 * per value type. There is no parent to fall back to, so a name absent from the map gives false
 * and leaves OutValue as it was.
 */
#include "Materials/Material.h"

#include "Engine/Texture2D.h"
#include "Materials/MaterialParameterLookup.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UMaterial, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, ScalarParameters);
    REFLECT_PROPERTY(Class, VectorParameters);
    REFLECT_PROPERTY(Class, TextureParameters);
}

bool UMaterial::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
    return FindIn(ScalarParameters, ParameterName, OutValue);
}

bool UMaterial::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
    return FindIn(VectorParameters, ParameterName, OutValue);
}

bool UMaterial::GetTextureParameterValue(FName ParameterName, UTexture2D*& OutValue) const
{
    return FindIn(TextureParameters, ParameterName, OutValue);
}
