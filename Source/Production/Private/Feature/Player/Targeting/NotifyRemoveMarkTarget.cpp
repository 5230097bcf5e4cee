/*
 * Clears the player's mark target when the animation reaches this notify, by handing null to
 * SetMarkTarget; a null mesh, or an owner that is not an ACharacterPlayerBase, leaves everything
 * as it was.
 */
#include "Feature/Player/Targeting/NotifyRemoveMarkTarget.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyRemoveMarkTarget, "/Script/Production") {}

void UNotifyRemoveMarkTarget::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                     const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    if (ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr)
    {
        Player->SetMarkTarget(nullptr);
    }
}
