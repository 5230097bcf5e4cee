/*
 * A placed marker without a tick, whose root component supplies the world transform for its anchor
 * type and exit id; an anchor that has no root reports the identity transform instead of failing.
 */
#include "Feature/Roguelike/Chunk/RoguelikeAnchor.h"

#include "Components/SceneComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ARoguelikeAnchor, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AnchorType, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ExitId, CPF_Edit | CPF_BlueprintVisible);
}

ARoguelikeAnchor::ARoguelikeAnchor()
{
    PrimaryActorTick.bCanEverTick = false;
    SetRootComponent(CreateDefaultSubobject<USceneComponent>(FName(TEXT("RootComponent"))));
}

FTransform ARoguelikeAnchor::GetAnchorTransform() const
{
    const USceneComponent* Root = GetRootComponent();
    return Root ? Root->GetComponentTransform() : FTransform::Identity;
}
