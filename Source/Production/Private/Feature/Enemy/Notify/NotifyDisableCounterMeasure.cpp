/*
 * Raises the DisableCounterMeasureHurt notify type on an enemy at the start of an animation span
 * and lowers it at the end. The editable CounterMeasureHurt switch decides whether either happens.
 */
#include "Feature/Enemy/Notify/NotifyDisableCounterMeasure.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyDisableCounterMeasure, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CounterMeasureHurt, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyDisableCounterMeasure::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                               float TotalDuration,
                                               const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr;
    // NotifyEnd tests the same switch. Both ends must take the same branch, or a raise would be
    // left without its lower.
    if (Enemy && CounterMeasureHurt)
    {
        Enemy->RaiseNotifyCharacter(static_cast<int32>(EAINotifyType::DisableCounterMeasureHurt));
    }
}

void UNotifyDisableCounterMeasure::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                             const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr;
    if (Enemy && CounterMeasureHurt)
    {
        // Lowers the same notify type that NotifyBegin raised; a new type added to one method
        // needs its partner in the other.
        Enemy->LowerNotifyCharacter(static_cast<int32>(EAINotifyType::DisableCounterMeasureHurt));
    }
}
