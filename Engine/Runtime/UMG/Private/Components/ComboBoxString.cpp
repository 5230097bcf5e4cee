/*
 * Keeps the option list and the selected index in step. SelectedIndex is either a valid index into
 * Options or INDEX_NONE, and selection by text is turned into selection by index.
 */
#include "Components/ComboBoxString.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UComboBoxString, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, DefaultOptions);
    REFLECT_FUNCTION(Class, AddOption, {"Option"});
    REFLECT_FUNCTION(Class, ClearOptions);
    REFLECT_FUNCTION(Class, GetOptionCount);
    REFLECT_FUNCTION(Class, GetSelectedOption);
    REFLECT_FUNCTION(Class, GetSelectedIndex);
}

bool UComboBoxString::RemoveOption(const FString& Option)
{
    const int32 Index = Options.Find(Option);
    if (Index == INDEX_NONE)
    {
        return false;
    }
    Options.RemoveAt(Index);
    if (SelectedIndex == Index)
    {
        SelectedIndex = INDEX_NONE;
    }
    else if (SelectedIndex > Index)
    {
        // Later options moved down one place: with index 3 selected, removing option 1 makes it 2,
        // still the same text. No selection event is sent.
        --SelectedIndex;
    }
    return true;
}

void UComboBoxString::ClearOptions()
{
    Options.Reset();
    SelectedIndex = INDEX_NONE;
}

void UComboBoxString::SetSelectedOption(const FString& Option, ESelectInfo::Type SelectInfo)
{
    // Text that is not in the list gives INDEX_NONE, which clears the selection.
    SetSelectedIndex(Options.Find(Option), SelectInfo);
}

void UComboBoxString::SetSelectedIndex(int32 Index, ESelectInfo::Type SelectInfo)
{
    const int32 NewIndex = Options.IsValidIndex(Index) ? Index : INDEX_NONE;
    // Selecting the current index again sends no event.
    if (NewIndex == SelectedIndex)
    {
        return;
    }
    SelectedIndex = NewIndex;
    OnSelectionChanged.Broadcast(GetSelectedOption(), SelectInfo);
}

FString UComboBoxString::DescribeForDump() const
{
    return Super::DescribeForDump() +
           FString::Printf(TEXT(" selected=\"%s\" options=%d"), *GetSelectedOption(), Options.Num());
}
