/*
 * Raises the fade and quote events of a death screen, each in the same two steps:
 * DispatchScriptEvent offers the event to script by name, and the C++ _Implementation runs only
 * when that call returns false. The names are plain text, so the compiler won't catch one that
 * differs from its registration in the class block.
 */
#include "Feature/Player/Controller/Widget/DeathWidget.h"

#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UDeathWidget, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnFadeToBlack, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnFadeIn, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnFadeOut, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnSetDeadQuote, {"Quote"}, FUNC_BlueprintEvent | FUNC_Event);
}

void UDeathWidget::OnFadeToBlack()
{
    if (DispatchScriptEvent(this, TEXT("OnFadeToBlack")))
    {
        return;
    }
    OnFadeToBlack_Implementation();
}

void UDeathWidget::OnFadeIn()
{
    if (DispatchScriptEvent(this, TEXT("OnFadeIn")))
    {
        return;
    }
    OnFadeIn_Implementation();
}

void UDeathWidget::OnFadeOut()
{
    if (DispatchScriptEvent(this, TEXT("OnFadeOut")))
    {
        return;
    }
    OnFadeOut_Implementation();
}

void UDeathWidget::OnSetDeadQuote(const FText& Quote)
{
    // The quote reaches whichever side handles the event, script or C++.
    if (DispatchScriptEvent(this, TEXT("OnSetDeadQuote"), Quote))
    {
        return;
    }
    OnSetDeadQuote_Implementation(Quote);
}
