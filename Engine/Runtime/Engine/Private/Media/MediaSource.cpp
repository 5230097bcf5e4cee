/*
 * Registers a media source's URL and duration as properties for the editor and Blueprints.
 */
#include "Media/MediaSource.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UMediaSource, "/Script/MediaAssets")
{
    REFLECT_PROPERTY(Class, Url, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Duration, CPF_Edit | CPF_BlueprintVisible);
}
