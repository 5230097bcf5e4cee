// AControllerAIBase's members that drive the enemy: possession starts the enemy's tree. Its
// declaration sits with the enemy AI's records, below the enemy that names it; the registration
// is here because CharacterAI names the enemy.
#include "Feature/EnemyAI/Controller/ControllerAIBase.h"

#include "BehaviorTree/BehaviorTree.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Perception/AIPerceptionComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(AControllerAIBase, "/Script/Production")
{
    // Settings with these flags are edited on the class defaults and not on placed instances;
    // scripts may read them but not write them.
    constexpr EPropertyFlags Defaults =
        CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
    constexpr EPropertyFlags ReadOnly = CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient;
    constexpr EFunctionFlags Overridable = FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, Faction, Defaults);
    REFLECT_PROPERTY(Class, OnAIPerceptionTargetUpdated, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, AvoidanceGroups, Defaults);
    REFLECT_PROPERTY(Class, AvoidanceGroupsToAvoid, Defaults);
    REFLECT_PROPERTY(Class, AvoidanceGroupsToIgnore, Defaults);
    REFLECT_PROPERTY(Class, CharacterAI, ReadOnly);
    REFLECT_PROPERTY(Class, bIsBehaviorTreeRunning, ReadOnly);
    REFLECT_FUNCTION(Class, CheckTargetActorInPerception, {"TargetActor"}, Overridable);
    REFLECT_FUNCTION(Class, GetBehaviorTree, {}, Overridable);
    REFLECT_FUNCTION(Class, GetCrowdFollowingComponent, {}, Pure);
    REFLECT_FUNCTION(Class, GetLatestTargetPerceptionActor, {}, Pure);
    REFLECT_FUNCTION(Class, IsBehaviorTreeRunning, {}, Pure);
    REFLECT_FUNCTION(Class, OnAIPerceptionUpdated, {"UpdatedActors"});
    REFLECT_FUNCTION(Class, OnEventAIPerceptionActorUpdated, {"Actors"}, FUNC_BlueprintEvent | FUNC_Event);
}

// Super goes first because it sets the pawn that GetBehaviorTree_Implementation reads back through
// GetPawn(). A pawn that is not an ACharacterAIBase ends the call here: no tree starts and no
// event goes out.
void AControllerAIBase::OnPossess(APawn* InPawn)
{
    Super::OnPossess(InPawn);
    CharacterAI = Cast<ACharacterAIBase>(InPawn);
    if (!CharacterAI.IsValid())
    {
        return;
    }
    UBehaviorTree* Tree = GetBehaviorTree();
    // The operands run left to right, so RunBehaviorTree is reached with a non-null tree and the
    // start flag set.
    bIsBehaviorTreeRunning = Tree && bStartAILogicOnPossess && RunBehaviorTree(Tree);
    // Sent for each possessed enemy, even when nothing started. Listeners must expect a null Tree
    // and read the last argument.
    OnAnyBehaviorTreeStarted().Broadcast(this, Tree, bIsBehaviorTreeRunning);
}

// The function-local static gives all controllers one event that outlives any world, so a listener
// has to unbind itself.
FOnAnyEnemyBehaviorTreeStarted& AControllerAIBase::OnAnyBehaviorTreeStarted()
{
    static FOnAnyEnemyBehaviorTreeStarted Event;
    return Event;
}

void AControllerAIBase::OnUnPossess()
{
    Super::OnUnPossess();
    CharacterAI.Reset();
}

// A script override answers first, and its result is returned even if null. The native lookup runs
// when the dispatch reports no handler.
UBehaviorTree* AControllerAIBase::GetBehaviorTree()
{
    UBehaviorTree* Tree = nullptr;
    if (DispatchScriptEventWithResult(this, TEXT("GetBehaviorTree"), Tree))
    {
        return Tree;
    }
    return GetBehaviorTree_Implementation();
}

UBehaviorTree* AControllerAIBase::GetBehaviorTree_Implementation()
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(GetPawn());
    return Enemy ? Enemy->Behavior : nullptr;
}
