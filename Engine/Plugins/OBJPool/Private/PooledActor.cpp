/*
 * Exposes the pooled actor's life span and return call to reflection and builds its root
 * component.
 */
#include "PooledActor.h"

#include "Components/SceneComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(APooledActor, "/Script/OBJPool")
{
    REFLECT_PROPERTY(Class, LifeSpanPool);
    REFLECT_FUNCTION(Class, ReturnToPool);
}

APooledActor::APooledActor()
{
    SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot")));
}
