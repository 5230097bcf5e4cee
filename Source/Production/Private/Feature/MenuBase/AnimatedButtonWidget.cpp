/*
 * Forwards a button's click to an event that a Blueprint can implement, and falls back to native
 * code when no script answers. Construction hooks the click, the click handler raises the event,
 * and the event chooses between script and C++.
 */
#include "Feature/MenuBase/AnimatedButtonWidget.h"

#include "Animation/WidgetAnimation.h"
#include "Components/Button.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UAnimatedButtonWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Button, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ButtonWidgetAnim, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, bIsFocusing, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnButtonClicked, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnEvenButtonClicked, {}, FUNC_BlueprintEvent | FUNC_Event);
}

void UAnimatedButtonWidget::NativeConstruct()
{
    Super::NativeConstruct();
    if (Button)
    {
        // NativeConstruct can run again when the widget is put back on screen; the unique add
        // keeps one click from being handled twice.
        Button->OnClicked.AddUniqueDynamic(this, &UAnimatedButtonWidget::OnButtonClicked);
    }
}

void UAnimatedButtonWidget::OnButtonClicked()
{
    OnEvenButtonClicked();
}

void UAnimatedButtonWidget::OnEvenButtonClicked()
{
    if (!DispatchScriptEvent(this, TEXT("OnEvenButtonClicked")))
    {
        OnEvenButtonClicked_Implementation();
    }
}
