/*
 * Marks a window on the owning character by registering this notify at begin and unregistering it
 * at end. The methods do not react to attacks and do not read GamePlayTagReceiveAttackEvent; the
 * tag is exposed as an editable property for whoever finds the registered notify.
 */
#include "Feature/CombatNotify/MontageControl/NotifyCallReceiveAttackEvent.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyCallReceiveAttackEvent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, GamePlayTagReceiveAttackEvent, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyCallReceiveAttackEvent::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                UAnimSequenceBase* Animation, float TotalDuration,
                                                const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (ACharacterBase* Character = FNotifyOwner::Character(MeshComp))
    {
        Character->AddNotifyState(this);
    }
}

void UNotifyCallReceiveAttackEvent::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                              const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    // Removal passes the same object that begin added, so no handle has to be kept between the two
    // calls.
    if (ACharacterBase* Character = FNotifyOwner::Character(MeshComp))
    {
        Character->RemoveNotifyState(this);
    }
}
