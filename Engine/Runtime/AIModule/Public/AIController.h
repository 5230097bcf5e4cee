// AAIController: the controller of an AI pawn. It owns the AI's blackboard and brain (a
// behaviour-tree component made on first use), starts the brain's logic when it possesses a pawn
// (bStartAILogicOnPossess) and stops it when it lets go (bStopAILogicOnUnposses), keeps a focus
// (an actor or a point) and a team.
#pragma once

#include "GameFramework/Controller.h"
#include "GenericTeamAgentInterface.h"

class UBehaviorTree;
class UBehaviorTreeComponent;
class UBlackboardComponent;
class UBlackboardData;
class UBrainComponent;

namespace EAIFocusPriority
{
using Type = uint8;
constexpr Type Default = 0;
constexpr Type Move = 1;
constexpr Type Gameplay = 2;
constexpr Type LastFocusPriority = Gameplay;
} // namespace EAIFocusPriority

class AAIController : public AController, public IGenericTeamAgentInterface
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

    // ---- Focus --------------------------------------------------------------------------------
    void SetFocus(AActor* NewFocus, EAIFocusPriority::Type Priority = EAIFocusPriority::Gameplay);
    void SetFocalPoint(const FVector& NewFocus, EAIFocusPriority::Type Priority = EAIFocusPriority::Gameplay);
    void ClearFocus(EAIFocusPriority::Type Priority);
    // The focus of the highest priority that is set.
    AActor* GetFocusActor() const;
    AActor* GetFocusActorForPriority(EAIFocusPriority::Type Priority) const;
    FVector GetFocalPoint() const;

    // ---- Team ---------------------------------------------------------------------------------
    void SetGenericTeamId(const FGenericTeamId& NewTeamID) override { TeamID = NewTeamID; }
    FGenericTeamId GetGenericTeamId() const override { return TeamID; }

    void Destroyed() override;

protected:
    void OnPossess(APawn* InPawn) override;
    void OnUnPossess() override;

    UBlackboardComponent* Blackboard = nullptr;
    UBrainComponent* BrainComponent = nullptr;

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
