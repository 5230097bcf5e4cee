/*
 * Registers three notify classes, of which only the counter window has behaviour in its methods
 * here. That one raises its counter type on the enemy at the start of the span and lowers it at
 * the end.
 */
#include "Feature/Enemy/Notify/NotifyQuickShotWindows.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyEnemyCounterWindow, "/Script/Production") {}
IMPLEMENT_CLASS(UNotifyShotStunTiming, "/Script/Production") {}
IMPLEMENT_CLASS(UNotifyFirstPriorityQuickShot, "/Script/Production") {}

void UNotifyEnemyCounterWindow::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                            float TotalDuration,
                                            const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr)
    {
        // CounterType goes to the enemy as a plain integer, the form in which its notify types are
        // raised and lowered.
        Enemy->RaiseNotifyCharacter(static_cast<int32>(CounterType));
    }
}

void UNotifyEnemyCounterWindow::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                          const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    if (ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr)
    {
        // Reads the same CounterType as the raise, so the value must not change while a window is
        // open.
        Enemy->LowerNotifyCharacter(static_cast<int32>(CounterType));
    }
}
