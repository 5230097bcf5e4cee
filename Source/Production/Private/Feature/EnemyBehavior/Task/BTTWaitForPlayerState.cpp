/*
 * Ticks until a player character's state matches the chosen flags, or does not match them when
 * inverted. The player is either the enemy's attacking target or the player character at index 0,
 * and is looked up again on each tick, so a changed target is followed.
 */
#include "Feature/EnemyBehavior/Task/BTTWaitForPlayerState.h"

#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTWaitForPlayerState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bUseAttackingTarget, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StateFlags, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsInverse, CPF_Edit | CPF_BlueprintVisible);
}

void UBTTWaitForPlayerState::TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*,
                                        APawn* ControlledPawn, float)
{
    const AActor* Watched = nullptr;
    if (bUseAttackingTarget)
    {
        const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
        if (!Enemy)
        {
            FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
            return;
        }
        Watched = Enemy->GetAttackingTarget();
    }
    else
    {
        Watched = UGameplayStatics::GetPlayerCharacter(&OwnerComp, 0);
    }
    const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Watched);
    // Also reached when the target is null or is not a player character; the task then fails at
    // once instead of waiting for one to appear.
    if (!Player)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
        return;
    }
    const bool bMatched = StateWait::IsMatched(StateFlags, static_cast<int32>(Player->GetCurrentStateType()));
    // With bIsInverse true, the task succeeds on the first tick without a match.
    if (bMatched != bIsInverse)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
    }
}

FString UBTTWaitForPlayerState::GetStaticDescription() const
{
    return StateWait::Describe(StaticEnum<EFSMPlayerStateType>(), StateFlags, Timeout, bIsInverse);
}
