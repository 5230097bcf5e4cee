// UBTDDebugInput ("Debug Input"): a decorator driven by a key of the first local player, for
// trying branches out by hand. Its flow-abort mode is Both, so a change re-plans the tree at once.
//
// Rules a caller must know:
// - Trigger: a press (the key going down) latches a pass; the latch clears when the decorated
//   node is deactivated, so one press passes the branch once. Toggle: each press flips the
//   result. Hold: passes while the key is down.
// - The key is read from the first local player controller; with none the key counts as up and
//   the tick changes nothing.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTDecoratorBase.h"
#include "InputCoreTypes.h"
#include "UObject/ObjectMacros.h"

class APlayerController;

enum class EBTDebugInputMode : uint8
{
    Trigger,
    Toggle,
    Hold,
};
DECLARE_ENUM(EBTDebugInputMode)

class PRODUCTION_API UBTDDebugInput : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDDebugInput, UBTDecoratorBase)
public:
    UBTDDebugInput();

    FKey InputKey;
    EBTDebugInputMode InputMode = EBTDebugInputMode::Trigger;

    uint16 GetInstanceMemorySize() const override;
    void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          EBTMemoryInit::Type InitType) const override;
    void CleanupMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                       EBTMemoryClear::Type CleanupType) const override;
    FString GetStaticDescription() const override;

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
    void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnNodeDeactivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,
                              AAIController* OwnerController, APawn* ControlledPawn,
                              FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type NodeResult) override;
    void TickNodeAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;

private:
    struct FMemory
    {
        bool bToggled = false;
        // The key's state at the last look.
        bool bWasDown = false;
        // A press was latched (Trigger).
        bool bTriggered = false;
    };

    // The first local player controller of the tree's world, or none.
    static APlayerController* FindPlayerController(const UBehaviorTreeComponent& OwnerComp);
    bool IsKeyDown(const UBehaviorTreeComponent& OwnerComp) const;
};
