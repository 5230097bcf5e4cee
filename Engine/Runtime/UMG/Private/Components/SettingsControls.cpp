/*
 * Implements three input controls that store a value and broadcast it to listeners. The slider and
 * check box stay silent when nothing changes, while the text box announces each entry. In all
 * three the field is stored before the broadcast, so a listener that reads the control sees the
 * new value.
 */
#include "Components/CheckBox.h"
#include "Components/EditableTextBox.h"
#include "Components/Slider.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USlider, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, Value);
    REFLECT_PROPERTY(Class, MinValue);
    REFLECT_PROPERTY(Class, MaxValue);
    REFLECT_PROPERTY(Class, StepSize);
    REFLECT_PROPERTY(Class, OnValueChanged);
}

void USlider::SetValue(float InValue)
{
    const float NewValue = FMath::Clamp(InValue, MinValue, MaxValue);
    // The comparison uses the clamped value: with a maximum of 1 and a value of 1, setting 5
    // broadcasts nothing.
    if (NewValue == Value)
    {
        return;
    }
    Value = NewValue;
    OnValueChanged.Broadcast(Value);
}

IMPLEMENT_CLASS(UCheckBox, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, bIsChecked);
    REFLECT_PROPERTY(Class, OnCheckStateChanged);
}

void UCheckBox::SetIsChecked(bool bInIsChecked)
{
    // Also ends the loop when a listener sets the same state again.
    if (bIsChecked == bInIsChecked)
    {
        return;
    }
    bIsChecked = bInIsChecked;
    OnCheckStateChanged.Broadcast(bIsChecked);
}

FString UCheckBox::DescribeForDump() const
{
    return Super::DescribeForDump() + (bIsChecked ? TEXT(" checked") : TEXT(" unchecked"));
}

IMPLEMENT_CLASS(UEditableTextBox, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, Text);
    REFLECT_PROPERTY(Class, OnTextChanged);
}

void UEditableTextBox::TypeText(const FText& InText)
{
    Text = InText;
    // Broadcasts even if the text is the same as before.
    OnTextChanged.Broadcast(Text);
}
