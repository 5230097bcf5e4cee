// UNotifyWarpMeshToSoftLockTarget ("Warp Mesh To Soft Lock Target"): moves only the player's
// visible mesh (the capsule stays) onto a free point beside the next target of the teleport chain,
// facing it. bStartNewChain begins a chain for this montage play; otherwise the chain goes on.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyWarpMeshToSoftLockTarget : public UAnimNotify
{
    DECLARE_CLASS(UNotifyWarpMeshToSoftLockTarget, UAnimNotify)
public:
    float SearchRadius = 1000.0f;
    bool bStartNewChain = false;
    bool bOverrideWarpDistance = false;
    float WarpDistance = 150.0f;

    FString GetNotifyName() const override { return TEXT("Warp Mesh To Soft Lock Target"); }
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};
