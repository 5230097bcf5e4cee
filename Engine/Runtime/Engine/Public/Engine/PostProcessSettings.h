// FPostProcessSettings: the post-process state the game sets (nothing is rendered): blendables
// (post-process materials) with their weights, and the overall blend weight of a volume.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;

struct ENGINE_API FWeightedBlendable
{
    DECLARE_STRUCT(FWeightedBlendable)

    FWeightedBlendable() = default;
    FWeightedBlendable(float InWeight, UObject* InObject) : Weight(InWeight), Object(InObject) {}

    // 0..1; below 0 the blendable is ignored.
    float Weight = -1.0f;
    UObject* Object = nullptr;
};

struct ENGINE_API FWeightedBlendables
{
    DECLARE_STRUCT(FWeightedBlendables)

    TArray<FWeightedBlendable> Array;
};

struct ENGINE_API FPostProcessSettings
{
    DECLARE_STRUCT(FPostProcessSettings)

    FWeightedBlendables WeightedBlendables;

    // Adds the blendable, or updates the weight of the one already there.
    void AddBlendable(UObject* InBlendableObject, float InWeight);
    void RemoveBlendable(UObject* InBlendableObject);
    // The blendable's weight, or -1 when it is not there.
    float GetBlendableWeight(const UObject* InBlendableObject) const;
};
