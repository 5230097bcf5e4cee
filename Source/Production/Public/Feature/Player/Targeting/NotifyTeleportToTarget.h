// UNotifyTeleportToTarget: teleports the player behind the enemy that last hit it (a counter that
// vanishes and reappears at the attacker's back), makes that enemy its temporary lock target for
// TemporaryLockDuration seconds and switches the enemy's own soft lock off so that it does not turn
// after the player. It always lands on the enemy's warp point behind it.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyTeleportToTarget : public UAnimNotify
{
    DECLARE_CLASS(UNotifyTeleportToTarget, UAnimNotify)
public:
    // Editable for content; the teleport always uses a warp point.
    bool bUseTargetWarpPoint = true;
    bool bOverrideWarpDistance = false;
    float TemporaryLockDuration = 1.0f;
    bool bFaceOppositeToTarget = false;
    float WarpDistance = 150.0f;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};
