/*
 * Shows one line of an action tip: SetActionData fills its text, and OnShowAnimation starts its
 * entrance after the given delay.
 */
#include "Feature/Player/Controller/Widget/WidgetTutorialActionTipElement.h"

#include "Components/RichTextBlock.h"
#include "Feature/GameCore/Types/TutorialTypes.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetTutorialActionTipElement, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TipText, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnShowAnimation, {"DelayTime"}, FUNC_BlueprintEvent | FUNC_Event);
}

void UWidgetTutorialActionTipElement::SetActionData(const TutorialActionData& Action)
{
    if (TipText)
    {
        TipText->SetText(Action.Text);
    }
}

void UWidgetTutorialActionTipElement::OnShowAnimation(float DelayTime)
{
    // A false result means that no script took the event, and the native version runs instead.
    if (!DispatchScriptEvent(this, TEXT("OnShowAnimation"), DelayTime))
    {
        OnShowAnimation_Implementation(DelayTime);
    }
}
