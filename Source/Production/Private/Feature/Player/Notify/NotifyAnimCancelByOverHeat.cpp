/*
 * Hands an animation notify on to the player that owns the mesh. The player receives the notify
 * object itself, so the reaction lies in the player class.
 */
#include "Feature/Player/Notify/NotifyAnimCancelByOverHeat.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyAnimCancelByOverHeat, "/Script/Production") {}

void UNotifyAnimCancelByOverHeat::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                         const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    // A null mesh or an owner of another class gives null here, and only the base call has run.
    if (ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr)
    {
        Player->TriggerAnimNotify(this);
    }
}
