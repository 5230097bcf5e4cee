// UBlendSpace: a blend space as the game reads it: its named parameters (with their ranges) and
// the samples placed on them. Nothing is blended here.
#pragma once

#include "Animation/AnimationAsset.h"
#include "Containers/Array.h"

class UAnimSequence;

struct ENGINE_API FBlendParameter
{
    DECLARE_STRUCT(FBlendParameter)

    FString DisplayName;
    float Min = 0.0f;
    float Max = 100.0f;
    int32 GridNum = 4;
};

struct ENGINE_API FBlendSample
{
    DECLARE_STRUCT(FBlendSample)

    UAnimSequence* Animation = nullptr;
    FVector SampleValue = FVector::ZeroVector;
};

class ENGINE_API UBlendSpace : public UAnimationAsset
{
    DECLARE_CLASS(UBlendSpace, UAnimationAsset)
public:
    TArray<FBlendParameter> BlendParameters;
    TArray<FBlendSample> SampleData;

    // The parameter at Index, or null.
    const FBlendParameter* GetBlendParameter(int32 Index) const
    {
        return BlendParameters.IsValidIndex(Index) ? &BlendParameters[Index] : nullptr;
    }
    // The index of the parameter of that display name, or INDEX_NONE.
    int32 FindBlendParameterIndex(const FString& DisplayName) const;

    bool IsLoadedDataValid(FString& OutError) const override;
};
