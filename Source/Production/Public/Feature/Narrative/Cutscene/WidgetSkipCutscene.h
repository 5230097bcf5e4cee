// UWidgetSkipCutscene: the hold-to-skip widget of cutscenes. The cutscene manager shows it when
// content opens a skip section and forwards the skip action's hold and release to it; the hold's
// length and presentation are the widget's content, which calls Skip when the hold completes.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetSkipCutscene : public UUserWidget
{
    DECLARE_CLASS(UWidgetSkipCutscene, UUserWidget)
public:
    bool bIsHoldingSkip = false;

    bool IsHoldingSkip() const { return bIsHoldingSkip; }
    void SetIsHoldingSkip(bool Value) { bIsHoldingSkip = Value; }
    // The skip action is held: the flag set and OnHoldingSkip.
    void HoldingSkip();
    // The skip action was released: the flag cleared and OnCancelSkip.
    void CancelSkip();
    // The hold completed: the flag cleared and the world's cutscene manager skips.
    void Skip();

    // Content's presentation (Blueprint events).
    virtual void OnHoldingSkip();
    virtual void OnCancelSkip();
    virtual void OnSkip();

    void NativeConstruct() override;
};
