// UProgressBar: a bar filled to Percent (0..1, clamped).
#pragma once

#include "Components/Widget.h"

// Holds a fill fraction and a colour; the 0..1 range is enforced in SetPercent, not by the field
// itself.
class UMG_API UProgressBar : public UWidget
{
    DECLARE_CLASS(UProgressBar, UWidget)
public:
    float Percent = 0.0f;
    FLinearColor FillColorAndOpacity = FLinearColor::White;

    // A fraction, not a percentage: 0.5 is half, 50 is stored as 1.
    void SetPercent(float InPercent) { Percent = FMath::Clamp(InPercent, 0.0f, 1.0f); }
    float GetPercent() const { return Percent; }
    void SetFillColorAndOpacity(const FLinearColor& InColor) { FillColorAndOpacity = InColor; }
    FString DescribeForDump() const override;
};
