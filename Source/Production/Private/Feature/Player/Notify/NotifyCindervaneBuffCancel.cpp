/*
 * Ends the owning player's burning buff when the animation span finishes. Only the end call is
 * overridden, so the start of the span has no effect here.
 */
#include "Feature/Player/Notify/NotifyCindervaneBuffCancel.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyCindervaneBuffCancel, "/Script/Production") {}

void UNotifyCindervaneBuffCancel::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                            const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    // A mesh without a player owner is ignored.
    if (ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr)
    {
        Player->DeactivateBurningBuff();
    }
}
