// UWidgetTutorialActionTip: the action-list tip: one line per action of its context, each coming
// in DelayShowTipTime seconds after the one before; a line whose entry has a check is a check line
// that ticks itself off.
//
// Rules a caller must know:
// - A new context replaces every line. Entries with an empty text, and entries whose line widget
//   cannot be made or is not a line, are skipped and take no delay.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialTip.h"
#include "Templates/SubclassOf.h"

class UWidgetTutorialActionTipElement;
class UWrapBox;

class PRODUCTION_API UWidgetTutorialActionTip : public UWidgetTutorialTip
{
    DECLARE_CLASS(UWidgetTutorialActionTip, UWidgetTutorialTip)
public:
    // Seconds between two lines coming in.
    float DelayShowTipTime = 0.0f;
    // Bound from the layout; the lines go in it.
    UWrapBox* TipWrapBox = nullptr;
    // The line of an entry without a check, and of one with a check.
    TSubclassOf<UWidgetTutorialActionTipElement> TipWidget;
    TSubclassOf<UWidgetTutorialActionTipElement> CheckActionTipWidget;
    // The lines made for the current context.
    TArray<UWidgetTutorialActionTipElement*> TipElements;

    void SetTutorialContext(const TutorialTextData& TextData) override;
};
