// UWidgetTutorialToolTip: the titled text tip. Its texts are rich texts, so their input-action
// icons follow the device in use: an input-type switch rebuilds both.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialTip.h"

class URichTextBlock;

class PRODUCTION_API UWidgetTutorialToolTip : public UWidgetTutorialTip
{
    DECLARE_CLASS(UWidgetTutorialToolTip, UWidgetTutorialTip)
public:
    // Bound from the layout.
    URichTextBlock* TutorialContentRichTextBlock = nullptr;
    URichTextBlock* HeaderText = nullptr;
    // Copies of the last context.
    FText TipText;
    FText TipTitle;

    // Keeps the title and the text (the action list is not this tip's), shows them and tells the
    // layout.
    void SetTutorialContext(const TutorialTextData& TextData) override;
    void RefreshTipContent() override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
};
