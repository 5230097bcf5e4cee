// USlider: a value between MinValue and MaxValue, moved in steps of StepSize. SetValue keeps the
// value in range and broadcasts OnValueChanged when it changes.
#pragma once

#include "Components/Widget.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnFloatValueChangedEvent, float, Value);

class UMG_API USlider : public UWidget
{
    DECLARE_CLASS(USlider, UWidget)
public:
    float Value = 0.0f;
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    float StepSize = 0.01f;

    FOnFloatValueChangedEvent OnValueChanged;

    float GetValue() const { return Value; }
    void SetValue(float InValue);
    void SetMinValue(float InValue) { MinValue = InValue; }
    void SetMaxValue(float InValue) { MaxValue = InValue; }
    void SetStepSize(float InValue) { StepSize = InValue; }
    float GetMinValue() const { return MinValue; }
    float GetMaxValue() const { return MaxValue; }
    float GetStepSize() const { return StepSize; }
};
