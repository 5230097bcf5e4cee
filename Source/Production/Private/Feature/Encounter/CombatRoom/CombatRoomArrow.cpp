/*
 * Registers an actor that is given a bare scene component as its root, and so a transform; the
 * default constructor delegates to the initializer one, so both paths create that root.
 */
#include "Feature/Encounter/CombatRoom/CombatRoomArrow.h"

#include "Components/SceneComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACombatRoomArrow, "/Script/Production")
{
    REFLECT_PROPERTY(Class, DefaultSceneRoot, CPF_BlueprintVisible | CPF_InstancedReference);
}

ACombatRoomArrow::ACombatRoomArrow() : ACombatRoomArrow(FObjectInitializer::Get()) {}

ACombatRoomArrow::ACombatRoomArrow(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    DefaultSceneRoot = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot"));
    SetRootComponent(DefaultSceneRoot);
}
