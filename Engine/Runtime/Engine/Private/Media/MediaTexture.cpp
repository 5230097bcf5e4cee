/*
 * Registers the media texture's player and AutoClear setting, and stores its size with negative
 * dimensions raised to zero, so -5 becomes 0.
 */
#include "Media/MediaTexture.h"

#include "Math/UnrealMathUtility.h"
#include "Media/MediaPlayer.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UMediaTexture, "/Script/MediaAssets")
{
    REFLECT_PROPERTY(Class, MediaPlayer, CPF_Edit);
    REFLECT_PROPERTY(Class, AutoClear, CPF_Edit | CPF_BlueprintVisible);
}

void UMediaTexture::SetSize(int32 InWidth, int32 InHeight)
{
    Width = FMath::Max(InWidth, 0);
    Height = FMath::Max(InHeight, 0);
}
