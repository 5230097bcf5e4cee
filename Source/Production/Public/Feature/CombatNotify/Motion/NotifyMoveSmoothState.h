// UNotifyMoveSmoothState: a window that slides the owner without gravity along its own axes:
// MoveVelocity.X forward, .Y right, .Z world up, each world axis scaled by its channel of MoveCurve
// at the window's progress. Optionally the owner flies for the duration. The window's elapsed
// time is kept per owner.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class UCurveVector;

class PRODUCTION_API UNotifyMoveSmoothState : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyMoveSmoothState, UAnimNotifyState)
public:
    FVector MoveVelocity = FVector::ZeroVector;
    UCurveVector* MoveCurve = nullptr;
    bool bApplyFlyingMovement = false;
    // Draws nothing.
    bool bDebug = false;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
    void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
                    const FAnimNotifyEventReference& EventReference) override;

    // The world velocity of the move at curve value Curve for an owner facing Forward and Right.
    static FVector MoveVelocityFor(const FVector& Velocity, const FVector& Curve, const FVector& Forward,
                                   const FVector& Right);

private:
    struct OwnerState
    {
        float Duration = 0.0f;
        float Elapsed = 0.0f;
    };
    TMap<TWeakObjectPtr<const USkeletalMeshComponent>, OwnerState> States;
};
