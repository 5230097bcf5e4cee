/*
 * Sets a character's attack damage resistance to Amount when the notify begins and, if bResetOnEnd
 * is set, to 1 when it ends. The earlier value is not remembered, so overlapping notifies
 * overwrite each other and the first one to reset ends the effect for all.
 */
#include "Feature/CombatNotify/Defence/NotifyAttackDamageResistance.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyAttackDamageResistance, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Amount, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bResetOnEnd, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyAttackDamageResistance::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                UAnimSequenceBase* Animation, float TotalDuration,
                                                const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (ACharacterBase* Character = FNotifyOwner::Character(MeshComp))
    {
        Character->SetAttackDamageResistance(Amount);
    }
}

void UNotifyAttackDamageResistance::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                              const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    // With bResetOnEnd off, Amount stays on the character after the notify until something else
    // sets the resistance.
    if (Character && bResetOnEnd)
    {
        Character->SetAttackDamageResistance(1.0f);
    }
}
