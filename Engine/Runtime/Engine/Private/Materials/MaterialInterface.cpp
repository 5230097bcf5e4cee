/*
 * Gives the abstract base's answer to the parameter queries: nothing is found, the output argument
 * stays untouched, and derived classes supply the real lookup.
 */
#include "Materials/MaterialInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UMaterialInterface, "/Script/Engine", CLASS_Abstract) {}

bool UMaterialInterface::GetScalarParameterValue(FName, float&) const
{
    return false;
}

bool UMaterialInterface::GetVectorParameterValue(FName, FLinearColor&) const
{
    return false;
}

bool UMaterialInterface::GetTextureParameterValue(FName, UTexture2D*&) const
{
    return false;
}
