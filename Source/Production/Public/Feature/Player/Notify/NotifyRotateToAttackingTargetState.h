// UNotifyRotateToAttackingTargetState: a window that turns the owner (yaw only) toward its
// target: for the player the enemy of its execution strike when there is one, else the owner's
// attacking target. A target farther than MinimumDistance, or horizontally nearer than
// MinRotateRate (a distance in cm), is not turned to. With bNotifyRangeRelativeSpeed the turn
// spreads over the window so that it ends facing the target; otherwise it turns at RotateSpeed
// degrees per second. The window's progress is kept per owner.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class ACharacterBase;

class PRODUCTION_API UNotifyRotateToAttackingTargetState : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyRotateToAttackingTargetState, UAnimNotifyState)
public:
    float MinimumDistance = 5000.0f;
    float MinRotateRate = 10.0f;
    bool bNotifyRangeRelativeSpeed = false;
    float RotateSpeed = 200.0f;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
    void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
                    const FAnimNotifyEventReference& EventReference) override;

    // The actor the owner turns to; none when it has no target.
    static AActor* FindTarget(const ACharacterBase& Character);
    // Start turned by Alpha (clamped to 0..1) of the shortest way to Wanted, axis by axis.
    static FRotator RangeRelativeRotation(const FRotator& Start, const FRotator& Wanted, float Alpha);

private:
    struct OwnerState
    {
        float Duration = 0.0f;
        float Elapsed = 0.0f;
        FRotator StartRotation = FRotator::ZeroRotator;
    };
    TMap<TWeakObjectPtr<const USkeletalMeshComponent>, OwnerState> States;
};
