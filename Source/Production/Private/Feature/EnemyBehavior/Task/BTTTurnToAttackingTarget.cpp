/*
 * Has an enemy turn toward its attacking target by broadcasting a turn command, then waits for
 * that command to report back. ExecuteTaskAI subscribes to the command's two outcome events,
 * copies the node's settings into it and broadcasts it on the pawn. The event handlers only set
 * flags, and TickTaskAI turns those into the task result. UnbindCommand drops the subscriptions
 * both when the task ends and before a new run subscribes.
 */
#include "Feature/EnemyBehavior/Task/BTTTurnToAttackingTarget.h"

#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandTurnToAttackingTarget.h"
#include "GameFramework/Pawn.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogBTTTurnToAttackingTarget, Log, All);

IMPLEMENT_CLASS(UBTTTurnToAttackingTarget, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bSpecificWithGameplayTag, Edit);
    REFLECT_PROPERTY(Class, AnimationTag, Edit);
    REFLECT_PROPERTY(Class, bUseCustomAngles, Edit);
    REFLECT_PROPERTY(Class, AngleFrontLeft, Edit);
    REFLECT_PROPERTY(Class, AngleFrontRight, Edit);
    REFLECT_PROPERTY(Class, AngleBackLeft, Edit);
    REFLECT_PROPERTY(Class, AngleBackRight, Edit);
    REFLECT_PROPERTY(Class, bShowAngleDebug, Edit);
    REFLECT_PROPERTY(Class, TurnToAttackingTargetCommand, Edit | CPF_InstancedReference);
}

UBTTTurnToAttackingTarget::UBTTTurnToAttackingTarget()
{
    NodeName = TEXT("Turn To Attacking Target");
    // The outcome flags and delegate handles are members, so trees running at the same time must
    // not share one node.
    bCreateNodeInstance = true;
    bNotifyTick = true;
}

EBTNodeResult::Type UBTTTurnToAttackingTarget::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                             APawn* ControlledPawn)
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    if (!TurnToAttackingTargetCommand || !Enemy)
    {
        // With both missing, the message names the command, since that is the pointer the text is
        // chosen by.
        UE_LOG(LogBTTTurnToAttackingTarget, Warning, TEXT("%s: %s; the turn fails"), *GetName(),
               TurnToAttackingTargetCommand ? TEXT("the pawn takes no commands")
                                            : TEXT("no turn command is set"));
        return EBTNodeResult::Failed;
    }
    if (!Enemy->HasAttackingTarget())
    {
        return EBTNodeResult::Failed;
    }
    // Handlers left from an earlier run go first, since the lines below overwrite the handles
    // needed to remove them. The flags are cleared before the broadcast so that an outcome
    // reported during it is kept for the first tick.
    UnbindCommand();
    bTurnFailed = false;
    bTurnFinished = false;
    UCommandTurnToAttackingTarget& Command = *TurnToAttackingTargetCommand;
    TurnFinishedHandle = Command.OnTurnFinished.AddWeakLambda(this, [this] { bTurnFinished = true; });
    TurnFailedHandle = Command.OnTurnFailed.AddWeakLambda(this, [this] { bTurnFailed = true; });
    // The command carries its own copy of the settings, so they must be in place before the
    // broadcast hands it over.
    Command.bSpecificWithGameplayTag = bSpecificWithGameplayTag;
    Command.AnimationTag = AnimationTag;
    Command.bUseCustomAngles = bUseCustomAngles;
    Command.AngleFrontLeft = AngleFrontLeft;
    Command.AngleFrontRight = AngleFrontRight;
    Command.AngleBackLeft = AngleBackLeft;
    Command.AngleBackRight = AngleBackRight;
    Command.bShowAngleDebug = bShowAngleDebug;
    Enemy->OnExecuteCommand.Broadcast(&Command);
    return EBTNodeResult::InProgress;
}

void UBTTTurnToAttackingTarget::TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*, APawn*,
                                           float)
{
    // Failure is tested first, so it wins when both events fired before this tick.
    if (bTurnFailed)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
    }
    else if (bTurnFinished)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
    }
}

void UBTTTurnToAttackingTarget::OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                                 AAIController* OwnerController, APawn* ControlledPawn,
                                                 EBTNodeResult::Type TaskResult)
{
    UnbindCommand();
    Super::OnTaskFinishedAI(OwnerComp, NodeMemory, OwnerController, ControlledPawn, TaskResult);
}

void UBTTTurnToAttackingTarget::UnbindCommand()
{
    if (TurnToAttackingTargetCommand)
    {
        TurnToAttackingTargetCommand->OnTurnFinished.Remove(TurnFinishedHandle);
        TurnToAttackingTargetCommand->OnTurnFailed.Remove(TurnFailedHandle);
    }
    TurnFinishedHandle.Reset();
    TurnFailedHandle.Reset();
}
