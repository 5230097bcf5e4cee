/*
 * Sets up a symbol component that starts hidden and never ticks, with both constructors sharing
 * one setup routine so that either way of creating it gives the same state.
 */
#include "Feature/Execution/ExecutableSymbolComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UExecutableSymbolComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, ShowSymbol, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HideSymbol, {}, FUNC_BlueprintCallable);
}

UExecutableSymbolComponent::UExecutableSymbolComponent()
{
    Construct();
}

UExecutableSymbolComponent::UExecutableSymbolComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    Construct();
}

void UExecutableSymbolComponent::Construct()
{
    PrimaryComponentTick.bCanEverTick = false;
    // The second argument passes the hidden state on to attached child components.
    SetVisibility(false, true);
}
