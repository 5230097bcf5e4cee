/*
 * Moves the widget's render opacity to 1 or 0 over a given time, or sets it to 1 at once. The
 * On... calls first change the native state and then raise the matching Receive... script event,
 * while NativeTick carries a started fade forward for as long as bFading is set.
 */
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeTransitionFade.h"

#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetRoguelikeTransitionFade, "/Script/Production")
{
    REFLECT_PROPERTY(Class, FromOpacity, CPF_Transient);
    REFLECT_PROPERTY(Class, ToOpacity, CPF_Transient);
    REFLECT_PROPERTY(Class, FadeTime, CPF_Transient);
    REFLECT_PROPERTY(Class, FadeElapsed, CPF_Transient);
    REFLECT_PROPERTY(Class, bFading, CPF_Transient);
    REFLECT_FUNCTION(Class, OnFadeToBlack, {"Duration"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnFadeFromBlack, {"Duration"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnSetBlackInstant, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ReceiveFadeToBlack, {"Duration"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, ReceiveFadeFromBlack, {"Duration"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, ReceiveSetBlackInstant, {}, FUNC_BlueprintEvent);
}

UWidgetRoguelikeTransitionFade::UWidgetRoguelikeTransitionFade()
{
    SetRenderOpacity(0.0f);
}

void UWidgetRoguelikeTransitionFade::StartFade(float Target, float Duration)
{
    // The negated comparison also catches NaN, along with zero and negative durations. These apply
    // the target at once, so NativeTick never divides by a FadeTime that is not positive.
    if (!(Duration > 0.0f))
    {
        bFading = false;
        SetRenderOpacity(Target);
        return;
    }
    // Starting from the current opacity lets one fade replace another without a jump: a fade to 0
    // that begins at 0.4 runs from 0.4 to 0 over the full new Duration.
    FromOpacity = GetRenderOpacity();
    ToOpacity = Target;
    FadeTime = Duration;
    FadeElapsed = 0.0f;
    bFading = true;
}

void UWidgetRoguelikeTransitionFade::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    if (!bFading)
    {
        return;
    }
    FadeElapsed += InDeltaTime;
    // The clamp makes a tick that overshoots land on the target. From 0.4 to 1 with a FadeTime of
    // 2, an elapsed 1 gives Alpha 0.5 and opacity 0.4 + 0.6 * 0.5 = 0.7.
    const float Alpha = FMath::Clamp(FadeElapsed / FadeTime, 0.0f, 1.0f);
    SetRenderOpacity(FromOpacity + (ToOpacity - FromOpacity) * Alpha);
    if (Alpha >= 1.0f)
    {
        bFading = false;
    }
}

void UWidgetRoguelikeTransitionFade::OnFadeToBlack(float Duration)
{
    StartFade(1.0f, Duration);
    ReceiveFadeToBlack(Duration);
}

void UWidgetRoguelikeTransitionFade::OnFadeFromBlack(float Duration)
{
    StartFade(0.0f, Duration);
    ReceiveFadeFromBlack(Duration);
}

void UWidgetRoguelikeTransitionFade::OnSetBlackInstant()
{
    // A fade still running would overwrite the full opacity on the next tick.
    bFading = false;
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
