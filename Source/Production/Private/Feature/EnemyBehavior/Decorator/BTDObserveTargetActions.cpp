/*
 * Gates a branch on two observation trees: a composite condition and, in LowerPriority mode, a
 * trigger event. The trees come from the node itself or are copied from the enemy's data row when
 * the instance is created. They start observing with the instance, bind their events while the
 * decorator is relevant, are readied on activation and have their memory reset on deactivation.
 * The condition check just asks them whether they are triggered, and a missing tree counts as
 * passed.
 */
#include "Feature/EnemyBehavior/Decorator/BTDObserveTargetActions.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/CharacterAIMinionDataTable.h"
#include "Feature/EnemyAI/Observation/ObserveActionBase.h"
#include "Feature/EnemyAI/Observation/ObserveTargetActionDataAsset.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogObserveTargetActions, Log, All);

IMPLEMENT_CLASS(UBTDObserveTargetActions, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bObserveTargetActionDataFromDT, Edit);
    REFLECT_PROPERTY(Class, ObserveTargetActionDataGameplayTag, Edit);
    REFLECT_PROPERTY(Class, CompositeCondition, Edit | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, TriggerEvent, Edit | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, ObserveActionConditionDuration, Edit);
}

namespace
{
// OutController is written on every call, and is null when the component's owner is not an AI
// controller. The result is then null too, so callers get both values or have to cope without
// them.
APawn* PawnOf(const UBehaviorTreeComponent& OwnerComp, AAIController*& OutController)
{
    OutController = Cast<AAIController>(OwnerComp.GetOwner());
    return OutController ? OutController->GetPawn() : nullptr;
}
} // namespace

UBTDObserveTargetActions::UBTDObserveTargetActions()
{
    // The trees and their observation state live in members, so each running tree needs its own
    // node object. A shared node would mix the observations of several enemies.
    bCreateNodeInstance = true;
    // LowerPriority is the default because the trigger event is consulted in that mode alone.
    // Ruling out child aborts below leaves None and LowerPriority to choose from.
    FlowAbortMode = EBTFlowAbortMode::LowerPriority;
    bAllowAbortNone = true;
    bAllowAbortLowerPri = true;
    bAllowAbortChildNodes = false;
    bNotifyBecomeRelevant = true;
    bNotifyCeaseRelevant = true;
    bNotifyTick = true;
    bNotifyActivation = true;
    bNotifyDeactivation = true;
    bNotifyProcessed = true;
}

// The trees must be settled before StartObserving, since the data table may replace both. If that
// lookup fails, both are null and there is nothing to start. With the data table flag set but an
// invalid tag, the lookup is skipped and the trees authored on the node are used.
void UBTDObserveTargetActions::OnInstanceCreated(UBehaviorTreeComponent& OwnerComp)
{
    Super::OnInstanceCreated(OwnerComp);
    AAIController* Controller = nullptr;
    APawn* Pawn = PawnOf(OwnerComp, Controller);
    if (bObserveTargetActionDataFromDT && ObserveTargetActionDataGameplayTag.IsValid() &&
        !TakeTreesFromDataTable(Pawn))
    {
        return;
    }
    if (CompositeCondition)
    {
        CompositeCondition->StartObserving(OwnerComp, Controller, Pawn);
    }
    if (TriggerEvent)
    {
        TriggerEvent->StartObserving(OwnerComp, Controller, Pawn);
    }
}

// Clears the node's own trees before looking anything up, so a failure leaves none behind and the
// check passes. Pawn may be null: every link from enemy to row to entry to asset carries the null
// on to the one test below.
bool UBTDObserveTargetActions::TakeTreesFromDataTable(APawn* Pawn)
{
    CompositeCondition = nullptr;
    TriggerEvent = nullptr;
    ObserveActionConditionDuration = 0.0f;
    const auto* Enemy = Cast<ACharacterAIBase>(Pawn);
    const CharacterAIMinionDataTable* Row = Enemy ? Enemy->GetCharacterAIMinionDataRow() : nullptr;
    UObserveTargetActionDataAsset* const* Entry =
        Row ? Row->ObserveTargetActionDataAssets.Find(ObserveTargetActionDataGameplayTag) : nullptr;
    const UObserveTargetActionDataAsset* Asset = Entry ? *Entry : nullptr;
    if (!Asset)
    {
        UE_LOG(
            LogObserveTargetActions, Warning,
            TEXT("%s: the enemy %s has no observation for %s in its data row; the decorator always passes"),
            *GetName(), Pawn ? *Pawn->GetName() : TEXT("(none)"),
            *ObserveTargetActionDataGameplayTag.ToString());
        return false;
    }
    // The asset's trees are shared by every enemy of the row: each decorator observes through its own copy.
    CompositeCondition = DuplicateObject(Asset->GetCompositeCondition(), this);
    TriggerEvent = DuplicateObject(Asset->GetTriggerEvent(), this);
    ObserveActionConditionDuration = Asset->GetObserveActionConditionDuration();
    return true;
}

// Mirrors OnInstanceCreated and runs before Super, while the instance is still whole. The
// controller and pawn are looked up again and may be null by now, for example after the pawn was
// released.
void UBTDObserveTargetActions::OnInstanceDestroyed(UBehaviorTreeComponent& OwnerComp)
{
    AAIController* Controller = nullptr;
    APawn* Pawn = PawnOf(OwnerComp, Controller);
    if (CompositeCondition)
    {
        CompositeCondition->StopObserving(OwnerComp, Controller, Pawn);
    }
    if (TriggerEvent)
    {
        TriggerEvent->StopObserving(OwnerComp, Controller, Pawn);
    }
    Super::OnInstanceDestroyed(OwnerComp);
}

// A null tree passes, so a node with neither tree lets its branch run. In LowerPriority mode both
// must hold: a triggered composite with an untriggered event fails. In None mode the composite's
// answer stands alone. When the composite fails, the event is not asked.
bool UBTDObserveTargetActions::OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8*,
                                                         AAIController* OwnerController,
                                                         APawn* ControlledPawn) const
{
    const bool bComposite =
        !CompositeCondition || CompositeCondition->IsTriggered(OwnerComp, OwnerController, ControlledPawn);
    if (GetFlowAbortMode() != EBTFlowAbortMode::LowerPriority)
    {
        return bComposite;
    }
    return bComposite &&
           (!TriggerEvent || TriggerEvent->IsTriggered(OwnerComp, OwnerController, ControlledPawn));
}

// Event bindings last for the relevant span, a shorter one than that of StartObserving.
// OnCeaseRelevantAI has to undo the same calls on the same trees.
void UBTDObserveTargetActions::OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8*,
                                                  AAIController* OwnerController, APawn* ControlledPawn)
{
    if (CompositeCondition)
    {
        CompositeCondition->BindObservedEvents(OwnerComp, OwnerController, ControlledPawn);
    }
    if (TriggerEvent)
    {
        TriggerEvent->BindObservedEvents(OwnerComp, OwnerController, ControlledPawn);
    }
}

void UBTDObserveTargetActions::OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8*,
                                                 AAIController* OwnerController, APawn* ControlledPawn)
{
    if (CompositeCondition)
    {
        CompositeCondition->UnbindObservedEvents(OwnerComp, OwnerController, ControlledPawn);
    }
    if (TriggerEvent)
    {
        TriggerEvent->UnbindObservedEvents(OwnerComp, OwnerController, ControlledPawn);
    }
}

void UBTDObserveTargetActions::OnNodeActivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8*,
                                                  AAIController* OwnerController, APawn* ControlledPawn,
                                                  FBehaviorTreeSearchData&)
{
    if (CompositeCondition)
    {
        CompositeCondition->OnObserveActivated(SearchOwnerComp, OwnerController, ControlledPawn);
    }
    if (TriggerEvent)
    {
        // The count is dropped as the branch starts, so triggers that led into this run are not
        // counted towards the next one. It precedes OnObserveActivated, which therefore begins
        // from a cleared count.
        TriggerEvent->ResetTriggerCount();
        TriggerEvent->OnObserveActivated(SearchOwnerComp, OwnerController, ControlledPawn);
    }
}

void UBTDObserveTargetActions::OnNodeDeactivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8*,
                                                    AAIController* OwnerController, APawn* ControlledPawn,
                                                    FBehaviorTreeSearchData&, EBTNodeResult::Type)
{
    if (CompositeCondition)
    {
        CompositeCondition->ResetMemory(SearchOwnerComp, OwnerController, ControlledPawn);
    }
    if (TriggerEvent)
    {
        TriggerEvent->ResetMemory(SearchOwnerComp, OwnerController, ControlledPawn);
    }
}

FString UBTDObserveTargetActions::GetStaticDescription() const
{
    // A duration of zero or less reads as not used. Two decimals are the minimum: 1.5 shows as
    // "1.50".
    const FString Duration = ObserveActionConditionDuration > 0.0f
                                 ? FString::Printf(TEXT("Observe Action Condition Duration:%s"),
                                                   *FString::SanitizeFloat(ObserveActionConditionDuration, 2))
                                 : FString(TEXT("Not use Observe Action Condition Duration"));
    return GetBaseStaticDescription() +
           FString::Printf(
               TEXT("Observe Target Actions\n%s\n\n- Composite Condition\n%s\n\n- Trigger Event:\n%s"),
               *Duration, CompositeCondition ? *CompositeCondition->GetDescription() : TEXT("None"),
               TriggerEvent ? *TriggerEvent->GetDescription() : TEXT("None"));
}
