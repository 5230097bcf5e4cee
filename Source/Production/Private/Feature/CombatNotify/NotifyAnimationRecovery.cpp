/*
 * Tells the character that an animation has reached its recovery point. It gathers the montage
 * instance id and the section that holds the notify, stores both on the character, then broadcasts
 * the recovery event.
 */
#include "Feature/CombatNotify/NotifyAnimationRecovery.h"

#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyAnimationRecovery, "/Script/Production") {}

FString UNotifyAnimationRecovery::GetNotifyName() const
{
    return TEXT("Animation Recovery");
}

void UNotifyAnimationRecovery::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                      const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    ACharacterBase* Character = MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr;
    if (!Character)
    {
        return;
    }
    const FAnimNotifyMontageInstanceContext* Context =
        EventReference.GetContextData<FAnimNotifyMontageInstanceContext>();
    const UAnimMontage* Montage = Cast<UAnimMontage>(Animation);
    const FAnimNotifyEvent* Event = EventReference.GetNotify();
    FName Section;
    if (Montage && Event)
    {
        // The section comes from the notify's own trigger time, not the playback position. Outside
        // a montage it stays None.
        Section = Montage->GetSectionName(Montage->GetSectionIndexFromPosition(Event->GetTriggerTime()));
    }
    // Set before the broadcast so that listeners read the new state; INDEX_NONE stands for no
    // montage instance.
    Character->SetRecoveryState(Context ? Context->MontageInstanceID : INDEX_NONE, Section);
    Character->OnEventAnimationRecovery.Broadcast();
}
