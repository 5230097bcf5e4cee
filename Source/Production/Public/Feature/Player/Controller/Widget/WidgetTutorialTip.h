// UWidgetTutorialTip: a tutorial tip on screen (regular, one-time event or action list). The
// tutorial tip component shows and hides it; hide-all closes it for the moment and reopens it.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Internationalization/Text.h"

// The texts of a tutorial tip.
struct PRODUCTION_API TutorialTextData
{
    DECLARE_STRUCT(TutorialTextData)
    FText Title;
    FText Description;
};

class PRODUCTION_API UWidgetTutorialTip : public UUserWidget
{
    DECLARE_CLASS(UWidgetTutorialTip, UUserWidget)
public:
    // Shows the texts; a Duration above 0 is how long content keeps the tip up.
    void ShowTip(const TutorialTextData& InTextData, float InDuration);
    void HideWidget();
    bool IsShowing() const { return bIsShowing; }
    const TutorialTextData& GetTextData() const { return TextData; }

    // Hides the tip for the moment (true) or brings it back (false).
    void OnTemporaryCloseTip(bool bClose);
    bool IsTemporaryClosed() const { return bTemporaryClosed; }
    void PlayMoveDownAnimation();

protected:
    virtual void OnTemporaryCloseTip_Implementation(bool bClose) { (void)bClose; }
    virtual void PlayMoveDownAnimation_Implementation() {}

private:
    TutorialTextData TextData;
    bool bIsShowing = false;
    bool bTemporaryClosed = false;
};
