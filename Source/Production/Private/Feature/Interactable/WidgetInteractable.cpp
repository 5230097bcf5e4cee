/*
 * Passes show, hide and reset of an interaction prompt to script events of the same names, with
 * InteractText readable from Blueprint.
 */
#include "Feature/Interactable/WidgetInteractable.h"

#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetInteractable, "/Script/Production")
{
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, InteractText, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnShow, {}, Event);
    REFLECT_FUNCTION(Class, OnHide, {"bSuccess"}, Event);
    REFLECT_FUNCTION(Class, OnReset, {}, Event);
}

void UWidgetInteractable::OnShow()
{
    DispatchScriptEvent(this, TEXT("OnShow"));
}

void UWidgetInteractable::OnHide(bool bSuccess)
{
    DispatchScriptEvent(this, TEXT("OnHide"), bool(bSuccess));
}

void UWidgetInteractable::OnReset()
{
    // The native implementation runs only when the dispatch reports that no script handled the
    // event.
    if (DispatchScriptEvent(this, TEXT("OnReset")))
    {
        return;
    }
    OnReset_Implementation();
}
