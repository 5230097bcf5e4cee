// UImage: shows a brush (a texture or a material). GetDynamicMaterial makes, once, a dynamic
// instance of the brush's material and puts it in the brush, so the game can set its parameters.
#pragma once

#include "Components/Widget.h"

class UMaterialInstanceDynamic;
class UMaterialInterface;
class UTexture2D;

class UMG_API UImage : public UWidget
{
    DECLARE_CLASS(UImage, UWidget)
public:
    FSlateBrush Brush;
    FLinearColor ColorAndOpacity = FLinearColor::White;

    void SetBrush(const FSlateBrush& InBrush) { Brush = InBrush; }
    // bMatchSize takes the texture's size as the brush's image size.
    void SetBrushFromTexture(UTexture2D* Texture, bool bMatchSize = false);
    void SetBrushFromMaterial(UMaterialInterface* Material);
    void SetBrushResourceObject(UObject* ResourceObject) { Brush.ResourceObject = ResourceObject; }
    void SetDesiredSizeOverride(const FVector2D& DesiredSize) { Brush.ImageSize = DesiredSize; }
    // Null when the brush holds no material.
    UMaterialInstanceDynamic* GetDynamicMaterial();
    void SetColorAndOpacity(const FLinearColor& InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }
    void SetOpacity(float InOpacity) { ColorAndOpacity.A = InOpacity; }
    FString DescribeForDump() const override;
};
