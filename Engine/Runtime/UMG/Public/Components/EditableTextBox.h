// UEditableTextBox: a line of text the player edits. SetText changes it silently; TypeText stands
// in for the player's editing and broadcasts OnTextChanged.
#pragma once

#include "Components/Widget.h"
#include "Internationalization/Text.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnEditableTextBoxChangedEvent, const FText&, Text);

class UMG_API UEditableTextBox : public UWidget
{
    DECLARE_CLASS(UEditableTextBox, UWidget)
public:
    FText Text;

    FOnEditableTextBoxChangedEvent OnTextChanged;

    FText GetText() const { return Text; }
    void SetText(const FText& InText) { Text = InText; }
    void TypeText(const FText& InText);
};
