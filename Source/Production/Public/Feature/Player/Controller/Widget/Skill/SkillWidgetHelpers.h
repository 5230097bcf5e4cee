// Small helpers the skill widgets share: visibility of an optional bound widget, and counts
// shown rounded to the nearest integer (halves up).
#pragma once

#include "Components/Widget.h"
#include "CoreMinimal.h"
#include "Math/UnrealMathUtility.h"

namespace SkillWidget
{
// Sets the visibility of a bound widget the layout may leave out.
inline void SetVisibilityOf(UWidget* Widget, ESlateVisibility Visibility)
{
    if (Widget)
    {
        Widget->SetVisibility(Visibility);
    }
}

inline int32 RoundHalfUp(float Value)
{
    return FMath::FloorToInt(Value + 0.5f);
}
} // namespace SkillWidget
