/*
 * Behavior tree nodes through which AI pawns exchange commands over two separate channels. In the
 * first, send tasks go through the pawn's UCommandComponent, UCommandManagerSubsystem answers who
 * can be targeted, and the receiving side registers by priority, tests for a current command,
 * copies its waypoint to the blackboard and finally clears or promotes it. In the second, a
 * UCommandBase object is broadcast on an enemy's OnExecuteCommand delegate, and UBTDCanHelp turns
 * a help request into an open branch, optionally paid for with a combat control token kept on the
 * blackboard. The reinforcement task uses neither channel and hands the combat room's target
 * directly to nearby members.
 */
#include "Feature/EnemyBehavior/CommandNodes.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/EnemyAI/Command/CommandComponent.h"
#include "Feature/EnemyAI/Command/CommandInterface.h"
#include "Feature/EnemyAI/Command/CommandManagerSubsystem.h"
#include "Feature/EnemyAI/Command/CommandParams.h"
#include "Feature/EnemyAI/Command/CommandQuery.h"
#include "Feature/EnemyAI/Command/CommandTargetFilterBase.h"
#include "Feature/EnemyAI/Waypoint/WaypointActor.h"
#include "Feature/EnemyBehavior/BlackboardKeyResolve.h"
#include "Feature/EnemyBehavior/Command/CommandTargetFilters.h"
#include "Feature/HitModel/CombatControlComponent.h"
#include "Feature/HitModel/CombatControlToken.h"
#include "Logging/LogMacros.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogCommandNodes, Log, All);

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
// For properties that point to objects edited inside the node itself, such as params, filters,
// queries and commands. The instanced flag marks them as subobjects belonging to the node rather
// than references to shared assets.
constexpr EPropertyFlags EditInline = CPF_Edit | CPF_BlueprintVisible | CPF_InstancedReference;

FString NameOrDash(const FName& Name)
{
    return Name.IsNone() ? FString(TEXT("-")) : Name.ToString();
}

// Forward Fisher-Yates on the engine's random stream.
template <class T> void Shuffle(TArray<T>& Items)
{
    // Stops one short of the end because the last item has nothing left to swap with, so empty and
    // single-item arrays are left alone. With 4 items and Index 1, Offset is drawn from 0 to 2,
    // and item 1 trades places with item 1, 2 or 3.
    for (int32 Index = 0; Index + 1 < Items.Num(); ++Index)
    {
        const int32 Offset = FMath::RandRange(0, Items.Num() - 1 - Index);
        if (Offset != 0)
        {
            Items.Swap(Index, Index + Offset);
        }
    }
}

} // namespace

// Returns null for a null pawn as well as for one that does not implement ICommandInterface,
// because Cast accepts null. Callers therefore pass their pawn in unchecked and test only the
// result.
UCommandComponent* CommandNodes::ComponentOf(APawn* Pawn)
{
    const ICommandInterface* Receiver = Cast<ICommandInterface>(Pawn);
    return Receiver ? Receiver->GetCommandComponent() : nullptr;
}

// The text starts with a newline, so callers append it straight to a title. Null entries stay
// visible as "None", which lets a designer spot an unset slot in the tree.
FString CommandNodes::DescribeFilters(const TArray<UCommandTargetFilterBase*>& Filters)
{
    if (Filters.IsEmpty())
    {
        return TEXT("\nEmpty");
    }
    FString Text;
    for (const UCommandTargetFilterBase* Filter : Filters)
    {
        Text += TEXT("\n");
        Text += Filter ? Filter->GetSummary() : FString(TEXT("None"));
    }
    return Text;
}

// ==== Send =================================================================================================

IMPLEMENT_CLASS(UBTTSendCommand, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CommandName, Edit);
    REFLECT_PROPERTY(Class, CommandPriority, Edit);
    REFLECT_PROPERTY(Class, NewCommandPolicy, Edit);
    REFLECT_PROPERTY(Class, CommandParams, EditInline);
    REFLECT_PROPERTY(Class, TargetFilters, EditInline);
}

UBTTSendCommand::UBTTSendCommand()
{
    NodeName = TEXT("Send Command");
}

// Finishes within the call: the node settings are packed into SendCommandParams, and the
// component's answer becomes the task result. The params object and the filters are the node's own
// instances, passed by pointer, so they are not created anew for each send.
EBTNodeResult::Type UBTTSendCommand::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                   APawn* ControlledPawn)
{
    UCommandComponent* Component = CommandNodes::ComponentOf(ControlledPawn);
    if (!Component)
    {
        return EBTNodeResult::Failed;
    }
    SendCommandParams Params;
    Params.CommandSender = ControlledPawn;
    Params.CommandName = CommandName;
    Params.CommandPriority = CommandPriority;
    Params.NewCommandPolicy = NewCommandPolicy;
    Params.CommandParams = CommandParams;
    Params.TargetFilters = TargetFilters;
    return Component->SendCommand(Params) ? EBTNodeResult::Succeeded : EBTNodeResult::Failed;
}

FString UBTTSendCommand::GetStaticDescription() const
{
    FString Text = FString(TEXT("Send Command")) + TEXT("\n") +
                   FString::Printf(TEXT("Command Name: %s"), *NameOrDash(CommandName));
    // Params are optional for a command, so without them the description goes straight from the
    // name to the filters.
    if (CommandParams)
    {
        Text += TEXT("\n") + CommandParams->GetSummary();
    }
    return Text + CommandNodes::DescribeFilters(TargetFilters);
}

// ==== Send move to waypoint ================================================================================

IMPLEMENT_CLASS(UBTTSendCommandMoveToWaypoint, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CommandName, Edit);
    REFLECT_PROPERTY(Class, CommandPriority, Edit);
    REFLECT_PROPERTY(Class, NewCommandPolicy, Edit);
    REFLECT_PROPERTY(Class, TargetFilters, EditInline);
    REFLECT_PROPERTY(Class, WaypointNames, Edit);
    REFLECT_PROPERTY(Class, WaypointMinRadius, Edit);
    REFLECT_PROPERTY(Class, WaypointMaxRadius, Edit);
    REFLECT_PROPERTY(Class, bChooseUniqueWaypoints, Edit);
    REFLECT_PROPERTY(Class, AcceptanceRadius, Edit);
}

UBTTSendCommandMoveToWaypoint::UBTTSendCommandMoveToWaypoint()
{
    NodeName = TEXT("Send Command MoveToWaypoint");
}

// Works in three stages: find the eligible targets, find the waypoints around the sender, then
// send one command per pair. If either list comes back empty the task fails before anything has
// been sent.
EBTNodeResult::Type UBTTSendCommandMoveToWaypoint::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*,
                                                                 AAIController*, APawn* ControlledPawn)
{
    UCommandManagerSubsystem* Manager = UCommandManagerSubsystem::Get(ControlledPawn);
    // A null pawn has no component, so getting past this check also means ControlledPawn can be
    // dereferenced below.
    if (!CommandNodes::ComponentOf(ControlledPawn) || !Manager)
    {
        return EBTNodeResult::Failed;
    }
    // This query only selects targets and carries no name or params. The real commands are built
    // later, one per target, in SendMoveToWaypointCommand.
    SendCommandParams Query;
    Query.CommandSender = ControlledPawn;
    Query.CommandPriority = CommandPriority;
    Query.NewCommandPolicy = NewCommandPolicy;
    Query.TargetFilters = TargetFilters;
    TArray<TWeakObjectPtr<ACharacterAIBase>> Targets = Manager->GetValidCommandTargets(Query);
    if (Targets.IsEmpty())
    {
        return EBTNodeResult::Failed;
    }
    // The radii are measured from the sender's position, not from the targets that will be told to
    // move.
    TArray<AWaypointActor*> Waypoints =
        FindWaypointsInRange(ControlledPawn, WaypointNames, ControlledPawn->GetActorLocation(),
                             WaypointMinRadius, WaypointMaxRadius);
    if (Waypoints.IsEmpty())
    {
        return EBTNodeResult::Failed;
    }
    bool bDelivered = false;
    auto SendPair = [&](const TWeakObjectPtr<ACharacterAIBase>& Target, AWaypointActor* Waypoint)
    {
        // Targets are weak pointers, so each is resolved just before its send, and one that no
        // longer exists is skipped without stopping the rest.
        if (ACharacterAIBase* Resolved = Target.Get(); Resolved && Waypoint)
        {
            // The compound assignment does not short-circuit, so later pairs are still sent after
            // one has succeeded. A single accepted command is enough for the task to succeed.
            bDelivered |= SendMoveToWaypointCommand(*ControlledPawn, *Resolved, *Waypoint);
        }
    };
    if (bChooseUniqueWaypoints)
    {
        // Both lists are shuffled and then paired by index, so no list entry is used twice and the
        // shorter list sets the number of sends. With 5 targets and 3 waypoints, three random
        // targets receive a command and the other two receive none.
        Shuffle(Targets);
        Shuffle(Waypoints);
        for (int32 Index = 0; Index < FMath::Min(Targets.Num(), Waypoints.Num()); ++Index)
        {
            SendPair(Targets[Index], Waypoints[Index]);
        }
    }
    else
    {
        for (const TWeakObjectPtr<ACharacterAIBase>& Target : Targets)
        {
            // Every target draws independently, so several may be sent to the same waypoint.
            // RandRange includes both ends, hence Num() - 1, and the early return on an empty list
            // keeps that bound from going negative.
            SendPair(Target, Waypoints[FMath::RandRange(0, Waypoints.Num() - 1)]);
        }
    }
    return bDelivered ? EBTNodeResult::Succeeded : EBTNodeResult::Failed;
}

// Sends to exactly one target by replacing the node's TargetFilters with a filter that names it.
// The configured filters have already done their work in the query that produced the target.
bool UBTTSendCommandMoveToWaypoint::SendMoveToWaypointCommand(APawn& Sender, ACharacterAIBase& Target,
                                                              AWaypointActor& Waypoint) const
{
    UCommandComponent* Component = CommandNodes::ComponentOf(&Sender);
    if (!Component)
    {
        return false;
    }
    // A new params object is made per call because every target may get a different waypoint. It
    // lives in the transient package since it is runtime data that belongs to no saved asset.
    auto* Params = NewObject<UCommandParamsMoveToWaypoint>(GetTransientPackage());
    Params->WaypointActor = &Waypoint;
    Params->AcceptanceRadius = AcceptanceRadius;
    auto* PickTarget = NewObject<UCommandTargetFilterPickSpecific>(GetTransientPackage());
    PickTarget->SpecificTargets.Add(&Target);
    SendCommandParams Send;
    Send.CommandSender = &Sender;
    Send.CommandName = CommandName;
    Send.CommandPriority = CommandPriority;
    Send.NewCommandPolicy = NewCommandPolicy;
    Send.CommandParams = Params;
    Send.TargetFilters = {PickTarget};
    return Component->SendCommand(Send);
}

FString UBTTSendCommandMoveToWaypoint::GetStaticDescription() const
{
    FString Text = FString(TEXT("Send Command MoveToWaypoint")) + TEXT("\n") +
                   FString::Printf(TEXT("Command Name: %s"), *NameOrDash(CommandName));
    Text += CommandNodes::DescribeFilters(TargetFilters);
    Text += TEXT("\nWaypoint Names: ");
    // A dash means the list itself is empty, while "None" in the loop below means the list has an
    // entry with no name set.
    if (WaypointNames.IsEmpty())
    {
        Text += TEXT("-");
    }
    for (int32 Index = 0; Index < WaypointNames.Num(); ++Index)
    {
        Text += Index > 0 ? TEXT(", ") : TEXT("");
        Text += WaypointNames[Index].IsNone() ? FString(TEXT("None")) : WaypointNames[Index].ToString();
    }
    Text += FString::Printf(TEXT("\nWaypoint Min Radius: %f"), WaypointMinRadius);
    Text += FString::Printf(TEXT("\nWaypoint Max Radius: %f"), WaypointMaxRadius);
    Text += FString::Printf(TEXT("\nChoose Unique Waypoints: %s"),
                            bChooseUniqueWaypoints ? TEXT("Yes") : TEXT("No"));
    return Text;
}

// ==== Decorators ===========================================================================================

IMPLEMENT_CLASS(UBTDCommandDecoratorBase, "/Script/Production", CLASS_Abstract) {}

// Switches on the whole set of decorator notifications, so a derived class only has to override
// the hooks it needs. The class is registered as abstract and serves purely as a base.
UBTDCommandDecoratorBase::UBTDCommandDecoratorBase()
{
    bNotifyBecomeRelevant = true;
    bNotifyCeaseRelevant = true;
    bNotifyTick = true;
    bNotifyActivation = true;
    bNotifyDeactivation = true;
    bNotifyProcessed = true;
}

IMPLEMENT_CLASS(UBTDCanSendCommand, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CommandPriority, Edit);
    REFLECT_PROPERTY(Class, NewCommandPolicy, Edit);
    REFLECT_PROPERTY(Class, TargetFilters, EditInline);
}

// Runs the same kind of target query as the waypoint send task but sends nothing, and passes when
// at least one target is found. The answer only predicts a later send if priority, policy and
// filters are set the same on both nodes.
bool UBTDCanSendCommand::OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                   APawn* ControlledPawn) const
{
    UCommandManagerSubsystem* Manager = UCommandManagerSubsystem::Get(ControlledPawn);
    if (!CommandNodes::ComponentOf(ControlledPawn) || !Manager)
    {
        return false;
    }
    SendCommandParams Query;
    Query.CommandSender = ControlledPawn;
    Query.CommandPriority = CommandPriority;
    Query.NewCommandPolicy = NewCommandPolicy;
    Query.TargetFilters = TargetFilters;
    return !Manager->GetValidCommandTargets(Query).IsEmpty();
}

FString UBTDCanSendCommand::GetStaticDescription() const
{
    return TEXT("Can Send Command") + CommandNodes::DescribeFilters(TargetFilters);
}

IMPLEMENT_CLASS(UBTDHasCommand, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CommandPriority, Edit);
}

// The priority must match exactly. A current command of a higher or lower priority does not open
// the branch, so different priorities need their own decorators.
bool UBTDHasCommand::OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                               APawn* ControlledPawn) const
{
    const UCommandComponent* Component = CommandNodes::ComponentOf(ControlledPawn);
    return Component && Component->bHasCommand &&
           Component->CurrentCommand.CommandPriority == CommandPriority;
}

// Leaving the guarded branch means the current command has been dealt with, so the pending one is
// moved up. The node result is not consulted, so this happens whether the branch succeeded or not.
void UBTDHasCommand::OnNodeDeactivationAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                          APawn* ControlledPawn, FBehaviorTreeSearchData&,
                                          EBTNodeResult::Type)
{
    // An inverted decorator guards the branch that runs when there is no matching command, so
    // leaving that branch has consumed nothing and must not advance the queue.
    if (IsInversed())
    {
        return;
    }
    if (UCommandComponent* Component = CommandNodes::ComponentOf(ControlledPawn))
    {
        Component->PromotePendingCommand();
    }
}

IMPLEMENT_CLASS(UBTDHasCommandWithName, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CommandName, Edit);
}

// Matches on name alone and ignores priority. FName comparison is case-insensitive, and an unset
// CommandName matches only a command whose name is also None.
bool UBTDHasCommandWithName::OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                       APawn* ControlledPawn) const
{
    const UCommandComponent* Component = CommandNodes::ComponentOf(ControlledPawn);
    return Component && Component->bHasCommand && Component->CurrentCommand.CommandName == CommandName;
}

FString UBTDHasCommandWithName::GetStaticDescription() const
{
    return FString(TEXT("Has Command With Name")) + TEXT("\n") +
           FString::Printf(TEXT("Command Name: %s"), *NameOrDash(CommandName));
}

// ==== Receive ==============================================================================================

IMPLEMENT_CLASS(UBTSCanReceiveCommand, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CommandPriority, Edit);
}

UBTSCanReceiveCommand::UBTSCanReceiveCommand()
{
    NodeName = TEXT("Can Receive Command");
    // Registration changes only when the service becomes relevant or ceases to be, so there is
    // nothing to poll in between.
    bNotifyTick = false;
}

// The pawn is registered as a target for this priority only while the branch holding the service
// is active. OnCeaseRelevantAI undoes it with the same CommandPriority, so the two calls must stay
// paired and the value must not change between them.
void UBTSCanReceiveCommand::OnBecomeRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                               APawn* ControlledPawn)
{
    if (UCommandComponent* Component = CommandNodes::ComponentOf(ControlledPawn))
    {
        Component->RegisterAsCommandTarget(CommandPriority);
    }
}

void UBTSCanReceiveCommand::OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                              APawn* ControlledPawn)
{
    if (UCommandComponent* Component = CommandNodes::ComponentOf(ControlledPawn))
    {
        Component->UnregisterAsCommandTarget(CommandPriority);
    }
}

IMPLEMENT_CLASS(UBTTReadCommandMoveToWaypoint, "/Script/Production")
{
    REFLECT_PROPERTY(Class, WaypointActorKey, Edit);
    REFLECT_PROPERTY(Class, AcceptanceRadiusKey, Edit);
}

UBTTReadCommandMoveToWaypoint::UBTTReadCommandMoveToWaypoint()
{
    NodeName = TEXT("Read Command MoveToWaypoint");
    // The filters limit which blackboard keys can be picked, matching the types that ExecuteTaskAI
    // writes: a waypoint object and a float.
    WaypointActorKey.AddObjectFilter(AWaypointActor::StaticClass());
    AcceptanceRadiusKey.AddFloatFilter();
}

void UBTTReadCommandMoveToWaypoint::InitializeFromAsset(UBehaviorTree& Asset)
{
    Super::InitializeFromAsset(Asset);
    EnemyBehavior::ResolveNamedKeys(*this, {&WaypointActorKey, &AcceptanceRadiusKey});
}

// Copies the current command's waypoint and radius to the blackboard for later nodes to use. The
// command stays current afterwards, so ending it is left to other nodes such as UBTTClearCommand
// or UBTDHasCommand.
EBTNodeResult::Type UBTTReadCommandMoveToWaypoint::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*,
                                                                 AAIController*, APawn* ControlledPawn)
{
    const UCommandComponent* Component =
        Cast<ACharacterAIBase>(ControlledPawn) ? CommandNodes::ComponentOf(ControlledPawn) : nullptr;
    // Cast gives null when the command has no params or carries another type, so a current command
    // that is not a waypoint move makes the task fail.
    const auto* Params = Component && Component->bHasCommand
                             ? Cast<UCommandParamsMoveToWaypoint>(Component->CurrentCommand.CommandParams)
                             : nullptr;
    AWaypointActor* Waypoint = Params ? Params->WaypointActor.Get() : nullptr;
    UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    // Checked before either write, so the two keys are updated together or left untouched. The
    // waypoint can be null even with valid params, when the reference is unset or the actor is
    // gone.
    if (!Waypoint || !Blackboard)
    {
        return EBTNodeResult::Failed;
    }
    Blackboard->SetValueAsObject(WaypointActorKey.SelectedKeyName, Waypoint);
    Blackboard->SetValueAsFloat(AcceptanceRadiusKey.SelectedKeyName, Params->AcceptanceRadius);
    // Tells the waypoint it was chosen only after the values have been handed over. Running the
    // task again on the same command notifies it again.
    Waypoint->OnEventHaveBeenSelected();
    return EBTNodeResult::Succeeded;
}

FString UBTTReadCommandMoveToWaypoint::GetStaticDescription() const
{
    return TEXT("Read Command MoveToWaypoint");
}

IMPLEMENT_CLASS(UBTTClearCommand, "/Script/Production") {}

UBTTClearCommand::UBTTClearCommand()
{
    NodeName = TEXT("Clear Command");
}

// Fails only when the pawn is not an ACharacterAIBase. A missing command component still counts as
// success, since there is nothing to clear.
EBTNodeResult::Type UBTTClearCommand::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                    APawn* ControlledPawn)
{
    if (!Cast<ACharacterAIBase>(ControlledPawn))
    {
        return EBTNodeResult::Failed;
    }
    if (UCommandComponent* Component = CommandNodes::ComponentOf(ControlledPawn))
    {
        Component->ClearCommands();
    }
    return EBTNodeResult::Succeeded;
}

FString UBTTClearCommand::GetStaticDescription() const
{
    return TEXT("Clear Command");
}

// ==== Command objects ======================================================================================

IMPLEMENT_CLASS(UBTTExecuteCommand, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Command, EditInline);
}

UBTTExecuteCommand::UBTTExecuteCommand()
{
    NodeName = TEXT("Execute Command");
    // Gives each running tree its own copy of the node instead of one object shared by every tree
    // that uses the asset.
    bCreateNodeInstance = true;
}

// Broadcasts on the pawn's own delegate, so the command reaches listeners bound to this enemy,
// such as UBTDCanHelp. Success means that the broadcast was made, not that a listener acted on it.
EBTNodeResult::Type UBTTExecuteCommand::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                      APawn* ControlledPawn)
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    if (!Enemy || !Command)
    {
        if (!Command)
        {
            UE_LOG(LogCommandNodes, Warning, TEXT("%s has no command to execute"), *GetName());
        }
        return EBTNodeResult::Failed;
    }
    Enemy->OnExecuteCommand.Broadcast(Command);
    return EBTNodeResult::Succeeded;
}

FString UBTTExecuteCommand::GetStaticDescription() const
{
    return Command ? Command->GetSummary() : FString(TEXT("None"));
}

IMPLEMENT_CLASS(UBTTExecuteCommandQuery, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Command, EditInline);
    REFLECT_PROPERTY(Class, Queries, EditInline);
}

UBTTExecuteCommandQuery::UBTTExecuteCommandQuery()
{
    NodeName = TEXT("Execute Command Query");
    bCreateNodeInstance = true;
}

// Builds a list of actors with the queries and broadcasts Command on every living enemy in it.
// With no queries the list stays empty, and the task succeeds without reaching anyone.
EBTNodeResult::Type UBTTExecuteCommandQuery::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*,
                                                           AAIController* OwnerController,
                                                           APawn* ControlledPawn)
{
    UWorld* World = OwnerComp.GetWorld();
    if (!Command || !World)
    {
        if (!Command)
        {
            UE_LOG(LogCommandNodes, Warning, TEXT("%s has no command to execute"), *GetName());
        }
        return EBTNodeResult::Failed;
    }
    TArray<AActor*> Actors;
    for (UCommandQueryBase* Query : Queries)
    {
        if (!Query)
        {
            UE_LOG(LogCommandNodes, Warning, TEXT("%s: an empty query entry is skipped"), *GetName());
            continue;
        }
        // The queries run in array order on the same list, so a later one works with what earlier
        // ones left there and their order matters. One failing query ends the task before any
        // broadcast.
        if (!Query->RunQuery(World, OwnerController, ControlledPawn, Actors))
        {
            return EBTNodeResult::Failed;
        }
    }
    for (AActor* Actor : TArray<AActor*>(Actors))
    {
        ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Actor);
        // Death is tested right before each broadcast, so an enemy killed as a result of an
        // earlier one in this loop is passed over. Actors of other types in the list are ignored.
        if (Enemy && !Enemy->IsDead())
        {
            Enemy->OnExecuteCommand.Broadcast(Command);
        }
    }
    return EBTNodeResult::Succeeded;
}

FString UBTTExecuteCommandQuery::GetStaticDescription() const
{
    FString Text = Command ? Command->GetSummary() : FString(TEXT("None"));
    // Two queries with summaries A and B give "Command (A, B)", while an empty list adds no
    // parentheses.
    if (!Queries.IsEmpty())
    {
        Text += TEXT(" (");
        for (int32 Index = 0; Index < Queries.Num(); ++Index)
        {
            Text += Index > 0 ? TEXT(", ") : TEXT("");
            Text += Queries[Index] ? Queries[Index]->GetSummary() : FString(TEXT("None"));
        }
        Text += TEXT(")");
    }
    return Text;
}

// ==== Reinforcement ========================================================================================

IMPLEMENT_CLASS(UBTTCallingReinforcement, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Range, Edit);
}

UBTTCallingReinforcement::UBTTCallingReinforcement()
{
    NodeName = TEXT("Calling Reinforcement");
}

// Spreads the room's current attacking target to members near the caller. It fails if the pawn is
// not an enemy, has no combat room, or the room has no target, and it succeeds even when nobody is
// in range.
EBTNodeResult::Type UBTTCallingReinforcement::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                            APawn* ControlledPawn)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    const ACombatRoom* Room = Enemy ? Cast<ACombatRoom>(Enemy->GetCombatRoomReference()) : nullptr;
    ACharacterBase* Target = Room ? Room->GetAttackingTargetCharacter() : nullptr;
    if (!Target)
    {
        return EBTNodeResult::Failed;
    }
    const FVector Origin = Enemy->GetActorLocation();
    // Loops over a copy of the member list, so changes made to the room while targets are being
    // assigned cannot disturb the iteration.
    for (const TWeakObjectPtr<ACharacterAIBase>& Entry :
         TArray<TWeakObjectPtr<ACharacterAIBase>>(Room->GetSpawnedMembers()))
    {
        ACharacterAIBase* Member = Entry.Get();
        // The limit is inclusive: with Range 1000, a member exactly 1000 units away is called and
        // one at 1001 is not. The caller is at distance 0, so it also receives the target if it is
        // in the room's list.
        if (Member && float(FVector::Dist(Member->GetActorLocation(), Origin)) <= Range)
        {
            Member->SetAttackingTarget(Target);
        }
    }
    return EBTNodeResult::Succeeded;
}

// ==== Can help =============================================================================================

IMPLEMENT_CLASS(UBTDCanHelp, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bUseCombatControlToken, Edit);
    REFLECT_PROPERTY(Class, TargetKey, Edit);
    REFLECT_PROPERTY(Class, Power, Edit);
    REFLECT_PROPERTY(Class, Weight, Edit);
    REFLECT_PROPERTY(Class, bForce, Edit);
    REFLECT_PROPERTY(Class, bUseTokenCooldown, Edit);
    // The handler has to be reflected because dynamic delegates bind to and call functions by
    // name.
    REFLECT_FUNCTION(Class, OnExecuteCommand, {"InCommand"});
}

UBTDCanHelp::UBTDCanHelp()
{
    NodeName = TEXT("Can Help");
    // An own instance per tree is required here: the pawn, the relevance flag and bCanHelp are
    // plain members, and a shared node would mix up the state of different enemies.
    bCreateNodeInstance = true;
    // When the condition comes to hold, the decorator may interrupt lower-priority branches. The
    // two flags below rule out the modes that would not abort or would abort its own children.
    FlowAbortMode = EBTFlowAbortMode::LowerPriority;
    bAllowAbortNone = false;
    bAllowAbortChildNodes = false;
}

// Captures the pawn and starts listening for commands for as long as the instance lives. The
// unique binding keeps a repeated call from making the handler run twice per broadcast.
void UBTDCanHelp::OnInstanceCreated(UBehaviorTreeComponent& OwnerComp)
{
    Super::OnInstanceCreated(OwnerComp);
    const AAIController* Controller = OwnerComp.GetAIOwner();
    Pawn = Controller ? Cast<ACharacterAIBase>(Controller->GetPawn()) : nullptr;
    BehaviorTreeComponent = &OwnerComp;
    if (ACharacterAIBase* Enemy = Pawn.Get())
    {
        Enemy->OnExecuteCommand.AddUniqueDynamic(this, &UBTDCanHelp::OnExecuteCommand);
    }
}

// Unbinds from the pawn remembered at creation rather than the controller's present one, as that
// is where the binding was made. If the pawn is already gone there is nothing to remove.
void UBTDCanHelp::OnInstanceDestroyed(UBehaviorTreeComponent& OwnerComp)
{
    if (ACharacterAIBase* Enemy = Pawn.Get())
    {
        Enemy->OnExecuteCommand.RemoveDynamic(this, &UBTDCanHelp::OnExecuteCommand);
    }
    Super::OnInstanceDestroyed(OwnerComp);
}

// Decides whether a help request opens the branch, recording the answer in bCanHelp for the
// condition check to read. Requests that are turned down simply return and are not kept for later.
void UBTDCanHelp::OnExecuteCommand(UCommandBase* InCommand)
{
    ACharacterAIBase* Enemy = Pawn.Get();
    // Other command types share this delegate, so they are filtered out here, as are requests that
    // arrive while the decorator is not relevant.
    if (!Enemy || !bIsRelevant || !Cast<UCommandHelpMe>(InCommand))
    {
        return;
    }
    if (!bUseCombatControlToken)
    {
        bCanHelp = true;
        return;
    }
    // An enemy that is hurt, blocking or has its guard or shield broken does not answer. This
    // applies only in token mode, because the branch above returns before the state is looked at.
    switch (Enemy->GetCurrentStateType())
    {
    case EFSMAIStateType::Hurt:
    case EFSMAIStateType::Block:
    case EFSMAIStateType::GuardBreak:
    case EFSMAIStateType::ShieldBreak:
        return;
    default:
        break;
    }
    UBehaviorTreeComponent* Tree = BehaviorTreeComponent.Get();
    UBlackboardComponent* Blackboard = Tree ? Tree->GetBlackboardComponent() : nullptr;
    const FName Key = TargetKey.SelectedKeyName;
    if (auto* Held = Blackboard && !Key.IsNone()
                         ? Cast<UCombatControlToken>(Blackboard->GetValueAsObject(Key))
                         : nullptr)
    {
        // A token already under the key means this enemy is engaged, so an ordinary request is
        // ignored. A forced one first gives the old token back, without the cooldown that
        // bUseTokenCooldown can ask for on deactivation, before requesting another.
        if (!bForce)
        {
            return;
        }
        Held->Return(false);
    }
    const ACharacterBase* Target = Cast<ACharacterBase>(Enemy->GetAttackingTarget());
    // The token comes from the character being attacked, not from this enemy, so attackers of one
    // target draw on the same component. Without a target or a granted token the request is
    // dropped.
    UCombatControlComponent* Budget = Target ? Target->GetCombatControlComponent() : nullptr;
    UCombatControlToken* Token =
        Budget ? Budget->RequestCombatControlToken(Enemy, Power, Weight, bForce) : nullptr;
    if (!Token)
    {
        return;
    }
    bCanHelp = true;
    // Storing the token under the key is what allows OnNodeDeactivationAI to find it and return it
    // when the branch ends.
    if (Blackboard && !Key.IsNone())
    {
        Blackboard->SetValueAsObject(Key, Token);
    }
}

// Only reads the flag, so it can be evaluated repeatedly without requesting or spending a token.
// The work is done beforehand in OnExecuteCommand.
bool UBTDCanHelp::OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*) const
{
    return bCanHelp;
}

void UBTDCanHelp::OnBecomeRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*)
{
    bIsRelevant = true;
}

void UBTDCanHelp::OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*)
{
    bIsRelevant = false;
}

// Closes the cycle begun by OnExecuteCommand. The flag is reset first and unconditionally, so one
// help request opens the branch once, and entering again takes a new request even when no token or
// key is in use.
void UBTDCanHelp::OnNodeDeactivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8*, AAIController*,
                                       APawn*, FBehaviorTreeSearchData&, EBTNodeResult::Type)
{
    bCanHelp = false;
    UBlackboardComponent* Blackboard = SearchOwnerComp.GetBlackboardComponent();
    const FName Key = TargetKey.SelectedKeyName;
    if (!Blackboard || Key.IsNone())
    {
        return;
    }
    // The token must be read and returned before ClearValue, since the key is the only place this
    // node keeps it. Clearing the key afterwards stops the next request from taking the old token
    // for one still held.
    if (auto* Token = Cast<UCombatControlToken>(Blackboard->GetValueAsObject(Key)))
    {
        Token->Return(bUseTokenCooldown);
    }
    Blackboard->ClearValue(Key);
}
