/*
 * Resolves a reference to a component by actor and name, falling back to the owning actor when no
 * valid other actor is set.
 */
#include "Engine/ComponentReference.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FComponentReference, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, OtherActor, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, ComponentProperty, CPF_Edit | CPF_BlueprintVisible);
}

UActorComponent* FComponentReference::GetComponent(AActor* OwningActor) const
{
    AActor* Actor = IsValid(OtherActor) ? OtherActor : OwningActor;
    if (!IsValid(Actor))
    {
        return nullptr;
    }
    if (ComponentProperty.IsNone())
    {
        // No name means the root component; an unknown name goes to the lookup below instead of
        // falling back to the root.
        return Actor->GetRootComponent();
    }
    return Actor->FindComponentByName(ComponentProperty);
}
