// UAnimationAsset: the base of every animation asset (sequences, montages, blend spaces): the
// skeleton it was made for.
#pragma once

#include "Animation/AnimTypes.h"
#include "UObject/Object.h"

class USkeleton;

class ENGINE_API UAnimationAsset : public UObject
{
    DECLARE_CLASS(UAnimationAsset, UObject)
public:
    USkeleton* GetSkeleton() const { return Skeleton; }
    void SetSkeleton(USkeleton* NewSkeleton) { Skeleton = NewSkeleton; }

    USkeleton* Skeleton = nullptr;
};
