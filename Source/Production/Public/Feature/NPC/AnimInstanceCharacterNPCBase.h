// UAnimInstanceCharacterNPCBase: the anim instance under a talking NPC's animation: it blends a
// look-at toward a target (the player, handed in by the NPC's look-at box) and points it at the
// named bone of the target's mesh.
//
// Rules a caller must know:
// - The blend moves toward 1 while look-at is on and not suspended, else toward 0, by frame time
//   over the blend duration (a duration of 0 holds it).
// - Without a live target both alphas are 0; a target without the bone is looked at at its
//   location raised by the height offset.
#pragma once

#include "Animation/AnimInstance.h"
#include "CoreMinimal.h"
#include "Math/Vector.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class ACharacterNPCBase;

class PRODUCTION_API UAnimInstanceCharacterNPCBase : public UAnimInstance
{
    DECLARE_CLASS(UAnimInstanceCharacterNPCBase, UAnimInstance)
public:
    TWeakObjectPtr<ACharacterNPCBase> CharacterNPCBase;
    bool bIsLookAtTarget = false;
    double LookAtTargetHeadAlpha = 0.0;
    double LookAtTargetBodyAlpha = 0.0;
    FVector TargetLocation = FVector::ZeroVector;

    void NativeInitializeAnimation() override;
    void NativeUpdateAnimation(float DeltaSeconds) override;

    // Turns look-at on toward Target's bone with the four look-at values.
    void StartLookAtTarget(AActor* Target, FName BoneName, float HeadAlphaTarget, float BodyAlphaTarget,
                           float HeightOffset, float BlendDuration);
    void StopLookAtTarget() { bIsLookAtTarget = false; }
    // A suspended look-at blends out but stays on, and blends back in when the suspension ends.
    void SetLookAtSuspended(bool bSuspended) { bLookAtSuspended = bSuspended; }
    bool IsLookAtSuspended() const { return bLookAtSuspended; }
    AActor* GetLookAtTarget() const { return LookAtTarget.Get(); }
    float GetLookAtBlendAlpha() const { return LookAtBlendAlpha; }

private:
    FVector LookAtLocationOf(const AActor& Target) const;

    float LookAtHeadAlphaTarget = 0.0f;
    float LookAtBodyAlphaTarget = 0.0f;
    float LookAtHeightOffset = 0.0f;
    float LookAtBlendDuration = 1.0f;
    float LookAtBlendAlpha = 0.0f;
    TWeakObjectPtr<AActor> LookAtTarget;
    bool bLookAtSuspended = false;
    FName LookAtBoneName;
};
