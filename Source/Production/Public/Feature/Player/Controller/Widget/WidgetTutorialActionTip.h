// UWidgetTutorialActionTip: the action-list tip: one line per action of its context, each coming
// in DelayShowTipTime seconds after the one before; a line whose entry has a check is a check line
// that ticks itself off.
//
// Rules a caller must know:
// - A new context replaces every line. Entries with an empty text, and entries whose line widget
//   cannot be made or is not a line, are skipped and take no delay.
// - Without a content body for its show event the tip activates its check lines from its showing
//   to its hiding (the lines of a context set meanwhile too); a content body decides for itself.
// - Into a tree the content left empty the tip builds its own layout (the wrap box), and without
//   line classes it makes plain and check lines of its own.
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

    UWidgetTutorialActionTip();

    void SetTutorialContext(const TutorialTextData& TextData) override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void OnEventShowWidget_Implementation() override;
    void OnEventHideWidget_Implementation() override;

private:
    // Switches the check lines on or off, as bCheckLinesActive says.
    void ActivateCheckLines() const;

    // The show event's native default switched the check lines on.
    bool bCheckLinesActive = false;
};
