/*
 * Scales an enemy's root motion during a montage window so that the attack covers the distance to
 * the player it is attacking. NotifyBegin measures the root motion in the window and the distance
 * between the two, and RootMotionScale turns them into a factor. NotifyEnd sets the factor back to
 * 1. Neither stores anything on the notify; both find the enemy again through the mesh's owner.
 */
#include "Feature/Player/Targeting/NotifyDynamicRootMotionToLockedTarget.h"

#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyDynamicRootMotionToLockedTarget, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, MaxDistance, Edit);
    REFLECT_PROPERTY(Class, MinDistance, Edit);
    REFLECT_PROPERTY(Class, AcceptanceRadius, Edit);
}

float UNotifyDynamicRootMotionToLockedTarget::RootMotionScale(double Distance, double RootMotionLength) const
{
    // Without root motion in the window there is nothing to stretch, and the division below would
    // fail.
    if (RootMotionLength <= 0.0)
    {
        return 0.0f;
    }
    const double Low = FMath::TruncToDouble(MinDistance);
    const double High = FMath::TruncToDouble(MaxDistance);
    // A minimum above the maximum wins, as the clamp's lower bound.
    const double Wanted =
        FMath::Max(Low, FMath::Min(FMath::TruncToDouble(Distance - AcceptanceRadius), High));
    // For example, a distance of 550.7, a radius of 100 and limits of 0 and 400 give 450, capped
    // to 400. Root motion 200 long is then scaled by 2.
    return static_cast<float>(Wanted / RootMotionLength);
}

void UNotifyDynamicRootMotionToLockedTarget::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                         UAnimSequenceBase* Animation, float TotalDuration,
                                                         const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr;
    const ACharacterPlayerBase* Player =
        Enemy ? Cast<ACharacterPlayerBase>(Enemy->GetAttackingTarget()) : nullptr;
    const UAnimMontage* Montage = Cast<UAnimMontage>(Animation);
    if (!Player || !Montage)
    {
        return;
    }
    const FAnimNotifyEvent* Event = EventReference.GetNotify();
    const float Start = Event ? Event->GetTriggerTime() : 0.0f;
    const float End = Event ? Event->GetEndTriggerTime() : TotalDuration;
    // Just the horizontal part counts, so vertical movement in the montage does not affect the
    // scale.
    const double Length = Montage->ExtractRootMotionFromRange(Start, End).GetTranslation().Size2D();
    Enemy->SetRootMotionScale(
        RootMotionScale(FVector::Dist(Enemy->GetActorLocation(), Player->GetActorLocation()), Length));
}

void UNotifyDynamicRootMotionToLockedTarget::NotifyEnd(USkeletalMeshComponent* MeshComp,
                                                       UAnimSequenceBase* Animation,
                                                       const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    if (ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr)
    {
        // Needed because the scale would otherwise stay on the enemy after the window.
        Enemy->SetRootMotionScale(1.0f);
    }
}
