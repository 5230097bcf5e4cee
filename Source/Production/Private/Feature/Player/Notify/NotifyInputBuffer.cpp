/*
 * Broadcasts OnInputBufferEvent on the player that owns the mesh at the moment the animation
 * reaches the notify; a null mesh or an owner that is no ACharacterPlayerBase is passed over
 * silently.
 */
#include "Feature/Player/Notify/NotifyInputBuffer.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyInputBuffer, "/Script/Production") {}

void UNotifyInputBuffer::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    if (ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr)
    {
        Player->OnInputBufferEvent.Broadcast();
    }
}
