/*
 * Calls ResetGuardPoint with true on the enemy that owns the animated mesh, at the moment the
 * animation reaches this notify. Without a mesh, or with an owner that is not an AI character, it
 * does nothing.
 */
#include "Feature/Enemy/Notify/NotifyAIInstanceResetGuard.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyAIInstanceResetGuard, "/Script/Production") {}

void UNotifyAIInstanceResetGuard::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                         const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    if (ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr)
    {
        Enemy->ResetGuardPoint(true);
    }
}
