// The chance and pacing decorators of the enemy trees: a roll with a pity ramp, a cooldown after
// a number of runs, a simmer whose burst and cooldown a combat room can share, a gate that admits
// a number of runs per window, and a branch that runs once per combat.
//
// Rules a caller must know:
// - Times are the world's game time in seconds. Counters live in the node memory of one tree; the
//   roll's streak and the simmer's burst and arming live instead in the enemy's room's shared
//   behaviour key when bUseGlobalKey is set, GlobalKey is set and the world has the subsystem.
// - Activation and deactivation are those of the decorated branch: it starts, and it finishes or
//   is aborted (an aborted run counts as a run).
// - The roll draws r = (Rand() & 0x7FFF) x 100 / 32768 and passes when r is below the effective
//   chance: 0 never passes, 100 always does.
// - A fresh custom cooldown is closed until the world has run CoolDownTime seconds.
// - The gate admits Count + 1 runs per window; it closes for Duration from the start of the last.
// - Once per combat marks its name used when the branch ends (or is aborted); the enemy's reset
//   or a new room forgets the names.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTDecoratorBase.h"
#include "GameplayTagContainer.h"

struct SharedBehaviorKeyState;

#define PRODUCTION_PACING_CONDITION                                                                          \
protected:                                                                                                  \
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,                    \
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;

#define PRODUCTION_PACING_ACTIVATION                                                                         \
protected:                                                                                                  \
    void OnNodeActivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,                     \
                            AAIController* OwnerController, APawn* ControlledPawn,                          \
                            FBehaviorTreeSearchData& SearchData) override;

#define PRODUCTION_PACING_DEACTIVATION                                                                       \
protected:                                                                                                  \
    void OnNodeDeactivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,                   \
                              AAIController* OwnerController, APawn* ControlledPawn,                        \
                              FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type NodeResult) override;

// Lets the branch through by chance; each failed roll raises the chance by Increment (capped at 100).
class PRODUCTION_API UBTDRandom : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDRandom, UBTDecoratorBase)
public:
    struct FMemory
    {
        int32 FailureCount = 0;
    };

    UBTDRandom();
    // Percent.
    float Chance = 50.0f;
    // Percent added per failed roll.
    float Increment = 0.0f;
    bool bUseGlobalKey = false;
    FGameplayTag GlobalKey;

    // The chance the next roll uses (the streak times the increment added, capped at 100).
    float GetEffectiveChance(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const;

    FString GetStaticDescription() const override;
    uint16 GetInstanceMemorySize() const override { return sizeof(FMemory); }
    void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          EBTMemoryInit::Type InitType) const override;
    PRODUCTION_PACING_CONDITION

private:
    int32& Counter(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const;
};

// Locks the branch for CoolDownTime seconds after it has run ExecutionCount times.
class PRODUCTION_API UBTDCustomCoolDown : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDCustomCoolDown, UBTDecoratorBase)
public:
    struct FMemory
    {
        double LastUseTime = 0.0;
        bool bRestartRequested = false;
        bool bCooling = false;
        int32 UseCount = 0;
    };

    UBTDCustomCoolDown();
    float CoolDownTime = 5.0f;
    int32 ExecutionCount = 1;

    FString GetStaticDescription() const override;
    // The debugger's lines: "restart in 1.5s" or "unlock in 1.5s" while the lock runs.
    void DescribeRuntimeValues(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                               TArray<FString>& Values) const;
    uint16 GetInstanceMemorySize() const override { return sizeof(FMemory); }
    void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          EBTMemoryInit::Type InitType) const override;
    // Ticks only with a flow-abort mode other than None.
    void InitializeFromAsset(UBehaviorTree& Asset) override;
    PRODUCTION_PACING_CONDITION
    PRODUCTION_PACING_ACTIVATION
    PRODUCTION_PACING_DEACTIVATION

protected:
    void TickNodeAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;
};

// Holds the branch back for CoolDownTime seconds after a burst of ExecutionCount runs; with a
// shared key the burst and the cooldown are the whole room's.
class PRODUCTION_API UBTDSimmer : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDSimmer, UBTDecoratorBase)
public:
    struct FMemory
    {
        double ArmedTime = 0.0;
        int32 UseCount = 0;
        bool bCooling = false;
        bool bRunning = false;
    };

    UBTDSimmer();
    float CoolDownTime = 5.0f;
    int32 ExecutionCount = 1;
    bool bUseGlobalKey = false;
    FGameplayTag GlobalKey;

    FString GetStaticDescription() const override;
    uint16 GetInstanceMemorySize() const override { return sizeof(FMemory); }
    void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          EBTMemoryInit::Type InitType) const override;
    PRODUCTION_PACING_CONDITION
    PRODUCTION_PACING_ACTIVATION
    PRODUCTION_PACING_DEACTIVATION

private:
    SharedBehaviorKeyState* SharedState(const UBehaviorTreeComponent& OwnerComp) const;
};

// Admits the branch Count + 1 times, then stays closed for Duration seconds.
class PRODUCTION_API UBTDGateCount : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDGateCount, UBTDecoratorBase)
public:
    struct FMemory
    {
        int32 PassCount = 0;
        double ClosedUntil = 0.0;
    };

    UBTDGateCount();
    int32 Count = 1;
    float Duration = 0.0f;

    FString GetStaticDescription() const override;
    uint16 GetInstanceMemorySize() const override { return sizeof(FMemory); }
    void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          EBTMemoryInit::Type InitType) const override;
    PRODUCTION_PACING_CONDITION
    PRODUCTION_PACING_ACTIVATION
};

// Admits the branch once per combat of the enemy, under Key's name or a name of the node's own.
class PRODUCTION_API UBTDOncePerCombat : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDOncePerCombat, UBTDecoratorBase)
public:
    struct FMemory
    {
        bool bRunning = false;
    };

    UBTDOncePerCombat();
    FGameplayTag Key;

    // Key's name, else "<tree asset path>#<execution index>"; computed once and kept.
    FName GetKeyName() const;

    FString GetStaticDescription() const override;
    uint16 GetInstanceMemorySize() const override { return sizeof(FMemory); }
    void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          EBTMemoryInit::Type InitType) const override;
    PRODUCTION_PACING_CONDITION
    PRODUCTION_PACING_ACTIVATION
    PRODUCTION_PACING_DEACTIVATION

private:
    mutable FName CachedKeyName;
};

#undef PRODUCTION_PACING_CONDITION
#undef PRODUCTION_PACING_ACTIVATION
#undef PRODUCTION_PACING_DEACTIVATION
