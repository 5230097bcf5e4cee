// UWidgetCoin: a currency pop-up of the HUD that hides itself after a delay. Content shows it
// (OnEventCoinUpdated, OnEventShowCoinDisplay) and sets DisplayDelayCount; the native side only
// counts the delay down and raises OnEventHideCoinDisplay.
//
// Rules a caller must know:
// - The count runs down each tick while it is not paused and not negative; the tick on which it
//   reaches 0 or less hides the pop-up. A negative count stands until content sets it again.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class UCanvasPanel;

class PRODUCTION_API UWidgetCoin : public UUserWidget
{
    DECLARE_CLASS(UWidgetCoin, UUserWidget)
public:
    float DisplayDelayCount = 0.0f;
    bool bIsPauseDisplayDelayCount = false;
    UCanvasPanel* StatusInfo = nullptr;

    // Takes InDeltaTime off the count once; hides when it is no longer positive.
    void DelayDisplayCoin(float InDeltaTime);

    // ---- Content's events -----------------------------------------------------------------------
    void OnEventCoinUpdated(bool bIsIncrease, int32 ValueChangAmount, int32 CurentValue);
    void OnEventShowCoinDisplay();
    void OnEventHideCoinDisplay();

protected:
    void NativeTick(float InDeltaTime) override;
};
