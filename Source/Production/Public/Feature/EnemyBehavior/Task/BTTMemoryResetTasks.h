// The memory reset tasks of the enemy trees: each clears chosen parts of one of the enemy's
// memories and succeeds.
//
// Rules a caller must know:
// - Both fail only when the pawn is no enemy; an enemy without the memory succeeds.
// - Flag sets select enumerator v by bit 1 << v: outcomes 0 to 15, actions 0 to 24.
// - The hit-name settings of the damage reset are shown in its description only: the memory keeps
//   no names.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UBTTResetDamageResolveMemory : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTResetDamageResolveMemory, UBTTaskNodeBase)
public:
    UBTTResetDamageResolveMemory();
    bool bResetDamageResolveMemory = false;
    bool bResetAllDamageResolveMemory = false;
    int32 DamageResolveFlags = 0;
    bool bResetHitNameMemory = false;
    bool bResetAllHitNameMemory = false;
    TArray<FName> HitNames;
    bool bResetHitTagMemory = false;
    bool bResetAllHitTagMemory = false;
    FGameplayTagContainer HitTags;

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};

class PRODUCTION_API UBTTResetTargetRelevantActionMemory : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTResetTargetRelevantActionMemory, UBTTaskNodeBase)
public:
    UBTTResetTargetRelevantActionMemory();
    bool bResetAllMemory = false;
    int32 RelevantActionFlags = 0;

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};
