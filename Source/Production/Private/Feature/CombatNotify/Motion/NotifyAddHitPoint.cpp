/*
 * Applies HitPointAmount to the owning character at one point of an animation, through AddHitPoint
 * with the Default heal type.
 */
#include "Feature/CombatNotify/Motion/NotifyAddHitPoint.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyAddHitPoint, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HitPointAmount, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyAddHitPoint::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    if (ACharacterBase* Character = FNotifyOwner::Character(MeshComp))
    {
        // The amount is passed on as edited, without clamping here, and again each time the notify
        // fires.
        Character->AddHitPoint(HitPointAmount, EHealType::Default);
    }
}
