/*
 * Exposes the pooled pawn base to reflection and ensures that it has a root component.
 */
#include "PooledPawn.h"

#include "Components/SceneComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(APooledPawn, "/Script/OBJPool")
{
    REFLECT_PROPERTY(Class, LifeSpanPool);
    REFLECT_FUNCTION(Class, ReturnToPool);
}

APooledPawn::APooledPawn()
{
    // A root set by a base constructor is kept.
    if (!GetRootComponent())
    {
        SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot")));
    }
}
