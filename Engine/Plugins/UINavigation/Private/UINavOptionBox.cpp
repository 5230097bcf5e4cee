/*
 * Keeps the chosen index of an option list in range and shows its text. Left and right steps go
 * through ChangeOptionIndex, which clamps, refreshes NavText and then broadcasts OnValueChanged,
 * so listeners find the new index and text in place.
 */
#include "UINavOptionBox.h"

#include "Components/TextBlock.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UUINavOptionBox, "/Script/UINavigation")
{
    REFLECT_PROPERTY(Class, StringOptions);
    REFLECT_PROPERTY(Class, NavText);
    REFLECT_PROPERTY(Class, OptionIndex);
    REFLECT_PROPERTY(Class, bLoopOptions);
    REFLECT_PROPERTY(Class, OnValueChanged);
    REFLECT_FUNCTION(Class, GetOptionIndex, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetMaxOptionIndex, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, ChangeOptionIndex, {"NewIndex"}, FUNC_BlueprintCallable);
}

UUINavOptionBox::UUINavOptionBox()
{
    bIsHorizontal = true;
}

void UUINavOptionBox::NativeConstruct()
{
    Super::NativeConstruct();
    // OptionIndex is a settable property and may start outside the list, so it is clamped before
    // the first text is shown. No change is broadcast here.
    OptionIndex = FMath::Clamp(OptionIndex, 0, GetMaxOptionIndex());
    UpdateText();
}

void UUINavOptionBox::ChangeOptionIndex(int32 NewIndex)
{
    // With a maximum of 4 and the box already at 4, a request for 9 clamps to 4 and returns
    // without a broadcast.
    NewIndex = FMath::Clamp(NewIndex, 0, GetMaxOptionIndex());
    if (NewIndex == OptionIndex)
    {
        return;
    }
    OptionIndex = NewIndex;
    UpdateText();
    OnValueChanged.Broadcast();
}

// At index 0 a looping box jumps to the last option; without looping the step does nothing.
void UUINavOptionBox::NavigateLeft()
{
    if (OptionIndex > 0)
    {
        ChangeOptionIndex(OptionIndex - 1);
    }
    else if (bLoopOptions)
    {
        ChangeOptionIndex(GetMaxOptionIndex());
    }
}

void UUINavOptionBox::NavigateRight()
{
    if (OptionIndex < GetMaxOptionIndex())
    {
        ChangeOptionIndex(OptionIndex + 1);
    }
    else if (bLoopOptions)
    {
        ChangeOptionIndex(0);
    }
}

void UUINavOptionBox::UpdateText()
{
    if (NavText)
    {
        // An index without an option, as in an empty list, shows blank text.
        NavText->SetText(StringOptions.IsValidIndex(OptionIndex) ? StringOptions[OptionIndex] : FText());
    }
}

FString UUINavOptionBox::DescribeForDump() const
{
    return FString::Printf(TEXT("%s option %d of %d"), *Super::DescribeForDump(), OptionIndex,
                           StringOptions.Num());
}
