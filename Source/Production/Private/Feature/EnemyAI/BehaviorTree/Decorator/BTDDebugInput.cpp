/*
 * Lets an input key of the first local player open and close a behaviour-tree branch. Each tick
 * compares the key with its state on the previous tick, held in node memory, updates the trigger
 * or toggle flag and asks the tree to search again. The condition check then reads that flag, or
 * in Hold mode the key itself. Leaving the branch clears the trigger but not the toggle.
 */
#include "Feature/EnemyAI/BehaviorTree/Decorator/BTDDebugInput.h"

#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EBTDebugInputMode, "/Script/Production")
{
    Enum.Value(EBTDebugInputMode::Trigger, "Trigger");
    Enum.Value(EBTDebugInputMode::Toggle, "Toggle");
    Enum.Value(EBTDebugInputMode::Hold, "Hold");
}

IMPLEMENT_CLASS(UBTDDebugInput, "/Script/Production")
{
    REFLECT_PROPERTY(Class, InputKey, CPF_Edit);
    REFLECT_PROPERTY(Class, InputMode, CPF_Edit);
}

UBTDDebugInput::UBTDDebugInput()
{
    NodeName = TEXT("Debug Input");
    FlowAbortMode = EBTFlowAbortMode::Both;
    bNotifyBecomeRelevant = true;
    bNotifyCeaseRelevant = true;
    bNotifyProcessed = true;
}

uint16 UBTDDebugInput::GetInstanceMemorySize() const
{
    // The node object is shared between trees, so the key state and flags live in a memory block
    // of this size for each running tree.
    return sizeof(FMemory);
}

void UBTDDebugInput::InitializeMemory(UBehaviorTreeComponent&, uint8* NodeMemory,
                                      EBTMemoryInit::Type InitType) const
{
    InitializeNodeMemory<FMemory>(NodeMemory, InitType);
}

void UBTDDebugInput::CleanupMemory(UBehaviorTreeComponent&, uint8* NodeMemory,
                                   EBTMemoryClear::Type CleanupType) const
{
    CleanupNodeMemory<FMemory>(NodeMemory, CleanupType);
}

APlayerController* UBTDDebugInput::FindPlayerController(const UBehaviorTreeComponent& OwnerComp)
{
    UWorld* World = OwnerComp.GetWorld();
    // Without a world, an engine or a local player the result is null, and IsKeyDown then reports
    // the key as up.
    return World && GEngine ? GEngine->GetFirstLocalPlayerController(World) : nullptr;
}

bool UBTDDebugInput::IsKeyDown(const UBehaviorTreeComponent& OwnerComp) const
{
    const APlayerController* Controller = FindPlayerController(OwnerComp);
    return Controller && Controller->IsInputKeyDown(InputKey);
}

bool UBTDDebugInput::OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                               AAIController*, APawn*) const
{
    const FMemory& Memory = *reinterpret_cast<const FMemory*>(NodeMemory);
    switch (InputMode)
    {
    case EBTDebugInputMode::Trigger:
        return Memory.bTriggered;
    case EBTDebugInputMode::Toggle:
        return Memory.bToggled;
    case EBTDebugInputMode::Hold:
        return IsKeyDown(OwnerComp);
    }
    return false;
}

void UBTDDebugInput::OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController*,
                                        APawn* ControlledPawn)
{
    // Takes the key's present state as the previous one, so a key already held at this point does
    // not count as a fresh press. Without a pawn it starts as up.
    reinterpret_cast<FMemory*>(NodeMemory)->bWasDown = ControlledPawn && IsKeyDown(OwnerComp);
}

void UBTDDebugInput::OnNodeDeactivationAI(UBehaviorTreeComponent&, uint8* NodeMemory, AAIController*, APawn*,
                                          FBehaviorTreeSearchData&, EBTNodeResult::Type)
{
    // Makes a trigger last for one run of the branch: the flag holds while the branch is active
    // and drops when it is left, so another press is needed.
    reinterpret_cast<FMemory*>(NodeMemory)->bTriggered = false;
}

void UBTDDebugInput::TickNodeAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController*, APawn*,
                                float)
{
    const APlayerController* Controller = FindPlayerController(OwnerComp);
    if (!Controller)
    {
        return;
    }
    FMemory& Memory = *reinterpret_cast<FMemory*>(NodeMemory);
    const bool bDown = Controller->IsInputKeyDown(InputKey);
    // True only on the tick when the key goes down: up then down is a press, down then down is
    // not.
    const bool bPressed = bDown && !Memory.bWasDown;
    switch (InputMode)
    {
    case EBTDebugInputMode::Toggle:
        if (bPressed)
        {
            // Flipped before the request, because the condition check reads the flag.
            Memory.bToggled = !Memory.bToggled;
            OwnerComp.RequestExecution(this);
        }
        break;
    case EBTDebugInputMode::Hold:
        // Both edges matter here, since pressing can open the branch and releasing can close it.
        if (bDown != Memory.bWasDown)
        {
            OwnerComp.RequestExecution(this);
        }
        break;
    case EBTDebugInputMode::Trigger:
        // Presses are ignored while an earlier trigger is still set.
        if (bPressed && !Memory.bTriggered)
        {
            Memory.bTriggered = true;
            OwnerComp.RequestExecution(this);
        }
        break;
    }
    // Stored last, because the comparisons above need the value from the previous tick.
    Memory.bWasDown = bDown;
}

FString UBTDDebugInput::GetStaticDescription() const
{
    const TCHAR* ModeName = InputMode == EBTDebugInputMode::Toggle ? TEXT("Toggle")
                            : InputMode == EBTDebugInputMode::Hold ? TEXT("Hold")
                                                                   : TEXT("Trigger");
    return GetBaseStaticDescription() + TEXT("Key: ") + InputKey.ToString() + TEXT("\nMode: ") + ModeName;
}
