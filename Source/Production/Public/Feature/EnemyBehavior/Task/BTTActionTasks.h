// Small tasks that each do one thing to the enemy or its combat room: turn to match a reference
// actor's rotation, find the nearest weapon it may pick up, kill (some of) the members of the
// player's combat room, release the next wave of the enemy's room, reset the enemy's guard points,
// and put the enemy into its falling state.
//
// Rules a caller must know:
// - Each fails at execute without the enemy, player, room, blackboard or reference actor it needs.
// - The rotate-align task takes the reference rotation at execute (a later turn of the reference
//   is ignored) and fails when its Timeout runs out first; the falling task waits for the falling
//   state's end.
// - Killing walks a copy of the room's member list, since each death takes the member out of it.
#pragma once

#include "BehaviorTree/BehaviorTreeTypes.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/SoftObjectPtr.h"

class UAnimMontage;
class UCommandFallingState;

class PRODUCTION_API UBTTRotateAlignActor : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTRotateAlignActor, UBTTaskNodeBase)
public:
    struct FMemory
    {
        FRotator AlignRotation = FRotator::ZeroRotator;
        float TimeLeft = 0.0f;
    };
    // Each axis counts as aligned within this many degrees.
    static constexpr double AlignedTolerance = 0.1;

    UBTTRotateAlignActor();

    FBlackboardKeySelector RefActorKey;
    // Degrees per second on each axis.
    float InterpSpeed = 180.0f;
    float Timeout = 5.0f;

    void InitializeFromAsset(UBehaviorTree& Asset) override;
    uint16 GetInstanceMemorySize() const override { return sizeof(FMemory); }
    void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          EBTMemoryInit::Type InitType) const override;
    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    void TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;
};

// Writes the nearest weapon around the enemy that it may pick up into WeaponKey (none when there is
// none) and succeeds when it found one.
class PRODUCTION_API UBTTFindClosestWeapon : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTFindClosestWeapon, UBTTaskNodeBase)
public:
    // Weapons this far or farther are never taken.
    static constexpr double MaxDistance = 1000000.0;

    UBTTFindClosestWeapon();

    // The object types searched.
    TArray<ECollisionChannel> TraceQueries;
    float DetectingRadius = 1500.0f;
    FBlackboardKeySelector WeaponKey;

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};

class PRODUCTION_API UBTTKillEnemiesInCombatRoom : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTKillEnemiesInCombatRoom, UBTTaskNodeBase)
public:
    UBTTKillEnemiesInCombatRoom();

    bool bFilterByEnemyRank = false;
    // Bit n stands for EEnemyRank n.
    uint8 EnemyRankFlags = 0;
    // Lets members that may not die, or take no hit-point damage, die.
    bool bForce = false;

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};

class PRODUCTION_API UBTTSpawnNextWaveCombatRoom : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTSpawnNextWaveCombatRoom, UBTTaskNodeBase)
public:
    UBTTSpawnNextWaveCombatRoom();

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};

// Makes the enemy's attack target play the hurt reaction named by HurtTag: a zero-damage hit through
// the enemy's attack-trace entry, as if its weapon had struck the target.
class PRODUCTION_API UBTTForcePlayerHurt : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTForcePlayerHurt, UBTTaskNodeBase)
public:
    UBTTForcePlayerHurt();

    FGameplayTag HurtTag;
    EKnockbackLevel KnockbackLevel = EKnockbackLevel::None;
    EAttackType AttackType = EAttackType::Grab;
    EStaggerLevel StaggerLevel = EStaggerLevel::SurpassSuperArmor2;

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};

class PRODUCTION_API UBTTResetGuardPoint : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTResetGuardPoint, UBTTaskNodeBase)
public:
    UBTTResetGuardPoint();

    bool bResetToMax = false;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};

class PRODUCTION_API UBTTaskExecuteFallingState : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTaskExecuteFallingState, UBTTaskNodeBase)
public:
    UBTTaskExecuteFallingState();

    TSoftObjectPtr<UAnimMontage> AnimMontage;
    FName EndSection;
    UCommandFallingState* CommandFallingState = nullptr;

    void OnInstanceCreated(UBehaviorTreeComponent& OwnerComp) override;
    bool IsFallingDone() const { return bFallingDone; }

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    void TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;

private:
    bool bFallingDone = false;
};
