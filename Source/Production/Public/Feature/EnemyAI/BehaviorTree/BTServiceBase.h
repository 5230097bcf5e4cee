// UBTServiceBase: the base of the game's behaviour-tree services. It hands each engine entry of
// a service to an operation ending in AI that also receives the tree's AI controller and its
// pawn; game services override only those.
//
// Rules a caller must know:
// - Become-relevant, cease-relevant, tick and search-start notifications are on; a service that
//   needs fewer turns them off in its constructor.
// - The tick entry does not re-arm the interval: a service ticks once its first interval has
//   passed after its branch became relevant, then on every tick of the tree while it stays so.
// - The controller and pawn are those of UBTTaskNodeBase; either may be null.
#pragma once

#include "BehaviorTree/BTService.h"
#include "CoreMinimal.h"

class AAIController;
class APawn;

class PRODUCTION_API UBTServiceBase : public UBTService
{
    DECLARE_CLASS(UBTServiceBase, UBTService)
public:
    UBTServiceBase();

protected:
    virtual void OnSearchStartAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                 AAIController* OwnerController, APawn* ControlledPawn);
    virtual void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                    AAIController* OwnerController, APawn* ControlledPawn);
    virtual void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn);
    virtual void TickNodeAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn, float DeltaSeconds);

private:
    void OnSearchStart(FBehaviorTreeSearchData& SearchData) final;
    void OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) final;
    void OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) final;
    void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) final;
};
