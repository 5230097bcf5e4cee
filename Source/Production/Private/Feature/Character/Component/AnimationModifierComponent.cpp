/*
 * Lets Blueprints change the animation speed and root motion of the owning character. BeginPlay
 * caches the owner as an ACharacterBase, and the other methods reach the anim instance or the
 * movement component through it. If the owner or that object is missing, the setters do nothing.
 */
#include "Feature/Character/Component/AnimationModifierComponent.h"

#include "Animation/AnimMontage.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAnimationModifierComponent, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_FUNCTION(Class, SetAnimationPlayRate, {"NewPlayRate"}, Callable);
    REFLECT_FUNCTION(Class, GetAnimationPlayRate, {"OutPlayRate"}, Callable);
    REFLECT_FUNCTION(Class, SetRootMotionScale, {"RootMotionScale"}, Callable);
    REFLECT_FUNCTION(Class, SimulateRootMotion, {"DeltaSeconds", "LocalRootMotionTransform"}, Callable);
}

void UAnimationModifierComponent::BeginPlay()
{
    Super::BeginPlay();
    OwnerCharacter = Cast<ACharacterBase>(GetOwner());
}

void UAnimationModifierComponent::SetAnimationPlayRate(float NewPlayRate)
{
    const ACharacterBase* Owner = OwnerCharacter.Get();
    UAnimInstanceCharacterBase* AnimInstance = Owner ? Owner->GetAnimInstanceCharacter() : nullptr;
    if (!AnimInstance)
    {
        return;
    }
    // A montage that is already playing has a rate of its own, so it is changed directly. The
    // value on the anim instance below is stored even when no montage is active.
    if (UAnimMontage* Montage = AnimInstance->GetCurrentActiveMontage())
    {
        AnimInstance->Montage_SetPlayRate(Montage, NewPlayRate);
    }
    AnimInstance->GlobalAnimationPlayRate = NewPlayRate;
}

// Reports the rate of the active montage instance, not the stored GlobalAnimationPlayRate. True
// means just that an anim instance was found: with no active montage the result is true with a
// rate of 0.
bool UAnimationModifierComponent::GetAnimationPlayRate(float& OutPlayRate) const
{
    const ACharacterBase* Owner = OwnerCharacter.Get();
    const UAnimInstanceCharacterBase* AnimInstance = Owner ? Owner->GetAnimInstanceCharacter() : nullptr;
    if (!AnimInstance)
    {
        OutPlayRate = 0.0f;
        return false;
    }
    const FAnimMontageInstance* Instance = AnimInstance->GetActiveMontageInstance();
    OutPlayRate = Instance ? Instance->GetPlayRate() : 0.0f;
    return true;
}

void UAnimationModifierComponent::SetRootMotionScale(float RootMotionScale)
{
    if (ACharacterBase* Owner = OwnerCharacter.Get())
    {
        Owner->SetAnimRootMotionTranslationScale(RootMotionScale);
    }
}

void UAnimationModifierComponent::SimulateRootMotion(float DeltaSeconds,
                                                     const FTransform& LocalRootMotionTransform)
{
    const ACharacterBase* Owner = OwnerCharacter.Get();
    if (UCharacterMovementComponentBase* Movement =
            Owner ? Owner->GetCharacterMovementComponentBase() : nullptr)
    {
        Movement->SimulateRootMotion(DeltaSeconds, LocalRootMotionTransform);
    }
}
