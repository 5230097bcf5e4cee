/*
 * Builds an actor that never ticks and whose root is a media sound component, marked as UI sound
 * so that it keeps playing while the game is paused.
 */
#include "Feature/Narrative/Cutscene/MediaSoundActor.h"

#include "Media/MediaSoundComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AMediaSoundActor, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MediaSoundComponent, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

AMediaSoundActor::AMediaSoundActor()
{
    PrimaryActorTick.bCanEverTick = false;
    MediaSoundComponent = CreateDefaultSubobject<UMediaSoundComponent>(FName(TEXT("MediaSoundComponent")));
    MediaSoundComponent->bIsUISound = true;
    SetRootComponent(MediaSoundComponent);
}
