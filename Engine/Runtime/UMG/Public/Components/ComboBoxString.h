// UComboBoxString: a drop-down list of strings with one selected (or none, index -1).
// OnSelectionChanged is broadcast when the selection changes, with how it was changed.
#pragma once

#include "Components/Widget.h"
#include "Delegates/DelegateMacros.h"

// Keeps a list of option strings and the index of the selected one. The selected text is looked up
// through that index at each call, so a change to the list can change what the index means.
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnSelectionChangedEvent, FString /*SelectedItem*/, ESelectInfo::Type);

class UMG_API UComboBoxString : public UWidget
{
    DECLARE_CLASS(UComboBoxString, UWidget)
public:
    TArray<FString> DefaultOptions;
    FOnSelectionChangedEvent OnSelectionChanged;

    void AddOption(const FString& Option) { Options.Add(Option); }
    bool RemoveOption(const FString& Option);
    void ClearOptions();
    int32 GetOptionCount() const { return Options.Num(); }
    FString GetOptionAtIndex(int32 Index) const
    {
        // INDEX_NONE or an index past the end gives an empty string, which an empty option gives
        // too; GetSelectedIndex tells them apart.
        return Options.IsValidIndex(Index) ? Options[Index] : FString();
    }
    // The first match, or INDEX_NONE; a later duplicate is reachable only by index.
    int32 FindOptionIndex(const FString& Option) const { return Options.Find(Option); }
    void SetSelectedOption(const FString& Option, ESelectInfo::Type SelectInfo = ESelectInfo::Direct);
    void SetSelectedIndex(int32 Index, ESelectInfo::Type SelectInfo = ESelectInfo::Direct);
    FString GetSelectedOption() const { return GetOptionAtIndex(SelectedIndex); }
    int32 GetSelectedIndex() const { return SelectedIndex; }
    FString DescribeForDump() const override;

private:
    TArray<FString> Options;
    int32 SelectedIndex = INDEX_NONE;
};
