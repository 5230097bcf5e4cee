#include "Media/MediaTexture.h"

#include "Media/MediaPlayer.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UMediaTexture, "/Script/MediaAssets")
{
    Class.Property("MediaPlayer", &UMediaTexture::MediaPlayer, CPF_Edit);
}
