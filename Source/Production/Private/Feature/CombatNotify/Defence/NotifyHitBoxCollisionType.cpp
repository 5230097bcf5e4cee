/*
 * Sets an additional collision type for the hit boxes selected by HitBoxTags when the notify
 * begins and returns them to the default when it ends. Nothing is counted or remembered, so of two
 * overlapping notifies with the same tags, the first to end already asks for the default.
 */
#include "Feature/CombatNotify/Defence/NotifyHitBoxCollisionType.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyHitBoxCollisionType, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HitBoxTags, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, HitBoxCollisionType, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyHitBoxCollisionType::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                             float TotalDuration,
                                             const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (ACharacterBase* Character = FNotifyOwner::Character(MeshComp))
    {
        Character->SetAdditionalHitBoxCollisionType(HitBoxTags, HitBoxCollisionType);
    }
}

void UNotifyHitBoxCollisionType::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                           const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    if (ACharacterBase* Character = FNotifyOwner::Character(MeshComp))
    {
        // Uses the same HitBoxTags as the start, so changing them while the notify runs would
        // reset a different selection.
        Character->SetAdditionalHitBoxCollisionTypeToDefault(HitBoxTags);
    }
}
