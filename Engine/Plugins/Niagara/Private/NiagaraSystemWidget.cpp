/*
 * Exposes the widget to reflection and tracks its running state as a flag plus a count of starts.
 */
#include "NiagaraSystemWidget.h"

#include "NiagaraSystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNiagaraSystemWidget, "/Script/NiagaraUIRenderer")
{
    REFLECT_PROPERTY(Class, NiagaraSystemReference, CPF_Edit);
    REFLECT_PROPERTY(Class, bAutoActivate, CPF_Edit);
    REFLECT_FUNCTION(Class, ActivateSystem, {"bReset"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, DeactivateSystem, {}, FUNC_BlueprintCallable);
}

void UNiagaraSystemWidget::ActivateSystem(bool bReset)
{
    // Activating a running widget without bReset leaves the count alone: activate, activate, then
    // activate with reset gives 1, 1, 2.
    if (!bActive || bReset)
    {
        ++StartCount;
    }
    bActive = true;
}

void UNiagaraSystemWidget::DeactivateSystem()
{
    bActive = false;
}

FString UNiagaraSystemWidget::DescribeForDump() const
{
    return Super::DescribeForDump() + (bActive ? TEXT(" active") : TEXT(""));
}
