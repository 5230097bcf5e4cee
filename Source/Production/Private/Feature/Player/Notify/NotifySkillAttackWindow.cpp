/*
 * Marks a stretch of an animation on the player: NotifyBegin hands this notify to the player's
 * AddNotifyState and NotifyEnd hands the same object to RemoveNotifyState.
 */
#include "Feature/Player/Notify/NotifySkillAttackWindow.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifySkillAttackWindow, "/Script/Production") {}

void UNotifySkillAttackWindow::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                           float TotalDuration,
                                           const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr)
    {
        // The pointer passed here is the notify itself, so it is the same for each player whose
        // mesh plays this animation. Anything specific to one player has to be kept on the
        // player's side.
        Player->AddNotifyState(this);
    }
}

void UNotifySkillAttackWindow::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                         const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    if (ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr)
    {
        Player->RemoveNotifyState(this);
    }
}
