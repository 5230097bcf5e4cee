// UBTTask_ModifySplineSpeed: an instant task that sets the travel speed of spline movement
// components (the platform or object a boss fights on), optionally plays a montage on the pawn,
// and puts the pawn's capsule collision back to query and physics.
//
// Rules a caller must know:
// - The components come from the first source that has one: the key's actor (only when it is of
//   AllowedActorClass; none = any actor), the pawn, else every actor of the world (each once).
// - It always succeeds, also when it finds nothing to change.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "Templates/SubclassOf.h"

class AActor;
class UAnimMontage;
class USplineMovementComponent;

class PRODUCTION_API UBTTask_ModifySplineSpeed : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTask_ModifySplineSpeed, UBTTaskNodeBase)
public:
    UBTTask_ModifySplineSpeed();

    FBlackboardKeySelector TargetActorKey;
    TSubclassOf<AActor> AllowedActorClass;
    float TargetSpeed = 0.0f;
    UAnimMontage* BossMontageToPlay = nullptr;

    FString GetStaticDescription() const override;
    // The components the task changes for this pawn and blackboard (see the rules above).
    TArray<USplineMovementComponent*> CollectSplineComponents(UBehaviorTreeComponent& OwnerComp,
                                                              APawn* Pawn) const;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};
