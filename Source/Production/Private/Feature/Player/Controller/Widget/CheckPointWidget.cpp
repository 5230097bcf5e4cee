/*
 * Counts each render trigger, offers it to script, and runs the native implementation only when
 * the dispatch returns false.
 */
#include "Feature/Player/Controller/Widget/CheckPointWidget.h"

#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UCheckPointWidget, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnEventTriggerRender, {}, FUNC_BlueprintEvent | FUNC_Event);
}

void UCheckPointWidget::OnEventTriggerRender()
{
    ++RenderCount;
    if (!DispatchScriptEvent(this, TEXT("OnEventTriggerRender")))
    {
        OnEventTriggerRender_Implementation();
    }
}
