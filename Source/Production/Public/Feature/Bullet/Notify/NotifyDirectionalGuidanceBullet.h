// UNotifyDirectionalGuidanceBullet: one leg of a guided bullet's journey. A start notify draws the
// bullet (from the level's shared pool, else fresh) and sends it on its first leg; later notifies
// on the montage take over the bullet the caster's guidance component remembers and send it on; an
// end notify makes the component forget it and sends it on its last leg (back to the caster's mesh
// by default).
//
// Rules a caller must know:
// - Legs toward the player (bUsePLayerAsTargetLocation) need an enemy caster attacking the player;
//   the end point is the player's, put on the ground under it, led by its velocity at the leg's
//   speed (distance / TravelingTime) and kept within RangeLimit of the mesh, height included.
//   Other legs run TargetDistance along the mesh's rotation plus TargetDirection, yaw turned 90.
// - A start leg that cannot start returns its bullet to the pool (a fresh one is destroyed) and
//   leaves nothing remembered.
// - The notify keeps nothing between firings: every caster's sequence lives in its own component.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/DamageCalculation.h"

class ADirectionalGuidanceBullet;
class UCurveVector;

class PRODUCTION_API UNotifyDirectionalGuidanceBullet : public UAnimNotify
{
    DECLARE_CLASS(UNotifyDirectionalGuidanceBullet, UAnimNotify)
public:
    UClass* DirectionalGuidanceBulletClass = nullptr;
    float RangeLimit = 10000.0f;
    bool bUsePLayerAsTargetLocation = true;
    bool bUseGroundAsTargetVerticalLocation = true;
    float GroundDetectLength = 1000.0f;
    float TargetDistance = 1000.0f;
    FRotator TargetDirection = FRotator::ZeroRotator;
    FVector EndLocationOffset = FVector::ZeroVector;
    FRotator EndRotationOffset = FRotator::ZeroRotator;
    bool bIsStart = false;
    FRotator StartRotation = FRotator::ZeroRotator;
    FVector StartPosition = FVector::ZeroVector;
    FVector StartScale = FVector(1.0, 1.0, 1.0);
    bool bIsEnd = false;
    bool bUseOwnerAsEndLocation = true;
    bool bIsExpand = false;
    bool bOverrideExpandRadius = false;
    float ExpandRadius = 100.0f;
    float TravelingTime = 1.0f;
    float EnableDamageTime = 0.8f;
    UCurveVector* DirectionalCurveVector = nullptr;
    UCurveVector* RotationCurveVector = nullptr;
    // For content; the bullet always takes Damage.
    bool bIsOverrideDamage = false;
    DamageCalculation Damage;
    bool bIsCheckTeamID = false;
    float MaxAccuracyPercentages = 0.0f;
    float MinAccuracyPercentages = 0.0f;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;

    // Computes one leg and starts it; false when the leg could not start (the bullet is untouched
    // beyond its owner and guidance owner).
    bool SetupGuidanceBullet(ADirectionalGuidanceBullet& Bullet, USkeletalMeshComponent& Mesh,
                             const FTransform& StartTransform, UAnimSequenceBase* SourceAnimation) const;
    static void RememberGuidanceBullet(ADirectionalGuidanceBullet* Bullet, USkeletalMeshComponent& Mesh);

private:
    void SpawnStartBullet(USkeletalMeshComponent& Mesh, const FTransform& StartTransform,
                          UAnimSequenceBase* SourceAnimation) const;
    // The end point of a leg toward the player; false when the caster may not aim at the player.
    bool PlayerTargetEnd(USkeletalMeshComponent& Mesh, const FVector& Start, FVector& InOutEnd,
                         AActor*& OutGuidanceOwner) const;
};
