/*
 * Turns an animation span into an open and a close signal on the owning player. The begin call
 * broadcasts true and the end call broadcasts false on the same delegate. No state is kept here,
 * so listeners have to remember for themselves whether the window is open.
 */
#include "Feature/Player/Notify/NotifyAnticipationCancel.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyAnticipationCancel, "/Script/Production") {}

void UNotifyAnticipationCancel::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                            float TotalDuration,
                                            const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    // Previews and other meshes without a player owner fail the cast and send no signal.
    if (ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr)
    {
        Player->OnAnticipationCancelWindowChanged.Broadcast(true);
    }
}

void UNotifyAnticipationCancel::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                          const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    // The owner is looked up again instead of being stored at the start, because one notify object
    // can serve several meshes.
    if (ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr)
    {
        Player->OnAnticipationCancelWindowChanged.Broadcast(false);
    }
}
