#include "Feature/Execution/PlayerExecutionStrikeComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerExecutionStrikeComponent, "/Script/Production") {}

UPlayerExecutionStrikeComponent::UPlayerExecutionStrikeComponent()
    : UPlayerExecutionStrikeComponent(FObjectInitializer::Get())
{
}

UPlayerExecutionStrikeComponent::UPlayerExecutionStrikeComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}
