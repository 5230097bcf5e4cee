// UNotifyExecutionHold ("Execution Hold"): the hold window of an execution montage. On the
// player it tells the enemy it attacks to wait for its execution (at TargetPlayRate, released by
// a hit on the player when bReleaseOnHit, at the latest after MaxHoldTime) and lets the player's
// strike component fit the swing to the enemy until the window's strike notify.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class ACharacterAIBase;
class ACharacterPlayerBase;
class UCommandWaitForExecution;

class PRODUCTION_API UNotifyExecutionHold : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyExecutionHold, UAnimNotifyState)
public:
    float TargetPlayRate = 0.4f;
    bool bReleaseOnHit = true;
    float MaxHoldTime = 3.0f;

    // The living enemy the player attacks, unless it is being qi-drained; none otherwise.
    static ACharacterAIBase* FindHeldEnemy(const ACharacterPlayerBase& Player);
    // The wait command of this window, sent by Player.
    UCommandWaitForExecution* MakeCommand(ACharacterPlayerBase& Player);

    FString GetNotifyName() const override { return TEXT("Execution Hold"); }
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};
