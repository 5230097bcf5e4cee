#include "Feature/Encounter/CombatRoom/CombatWallContainmentComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCombatWallContainmentComponent, "/Script/Production") {}

UCombatWallContainmentComponent::UCombatWallContainmentComponent()
    : UCombatWallContainmentComponent(FObjectInitializer::Get())
{
}

UCombatWallContainmentComponent::UCombatWallContainmentComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}
