// UBTTaskWaitForPlayerRelevantAction: waits until the player (of index 0) has performed
// NeedActionCount of the flagged relevant actions within the distance band, and succeeds; with a
// Timeout it fails once the time is up.
//
// Rules a caller must know:
// - An action counts only while the enemy and the player exist and their distance lies in
//   [MinDistanceFromPlayer, MaxDistanceFromPlayer]; a maximum (or a Timeout) at or below the
//   smallest positive normal float means none.
// - Without a player the task fails at once.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;

class PRODUCTION_API UBTTaskWaitForPlayerRelevantAction : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTaskWaitForPlayerRelevantAction, UBTTaskNodeBase)
public:
    UBTTaskWaitForPlayerRelevantAction();

    int32 ActionFlags = 0;
    int32 NeedActionCount = 1;
    float MinDistanceFromPlayer = 0.0f;
    float MaxDistanceFromPlayer = 0.0f;
    float Timeout = 0.0f;

    void OnPlayerRelevantAction(EPlayerRelevantAction Action);
    int32 GetActionCount() const { return ActionCount; }

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    void TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;
    void OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          AAIController* OwnerController, APawn* ControlledPawn,
                          EBTNodeResult::Type TaskResult) override;

private:
    int32 ActionCount = 0;
    FDelegateHandle RelevantActionHandle;
    float ElapsedTime = 0.0f;
    TWeakObjectPtr<APawn> Enemy;
    TWeakObjectPtr<ACharacterBase> Player;
};
