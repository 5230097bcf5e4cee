// Decorators that watch the player or the enemy's target: its relevant actions and anim-notify
// events counted within a distance band, and the player's current state.
//
// Rules a caller must know:
// - The watchers count from the moment they become relevant (and again from each start of their
//   branch) and pass once the count reaches NeedActionCount. An event counts only while both
//   characters exist and their distance lies in [minimum, maximum]; a maximum at or below the
//   smallest positive normal float means no upper bound.
// - The action watcher watches the player of index 0; the event watcher the enemy's attacking
//   target at the time it became relevant.
// - UBTDPlayerWatching with bUseAttackingTarget set (the default) watches the player of index 0,
//   and the enemy's attacking target when it is cleared; anything but a player is false.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/EnemyAI/BehaviorTree/BTDecoratorBase.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class ACharacterBase;
class UAnimNotify;

namespace EnemyReaction
{
// Whether A and B both exist and the distance between their root components lies in [Min, Max]
// (no upper bound for a Max at or below the smallest positive normal float).
PRODUCTION_API bool IsWithinDistanceBand(const AActor* A, const AActor* B, float Min, float Max);
} // namespace EnemyReaction

class PRODUCTION_API UBTDPlayerRelevantActionWatching : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDPlayerRelevantActionWatching, UBTDecoratorBase)
public:
    UBTDPlayerRelevantActionWatching();

    int32 ActionFlags = 0;
    int32 NeedActionCount = 1;
    float MinDistanceFromPlayer = 0.0f;
    float MaxDistanceFromPlayer = 500.0f;

    void OnPlayerRelevantAction(EPlayerRelevantAction Action);
    int32 GetActionCount() const { return ActionCount; }

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
    void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                           AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnNodeActivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn,
                            FBehaviorTreeSearchData& SearchData) override;

private:
    int32 ActionCount = 0;
    TWeakObjectPtr<APawn> Pawn;
    TWeakObjectPtr<ACharacterBase> Player;
    FDelegateHandle RelevantActionHandle;
};

class PRODUCTION_API UBTDTargetEventWatching : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDTargetEventWatching, UBTDecoratorBase)
public:
    UBTDTargetEventWatching();

    TArray<FName> EventNames;
    int32 NeedActionCount = 1;
    float MinDistanceFromTarget = 0.0f;
    float MaxDistanceFromTarget = 500.0f;

    void OnAnimNotifyTriggered(UAnimNotify* Notify);
    int32 GetEventCount() const { return EventCount; }

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
    void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                           AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnNodeActivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn,
                            FBehaviorTreeSearchData& SearchData) override;

private:
    int32 EventCount = 0;
    TWeakObjectPtr<APawn> Pawn;
    TWeakObjectPtr<ACharacterBase> Target;
};

class PRODUCTION_API UBTDPlayerWatching : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDPlayerWatching, UBTDecoratorBase)
public:
    bool bUseAttackingTarget = true;
    EFSMPlayerStateType State = EFSMPlayerStateType::Idle;

    FString GetStaticDescription() const override;

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
};
