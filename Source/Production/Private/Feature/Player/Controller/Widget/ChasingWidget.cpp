#include "Feature/Player/Controller/Widget/ChasingWidget.h"

#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UChasingWidget, "/Script/Production")
{
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, OnFadeToBlackFinishedEvent, CPF_BlueprintVisible | CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, OnFadeIn, {}, Event);
    REFLECT_FUNCTION(Class, OnFadeOut, {}, Event);
    REFLECT_FUNCTION(Class, FinishFadeToBlack, {}, FUNC_BlueprintCallable);
}

void UChasingWidget::OnFadeIn()
{
    ++FadeInCount;
    DispatchScriptEvent(this, TEXT("OnFadeIn"));
}

void UChasingWidget::OnFadeOut()
{
    ++FadeOutCount;
    DispatchScriptEvent(this, TEXT("OnFadeOut"));
}
