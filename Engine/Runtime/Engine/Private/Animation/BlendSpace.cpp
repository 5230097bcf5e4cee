/*
 * Registers blend spaces, their axes and their samples with reflection, finds an axis by display
 * name, and checks the axes of loaded data.
 */
#include "Animation/BlendSpace.h"

#include "Animation/AnimSequence.h"
#include "UObject/Reflection.h"

#include <cmath>

IMPLEMENT_STRUCT(FBlendParameter, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, DisplayName);
    REFLECT_PROPERTY(Struct, Min);
    REFLECT_PROPERTY(Struct, Max);
    REFLECT_PROPERTY(Struct, GridNum);
}

IMPLEMENT_STRUCT(FBlendSample, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, Animation);
    REFLECT_PROPERTY(Struct, SampleValue);
}

IMPLEMENT_CLASS(UBlendSpace, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, BlendParameters);
    REFLECT_PROPERTY(Class, SampleData);
}

// Returns the first match, so a later axis with the same display name cannot be reached this way.
int32 UBlendSpace::FindBlendParameterIndex(const FString& DisplayName) const
{
    for (int32 Index = 0; Index < BlendParameters.Num(); ++Index)
    {
        if (BlendParameters[Index].DisplayName == DisplayName)
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

bool UBlendSpace::IsLoadedDataValid(FString& OutError) const
{
    for (int32 Index = 0; Index < BlendParameters.Num(); ++Index)
    {
        const FBlendParameter& Parameter = BlendParameters[Index];
        // NaN needs the finite test, since Min > Max is false for it. Min equal to Max passes, so
        // code dividing by the range must allow for zero.
        if (!std::isfinite(Parameter.Min) || !std::isfinite(Parameter.Max) || Parameter.Min > Parameter.Max ||
            Parameter.GridNum < 1)
        {
            OutError = FString::Printf(
                TEXT("BlendParameters[%d]: needs finite Min <= Max and GridNum of at least 1"), Index);
            return false;
        }
    }
    return true;
}
