// UBTTPlayExternalMontage: the external montage task that plays: it puts the enemy's reaction
// machine into its external-montage state (a play command), plays the selected montage through the
// enemy's play-montage component, optionally from StartSection, and can flag a looping montage on
// the blackboard. UBTTDespawn: an external montage that takes the enemy out of the fight.
//
// Rules a caller must know:
// - The state is confirmed as UFSMAIPlayExternalMontageState; the enemy's graph must enter it on
//   the play command by the task's first tick, or the task fails at the check near one second.
// - A montage that cannot be selected or played, or that the enemy refuses, requests the finish
//   (the result follows SuccessMode); it does not fail the task.
// - An interruption by a restart of the same montage does not end the task.
// - UBTTDespawn: perception off while it plays; on every end (abort included) the enemy goes back
//   to its home transform, perception comes back with everything forgotten, and with
//   bResetAttackingTarget its target is cleared.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyBehavior/Task/BTTPlayExternalMontageBase.h"

class PRODUCTION_API UBTTPlayExternalMontage : public UBTTPlayExternalMontageBase
{
    DECLARE_CLASS(UBTTPlayExternalMontage, UBTTPlayExternalMontageBase)
public:
    // None: the montage's first section.
    FName StartSection;
    bool bIsLooping = false;
    // Bool keys only.
    FBlackboardKeySelector BlackboardLoopingKey;

    UBTTPlayExternalMontage();
    FString GetStaticDescription() const override;

    void OnMontageEnded(UAnimMontage* Montage, bool bInterrupted);

protected:
    void StartMontage(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                      APawn* ControlledPawn) override;
    bool IsInMontageState() const override;
    bool CanStartMontage() const override;
    void OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          AAIController* OwnerController, APawn* ControlledPawn,
                          EBTNodeResult::Type TaskResult) override;

private:
    void WriteLooping(UBehaviorTreeComponent& OwnerComp, bool bValue) const;
};

class PRODUCTION_API UBTTDespawn : public UBTTPlayExternalMontage
{
    DECLARE_CLASS(UBTTDespawn, UBTTPlayExternalMontage)
public:
    bool bResetAttackingTarget = true;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          AAIController* OwnerController, APawn* ControlledPawn,
                          EBTNodeResult::Type TaskResult) override;
};
