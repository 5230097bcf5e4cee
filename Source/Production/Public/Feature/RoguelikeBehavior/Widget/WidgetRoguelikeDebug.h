// UWidgetRoguelikeDebug: the run's debug overlay. The settings name its class; the subsystem adds
// it at z-order 100 while the overlay is on. On construction and every frame its TextStatus shows
// the subsystem's status text, or "Subsystem unavailable" without a subsystem; nothing without a
// TextStatus. Without content's layout the widget is that one text block.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class UTextBlock;

class PRODUCTION_API UWidgetRoguelikeDebug : public UUserWidget
{
    DECLARE_CLASS(UWidgetRoguelikeDebug, UUserWidget)
public:
    UTextBlock* TextStatus = nullptr;

    // The text TextStatus shows (empty without one).
    FString GetStatusText() const;
    FString DescribeForDump() const override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void NativeTick(float InDeltaTime) override;

private:
    void RefreshStatus();
};
