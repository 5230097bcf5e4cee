/*
 * A Niagara component that, when bIgnoreWitchTime is set, enters itself in the witch time
 * subsystem at BeginPlay.
 */
#include "Feature/TimeEffect/CustomNiagaraComponent.h"

#include "Feature/TimeEffect/WitchTimeSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCustomNiagaraComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIgnoreWitchTime, CPF_Edit | CPF_BlueprintVisible);
}

void UCustomNiagaraComponent::BeginPlay()
{
    Super::BeginPlay();
    if (!bIgnoreWitchTime)
    {
        return;
    }
    if (UWitchTimeSubsystem* WitchTime = UWitchTimeSubsystem::Get(this))
    {
        // Registered as attached, which selects the fixed factor in SetNiagaraDilations.
        WitchTime->RegisterIgnoreWitchTime(this, true);
    }
}
