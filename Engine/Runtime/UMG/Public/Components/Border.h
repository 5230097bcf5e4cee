// UBorder: one child on a brush background, with padding and colours.
#pragma once

#include "Components/ContentWidget.h"

// Keeps the border's look in plain fields that each setter simply overwrites, while the one-child
// limit comes from UContentWidget.
class UMG_API UBorder : public UContentWidget
{
    DECLARE_CLASS(UBorder, UContentWidget)
public:
    FSlateBrush Background;
    FLinearColor BrushColor = FLinearColor::White;
    FLinearColor ContentColorAndOpacity = FLinearColor::White;
    // Margins run left, top, right, bottom: 4 at each side, 2 above and below.
    FMargin Padding = FMargin(4.0f, 2.0f, 4.0f, 2.0f);

    void SetBrush(const FSlateBrush& InBrush) { Background = InBrush; }
    void SetBrushColor(const FLinearColor& InColor) { BrushColor = InColor; }
    void SetContentColorAndOpacity(const FLinearColor& InColor) { ContentColorAndOpacity = InColor; }
    void SetPadding(const FMargin& InPadding) { Padding = InPadding; }
};
