// UTextBlock: a line of text with a colour.
#pragma once

#include "Components/Widget.h"
#include "Text/TextJustify.h"

// Keeps a text and its look as plain state: each setter only stores its argument, and nothing here
// wraps or measures the text.
class UMG_API UTextBlock : public UWidget
{
    DECLARE_CLASS(UTextBlock, UWidget)
public:
    FText Text;
    FLinearColor ColorAndOpacity = FLinearColor::White;
    bool bAutoWrapText = false;
    ETextJustify Justification = ETextJustify::Left;

    // Virtual, unlike the other setters, so a subclass can act on new text; assigning Text
    // directly bypasses such an override.
    virtual void SetText(FText InText) { Text = InText; }
    FText GetText() const { return Text; }
    void SetColorAndOpacity(const FLinearColor& InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }
    void SetAutoWrapText(bool bInAutoWrapText) { bAutoWrapText = bInAutoWrapText; }
    void SetJustification(ETextJustify InJustification) { Justification = InJustification; }
    FString DescribeForDump() const override;
};
