/*
 * Adds this notify object to the enemy's states for a span of an animation and removes it at the
 * end. The methods carry out no blocking of their own; they only tell the enemy when the span
 * starts and stops.
 */
#include "Feature/Enemy/Notify/NotifyPreventStepEnemyAttack.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyPreventStepEnemyAttack, "/Script/Production") {}

void UNotifyPreventStepEnemyAttack::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                UAnimSequenceBase* Animation, float TotalDuration,
                                                const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr)
    {
        Enemy->AddNotifyState(this);
    }
}

void UNotifyPreventStepEnemyAttack::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                              const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    if (ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr)
    {
        // Must name the same object that NotifyBegin added, or the enemy would keep the state
        // after the span.
        Enemy->RemoveNotifyState(this);
    }
}
