// AControllerAIBase: the controller of every enemy. It follows paths as a crowd agent in its
// avoidance groups, listens to the perception component it makes itself, starts the enemy's
// behaviour tree when it possesses an enemy, and is the enemy's team (Faction).
//
// Rules a caller must know:
// - Every perception update is first offered to content (OnEventAIPerceptionActorUpdated), then
//   broadcast to OnAIPerceptionTargetUpdated (the possessed enemy binds its handler there when it
//   is possessed), then the latest target is picked from it: the hostile, living actor whose
//   live stimulus is strongest (the earlier one on equal strength), or none.
// - Possessing an ACharacterAIBase sets CharacterAI and starts the tree GetBehaviorTree answers
//   (the enemy's Behavior unless content overrides it); bIsBehaviorTreeRunning is written only
//   there. A pawn of another class leaves CharacterAI empty and the flag as it was.
// - The team identifier is Faction's value, both ways.
// - Its possession and tree sources live with the enemy's behaviour (they need the enemy).
#pragma once

#include "AIController.h"
#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Navigation/CrowdFollowingComponent.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class UAIPerceptionComponent;
class UBehaviorTree;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FAIPerceptionTargetDelegate, const TArray<AActor*>&,
                                            UpdatedActors);
class AControllerAIBase;
// A possession of an enemy chose its tree: the controller, the tree (null when none came back) and
// whether it runs (bIsBehaviorTreeRunning).
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnAnyEnemyBehaviorTreeStarted, AControllerAIBase*, UBehaviorTree*,
                                       bool /*bRunning*/);

class PRODUCTION_API AControllerAIBase : public AAIController
{
    DECLARE_CLASS(AControllerAIBase, AAIController)
public:
    // The name of the perception subobject.
    static const FName PerceptionComponentName;

    AControllerAIBase();
    explicit AControllerAIBase(const FObjectInitializer& ObjectInitializer);

    // The controller's side; its value is also the team identifier.
    EFaction Faction = EFaction::Enemy;
    FAIPerceptionTargetDelegate OnAIPerceptionTargetUpdated;
    // The crowd-avoidance groups it belongs to, steers around and never steers around.
    FNavAvoidanceMask AvoidanceGroups{1};
    FNavAvoidanceMask AvoidanceGroupsToAvoid{-1};
    FNavAvoidanceMask AvoidanceGroupsToIgnore{0};
    // The possessed enemy (set on possession, cleared on unpossession).
    TWeakObjectPtr<ACharacterAIBase> CharacterAI;
    // Whether the last start of the tree on possession succeeded.
    bool bIsBehaviorTreeRunning = false;

    // True when perception holds a hostile record of the actor with a stimulus of a valid sense
    // that has happened and is sensed or not yet expired. Content may override it.
    bool CheckTargetActorInPerception(AActor* TargetActor);
    // The tree possession starts: the enemy's Behavior (none for another pawn). Content may
    // override it.
    UBehaviorTree* GetBehaviorTree();
    // The path following when it is a crowd agent, else none.
    UCrowdFollowingComponent* GetCrowdFollowingComponent() const;
    AActor* GetLatestTargetPerceptionActor() const { return LatestTargetPerceptionActor.Get(); }
    bool IsBehaviorTreeRunning() const { return bIsBehaviorTreeRunning; }
    // Told of every possession of an enemy, after bIsBehaviorTreeRunning was written.
    static FOnAnyEnemyBehaviorTreeStarted& OnAnyBehaviorTreeStarted();
    // Content's first look at each perception update (nothing natively).
    void OnEventAIPerceptionActorUpdated(const TArray<AActor*>& Actors);

    // The handler bound by name to the perception component's update; not for callers.
    void OnAIPerceptionUpdated(const TArray<AActor*>& UpdatedActors);

    void SetGenericTeamId(const FGenericTeamId& NewTeamID) override;
    FGenericTeamId GetGenericTeamId() const override;

    void BeginPlay() override;
    void Destroyed() override;

protected:
    virtual bool CheckTargetActorInPerception_Implementation(AActor* TargetActor);
    virtual UBehaviorTree* GetBehaviorTree_Implementation();
    void OnPossess(APawn* InPawn) override;
    void OnUnPossess() override;

private:
    void ApplyCrowdAvoidance();
    // The hostile, living actor of the update with the strongest live stimulus, or none.
    AActor* PickLatestTarget(const TArray<AActor*>& UpdatedActors) const;

    TWeakObjectPtr<AActor> LatestTargetPerceptionActor;
};
