// UGameLibraryDebug: visual debugging helpers. The headless engine layer draws no debug shapes,
// as a shipping build does not, so the drawing calls only work out what they would draw.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Math/Color.h"
#include "Math/Vector.h"

class PRODUCTION_API UGameLibraryDebug : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(UGameLibraryDebug, UBlueprintFunctionLibrary)
public:
    // An arrow from Location along the safe normal of Direction, Length long (a zero direction
    // gives a degenerate arrow at Location).
    static void DrawDebugArrowDirection(const UObject* WorldContextObject, const FVector& Location,
                                        const FVector& Direction, float Length, float ArrowSize,
                                        const FLinearColor& Color, float Duration, float Thickness);
    // The end point that DrawDebugArrowDirection draws to.
    static FVector GetArrowEndPoint(const FVector& Location, const FVector& Direction, float Length);
};
