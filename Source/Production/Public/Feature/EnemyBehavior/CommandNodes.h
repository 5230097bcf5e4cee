// The command nodes of the enemy trees. Sending: whether a command would reach anybody, sending
// it, and sending each receiver its own waypoint. Receiving: opening the enemy for commands of a
// priority while a branch runs, branching on the held command, reading its waypoint, clearing it.
// Command objects: handing one to the enemy itself or to every living enemy that queries find,
// and the can-help decorator that opens a branch when an ally calls for help. Calling
// reinforcements points the room's nearby members at the room's target.
//
// Rules a caller must know:
// - A node reaches the pawn's command component through ICommandInterface; without one it fails
//   (decorators answer false before the inverse flag), except the clear task, which succeeds.
// - The send tasks finish at once; a send succeeds when at least one receiver got the command.
// - UBTDHasCommand makes a pending command current when its branch ends, unless it is inverted.
// - UBTDCanHelp is instanced per tree and listens to its enemy's command event from its instance's
//   creation to its destruction; it offers only the lower-priority abort.
#pragma once

#include "BehaviorTree/BehaviorTreeTypes.h"
#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTDecoratorBase.h"
#include "Feature/EnemyAI/BehaviorTree/BTServiceBase.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "Feature/EnemyAI/Command/CommandTypes.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class AWaypointActor;
class UBehaviorTreeComponent;
class UCommandBase;
class UCommandComponent;
class UCommandParamsBase;
class UCommandQueryBase;
class UCommandTargetFilterBase;

namespace CommandNodes
{
// The pawn's command component through its command interface, or null.
PRODUCTION_API UCommandComponent* ComponentOf(APawn* Pawn);
// One "\n" and summary per filter ("None" for an empty entry), or "\nEmpty".
PRODUCTION_API FString DescribeFilters(const TArray<UCommandTargetFilterBase*>& Filters);
} // namespace CommandNodes

class PRODUCTION_API UBTTSendCommand : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTSendCommand, UBTTaskNodeBase)
public:
    UBTTSendCommand();

    FName CommandName;
    ECommandPriority CommandPriority = ECommandPriority::Normal;
    ENewCommandPolicy NewCommandPolicy = ENewCommandPolicy::AlwaysAllow;
    UCommandParamsBase* CommandParams = nullptr;
    TArray<UCommandTargetFilterBase*> TargetFilters;

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};

class PRODUCTION_API UBTTSendCommandMoveToWaypoint : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTSendCommandMoveToWaypoint, UBTTaskNodeBase)
public:
    UBTTSendCommandMoveToWaypoint();

    FName CommandName;
    ECommandPriority CommandPriority = ECommandPriority::Normal;
    ENewCommandPolicy NewCommandPolicy = ENewCommandPolicy::AlwaysAllow;
    TArray<UCommandTargetFilterBase*> TargetFilters;
    TArray<FName> WaypointNames;
    float WaypointMinRadius = 0.0f;
    float WaypointMaxRadius = 2500.0f;
    // Shuffle both lists and pair them one to one; otherwise each target draws any waypoint.
    bool bChooseUniqueWaypoints = false;
    float AcceptanceRadius = 100.0f;

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;

private:
    bool SendMoveToWaypointCommand(APawn& Sender, ACharacterAIBase& Target, AWaypointActor& Waypoint) const;
};

// The base of the command decorators: become-relevant, cease-relevant, tick, activation,
// deactivation and processed notifications on.
class PRODUCTION_API UBTDCommandDecoratorBase : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDCommandDecoratorBase, UBTDecoratorBase)
public:
    UBTDCommandDecoratorBase();
};

class PRODUCTION_API UBTDCanSendCommand : public UBTDCommandDecoratorBase
{
    DECLARE_CLASS(UBTDCanSendCommand, UBTDCommandDecoratorBase)
public:
    ECommandPriority CommandPriority = ECommandPriority::Normal;
    ENewCommandPolicy NewCommandPolicy = ENewCommandPolicy::AlwaysAllow;
    TArray<UCommandTargetFilterBase*> TargetFilters;

    FString GetStaticDescription() const override;

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
};

class PRODUCTION_API UBTSCanReceiveCommand : public UBTServiceBase
{
    DECLARE_CLASS(UBTSCanReceiveCommand, UBTServiceBase)
public:
    UBTSCanReceiveCommand();

    ECommandPriority CommandPriority = ECommandPriority::Normal;

protected:
    void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                           AAIController* OwnerController, APawn* ControlledPawn) override;
};

class PRODUCTION_API UBTDHasCommand : public UBTDCommandDecoratorBase
{
    DECLARE_CLASS(UBTDHasCommand, UBTDCommandDecoratorBase)
public:
    ECommandPriority CommandPriority = ECommandPriority::Normal;

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
    void OnNodeDeactivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,
                              AAIController* OwnerController, APawn* ControlledPawn,
                              FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type NodeResult) override;
};

class PRODUCTION_API UBTDHasCommandWithName : public UBTDCommandDecoratorBase
{
    DECLARE_CLASS(UBTDHasCommandWithName, UBTDCommandDecoratorBase)
public:
    FName CommandName;

    FString GetStaticDescription() const override;

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
};

class PRODUCTION_API UBTTReadCommandMoveToWaypoint : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTReadCommandMoveToWaypoint, UBTTaskNodeBase)
public:
    UBTTReadCommandMoveToWaypoint();

    FBlackboardKeySelector WaypointActorKey;
    FBlackboardKeySelector AcceptanceRadiusKey;

    void InitializeFromAsset(UBehaviorTree& Asset) override;
    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};

class PRODUCTION_API UBTTClearCommand : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTClearCommand, UBTTaskNodeBase)
public:
    UBTTClearCommand();

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};

class PRODUCTION_API UBTTExecuteCommand : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTExecuteCommand, UBTTaskNodeBase)
public:
    UBTTExecuteCommand();

    UCommandBase* Command = nullptr;

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};

class PRODUCTION_API UBTTExecuteCommandQuery : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTExecuteCommandQuery, UBTTaskNodeBase)
public:
    UBTTExecuteCommandQuery();

    UCommandBase* Command = nullptr;
    // Run in order on one list; the first that answers false fails the task. Empty entries are
    // skipped with a warning.
    TArray<UCommandQueryBase*> Queries;

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};

class PRODUCTION_API UBTTCallingReinforcement : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTCallingReinforcement, UBTTaskNodeBase)
public:
    UBTTCallingReinforcement();

    // Members at most this far from the enemy (included) take the room's target.
    float Range = 500.0f;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};

class PRODUCTION_API UBTDCanHelp : public UBTDCommandDecoratorBase
{
    DECLARE_CLASS(UBTDCanHelp, UBTDCommandDecoratorBase)
public:
    UBTDCanHelp();

    bool bUseCombatControlToken = false;
    FBlackboardKeySelector TargetKey;
    int32 Power = 1;
    int32 Weight = 0;
    bool bForce = false;
    bool bUseTokenCooldown = true;

    void OnInstanceCreated(UBehaviorTreeComponent& OwnerComp) override;
    void OnInstanceDestroyed(UBehaviorTreeComponent& OwnerComp) override;
    // Bound to the enemy's OnExecuteCommand: a call for help while relevant opens the branch.
    void OnExecuteCommand(UCommandBase* InCommand);

    bool CanHelp() const { return bCanHelp; }
    bool IsRelevant() const { return bIsRelevant; }

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
    void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                           AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnNodeDeactivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,
                              AAIController* OwnerController, APawn* ControlledPawn,
                              FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type NodeResult) override;

private:
    TWeakObjectPtr<ACharacterAIBase> Pawn;
    TWeakObjectPtr<UBehaviorTreeComponent> BehaviorTreeComponent;
    bool bCanHelp = false;
    bool bIsRelevant = false;
};
