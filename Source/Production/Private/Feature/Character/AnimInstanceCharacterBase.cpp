/*
 * Feeds a character's state to its animation graph. Initialization finds the owning character, and
 * each update copies the falling and dead states and then advances the look-at blend.
 * ActivateLookAtTarget and DeactivateLookAtTarget just set goals and a duration; UpdateLookAt
 * moves one shared alpha toward 1 or 0 and scales the head and body weights from it.
 */
#include "Feature/Character/AnimInstanceCharacterBase.h"

#include "Animation/AnimMontage.h"
#include "Feature/Character/CharacterBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAnimInstanceCharacterBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, GlobalAnimationPlayRate, Edit);
    REFLECT_PROPERTY(Class, bIsFalling, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsDead, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InputMovement, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bHasInputMovementBuffer, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bHoldingSprint, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DeadAnimation, Edit);
    REFLECT_PROPERTY(Class, StartSmokedEffectAnimation, Edit);
    REFLECT_PROPERTY(Class, StopSmokedEffectAnimation, Edit);
    REFLECT_PROPERTY(Class, bHitStopEffectActive, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CharacterBase, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsLookAtTarget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, LookAtTargetHeadAlpha, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, LookAtTargetBodyAlpha, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TargetLocation, CPF_BlueprintVisible);
}

void UAnimInstanceCharacterBase::NativeInitializeAnimation()
{
    Super::NativeInitializeAnimation();
    // The cast gives null for a pawn of another class, and the update then leaves the properties
    // untouched.
    CharacterBase = Cast<ACharacterBase>(TryGetPawnOwner());
}

void UAnimInstanceCharacterBase::NativeUpdateAnimation(float DeltaSeconds)
{
    Super::NativeUpdateAnimation(DeltaSeconds);
    const ACharacterBase* Character = CharacterBase.Get();
    const UCharacterMovementComponent* Movement = Character ? Character->GetCharacterMovement() : nullptr;
    if (!Movement)
    {
        return;
    }
    bIsFalling = Movement->IsFalling();
    bIsDead = Character->IsDead();
    UpdateLookAt(DeltaSeconds);
}

void UAnimInstanceCharacterBase::ActivateLookAtTarget(float HeadAlphaTarget, float BodyAlphaTarget,
                                                      float HeightOffset, float BlendDuration)
{
    const ACharacterBase* Character = CharacterBase.Get();
    if (!Character || Character->IsDead())
    {
        return;
    }
    LookAtHeadAlphaTarget = HeadAlphaTarget;
    LookAtBodyAlphaTarget = BodyAlphaTarget;
    LookAtHeightOffset = HeightOffset;
    LookAtBlendDuration = BlendDuration;
    bIsLookAtTarget = true;
}

void UAnimInstanceCharacterBase::DeactivateLookAtTarget(float BlendDuration)
{
    // The head, body and height goals are kept, so the fade-out scales down the same pose instead
    // of jumping.
    LookAtBlendDuration = BlendDuration;
    bIsLookAtTarget = false;
}

void UAnimInstanceCharacterBase::UpdateLookAt(float DeltaSeconds)
{
    const ACharacterBase* Character = CharacterBase.Get();
    const AActor* Target = Character ? Character->GetAttackingTarget() : nullptr;
    if (!Target)
    {
        return;
    }
    const ACharacterBase* TargetCharacter = Cast<ACharacterBase>(Target);
    // The death of either side turns the look-at off here, and the weights then fade over the last
    // duration given instead of dropping at once.
    if (bIsLookAtTarget && ((TargetCharacter && TargetCharacter->IsDead()) || Character->IsDead()))
    {
        bIsLookAtTarget = false;
    }
    LookAtBlendAlpha =
        StepLookAtBlendAlpha(LookAtBlendAlpha, bIsLookAtTarget, DeltaSeconds, LookAtBlendDuration);
    TargetLocation = Target->GetActorLocation() + FVector(0.0, 0.0, LookAtHeightOffset);
    LookAtTargetHeadAlpha = LookAtBlendAlpha * LookAtHeadAlphaTarget;
    LookAtTargetBodyAlpha = LookAtBlendAlpha * LookAtBodyAlphaTarget;
}

float UAnimInstanceCharacterBase::StepLookAtBlendAlpha(float Alpha, bool bTowardOne, float DeltaSeconds,
                                                       float BlendDuration)
{
    // A duration of 0 returns the alpha unchanged, which also avoids the division by zero below.
    if (BlendDuration == 0.0f)
    {
        return Alpha;
    }
    const float Step = DeltaSeconds / BlendDuration;
    return FMath::Clamp(Alpha + (bTowardOne ? Step : -Step), 0.0f, 1.0f);
}
