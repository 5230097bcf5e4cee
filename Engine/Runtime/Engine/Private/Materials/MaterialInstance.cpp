/*
 * Looks a parameter up in the instance's own map first and then in Parent, which may itself be an
 * instance, so a query climbs the chain until some level holds the name. A miss at the last level
 * gives false.
 */
#include "Materials/MaterialInstance.h"

#include "Engine/Texture2D.h"
#include "Materials/MaterialParameterLookup.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UMaterialInstance, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Parent);
    REFLECT_PROPERTY(Class, ScalarParameterValues);
    REFLECT_PROPERTY(Class, VectorParameterValues);
    REFLECT_PROPERTY(Class, TextureParameterValues);
}

bool UMaterialInstance::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
    // The || stops at the first hit, so an own value of 0 still hides the parent's value.
    return FindIn(ScalarParameterValues, ParameterName, OutValue) ||
           (Parent && Parent->GetScalarParameterValue(ParameterName, OutValue));
}

bool UMaterialInstance::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
    return FindIn(VectorParameterValues, ParameterName, OutValue) ||
           (Parent && Parent->GetVectorParameterValue(ParameterName, OutValue));
}

bool UMaterialInstance::GetTextureParameterValue(FName ParameterName, UTexture2D*& OutValue) const
{
    return FindIn(TextureParameterValues, ParameterName, OutValue) ||
           (Parent && Parent->GetTextureParameterValue(ParameterName, OutValue));
}
