/*
 * Switches an enemy's poise off for a span of an animation and on again at its end. An owner that
 * is not an AI character is left alone.
 */
#include "Feature/Enemy/Notify/NotifyDisablePoise.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyDisablePoise, "/Script/Production") {}

void UNotifyDisablePoise::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                      float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr)
    {
        Enemy->SetPoiseDisabled(true);
    }
}

void UNotifyDisablePoise::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                    const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    if (ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr)
    {
        // Passes false without regard to the setting before the window; no earlier value is saved
        // or restored.
        Enemy->SetPoiseDisabled(false);
    }
}
