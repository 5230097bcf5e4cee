// UWidgetTutorialActionTipElement: one line of an action-list tip, showing the entry's text. The
// tip tells the layout when the line is to come in (OnShowAnimation, with its delay).
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

struct TutorialActionData;
class URichTextBlock;

class PRODUCTION_API UWidgetTutorialActionTipElement : public UUserWidget
{
    DECLARE_CLASS(UWidgetTutorialActionTipElement, UUserWidget)
public:
    // Bound from the layout.
    URichTextBlock* TipText = nullptr;

    virtual void SetActionData(const TutorialActionData& Action);

    // Content's event: the line comes in after DelayTime seconds.
    void OnShowAnimation(float DelayTime);

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    virtual void OnShowAnimation_Implementation(float DelayTime) { (void)DelayTime; }
};
