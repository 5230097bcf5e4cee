/*
 * Builds the lines of an action tip and switches their checking on and off. SetTutorialContext
 * replaces all lines with one element per non-empty action, while the show and hide events set
 * bCheckLinesActive and pass it on to the check lines. TipElements is the list both paths share.
 */
#include "Feature/Player/Controller/Widget/WidgetTutorialActionTip.h"

#include "Components/WrapBox.h"
#include "Engine/World.h"
#include "Feature/GameCore/TutorialCheckActionBase.h"
#include "Feature/GameCore/Types/TutorialTypes.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialActionTipElement.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialCheckActionElement.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetTutorialActionTip, "/Script/Production")
{
    REFLECT_PROPERTY(Class, DelayShowTipTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TipWrapBox, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TipWidget, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CheckActionTipWidget, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TipElements, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, SetTutorialContext, {"TextData"}, FUNC_BlueprintCallable);
}

UWidgetTutorialActionTip::UWidgetTutorialActionTip()
{
    TipWidget = UWidgetTutorialActionTipElement::StaticClass();
    CheckActionTipWidget = UWidgetTutorialCheckActionElement::StaticClass();
}

void UWidgetTutorialActionTip::OnEventShowWidget_Implementation()
{
    bCheckLinesActive = true;
    ActivateCheckLines();
}

void UWidgetTutorialActionTip::OnEventHideWidget_Implementation()
{
    bCheckLinesActive = false;
    ActivateCheckLines();
}

// Hands the current flag to the check lines only; plain lines and null entries fail the cast and
// are skipped.
void UWidgetTutorialActionTip::ActivateCheckLines() const
{
    for (UWidgetTutorialActionTipElement* Element : TipElements)
    {
        if (UWidgetTutorialCheckActionElement* Line = Cast<UWidgetTutorialCheckActionElement>(Element))
        {
            Line->SetCheckAction(bCheckLinesActive);
        }
    }
}

void UWidgetTutorialActionTip::SetTutorialContext(const TutorialTextData& TextData)
{
    // Old lines leave the screen before the list is emptied, since TipElements is what finds them
    // again.
    for (UWidgetTutorialActionTipElement* Element : TipElements)
    {
        if (Element)
        {
            Element->RemoveFromParent();
        }
    }
    TipElements.Reset();
    float Delay = 0.0f;
    for (const TutorialActionData& Action : TextData.TutorialActionData)
    {
        if (Action.Text.IsEmpty())
        {
            continue;
        }
        // An action with a valid check type gets the check line class, any other the plain one.
        // Either class may be unset, which skips the line.
        const TSubclassOf<UWidgetTutorialActionTipElement>& LineClass =
            IsValid(Action.ActionType) ? CheckActionTipWidget : TipWidget;
        UWidgetTutorialActionTipElement* Element =
            LineClass ? Cast<UWidgetTutorialActionTipElement>(
                            CreateWidget<UUserWidget>(GetWorld(), LineClass.Get()))
                      : nullptr;
        if (!Element)
        {
            continue;
        }
        Element->SetActionData(Action);
        // Lines appear in a stagger: with DelayShowTipTime at 0.2, three lines start at 0, 0.2 and
        // 0.4. Skipped actions add no delay.
        Element->OnShowAnimation(Delay);
        if (TipWrapBox)
        {
            TipWrapBox->AddChildToWrapBox(Element);
        }
        TipElements.Add(Element);
        Delay += DelayShowTipTime;
    }
    // Lines rebuilt while the tip is showing missed the show event, so they are switched on here.
    if (bCheckLinesActive)
    {
        ActivateCheckLines();
    }
}
