// UNotifyTeleportToSoftLockTarget ("Teleport To Soft Lock Target"): teleports the player beside a
// soft-lock candidate. The teleports of one montage play form a chain: each goes to the nearest
// enemy the chain has not visited yet (never back to the last one), the first keeps the current
// soft-lock target when it is a candidate. With bUseTargetWarpPoint the player lands on a free
// point beside the target; otherwise on the target's spot, on the floor found below it (or at the
// target's feet without one).
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

class ACharacterPlayerBase;
class AActor;

class PRODUCTION_API UNotifyTeleportToSoftLockTarget : public UAnimNotify
{
    DECLARE_CLASS(UNotifyTeleportToSoftLockTarget, UAnimNotify)
public:
    // A horizontal move shorter than this does not turn the player (cm squared).
    static constexpr double MinTravelSquared = 1.0e-4;

    float SearchRadius = 1000.0f;
    bool bUseTargetWarpPoint = true;
    bool bOverrideWarpDistance = false;
    bool bFaceOppositeToTarget = false;
    float WarpDistance = 150.0f;
    bool bFaceTravelDirection = true;
    float FloorTraceDistance = 500.0f;
    ECollisionChannel FloorTraceChannel = ECC_WorldStatic;

    // The id of the montage play that fired the notify; INDEX_NONE when no montage plays it.
    static int32 MontageInstanceId(const USkeletalMeshComponent* MeshComp, const UAnimSequenceBase* Animation,
                                   const FAnimNotifyEventReference& EventReference);
    // Where the player stands on Target's spot: the floor under it, else its feet, else the
    // player's own height; HalfHeight above.
    FVector LandingOnTarget(const ACharacterPlayerBase& Player, const AActor& Target,
                            double HalfHeight) const;

    FString GetNotifyName() const override { return TEXT("Teleport To Soft Lock Target"); }
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};
