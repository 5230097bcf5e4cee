#include "Feature/NPC/Widget/WidgetMainChoiceDialog.h"

#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Feature/NPC/Widget/WidgetSubChoiceDialog.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetMainChoiceDialog, "/Script/Production")
{
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, NameTextBlock, Bound);
    REFLECT_PROPERTY(Class, SubChoiceDialogVerticalBox, Bound);
    REFLECT_PROPERTY(Class, WidgetSubChoiceDialog, Bound);
    REFLECT_FUNCTION(Class, ShowMainChoiceDialog, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HideMainChoiceDialog, {}, FUNC_BlueprintCallable);
    constexpr EFunctionFlags Event = FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_FUNCTION(Class, OnEvenFadeInChoice, {}, Event);
    REFLECT_FUNCTION(Class, OnEvenFadeOutChoice, {}, Event);
    REFLECT_FUNCTION(Class, OnEventHideMainChoice, {}, Event);
}

void UWidgetMainChoiceDialog::ShowMainChoiceDialog()
{
    if (!IsVisible())
    {
        SetVisibility(ESlateVisibility::Visible);
    }
    OnEvenFadeInChoice();
}

void UWidgetMainChoiceDialog::HideMainChoiceDialog()
{
    if (IsVisible())
    {
        SetVisibility(ESlateVisibility::Collapsed);
    }
    for (UWidgetSubChoiceDialog* SubChoice : WidgetSubChoiceDialog)
    {
        if (SubChoice)
        {
            SubChoice->RemoveFromParent();
            SubChoice->MarkAsGarbage();
        }
    }
    WidgetSubChoiceDialog.Reset();
}

void UWidgetMainChoiceDialog::OnEvenFadeInChoice()
{
    if (!DispatchScriptEvent(this, TEXT("OnEvenFadeInChoice")))
    {
        OnEvenFadeInChoice_Implementation();
    }
}

void UWidgetMainChoiceDialog::OnEvenFadeOutChoice()
{
    if (!DispatchScriptEvent(this, TEXT("OnEvenFadeOutChoice")))
    {
        OnEvenFadeOutChoice_Implementation();
    }
}

void UWidgetMainChoiceDialog::OnEventHideMainChoice()
{
    if (!DispatchScriptEvent(this, TEXT("OnEventHideMainChoice")))
    {
        OnEventHideMainChoice_Implementation();
    }
}
