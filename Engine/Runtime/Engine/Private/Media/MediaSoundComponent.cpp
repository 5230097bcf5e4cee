/*
 * Registers the media sound component's player reference and UI sound flag as editable,
 * Blueprint-visible properties.
 */
#include "Media/MediaSoundComponent.h"

#include "Media/MediaPlayer.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UMediaSoundComponent, "/Script/MediaAssets")
{
    REFLECT_PROPERTY(Class, MediaPlayer, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsUISound, CPF_Edit | CPF_BlueprintVisible);
}
