/*
 * Passes the start and end of the low-health effect to script events; there is no native fallback,
 * so without a script handler the calls do nothing.
 */
#include "Feature/Player/Controller/Widget/WidgetLowHpOverlay.h"

#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetLowHpOverlay, "/Script/Production")
{
    REFLECT_FUNCTION(Class, PlayLowHpAnimation, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, PlayLowHpEndAnimation, {}, FUNC_BlueprintEvent | FUNC_Event);
}

void UWidgetLowHpOverlay::PlayLowHpAnimation()
{
    DispatchScriptEvent(this, TEXT("PlayLowHpAnimation"));
}

void UWidgetLowHpOverlay::PlayLowHpEndAnimation()
{
    DispatchScriptEvent(this, TEXT("PlayLowHpEndAnimation"));
}
