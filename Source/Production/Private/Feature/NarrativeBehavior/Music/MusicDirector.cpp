/*
 * Wraps a UMusicDirectorComponent in an actor with a bare scene root and its own tick switched
 * off.
 */
#include "Feature/NarrativeBehavior/Music/MusicDirector.h"

#include "Components/SceneComponent.h"
#include "Feature/NarrativeBehavior/Music/MusicDirectorComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AMusicDirector, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MusicDirector, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

AMusicDirector::AMusicDirector()
{
    PrimaryActorTick.bCanEverTick = false;
    // The root gives the actor a transform, which it would lack without a scene component.
    SetRootComponent(CreateDefaultSubobject<USceneComponent>(FName(TEXT("Root"))));
    MusicDirector = CreateDefaultSubobject<UMusicDirectorComponent>(FName(TEXT("MusicDirector")));
}
