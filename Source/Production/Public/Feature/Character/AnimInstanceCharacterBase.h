// UAnimInstanceCharacterBase: the anim instance under every character's animation: it gathers
// falling and death from its character each frame and blends a look-at toward the character's
// attacking target.
//
// Rules a caller must know:
// - The look-at step does nothing while the character has no attacking target (the alphas keep
//   their last values). Look-at turns off when the target or the character dies; a target that
//   is not a character counts as alive.
#pragma once

#include "Animation/AnimInstance.h"
#include "CoreMinimal.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class UAnimMontage;
class UAnimSequenceBase;

class UAnimInstanceCharacterBase : public UAnimInstance
{
    DECLARE_CLASS(UAnimInstanceCharacterBase, UAnimInstance)
public:
    float GlobalAnimationPlayRate = 1.0f;
    bool bIsFalling = false;
    bool bIsDead = false;
    FVector2D InputMovement = FVector2D::ZeroVector;
    bool bHasInputMovementBuffer = false;
    bool bHoldingSprint = false;
    UAnimSequenceBase* DeadAnimation = nullptr;
    UAnimMontage* StartSmokedEffectAnimation = nullptr;
    UAnimMontage* StopSmokedEffectAnimation = nullptr;
    bool bHitStopEffectActive = false;
    TWeakObjectPtr<ACharacterBase> CharacterBase;
    bool bIsLookAtTarget = false;
    float LookAtTargetHeadAlpha = 0.0f;
    float LookAtTargetBodyAlpha = 0.0f;
    FVector TargetLocation = FVector::ZeroVector;

    void NativeInitializeAnimation() override;
    void NativeUpdateAnimation(float DeltaSeconds) override;

    // Turns look-at on toward the attacking target (only while the character is alive).
    void ActivateLookAtTarget(float HeadAlphaTarget, float BodyAlphaTarget, float HeightOffset,
                              float BlendDuration);
    void DeactivateLookAtTarget(float BlendDuration);
    bool IsLookAtTargetActive() const { return bIsLookAtTarget; }
    float GetLookAtBlendAlpha() const { return LookAtBlendAlpha; }

    // One frame of a look-at blend: Alpha moves toward 1 (or 0) by DeltaSeconds / BlendDuration,
    // within [0, 1]; a duration of 0 leaves it unchanged.
    static float StepLookAtBlendAlpha(float Alpha, bool bTowardOne, float DeltaSeconds, float BlendDuration);

private:
    void UpdateLookAt(float DeltaSeconds);

    float LookAtHeadAlphaTarget = 0.0f;
    float LookAtBodyAlphaTarget = 0.0f;
    float LookAtHeightOffset = 0.0f;
    float LookAtBlendDuration = 1.0f;
    float LookAtBlendAlpha = 0.0f;
};
