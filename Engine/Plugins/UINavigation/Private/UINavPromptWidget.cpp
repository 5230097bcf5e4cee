/*
 * Takes one answer to a prompt: the prompt first returns to its parent menu, then hands the chosen
 * data to the bound callback. Later answers are ignored.
 */
#include "UINavPromptWidget.h"

#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_CLASS(UPromptDataBase, "/Script/UINavigation") {}

IMPLEMENT_CLASS(UPromptDataBinary, "/Script/UINavigation")
{
    REFLECT_PROPERTY(Class, bAccept);
}

IMPLEMENT_CLASS(UUINavPromptWidget, "/Script/UINavigation")
{
    REFLECT_PROPERTY(Class, Title);
    REFLECT_PROPERTY(Class, Message);
    REFLECT_FUNCTION(Class, ProcessPromptWidgetSelected, {"InPromptData"});
    REFLECT_FUNCTION(Class, AnswerBinary, {"bAccept"});
}

void UUINavPromptWidget::ProcessPromptWidgetSelected(UPromptDataBase* InPromptData)
{
    if (bAnswered)
    {
        return;
    }
    bAnswered = true;
    ReturnToParent();
    // The callback runs from a copy after the member is unbound, so it can open another menu from
    // the parent without this prompt still holding it.
    const FPromptWidgetDecided Decided = Callback;
    Callback.Unbind();
    Decided.ExecuteIfBound(InPromptData);
}

void UUINavPromptWidget::AnswerBinary(bool bAccept)
{
    UPromptDataBinary* Data = NewObject<UPromptDataBinary>(this);
    Data->bAccept = bAccept;
    ProcessPromptWidgetSelected(Data);
}
