// CharacterAIMinionDataTable: the data row of an enemy: the character row plus shields, guard,
// qi drain, freeze, poise and the enemy's ranges and timings. The enemy copies it at its initial
// configuration.
#pragma once

#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Feature/EnemyAI/CounterMeasureCondition.h"
#include "Feature/GameCore/Types/CharacterDataTable.h"
#include "Feature/GameCore/Types/CharacterTypes.h"
#include "Feature/GameCore/Types/EnemyTypes.h"

class UObserveTargetActionDataAsset;

struct PRODUCTION_API CharacterAIMinionDataTable : public CharacterDataTable
{
    DECLARE_STRUCT(CharacterAIMinionDataTable, CharacterDataTable)

    int32 BaseShieldPointValue = 50;
    int32 BaseSmallShieldPointValue = 50;
    TMap<FGameplayTag, float> IgniteActionGuardDamageMultiplier;
    float CindervaneGuardDamageMultiplier = 1.0f;
    float HurtGuardDownDuration = 2.0f;
    float BlockingNormalAttackBurningDamage = 50.0f;
    float BlockingHeavyAttackBurningDamage = 75.0f;
    float QiDrainKnockbackLevelReboundVelocity = 800.0f;
    float ReduceStaggerRange = 0.0f;
    float CorpseDespawnTime = 5.0f;
    bool bOverrideQiDrainWindowAfterDeadTime = false;
    float QiDrainWindowAfterDeadTime = 1.5f;
    int32 ExpDropAmount = 100;
    int32 HPKillHealing = 50;
    uint8 LimitQuickTurnCount = 3;
    int32 AvoidBombPercentage = 60;
    bool bCanNeverBlock = false;
    bool bCanNormallyBlock = true;
    float GuardPoint = 100.0f;
    float DisplayGuardPointBarDuration = 3.0f;
    float GuardBarDisappearDelay = 1.0f;
    float GuardPointCoolDown = 10.0f;
    float GuardPointReductionTime = 0.5f;
    float GuardPointRegenerateDuration = 2.0f;
    float GuardPointRegenerateInterval = 10.0f;
    // Seconds the guard stays down on entering a state of the type, in place of the state's own time.
    TMap<EFSMAIStateType, float> TemporaryGuardDownStateMap;
    bool bCanBlockCindervaneBuff = false;
    bool bOverrideGuardBreakDamageMultiplier = false;
    float GuardBreakDamageMultiplier = 1.0f;
    float StaffWalkRange = 500.0f;
    float AttackRange = 300.0f;
    float CriticalAttackRange = 250.0f;
    float MaxIdleTime = 20.0f;
    TMap<FGameplayTag, UObserveTargetActionDataAsset*> ObserveTargetActionDataAssets;
    QiDrainData QiDrainPoint;
    bool bEnableGetQiDrain = true;
    float QiDrainActivateChance = 1.0f;
    ::FreezeData FreezeData;
    bool bHasGuardBreakCountLimit = false;
    int32 GuardBreakCountLimit = 1;
    CharacterAIPoiseSetting PoiseSetting;
    bool bCheckDespawnFromFalling = true;
    float DespawnFromFallingTime = 15.0f;
    TArray<CounterMeasureCondition> CounterMeasureConditions;

    // Ranges, times and chances outside what the enemy can use (a negative attack range, a chance
    // above one) fall back to the row's defaults, each with a warning naming the table, the row
    // and the field.
    void OnPostDataImport(const UDataTable* InDataTable, const FName InRowName,
                          TArray<FString>& OutCollectedImportProblems) override;
};
