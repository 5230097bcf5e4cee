/*
 * Counts down the time a coin display stays on screen and raises a script event to hide it when
 * the time is up. Showing, hiding and updating are left to scripts, as the events have no native
 * fallback here.
 */
#include "Feature/Player/Controller/Widget/WidgetCoin.h"

#include "Components/CanvasPanel.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetCoin, "/Script/Production")
{
    constexpr EFunctionFlags Event = FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, DisplayDelayCount, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsPauseDisplayDelayCount, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StatusInfo, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, DelayDisplayCoin, {"InDeltaTime"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnEventCoinUpdated, {"bIsIncrease", "ValueChangAmount", "CurentValue"}, Event);
    REFLECT_FUNCTION(Class, OnEventShowCoinDisplay, {}, Event);
    REFLECT_FUNCTION(Class, OnEventHideCoinDisplay, {}, Event);
}

void UWidgetCoin::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    // A negative count means no countdown is running. With 0.03 left, a tick of 0.05 brings it to
    // -0.02, raises the hide event, and later ticks stop here.
    if (bIsPauseDisplayDelayCount || DisplayDelayCount < 0.0f)
    {
        return;
    }
    DisplayDelayCount -= InDeltaTime;
    if (DisplayDelayCount <= 0.0f)
    {
        OnEventHideCoinDisplay();
    }
}

void UWidgetCoin::DelayDisplayCoin(float InDeltaTime)
{
    // Unlike the tick, this ignores the pause flag and a count that is already negative, so
    // repeated calls after expiry raise the hide event again.
    DisplayDelayCount -= InDeltaTime;
    if (DisplayDelayCount <= 0.0f)
    {
        OnEventHideCoinDisplay();
    }
}

void UWidgetCoin::OnEventCoinUpdated(bool bIsIncrease, int32 ValueChangAmount, int32 CurentValue)
{
    DispatchScriptEvent(this, TEXT("OnEventCoinUpdated"), bIsIncrease, ValueChangAmount, CurentValue);
}

void UWidgetCoin::OnEventShowCoinDisplay()
{
    DispatchScriptEvent(this, TEXT("OnEventShowCoinDisplay"));
}

void UWidgetCoin::OnEventHideCoinDisplay()
{
    DispatchScriptEvent(this, TEXT("OnEventHideCoinDisplay"));
}
