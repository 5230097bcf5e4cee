// The attack-token services: give the enemy's token back when the branch ends, and protect it
// from being stolen while the branch runs. Neither ticks. Without pawn, token interface or token
// component they do nothing.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTServiceBase.h"

class PRODUCTION_API UBTSReleaseToken : public UBTServiceBase
{
    DECLARE_CLASS(UBTSReleaseToken, UBTServiceBase)
public:
    UBTSReleaseToken();

    bool bKeepGhostToken = false;

protected:
    void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                           AAIController* OwnerController, APawn* ControlledPawn) override;
};

class PRODUCTION_API UBTSPreventTokenSteal : public UBTServiceBase
{
    DECLARE_CLASS(UBTSPreventTokenSteal, UBTServiceBase)
public:
    UBTSPreventTokenSteal();

    FString GetStaticDescription() const override;

protected:
    void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                           AAIController* OwnerController, APawn* ControlledPawn) override;
};
