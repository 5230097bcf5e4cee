// The command manager's combos: starting one, handing its steps out one receiver at a time,
// watching the receiver, and ending it with the attack-token budget reopened.
#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandComponent.h"
#include "Feature/EnemyAI/Command/CommandManagerSubsystem.h"
#include "Feature/EnemyAI/Command/CommandParams.h"
#include "Feature/EnemyAI/Token/TokenManagerSubsystem.h"
#include "Logging/LogMacros.h"
#include "Math/UnrealMathUtility.h"
#include "TimerManager.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogComboCommand, Log, All);

namespace
{
// A pending step counts as held, so a receiver that is still busy with something else does not end
// the combo.
bool HoldsComboStep(const UCommandComponent& Component)
{
    const FName Combo(ComboCommandName);
    return (Component.bHasCommand && Component.CurrentCommand.CommandName == Combo) ||
           (Component.bHasPendingCommand && Component.PendingCommand.CommandName == Combo);
}

// An enemy without a controller or brain counts as stopped. A behaviour tree is asked whether it
// was started, not whether it is running, so a paused tree does not end the combo.
bool TreeStopped(const ACharacterAIBase& Enemy)
{
    const AAIController* Controller = Cast<AAIController>(Enemy.GetController());
    const UBrainComponent* Brain = Controller ? Controller->GetBrainComponent() : nullptr;
    if (const auto* Tree = Cast<UBehaviorTreeComponent>(Brain))
    {
        return !Tree->TreeHasBeenStarted();
    }
    return !Brain || !Brain->IsRunning();
}
} // namespace

ACharacterAIBase* UCommandManagerSubsystem::GetComboReceiver() const
{
    return IsComboRunning() ? LastComboReceiver.Get() : nullptr;
}

// ComboStepIndex is -1 when nothing runs and otherwise the index of the next step to hand out, so
// it is 1 once the first step has gone to a receiver.
bool UCommandManagerSubsystem::StartComboCommand(const ComboCommandParams& Params)
{
    if (ComboStepIndex >= 1)
    {
        return false;
    }
    if (UTokenManagerSubsystem* Tokens = UTokenManagerSubsystem::Get(this))
    {
        // The attack-token budget stays closed for the length of the combo. EndComboCommand
        // reopens it, so a new way of ending a combo must go through there.
        Tokens->SetTokenAmount(0);
        Tokens->ReleaseAllTokens(true);
        Tokens->ClearAllPendingRequests();
    }
    ComboParams = Params;
    // Needed before the call below, which returns at once while the index is -1.
    ComboStepIndex = 0;
    LastComboReceiver.Reset();
    RunNextComboStep();
    // The index tells how the first step went: 1 if it was handed out, -1 if the combo ended on
    // the spot.
    return ComboStepIndex >= 1;
}

void UCommandManagerSubsystem::RunNextComboStep()
{
    if (ComboStepIndex == -1)
    {
        return;
    }
    // With two steps the index is 2 after the second was handed out, so the next call ends the
    // combo.
    if (ComboStepIndex >= ComboParams.CommandSenders.Num())
    {
        EndComboCommand();
        return;
    }
    // Refers into ComboParams, which EndComboCommand resets; do not use it after that call.
    const SequenceComboCommandInfo& Step = ComboParams.CommandSenders[ComboStepIndex];
    UCommandExecuteComboSubTree* StepParams = NewObject<UCommandExecuteComboSubTree>(this);
    StepParams->ComboSubTree = Step.ComboSubTree;

    SendCommandParams Send;
    Send.CommandSender = ComboParams.CommandSender;
    Send.CommandName = FName(ComboCommandName);
    Send.CommandPriority = ECommandPriority::High;
    Send.NewCommandPolicy = ENewCommandPolicy::AlwaysAllow;
    Send.CommandParams = StepParams;
    Send.TargetFilters = Step.TargetFilters;

    TArray<TWeakObjectPtr<ACharacterAIBase>> Targets = GetValidCommandTargets(Send);
    // Two steps in a row never go to the same enemy. If only one enemy qualifies, it gets the
    // first step and the combo ends at the second.
    Targets.Remove(LastComboReceiver);
    if (Targets.IsEmpty())
    {
        EndComboCommand();
        return;
    }
    // RandRange includes both ends: three targets give an index from 0 to 2.
    ACharacterAIBase* Receiver = Targets[FMath::RandRange(0, Targets.Num() - 1)].Get();
    UCommandComponent* Component =
        Receiver && !Receiver->IsActorBeingDestroyed() ? Receiver->GetCommandComponent() : nullptr;
    if (!Component)
    {
        EndComboCommand();
        return;
    }
    CommandData Data;
    Data.CommandName = Send.CommandName;
    Data.CommandPriority = Send.CommandPriority;
    Data.NewCommandPolicy = Send.NewCommandPolicy;
    Data.CommandParams = StepParams;
    Component->ReceiveCommand(Data);
    LastComboReceiver = Receiver;
    ++ComboStepIndex;
    // One repeating timer watches the whole combo; later steps find the handle valid and keep it.
    if (UWorld* World = GetWorld(); World && !ComboReceiverCheckHandle.IsValid())
    {
        World->GetTimerManager().SetTimer(ComboReceiverCheckHandle, this,
                                          &UCommandManagerSubsystem::CheckComboReceiver,
                                          ComboReceiverCheckSeconds, true);
    }
}

void UCommandManagerSubsystem::EndComboCommand()
{
    if (ComboStepIndex == -1)
    {
        return; // nothing runs: the token budget belongs to the rest of the game
    }
    // Reset first, so that a nested call from the work below returns at the test above.
    ComboStepIndex = -1;
    ComboParams = ComboCommandParams();
    LastComboReceiver.Reset();
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(ComboReceiverCheckHandle);
    }
    // Also covers the case without a world. A handle left valid would keep the next combo from
    // starting its timer.
    ComboReceiverCheckHandle.Invalidate();
    if (UTokenManagerSubsystem* Tokens = UTokenManagerSubsystem::Get(this))
    {
        Tokens->ResetTokenAmount();
        Tokens->ReleaseAllTokens(true);
        Tokens->ClearAllPendingRequests();
    }
}

// Catches receivers whose branch may never report its end. Without it the combo would stay open,
// and the token budget with it at zero.
void UCommandManagerSubsystem::CheckComboReceiver()
{
    if (ComboStepIndex < 1)
    {
        return;
    }
    const ACharacterAIBase* Receiver = LastComboReceiver.Get();
    const TCHAR* Reason = nullptr;
    if (!Receiver || Receiver->IsActorBeingDestroyed())
    {
        Reason = TEXT("left play");
    }
    else if (Receiver->IsDead())
    {
        Reason = TEXT("died");
    }
    else if (!Receiver->GetCommandComponent() || !HoldsComboStep(*Receiver->GetCommandComponent()))
    {
        Reason = TEXT("no longer holds its step");
    }
    else if (TreeStopped(*Receiver))
    {
        Reason = TEXT("stopped its behaviour tree");
    }
    if (Reason)
    {
        // The index already points at the next step, so 1 is logged as step 0. Logged before the
        // combo's end sets it to -1.
        UE_LOG(LogComboCommand, Log, TEXT("Combo step %d ends the combo: its receiver %s"),
               ComboStepIndex - 1, Reason);
        EndComboCommand();
    }
}
