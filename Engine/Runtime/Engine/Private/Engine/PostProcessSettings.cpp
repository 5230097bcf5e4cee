/*
 * Keeps a list of blendable objects with one weight each and exposes it to reflection. The methods
 * treat the object pointer as the key: adding a known object only changes its weight, and null is
 * not a key.
 */
#include "Engine/PostProcessSettings.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FWeightedBlendable, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, Weight);
    REFLECT_PROPERTY(Struct, Object);
}

IMPLEMENT_STRUCT(FWeightedBlendables, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, Array);
}

IMPLEMENT_STRUCT(FPostProcessSettings, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, WeightedBlendables);
}

void FPostProcessSettings::AddBlendable(UObject* InBlendableObject, float InWeight)
{
    if (!InBlendableObject)
    {
        return;
    }
    for (FWeightedBlendable& Blendable : WeightedBlendables.Array)
    {
        if (Blendable.Object == InBlendableObject)
        {
            Blendable.Weight = InWeight;
            return;
        }
    }
    WeightedBlendables.Array.Add(FWeightedBlendable(InWeight, InBlendableObject));
}

void FPostProcessSettings::RemoveBlendable(UObject* InBlendableObject)
{
    // Walks backwards, so that RemoveAt shifts only entries already checked. It goes on after a
    // match, as the reflected array can hold an object twice.
    for (int32 Index = WeightedBlendables.Array.Num() - 1; Index >= 0; --Index)
    {
        if (WeightedBlendables.Array[Index].Object == InBlendableObject)
        {
            WeightedBlendables.Array.RemoveAt(Index);
        }
    }
}

float FPostProcessSettings::GetBlendableWeight(const UObject* InBlendableObject) const
{
    for (const FWeightedBlendable& Blendable : WeightedBlendables.Array)
    {
        if (InBlendableObject && Blendable.Object == InBlendableObject)
        {
            return Blendable.Weight;
        }
    }
    // Stands for "not in the list", which a weight of 0 does not.
    return -1.0f;
}
