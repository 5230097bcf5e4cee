// UTexture2D: a texture as content: its size only (nothing is drawn). Images, brushes and
// material parameters refer to textures by object.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class ENGINE_API UTexture2D : public UObject
{
    DECLARE_CLASS(UTexture2D, UObject)
public:
    int32 SizeX = 0;
    int32 SizeY = 0;

    int32 GetSizeX() const { return SizeX; }
    int32 GetSizeY() const { return SizeY; }
};
