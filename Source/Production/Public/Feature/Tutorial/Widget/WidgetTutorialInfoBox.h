// The tutorial skill menu's information box (UWidgetTutorialInfoBox) with its row
// (TutorialInfoBoxData), and the tutorial's ignite tooltip (UTutorialIgniteTooltip), a layout
// without behaviour of its own.
//
// Rules a caller must know:
// - The box tells content when its show animation starts and its hide animation finishes, from its
//   construction to its destruction.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ScriptDelegates.h"

class URichTextBlock;
class UWidgetAnimation;

// One information box of the tutorial skill menu: its header and its content.
struct PRODUCTION_API TutorialInfoBoxData : public FTableRowBase
{
    DECLARE_STRUCT(TutorialInfoBoxData, FTableRowBase)
    FText Header;
    FText Content;
};

class PRODUCTION_API UWidgetTutorialInfoBox : public UUserWidget
{
    DECLARE_CLASS(UWidgetTutorialInfoBox, UUserWidget)
public:
    UWidgetAnimation* ShowAnimation = nullptr;
    UWidgetAnimation* HideAnimation = nullptr;
    URichTextBlock* TutorialHeaderRichTextBlock = nullptr;
    URichTextBlock* TutorialContentRichTextBlock = nullptr;

    void SetContextData(const TutorialInfoBoxData& data);

    // Content's events (also callable by the layout): the show animation started; the hide
    // animation finished.
    void OnWidgetShowStarted();
    void OnWidgetHideFinished();
    virtual void OnWidgetShowStarted_Implementation() {}
    virtual void OnWidgetHideFinished_Implementation() {}

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    FWidgetAnimationDynamicEvent ShowStartedHandle;
    FWidgetAnimationDynamicEvent HideFinishedHandle;
};

class PRODUCTION_API UTutorialIgniteTooltip : public UUserWidget
{
    DECLARE_CLASS(UTutorialIgniteTooltip, UUserWidget)
};
