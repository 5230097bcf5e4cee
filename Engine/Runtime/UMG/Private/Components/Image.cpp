/*
 * Points the image's brush at a texture or material and creates a dynamic material instance on
 * demand. Both kinds of resource share Brush.ResourceObject, so setting one replaces the other.
 */
#include "Components/Image.h"

#include "Engine/Texture2D.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UImage, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, Brush);
    REFLECT_PROPERTY(Class, ColorAndOpacity);
    REFLECT_FUNCTION(Class, SetBrushFromTexture, {"Texture", "bMatchSize"});
    REFLECT_FUNCTION(Class, SetBrushFromMaterial, {"Material"});
    REFLECT_FUNCTION(Class, GetDynamicMaterial);
    REFLECT_FUNCTION(Class, SetColorAndOpacity, {"InColorAndOpacity"});
    REFLECT_FUNCTION(Class, SetOpacity, {"InOpacity"});
}

void UImage::SetBrushFromTexture(UTexture2D* Texture, bool bMatchSize)
{
    Brush.ResourceObject = Texture;
    // Without a texture, or without bMatchSize, the previous ImageSize stays; a 256 by 128 texture
    // with it set gives 256,128.
    if (Texture && bMatchSize)
    {
        Brush.ImageSize = FVector2D(Texture->GetSizeX(), Texture->GetSizeY());
    }
}

void UImage::SetBrushFromMaterial(UMaterialInterface* Material)
{
    Brush.ResourceObject = Material;
}

UMaterialInstanceDynamic* UImage::GetDynamicMaterial()
{
    // A dynamic instance is itself a material interface, so without this check each call would
    // wrap the previous instance in a new one.
    if (UMaterialInstanceDynamic* Existing = Cast<UMaterialInstanceDynamic>(Brush.ResourceObject))
    {
        return Existing;
    }
    UMaterialInterface* Material = Cast<UMaterialInterface>(Brush.ResourceObject);
    UMaterialInstanceDynamic* Dynamic = UMaterialInstanceDynamic::Create(Material, this);
    if (Dynamic)
    {
        // Stored in the brush so that later calls return the same instance; when creation fails
        // the brush keeps its old resource.
        Brush.ResourceObject = Dynamic;
    }
    return Dynamic;
}

FString UImage::DescribeForDump() const
{
    FString Out = Super::DescribeForDump();
    if (Brush.ResourceObject)
    {
        Out += TEXT(" brush=") + Brush.ResourceObject->GetName();
    }
    return Out;
}
