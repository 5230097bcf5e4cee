#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeTransitionFade.h"

#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetRoguelikeTransitionFade, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnFadeToBlack, {"Duration"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnFadeFromBlack, {"Duration"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnSetBlackInstant, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ReceiveFadeToBlack, {"Duration"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, ReceiveFadeFromBlack, {"Duration"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, ReceiveSetBlackInstant, {}, FUNC_BlueprintEvent);
}

void UWidgetRoguelikeTransitionFade::OnFadeToBlack(float Duration)
{
    ReceiveFadeToBlack(Duration);
}

void UWidgetRoguelikeTransitionFade::OnFadeFromBlack(float Duration)
{
    ReceiveFadeFromBlack(Duration);
}

void UWidgetRoguelikeTransitionFade::OnSetBlackInstant()
{
    SetRenderOpacity(1.0f);
    ReceiveSetBlackInstant();
}

void UWidgetRoguelikeTransitionFade::ReceiveFadeToBlack(float Duration)
{
    DispatchScriptEvent(this, TEXT("ReceiveFadeToBlack"), Duration);
}

void UWidgetRoguelikeTransitionFade::ReceiveFadeFromBlack(float Duration)
{
    DispatchScriptEvent(this, TEXT("ReceiveFadeFromBlack"), Duration);
}

void UWidgetRoguelikeTransitionFade::ReceiveSetBlackInstant()
{
    DispatchScriptEvent(this, TEXT("ReceiveSetBlackInstant"));
}
