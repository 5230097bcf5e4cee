/*
 * Publishes the look-at values that an NPC's animation reads: a target location and separate head
 * and body weights. StartLookAtTarget stores the request, and each NativeUpdateAnimation moves one
 * shared blend value up or down and scales both weights by it. Suspension lowers the blend without
 * dropping the request, so the look-at can resume later.
 */
#include "Feature/NPC/AnimInstanceCharacterNPCBase.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/NPC/CharacterNPCBase.h"
#include "GameFramework/Character.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAnimInstanceCharacterNPCBase, "/Script/Production")
{
    constexpr EPropertyFlags Visible = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, CharacterNPCBase, Visible);
    REFLECT_PROPERTY(Class, bIsLookAtTarget, Visible);
    REFLECT_PROPERTY(Class, LookAtTargetHeadAlpha, Visible);
    REFLECT_PROPERTY(Class, LookAtTargetBodyAlpha, Visible);
    REFLECT_PROPERTY(Class, TargetLocation, Visible);
}

void UAnimInstanceCharacterNPCBase::NativeInitializeAnimation()
{
    Super::NativeInitializeAnimation();
    // Another kind of pawn leaves this unset, and the update then stops right after Super.
    CharacterNPCBase = Cast<ACharacterNPCBase>(TryGetPawnOwner());
}

void UAnimInstanceCharacterNPCBase::StartLookAtTarget(AActor* Target, FName BoneName, float HeadAlphaTarget,
                                                      float BodyAlphaTarget, float HeightOffset,
                                                      float BlendDuration)
{
    // LookAtBlendAlpha is left alone, so a new request during a fade carries on from the current
    // blend instead of jumping.
    LookAtBoneName = BoneName;
    LookAtTarget = Target;
    bIsLookAtTarget = true;
    LookAtHeadAlphaTarget = HeadAlphaTarget;
    LookAtBodyAlphaTarget = BodyAlphaTarget;
    LookAtHeightOffset = HeightOffset;
    LookAtBlendDuration = BlendDuration;
}

void UAnimInstanceCharacterNPCBase::NativeUpdateAnimation(float DeltaSeconds)
{
    Super::NativeUpdateAnimation(DeltaSeconds);
    if (!CharacterNPCBase.IsValid())
    {
        return;
    }
    // Stepped before the target check, so the blend keeps moving even while there is no target.
    LookAtBlendAlpha = UAnimInstanceCharacterBase::StepLookAtBlendAlpha(
        LookAtBlendAlpha, bIsLookAtTarget && !bLookAtSuspended, DeltaSeconds, LookAtBlendDuration);
    const AActor* Target = LookAtTarget.Get();
    if (!Target)
    {
        // A target that is gone has no location to aim at, so the weights drop to zero at once and
        // TargetLocation keeps its last value.
        LookAtTargetHeadAlpha = 0.0;
        LookAtTargetBodyAlpha = 0.0;
        return;
    }
    TargetLocation = LookAtLocationOf(*Target);
    // With a blend of 0.5 and a head target of 0.8, the published head weight is 0.4.
    LookAtTargetHeadAlpha = LookAtBlendAlpha * LookAtHeadAlphaTarget;
    LookAtTargetBodyAlpha = LookAtBlendAlpha * LookAtBodyAlphaTarget;
}

FVector UAnimInstanceCharacterNPCBase::LookAtLocationOf(const AActor& Target) const
{
    const ACharacter* TargetCharacter = Cast<ACharacter>(&Target);
    const USkeletalMeshComponent* TargetMesh = TargetCharacter ? TargetCharacter->GetMesh() : nullptr;
    if (TargetMesh && TargetMesh->DoesSocketExist(LookAtBoneName))
    {
        return TargetMesh->GetSocketLocation(LookAtBoneName);
    }
    // The height offset applies only here, when the target has no mesh with the named socket. An
    // actor at Z 90 with an offset of 60 is looked at at Z 150.
    return Target.GetActorLocation() + FVector(0.0, 0.0, LookAtHeightOffset);
}
