/*
 * Announces an animation cancel window through the character's OnAnimationCancelWindowChanged
 * event, true at begin and false at end. Both ends go through SetWindow, which treats characters
 * by class: an AI character also has the notify registered or unregistered, a player gets just the
 * broadcast, and any other character gets neither.
 */
#include "Feature/CombatNotify/MontageControl/NotifyAnimationCancel.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyAnimationCancel, "/Script/Production") {}

void UNotifyAnimationCancel::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                         float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    SetWindow(MeshComp, true);
}

void UNotifyAnimationCancel::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                       const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    SetWindow(MeshComp, false);
}

void UNotifyAnimationCancel::SetWindow(USkeletalMeshComponent* MeshComp, bool bOpen)
{
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    if (!Character)
    {
        return;
    }
    // The player and the enemy live above the notifies: their classes are looked up by path.
    if (FNotifyOwner::IsA(Character, TEXT("/Script/Production.CharacterAIBase")))
    {
        // Done before the broadcast below, so listeners run after the notify has been added or
        // removed.
        if (bOpen)
        {
            Character->AddNotifyState(this);
        }
        else
        {
            Character->RemoveNotifyState(this);
        }
    }
    else if (!FNotifyOwner::IsA(Character, TEXT("/Script/Production.CharacterPlayerBase")))
    {
        // Neither an AI nor a player: leaving here skips the broadcast too.
        return;
    }
    Character->OnAnimationCancelWindowChanged.Broadcast(bOpen);
}
