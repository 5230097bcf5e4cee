/*
 * Forwards showing and hiding a highlight widget to script events of the same names. The result of
 * the dispatch is ignored, so there is no native fallback here.
 */
#include "Feature/Interactable/WidgetHighlightInteract.h"

#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetHighlightInteract, "/Script/Production")
{
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_FUNCTION(Class, OnShow, {}, Event);
    REFLECT_FUNCTION(Class, OnHide, {"bInstant"}, Event);
}

void UWidgetHighlightInteract::OnShow()
{
    DispatchScriptEvent(this, TEXT("OnShow"));
}

void UWidgetHighlightInteract::OnHide(bool bInstant)
{
    DispatchScriptEvent(this, TEXT("OnHide"), bool(bInstant));
}
