/*
 * Calls ClearQiDrain with false on the enemy that owns the animated mesh when the animation
 * reaches this notify. Any other owner is ignored.
 */
#include "Feature/Enemy/Notify/NotifyReleaseQiDrain.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyReleaseQiDrain, "/Script/Production") {}

void UNotifyReleaseQiDrain::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                   const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    if (ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr)
    {
        Enemy->ClearQiDrain(false);
    }
}
