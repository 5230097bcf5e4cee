/*
 * Gives a character an additional character type for the length of the notify. AddedTo records the
 * meshes for which this notify really added it, so that the end removes nothing the character had
 * before. The record is kept per mesh because one notify object serves every mesh that plays the
 * animation.
 */
#include "Feature/CombatNotify/Defence/NotifyCharacterTypeTechnique.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyCharacterTypeTechnique, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CharacterType, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyCharacterTypeTechnique::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                UAnimSequenceBase* Animation, float TotalDuration,
                                                const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    // A character that already has the type is not recorded, so the type survives the end of this
    // notify.
    if (!Character || !CharacterType.IsValid() || Character->ContainsCharacterType(CharacterType))
    {
        return;
    }
    Character->AddCharacterType(CharacterType);
    AddedTo.Add(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp));
}

void UNotifyCharacterTypeTechnique::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                              const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    // The record is dropped before the character is looked up, so it does not linger when the mesh
    // no longer has one.
    const bool bAdded = AddedTo.Remove(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp)) > 0;
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    if (Character && bAdded)
    {
        Character->RemoveCharacterType(CharacterType);
    }
}

bool UNotifyCharacterTypeTechnique::HasAddedType(const USkeletalMeshComponent* MeshComp) const
{
    return AddedTo.Contains(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp));
}
