#include "Feature/Traversal/LedgeLandingAssistComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ULedgeLandingAssistComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bEnabled, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, DeactivateAssist, {}, FUNC_BlueprintCallable);
}

ULedgeLandingAssistComponent::ULedgeLandingAssistComponent()
    : ULedgeLandingAssistComponent(FObjectInitializer::Get())
{
}

ULedgeLandingAssistComponent::ULedgeLandingAssistComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

void ULedgeLandingAssistComponent::ActivateAssist()
{
    SetActiveFlag(true);
    SetComponentTickEnabled(true);
}

void ULedgeLandingAssistComponent::DeactivateAssist()
{
    SetActiveFlag(false);
    SetComponentTickEnabled(false);
}
