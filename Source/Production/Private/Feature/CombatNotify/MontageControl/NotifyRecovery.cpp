/*
 * Tells a character that the recovery part of its animation has begun. If a montage instance can
 * be identified, its ID and the section containing the notify go to SetRecoveryState first; the
 * recovery event is then broadcast, with or without a montage.
 */
#include "Feature/CombatNotify/MontageControl/NotifyRecovery.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyRecovery, "/Script/Production") {}

FString UNotifyRecovery::GetNotifyName() const
{
    return TEXT("Animation Recovery");
}

// Gives None for times before the first section or past the montage's end; both limits themselves
// are valid. With sections starting at 0 and 1.2 in a 2.0 second montage, time 1.5 gives the
// second one.
FName UNotifyRecovery::SectionAt(const UAnimMontage* Montage, float Time)
{
    if (!Montage || Montage->CompositeSections.IsEmpty() || Time < Montage->CompositeSections[0].GetTime() ||
        Time > Montage->GetPlayLength())
    {
        return NAME_None;
    }
    return Montage->GetSectionName(Montage->GetSectionIndexFromPosition(Time));
}

void UNotifyRecovery::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                             const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    if (!Character)
    {
        return;
    }
    int32 InstanceID = INDEX_NONE;
    // The event context names the very instance that fired the notify. The active instance is a
    // fallback and can be a different one while montages blend.
    if (const FAnimNotifyMontageInstanceContext* Context =
            EventReference.GetContextData<FAnimNotifyMontageInstanceContext>())
    {
        InstanceID = Context->MontageInstanceID;
    }
    else if (const UAnimInstance* AnimInstance = MeshComp->GetAnimInstance())
    {
        if (const FAnimMontageInstance* Current = AnimInstance->GetActiveMontageInstance())
        {
            InstanceID = Current->GetInstanceID();
        }
    }
    if (InstanceID != INDEX_NONE)
    {
        const FAnimNotifyEvent* Event = EventReference.GetNotify();
        // For a plain sequence the cast gives null, and SectionAt turns that into None.
        const FName Section =
            Event ? SectionAt(Cast<UAnimMontage>(Animation), Event->GetTriggerTime()) : NAME_None;
        Character->SetRecoveryState(InstanceID, Section);
    }
    Character->OnEventAnimationRecovery.Broadcast();
}
