// UNotifyAttackSphereTrace: a sphere that follows the owner's root while the notify runs. Every
// TickDuration seconds (at most once per frame, the rest carried over) it sweeps from the root's
// previous position to its current one and reports each actor it meets once; the end sweeps once
// more. No team test is made.
//
// Rules a caller must know: the notify object is shared by every character playing the montage,
// so its run-time state is kept per mesh; two characters sweep apart.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Feature/GameCore/Types/DamageCalculation.h"

class PRODUCTION_API UNotifyAttackSphereTrace : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyAttackSphereTrace, UAnimNotifyState)
public:
    // World-space offset added to the owner's root location.
    FVector Offset = FVector::ZeroVector;
    float Radius = 100.0f;
    float TickDuration = 0.1f;
    // The object types the sphere looks for.
    TArray<ECollisionChannel> CollisionChannels;
    ::DamageCalculation DamageCalculation;
    bool bShowDebug = false;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
                    const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

    // The sweeps one owner made so far in this occurrence (0 when it runs none).
    int32 GetSweepCount(const USkeletalMeshComponent* MeshComp) const;

private:
    struct OwnerState
    {
        float Time = 0.0f;
        FVector CurrentLocation = FVector::ZeroVector;
        FVector PreviousLocation = FVector::ZeroVector;
        TArray<TWeakObjectPtr<AActor>> HitActors;
        int32 SweepCount = 0;
    };
    void Shift(const USkeletalMeshComponent* MeshComp, OwnerState& State) const;
    void Sweep(USkeletalMeshComponent* MeshComp, OwnerState& State) const;

    TMap<TWeakObjectPtr<USkeletalMeshComponent>, OwnerState> States;
};
