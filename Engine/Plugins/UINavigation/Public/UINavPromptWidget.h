// UUINavPromptWidget: the kit's prompt, a menu that asks the player something (a yes/no question)
// over the menu that opened it with UUINavWidget::GoToPromptWidget. Its layout shows Title and
// Message; when the player answers, the layout (or the game) calls ProcessPromptWidgetSelected
// with the answer's data: the prompt returns to its parent, then the callback hears the answer.
//
// Rules a caller must know: the callback runs once; a later answer does nothing. The answer's
// data is a UPromptDataBase; the two-choice prompt answers with a UPromptDataBinary.
#pragma once

#include "UINavWidget.h"

class UINAVIGATION_API UPromptDataBase : public UObject
{
    DECLARE_CLASS(UPromptDataBase, UObject)
};

// The answer of a two-choice prompt: whether the player accepted.
class UINAVIGATION_API UPromptDataBinary : public UPromptDataBase
{
    DECLARE_CLASS(UPromptDataBinary, UPromptDataBase)
public:
    bool bAccept = false;
};

class UINAVIGATION_API UUINavPromptWidget : public UUINavWidget
{
    DECLARE_CLASS(UUINavPromptWidget, UUINavWidget)
public:
    FText Title;
    FText Message;
    FPromptWidgetDecided Callback;

    void ProcessPromptWidgetSelected(UPromptDataBase* InPromptData);
    // Answers a two-choice prompt.
    void AnswerBinary(bool bAccept);
    bool HasAnswered() const { return bAnswered; }

private:
    bool bAnswered = false;
};
