/*
 * Switches the owning character to flying for an animation window and to falling when it ends.
 * Both ends use the SetMovementMode helper, which does nothing if there is no character or no
 * movement component.
 */
#include "Feature/CombatNotify/Motion/NotifyFlyingMovement.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyFlyingMovement, "/Script/Production") {}

namespace
{
void SetMovementMode(USkeletalMeshComponent* MeshComp, EMovementMode Mode)
{
    const ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    if (UCharacterMovementComponent* Movement = Character ? Character->GetCharacterMovement() : nullptr)
    {
        Movement->SetMovementMode(Mode);
    }
}
} // namespace

void UNotifyFlyingMovement::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                        float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    SetMovementMode(MeshComp, MOVE_Flying);
}

void UNotifyFlyingMovement::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                      const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    // The mode before the window is not saved. Falling suits either case: in the air the character
    // drops, and on the ground the movement component lands it and moves on to its ground mode.
    SetMovementMode(MeshComp, MOVE_Falling);
}
