/*
 * Exposes the texture's two size fields to reflection, nothing more.
 */
#include "Engine/Texture2D.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UTexture2D, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, SizeX);
    REFLECT_PROPERTY(Class, SizeY);
}
