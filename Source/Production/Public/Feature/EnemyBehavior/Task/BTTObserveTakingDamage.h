// UBTTObserveTakingDamage: a watching stance. The enemy plays one of AnimMontages and screens the
// first hit offered to it against Condition: a hit that passes is caught (the enemy's hit handling
// drops it) and the task succeeds, so the tree can answer with a counter; a hit that fails is
// handled normally and ends the task too (failed by default). The montage ending first fails it by
// default.
//
// Rules a caller must know:
// - Instanced per AI. It listens to the enemy's OnEventObserveTakingDamage from execute until the
//   task finishes; when another listener has already caught the hit it ignores the call, and once
//   the first hit was screened (or the montage ended) it catches no later one.
// - The play and stop commands go out on the enemy's OnExecuteCommand; the result is given on the
//   tick after the observation ended.
// - Only the montage of the current run ends the observation.
// - An enemy that refuses external montages, or no enemy, fails at once. Without a condition every
//   hit fails it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class UAnimMontage;
class UObserveTakingDamageConditionBase;
struct DamageProperty;
struct FHitResult;

class PRODUCTION_API UBTTObserveTakingDamage : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTObserveTakingDamage, UBTTaskNodeBase)
public:
    UBTTObserveTakingDamage();

    bool bShouldTaskFailedOnAnimMontageFinished = true;
    bool bShouldTaskFailedOnConditionFailed = true;
    TArray<UAnimMontage*> AnimMontages;
    FName AnimMontageStartSectionName;
    UObserveTakingDamageConditionBase* Condition = nullptr;
    TWeakObjectPtr<ACharacterAIBase> CharacterAI;

    void OnInstanceCreated(UBehaviorTreeComponent& OwnerComp) override;
    FString GetStaticDescription() const override;

    // The enemy offers a hit before its state resolves it; setting bIsObserved drops the hit.
    void OnObserveTakingDamage(bool& bIsObserved, const FHitResult& HitResult, const DamageProperty& Damage);

    bool IsObservationEnded() const { return bObservationEnded; }
    bool IsConditionPassed() const { return bConditionPassed; }

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    EBTNodeResult::Type AbortTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                    AAIController* OwnerController, APawn* ControlledPawn) override;
    void TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;
    void OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          AAIController* OwnerController, APawn* ControlledPawn,
                          EBTNodeResult::Type TaskResult) override;

private:
    void OnMontageEnded(UAnimMontage* Montage, bool bInterrupted, uint32 Run);
    void SendStopCommand();

    bool bObservationEnded = false;
    bool bMontageEnded = false;
    bool bConditionPassed = false;
    // Counts the runs: a montage end from an earlier run is not this run's.
    uint32 RunSerial = 0;
    FDelegateHandle ObserveHandle;
};
