/*
 * Holds an attack tag open on the owning character for the length of an animation window. Begin
 * starts the window for Tag and end closes it with the same Tag, which is how the character tells
 * the two calls belong together. The notify keeps no state of its own, and owners other than
 * ACharacterBase are skipped.
 */
#include "Feature/CombatNotify/NotifyAttackTagWindow.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyAttackTagWindow, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Tag, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyAttackTagWindow::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                         float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (ACharacterBase* Character = MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr)
    {
        Character->StartAttackTagWindow(Tag, false, 1.0f);
    }
}

void UNotifyAttackTagWindow::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                       const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    if (ACharacterBase* Character = MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr)
    {
        Character->EndAttackTagWindow(Tag);
    }
}
