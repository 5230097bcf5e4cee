#include "Feature/CombatNotify/Defence/NotifyCollisionProfile.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyCollisionProfile, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsReturnToDefaultAfter, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StartCollision, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, EndCollision, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyCollisionProfile::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                          float TotalDuration,
                                          const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (ACharacterBase* Character = FNotifyOwner::Character(MeshComp))
    {
        Character->SetTransientCollisionProfile(StartCollision);
        Character->AddNotifyState(this);
    }
}

void UNotifyCollisionProfile::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                        const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    if (!Character)
    {
        return;
    }
    if (!FNotifyOwner::HasOtherActiveNotifyState(*Character, GetClass(), this))
    {
        if (bIsReturnToDefaultAfter)
        {
            Character->RestoreCollisionProfile();
        }
        else
        {
            Character->SetTransientCollisionProfile(EndCollision);
        }
    }
    Character->RemoveNotifyState(this);
}
