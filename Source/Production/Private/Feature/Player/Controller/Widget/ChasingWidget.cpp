/*
 * Passes the fade steps and the limit time of the chase display on to script as named events, and
 * counts fade-ins and fade-outs on the way.
 */
#include "Feature/Player/Controller/Widget/ChasingWidget.h"

#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UChasingWidget, "/Script/Production")
{
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, OnFadeToBlackFinishedEvent, CPF_BlueprintVisible | CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, OnFadeIn, {}, Event);
    REFLECT_FUNCTION(Class, OnFadeOut, {}, Event);
    REFLECT_FUNCTION(Class, OnFadeToBlack, {}, Event);
    REFLECT_FUNCTION(Class, OnFadeOutFromBlack, {}, Event);
    REFLECT_FUNCTION(Class, OnUpdateLimitTime, {"InLimitTime"}, Event);
    REFLECT_FUNCTION(Class, FinishFadeToBlack, {}, FUNC_BlueprintCallable);
}

void UChasingWidget::OnFadeIn()
{
    // The count rises before the dispatch, so code run by the event already sees the new value.
    ++FadeInCount;
    DispatchScriptEvent(this, TEXT("OnFadeIn"));
}

void UChasingWidget::OnFadeOut()
{
    ++FadeOutCount;
    DispatchScriptEvent(this, TEXT("OnFadeOut"));
}

void UChasingWidget::OnFadeToBlack()
{
    DispatchScriptEvent(this, TEXT("OnFadeToBlack"));
}

void UChasingWidget::OnFadeOutFromBlack()
{
    DispatchScriptEvent(this, TEXT("OnFadeOutFromBlack"));
}

void UChasingWidget::OnUpdateLimitTime(float InLimitTime)
{
    // The event is found by its text name, which has to stay equal to the reflected function name
    // above.
    DispatchScriptEvent(this, TEXT("OnUpdateLimitTime"), InLimitTime);
}
