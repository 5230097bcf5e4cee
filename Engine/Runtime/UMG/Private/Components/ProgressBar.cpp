/*
 * Registers the progress bar's properties and accessors and adds the stored value to the dump.
 */
#include "Components/ProgressBar.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UProgressBar, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, Percent);
    REFLECT_PROPERTY(Class, FillColorAndOpacity);
    REFLECT_FUNCTION(Class, SetPercent, {"InPercent"});
    REFLECT_FUNCTION(Class, GetPercent);
}

FString UProgressBar::DescribeForDump() const
{
    // Printed as stored, not multiplied by 100: 0.5 appears as "percent=0.50".
    return Super::DescribeForDump() + FString::Printf(TEXT(" percent=%.2f"), Percent);
}
