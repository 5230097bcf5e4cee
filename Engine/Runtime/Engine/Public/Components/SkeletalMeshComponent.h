// USkeletalMeshComponent: the character mesh stand-in: a skinned mesh with the animation
// settings content sets (the animation itself is not simulated here).
#pragma once

#include "Components/SkinnedMeshComponent.h"

class USkeletalMeshComponent : public USkinnedMeshComponent
{
    DECLARE_CLASS(USkeletalMeshComponent, USkinnedMeshComponent)
public:
    USkeletalMeshComponent();
    explicit USkeletalMeshComponent(const FObjectInitializer& ObjectInitializer);

    void SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose = true)
    {
        SetSkinnedAssetAndUpdate(NewMesh, bReinitPose);
    }
    USkeletalMesh* GetSkeletalMeshAsset() const { return GetSkinnedAsset(); }

    // The animation class content assigns (used by the animation layer).
    UClass* AnimClass = nullptr;
    float GlobalAnimRateScale = 1.0f;
    bool bPauseAnims = false;
    bool bEnableUpdateRateOptimizations = false;
    void SetAnimInstanceClass(UClass* NewClass) { AnimClass = NewClass; }
};
