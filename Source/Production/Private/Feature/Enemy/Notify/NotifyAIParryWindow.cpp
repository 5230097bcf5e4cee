/*
 * Marks a span of an animation by adding this notify object to the character playing it at the
 * start and removing it at the end. It accepts any ACharacterBase, not just AI characters.
 */
#include "Feature/Enemy/Notify/NotifyAIParryWindow.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyAIParryWindow, "/Script/Production") {}

void UNotifyAIParryWindow::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                       float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (ACharacterBase* Character = MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr)
    {
        Character->AddNotifyState(this);
    }
}

void UNotifyAIParryWindow::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                     const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    if (ACharacterBase* Character = MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr)
    {
        // Uses the same cast and the same object as NotifyBegin; if the two differed, the state
        // would stay on the character after the window.
        Character->RemoveNotifyState(this);
    }
}
