// AAIController: the controller of an AI pawn. It owns the AI's blackboard and brain (a
// behaviour-tree component made on first use), starts the brain's logic when it possesses a pawn
// (bStartAILogicOnPossess) and stops it when it lets go (bStopAILogicOnUnposses), keeps a focus
// (an actor or a point) and a team, and knows the perception component a subclass installs
// (SetPerceptionComponent; none by default).
#pragma once

#include "AITypes.h"
#include "GameFramework/Controller.h"
#include "GenericTeamAgentInterface.h"
#include "UObject/ScriptDelegates.h"

class UBehaviorTree;
class UBehaviorTreeComponent;
class UBlackboardComponent;
class UBlackboardData;
class UBrainComponent;
class UPathFollowingComponent;
class UAIPerceptionComponent;
class UNavigationQueryFilter;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FAIMoveCompletedSignature, FAIRequestID, RequestID,
                                             EPathFollowingResultType, Result);

namespace EAIFocusPriority
{
using Type = uint8;
constexpr Type Default = 0;
constexpr Type Move = 1;
constexpr Type Gameplay = 2;
constexpr Type LastFocusPriority = Gameplay;
} // namespace EAIFocusPriority

class AIMODULE_API AAIController : public AController, public IGenericTeamAgentInterface
{
    DECLARE_CLASS(AAIController, AController)
public:
    AAIController();
    explicit AAIController(const FObjectInitializer& ObjectInitializer);

    bool bStartAILogicOnPossess = true;
    bool bStopAILogicOnUnposses = true;

    // Starts BTAsset on the brain (made when missing), after setting up its blackboard.
    virtual bool RunBehaviorTree(UBehaviorTree* BTAsset);
    // Makes or re-initialises the blackboard for BlackboardAsset; answers it in UsedBlackboard.
    bool UseBlackboard(UBlackboardData* BlackboardAsset, UBlackboardComponent*& UsedBlackboard);
    UBlackboardComponent* GetBlackboardComponent() const { return Blackboard; }
    UBrainComponent* GetBrainComponent() const { return BrainComponent; }
    void SetBrainComponent(UBrainComponent* NewBrain) { BrainComponent = NewBrain; }

    // ---- Movement -----------------------------------------------------------------------------
    // The path-following subobject's name (subclasses may replace its class).
    static const FName PathFollowingComponentName;
    FAIMoveCompletedSignature ReceiveMoveCompleted;
    TSubclassOf<UNavigationQueryFilter> DefaultNavigationFilterClass;

    // Finds a path (unless the request asks for a straight move) and follows it.
    FPathFollowingRequestResult MoveTo(const FAIMoveRequest& MoveRequest);
    EPathFollowingRequestResult::Type
    MoveToLocation(const FVector& Dest, float AcceptanceRadius = -1.0f, bool bStopOnOverlap = true,
                   bool bUsePathfinding = true, bool bProjectDestinationToNavigation = false,
                   bool bCanStrafe = true, TSubclassOf<UNavigationQueryFilter> FilterClass = nullptr,
                   bool bAllowPartialPath = true);
    EPathFollowingRequestResult::Type MoveToActor(AActor* Goal, float AcceptanceRadius = -1.0f,
                                                  bool bStopOnOverlap = true, bool bUsePathfinding = true,
                                                  bool bCanStrafe = true,
                                                  TSubclassOf<UNavigationQueryFilter> FilterClass = nullptr,
                                                  bool bAllowPartialPath = true);
    virtual void StopMovement();
    bool PauseMove(FAIRequestID RequestToPause);
    bool ResumeMove(FAIRequestID RequestToResume);
    EPathFollowingStatus::Type GetMoveStatus() const;
    FAIRequestID GetCurrentMoveRequestID() const;
    UPathFollowingComponent* GetPathFollowingComponent() const { return PathFollowingComponent; }
    // A move ended (after the path-following component told it).
    virtual void OnMoveCompleted(FAIRequestID RequestID, const FPathFollowingResult& Result);

    // ---- Focus --------------------------------------------------------------------------------
    void SetFocus(AActor* NewFocus, EAIFocusPriority::Type Priority = EAIFocusPriority::Gameplay);
    void SetFocalPoint(const FVector& NewFocus, EAIFocusPriority::Type Priority = EAIFocusPriority::Gameplay);
    void ClearFocus(EAIFocusPriority::Type Priority);
    // The focus of the highest priority that is set.
    AActor* GetFocusActor() const;
    AActor* GetFocusActorForPriority(EAIFocusPriority::Type Priority) const;
    FVector GetFocalPoint() const;

    // ---- Perception ---------------------------------------------------------------------------
    UAIPerceptionComponent* GetPerceptionComponent() const { return PerceptionComponent; }
    UAIPerceptionComponent* GetAIPerceptionComponent() const { return PerceptionComponent; }
    // Installs the controller's perception component (usually a default subobject of a subclass).
    void SetPerceptionComponent(UAIPerceptionComponent& InPerceptionComponent);

    // ---- Team ---------------------------------------------------------------------------------
    void SetGenericTeamId(const FGenericTeamId& NewTeamID) override { TeamID = NewTeamID; }
    FGenericTeamId GetGenericTeamId() const override { return TeamID; }

    void Destroyed() override;
    void BeginPlay() override;

protected:
    void OnPossess(APawn* InPawn) override;
    void OnUnPossess() override;

    NOT_OWNED UBlackboardComponent* Blackboard = nullptr;
    NOT_OWNED UBrainComponent* BrainComponent = nullptr;
    NOT_OWNED UPathFollowingComponent* PathFollowingComponent = nullptr;
    NOT_OWNED UAIPerceptionComponent* PerceptionComponent = nullptr;

private:
    struct FFocusItem
    {
        TWeakObjectPtr<AActor> Actor;
        FVector Position = FVector::ZeroVector;
        bool bHasPosition = false;
    };
    FFocusItem FocusInformation[EAIFocusPriority::LastFocusPriority + 1];
    FGenericTeamId TeamID = FGenericTeamId::NoTeam;
};
