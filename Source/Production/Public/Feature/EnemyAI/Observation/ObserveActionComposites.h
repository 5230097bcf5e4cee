// The composite conditions of the observe-action trees: AND / OR over child composites, and counts
// of the enemy's recent memories (hit outcomes, its target's relevant actions, hit tags) compared
// with a threshold.
//
// Rules a caller must know:
// - AND and OR evaluate every set child (no short cut); an empty AND is true, an empty OR false;
//   unset children are skipped.
// - A count composite is false without an observer. Its flags select enumeration values (bit
//   1 << value; outcomes 0-15, actions 0-24). FlagsLogic And: every selected count passes (true
//   with no flag); Or: one passes (false with no flag); Summary: the sum of the counts compared
//   once. Counts use the memories' whole-second windows.
// - Hit tags: an unset tag in And mode makes the result false; Or and Summary skip it. No tags: false.
// - ResetMemory empties the flagged keys of the memory when bResetMemoryOnTaskEnd is set.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Feature/EnemyAI/Observation/ObserveActionBase.h"
#include "Feature/GameCore/Types/CompositeOperationTypes.h"
#include "GameplayTagContainer.h"

enum class ECompositeFlagsLogic : uint8
{
    And = 0,
    Or = 1,
    Summary = 2,
};
DECLARE_ENUM(ECompositeFlagsLogic)

namespace ObserveAction
{
// Counts[i] is the count of the i-th selected key, INDEX_NONE for an unset key (see the header).
PRODUCTION_API bool EvaluateCounts(const TArray<int32>& Counts, ECompositeFlagsLogic Logic,
                                   ECompositeOperation Operation, int32 StackCount);
// "Equals to", ..., "Unknown" for a value outside the enumeration; bShortInclusive gives the
// trigger's "Greater or equals to" / "Less or equals to".
PRODUCTION_API FString OperationWord(ECompositeOperation Operation, bool bShortInclusive = false);
// The flagged values' display names of Enum (values 0 to MaxValue) in the description's
// FlagsLogic form: "'A and B'", "'A or B'", "Sum of 'A, B'", "Unknown".
PRODUCTION_API FString FlagNames(const UEnum& Enum, int32 Flags, int32 MaxValue, ECompositeFlagsLogic Logic,
                                 bool bQuoteSummary = true);
PRODUCTION_API FString JoinNames(const TArray<FString>& Names, const TCHAR* Separator);
// Names in the descriptions' FlagsLogic form (see FlagNames).
PRODUCTION_API FString NamesByLogic(const TArray<FString>& Names, ECompositeFlagsLogic Logic,
                                    bool bQuoteSummary);
} // namespace ObserveAction

class PRODUCTION_API UObserveActionCompositeLogic : public UObserveActionCompositeBase
{
    DECLARE_CLASS(UObserveActionCompositeLogic, UObserveActionCompositeBase)
public:
    TArray<UObserveActionCompositeBase*> Composites;

    OBSERVE_ACTION_FORWARDING_OVERRIDES
};

class PRODUCTION_API UObserveActionCompositeLogicAnd : public UObserveActionCompositeLogic
{
    DECLARE_CLASS(UObserveActionCompositeLogicAnd, UObserveActionCompositeLogic)
public:
    bool IsTriggered(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,
                     APawn* Pawn) const override;
    FString GetDescription() const override;
};

class PRODUCTION_API UObserveActionCompositeLogicOr : public UObserveActionCompositeLogic
{
    DECLARE_CLASS(UObserveActionCompositeLogicOr, UObserveActionCompositeLogic)
public:
    bool IsTriggered(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,
                     APawn* Pawn) const override;
    FString GetDescription() const override;
};

// What the two memory-count composites share: the comparison, the flag logic, the window and the
// reset at the branch's end.
class PRODUCTION_API UObserveActionCompositeCountBase : public UObserveActionCompositeBase
{
    DECLARE_CLASS(UObserveActionCompositeCountBase, UObserveActionCompositeBase)
public:
    int32 StackCount = 2;
    ECompositeOperation Operation = ECompositeOperation::GreaterEqual;
    ECompositeFlagsLogic FlagsLogic = ECompositeFlagsLogic::Summary;
    float QueryActionMemoryDuration = 1.0f;
    bool bResetMemoryOnTaskEnd = false;
};

class PRODUCTION_API UObserveActionCompositeDamageResolveCount : public UObserveActionCompositeCountBase
{
    DECLARE_CLASS(UObserveActionCompositeDamageResolveCount, UObserveActionCompositeCountBase)
public:
    int32 DamageResolveFlags = 0;

    bool IsTriggered(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,
                     APawn* Pawn) const override;
    void ResetMemory(UBehaviorTreeComponent& OwnerComp, AAIController* Controller, APawn* Pawn) override;
    FString GetDescription() const override;
};

class PRODUCTION_API UObserveActionCompositeRelevantActionCount : public UObserveActionCompositeCountBase
{
    DECLARE_CLASS(UObserveActionCompositeRelevantActionCount, UObserveActionCompositeCountBase)
public:
    int32 ActionFlags = 0;

    bool IsTriggered(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,
                     APawn* Pawn) const override;
    void ResetMemory(UBehaviorTreeComponent& OwnerComp, AAIController* Controller, APawn* Pawn) override;
    FString GetDescription() const override;
};

class PRODUCTION_API UObserveActionCompositeHitTagsCount : public UObserveActionCompositeBase
{
    DECLARE_CLASS(UObserveActionCompositeHitTagsCount, UObserveActionCompositeBase)
public:
    // Shown in the description only.
    TArray<FName> HitNames;
    FGameplayTagContainer HitTags;
    int32 StackCount = 1;
    ECompositeOperation Operation = ECompositeOperation::GreaterEqual;
    ECompositeFlagsLogic FlagsLogic = ECompositeFlagsLogic::Summary;
    float ActionMemoryDuration = 0.0f;

    bool IsTriggered(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,
                     APawn* Pawn) const override;
    FString GetDescription() const override;
};
