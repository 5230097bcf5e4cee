#include "Media/MediaTexture.h"

#include "Media/MediaPlayer.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UMediaTexture, "/Script/MediaAssets")
{
    REFLECT_PROPERTY(Class, MediaPlayer, CPF_Edit);
}
