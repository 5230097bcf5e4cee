/*
 * Starts a combo, in which enemies take turns at running a behaviour subtree, and carries out each
 * turn. The run task hands the list of steps to the world's command manager, which gives one step
 * at a time to a chosen enemy as a command. In that enemy's tree the receive decorator opens the
 * branch while the step is its current command, and the execute task below runs the subtree the
 * command carries. When the branch ends, the decorator clears the command and either asks the
 * manager for the next step or ends the combo.
 */
#include "Feature/EnemyBehavior/ComboCommandNodes.h"

#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandComponent.h"
#include "Feature/EnemyAI/Command/CommandManagerSubsystem.h"
#include "Feature/EnemyAI/Command/CommandParams.h"
#include "Feature/EnemyAI/Controller/ControllerAIBase.h"
#include "Feature/EnemyBehavior/CommandNodes.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTRunComboCommand, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CommandSenders, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ResultCondition, CPF_Edit | CPF_BlueprintVisible);
}

UBTTRunComboCommand::UBTTRunComboCommand()
{
    NodeName = TEXT("Run Combo Command");
}

// Success means that the first step was handed out, not that the combo has finished. Fails when
// the manager refuses, as it does while another combo is running.
EBTNodeResult::Type UBTTRunComboCommand::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                       APawn* ControlledPawn)
{
    UCommandComponent* Component = CommandNodes::ComponentOf(ControlledPawn);
    if (!Component)
    {
        return EBTNodeResult::Failed;
    }
    ComboCommandParams Params;
    Params.CommandSender = ControlledPawn;
    Params.CommandSenders = CommandSenders;
    Params.ResultCondition = ResultCondition;
    UCommandManagerSubsystem* Manager = UCommandManagerSubsystem::Get(Component);
    return Manager && Manager->StartComboCommand(Params) ? EBTNodeResult::Succeeded : EBTNodeResult::Failed;
}

IMPLEMENT_CLASS(UBTDReceiveComboCommand, "/Script/Production") {}

UBTDReceiveComboCommand::UBTDReceiveComboCommand()
{
    NodeName = TEXT("Receive Combo Command");
}

// A combo step that is still pending does not open the branch; it has to be the current command.
bool UBTDReceiveComboCommand::OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                        APawn* ControlledPawn) const
{
    const UCommandComponent* Component = CommandNodes::ComponentOf(ControlledPawn);
    return Component && Component->bHasCommand &&
           Component->CurrentCommand.CommandName == FName(ComboCommandName);
}

void UBTDReceiveComboCommand::OnNodeDeactivationAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                   APawn* ControlledPawn, FBehaviorTreeSearchData&,
                                                   EBTNodeResult::Type NodeResult)
{
    UCommandComponent* Component = CommandNodes::ComponentOf(ControlledPawn);
    if (!Component)
    {
        return;
    }
    UCommandManagerSubsystem* Manager = UCommandManagerSubsystem::Get(Component);
    // Done before the receiver test, so a bystander's commands are cleared too, while the combo
    // itself stays untouched.
    Component->ClearCommands();
    // Only the enemy holding the current step moves the combo; a bystander's branch (an inverted
    // decorator, a stale command) leaves it alone.
    if (!Manager || !Manager->IsComboRunning() || Manager->GetComboReceiver() != ControlledPawn)
    {
        return;
    }
    const ESequenceComboResultCondition Condition = Manager->ComboParams.ResultCondition;
    // The two conditions differ on an aborted branch: AbortOnFail goes on to the next step, since
    // the result is not Failed, while ContinueOnSuccessOnly ends the combo.
    const bool bGoOn =
        (Condition == ESequenceComboResultCondition::AbortOnFail && NodeResult != EBTNodeResult::Failed) ||
        (Condition == ESequenceComboResultCondition::ContinueOnSuccessOnly &&
         NodeResult == EBTNodeResult::Succeeded);
    if (bGoOn)
    {
        Manager->RunNextComboStep();
        return;
    }
    Component->ClearCommands();
    Manager->EndComboCommand();
}

IMPLEMENT_CLASS(UBTTExecuteComboCommand, "/Script/Production") {}

UBTTExecuteComboCommand::UBTTExecuteComboCommand()
{
    NodeName = TEXT("Execute Combo Command");
}

EBTNodeResult::Type UBTTExecuteComboCommand::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    const AControllerAIBase* Controller = Cast<AControllerAIBase>(OwnerComp.GetOwner());
    APawn* Pawn = Controller ? Controller->GetPawn() : nullptr;
    const UCommandComponent* Component =
        Cast<ACharacterAIBase>(Pawn) ? CommandNodes::ComponentOf(Pawn) : nullptr;
    // The name is tested before the cast, because other commands may carry parameters of their
    // own. A step without a subtree ends in failure, so no subtree set by an earlier step is run
    // in its place.
    const auto* Params = Component && Component->bHasCommand &&
                                 Component->CurrentCommand.CommandName == FName(ComboCommandName)
                             ? Cast<UCommandExecuteComboSubTree>(Component->CurrentCommand.CommandParams)
                             : nullptr;
    UBehaviorTree* Subtree = Params ? Params->ComboSubTree.Get() : nullptr;
    if (!Subtree)
    {
        return EBTNodeResult::Failed;
    }
    // Must come before the base call, which runs whichever asset is set at that moment.
    SetBehaviorAsset(Subtree);
    return Super::ExecuteTask(OwnerComp, NodeMemory);
}
