// UWidgetAnimation: a timeline of a user widget (an opening fade, a pulse), from StartTime to
// EndTime seconds. Nothing is animated headless; what matters is when it plays and finishes.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class UMG_API UWidgetAnimation : public UObject
{
    DECLARE_CLASS(UWidgetAnimation, UObject)
public:
    float StartTime = 0.0f;
    float EndTime = 1.0f;
    FText DisplayLabel;

    float GetStartTime() const { return StartTime; }
    float GetEndTime() const { return EndTime; }
    float GetLength() const { return EndTime - StartTime; }
};
