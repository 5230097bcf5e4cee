/*
 * Ticks until the enemy's current state matches the chosen flags, or does not match them when
 * inverted, and then succeeds.
 */
#include "Feature/EnemyBehavior/Task/BTTWaitFSMState.h"

#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTWaitFSMState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, StateFlags, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsInverse, CPF_Edit | CPF_BlueprintVisible);
}

void UBTTWaitFSMState::TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*,
                                  APawn* ControlledPawn, float)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    // Without an enemy pawn this tick decides nothing, and the test is made again on the next one.
    if (!Enemy)
    {
        return;
    }
    const bool bMatched = StateWait::IsMatched(StateFlags, static_cast<int32>(Enemy->GetCurrentStateType()));
    // Acts as an exclusive or: with bIsInverse true, a match gives true != true and the wait goes
    // on.
    if (bMatched != bIsInverse)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
    }
}

FString UBTTWaitFSMState::GetStaticDescription() const
{
    return StateWait::Describe(StaticEnum<EFSMAIStateType>(), StateFlags, Timeout, bIsInverse);
}
