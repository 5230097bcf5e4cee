// FComponentReference: a component named from outside its actor, as content sets it on a property:
// the actor (OtherActor) and the component's name on it (ComponentProperty).
//
// Rules a caller must know:
// - GetComponent looks on OtherActor while it is valid, else on the fallback actor it is given (the
//   referencing component's owner); the component named ComponentProperty there, or that actor's
//   root component when the name is none. Null without an actor or without such a component.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class AActor;
class UActorComponent;

struct ENGINE_API FComponentReference
{
    DECLARE_STRUCT(FComponentReference)

    UActorComponent* GetComponent(AActor* OwningActor) const;

    AActor* OtherActor = nullptr;
    FName ComponentProperty;
};
