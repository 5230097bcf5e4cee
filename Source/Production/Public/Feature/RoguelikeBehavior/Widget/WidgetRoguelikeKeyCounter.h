// UWidgetRoguelikeKeyCounter: the count of altar keys held in the run. The settings name its
// class; the subsystem adds it at z-order 50. While on screen it follows the run's key event:
// KeyCountText shows the count and content hears it (OnKeyCountChanged).
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class UTextBlock;

class PRODUCTION_API UWidgetRoguelikeKeyCounter : public UUserWidget
{
    DECLARE_CLASS(UWidgetRoguelikeKeyCounter, UUserWidget)
public:
    UTextBlock* KeyCountText = nullptr;

    // The run's key count (0 without the roguelike subsystem) into KeyCountText, then
    // OnKeyCountChanged.
    void HandleRunKeysChanged();
    void OnKeyCountChanged(int32 KeyCount);

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
};
