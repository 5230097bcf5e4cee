/*
 * Decides whether observed conditions hold, either by combining child composites with AND or OR,
 * or by counting remembered events. The counting types find a memory component on the observer,
 * collect one count for each selected flag or tag, and pass the list to a shared evaluator that
 * applies the logic, the comparison and the threshold. Descriptions are built from the same
 * settings through shared text helpers. The two flag-based types can also erase the entries they
 * count, which affects every other reader of that memory component.
 */
#include "Feature/EnemyAI/Observation/ObserveActionComposites.h"

#include "Feature/Character/CharacterBase.h"
#include "Feature/EnemyAI/Observation/DamageResolveMemoryComponent.h"
#include "Feature/EnemyAI/Observation/TargetRelevantActionMemoryComponent.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "UObject/Class.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ECompositeFlagsLogic, "/Script/Production")
{
    Enum.Value(ECompositeFlagsLogic::And, "And");
    Enum.Value(ECompositeFlagsLogic::Or, "Or");
    Enum.Value(ECompositeFlagsLogic::Summary, "Summary");
}

IMPLEMENT_CLASS(UObserveActionCompositeLogic, "/Script/Production", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, Composites, CPF_Edit | CPF_BlueprintVisible | CPF_InstancedReference);
}
IMPLEMENT_CLASS(UObserveActionCompositeLogicAnd, "/Script/Production") {}
IMPLEMENT_CLASS(UObserveActionCompositeLogicOr, "/Script/Production") {}

IMPLEMENT_CLASS(UObserveActionCompositeCountBase, "/Script/Production", CLASS_Abstract)
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, StackCount, Edit);
    REFLECT_PROPERTY(Class, Operation, Edit);
    REFLECT_PROPERTY(Class, FlagsLogic, Edit);
    REFLECT_PROPERTY(Class, QueryActionMemoryDuration, Edit);
    REFLECT_PROPERTY(Class, bResetMemoryOnTaskEnd, Edit);
}

IMPLEMENT_CLASS(UObserveActionCompositeDamageResolveCount, "/Script/Production")
{
    REFLECT_PROPERTY(Class, DamageResolveFlags, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UObserveActionCompositeRelevantActionCount, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ActionFlags, CPF_Edit | CPF_BlueprintVisible);
}

// The time window is called ActionMemoryDuration here, while the other two counting types read
// QueryActionMemoryDuration.
IMPLEMENT_CLASS(UObserveActionCompositeHitTagsCount, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, HitNames, Edit);
    REFLECT_PROPERTY(Class, HitTags, Edit);
    REFLECT_PROPERTY(Class, StackCount, Edit);
    REFLECT_PROPERTY(Class, Operation, Edit);
    REFLECT_PROPERTY(Class, FlagsLogic, Edit);
    REFLECT_PROPERTY(Class, ActionMemoryDuration, Edit);
}

namespace
{
// Highest enum values tested as flag bits, both inclusive. A new enum value above the limit is
// ignored by the checks, resets and descriptions until the limit is raised; it cannot pass 31, the
// last bit of the mask.
constexpr int32 MaxDamageResolveValue = 15;
constexpr int32 MaxRelevantActionValue = 24;

// Bit number Value stands for the enum value of the same number, so flags of 5 select values 0 and
// 2. Value must lie between 0 and 31, as a larger shift is undefined; the unsigned casts keep bit
// 31 well defined.
bool HasFlag(int32 Flags, int32 Value)
{
    return (uint32(Flags) & (1u << uint32(Value))) != 0;
}

// Looks the component up on each call instead of caching it. Null when there is no observer or it
// has no such component.
UDamageResolveMemoryComponent* DamageMemoryOf(const ACharacterBase* Observer)
{
    return Observer ? Observer->FindComponentByClass<UDamageResolveMemoryComponent>() : nullptr;
}

UTargetRelevantActionMemoryComponent* ActionMemoryOf(const ACharacterBase* Observer)
{
    return Observer ? Observer->FindComponentByClass<UTargetRelevantActionMemoryComponent>() : nullptr;
}

} // namespace

// Puts the separator only between names, so one name stands alone and an empty list gives an empty
// text.
FString ObserveAction::JoinNames(const TArray<FString>& Names, const TCHAR* Separator)
{
    FString Text;
    for (int32 Index = 0; Index < Names.Num(); ++Index)
    {
        Text += Index > 0 ? FString(Separator) + Names[Index] : Names[Index];
    }
    return Text;
}

// For names A and B the results are 'A and B', 'A or B' and Sum of 'A, B', the last without quotes
// when bQuoteSummary is false.
FString ObserveAction::NamesByLogic(const TArray<FString>& Names, ECompositeFlagsLogic Logic,
                                    bool bQuoteSummary)
{
    switch (Logic)
    {
    case ECompositeFlagsLogic::And:
        return FString::Printf(TEXT("'%s'"), *JoinNames(Names, TEXT(" and ")));
    case ECompositeFlagsLogic::Or:
        return FString::Printf(TEXT("'%s'"), *JoinNames(Names, TEXT(" or ")));
    case ECompositeFlagsLogic::Summary:
        return FString::Printf(bQuoteSummary ? TEXT("Sum of '%s'") : TEXT("Sum of %s"),
                               *JoinNames(Names, TEXT(", ")));
    }
    return TEXT("Unknown");
}
// Applies the threshold to each count or to their total. For counts 2, 0 and 1 with GreaterEqual
// and a StackCount of 2, And fails on the 0, Or passes on the 2, and Summary passes with 3.
// INDEX_NONE marks an entry that cannot be counted: it fails And, is skipped by Or and adds 0 to
// Summary. An empty list passes And, fails Or and compares as 0 in Summary.
bool ObserveAction::EvaluateCounts(const TArray<int32>& Counts, ECompositeFlagsLogic Logic,
                                   ECompositeOperation Operation, int32 StackCount)
{
    switch (Logic)
    {
    case ECompositeFlagsLogic::And:
        for (const int32 Count : Counts)
        {
            // The marker must be tested before the comparison: as the number -1 it would satisfy
            // conditions such as Less than 1.
            if (Count == INDEX_NONE || !CompositeOperation::Compare(Operation, Count, StackCount))
            {
                return false;
            }
        }
        return true;
    case ECompositeFlagsLogic::Or:
        for (const int32 Count : Counts)
        {
            if (Count != INDEX_NONE && CompositeOperation::Compare(Operation, Count, StackCount))
            {
                return true;
            }
        }
        return false;
    case ECompositeFlagsLogic::Summary:
    {
        // Summed in 64 bits so that adding several large counts cannot overflow.
        int64 Sum = 0;
        for (const int32 Count : Counts)
        {
            Sum += Count == INDEX_NONE ? 0 : Count;
        }
        return CompositeOperation::Compare(Operation, Sum, int64(StackCount));
    }
    }
    return false;
}

// bShortInclusive changes only the two inclusive operations, dropping "than" from their wording.
FString ObserveAction::OperationWord(ECompositeOperation Operation, bool bShortInclusive)
{
    switch (Operation)
    {
    case ECompositeOperation::Equal:
        return TEXT("Equals to");
    case ECompositeOperation::NotEqual:
        return TEXT("Not equals to");
    case ECompositeOperation::Greater:
        return TEXT("Greater than");
    case ECompositeOperation::GreaterEqual:
        return bShortInclusive ? TEXT("Greater or equals to") : TEXT("Greater than or equals to");
    case ECompositeOperation::Less:
        return TEXT("Less than");
    case ECompositeOperation::LessEqual:
        return bShortInclusive ? TEXT("Less or equals to") : TEXT("Less than or equals to");
    }
    return TEXT("Unknown");
}

// Lists the selected names in ascending enum value, whatever order they were chosen in. Flags of 5
// give the names of values 0 and 2.
FString ObserveAction::FlagNames(const UEnum& Enum, int32 Flags, int32 MaxValue, ECompositeFlagsLogic Logic,
                                 bool bQuoteSummary)
{
    TArray<FString> Names;
    for (int32 Value = 0; Value <= MaxValue; ++Value)
    {
        if (HasFlag(Flags, Value))
        {
            Names.Add(Enum.GetDisplayNameStringByValue(Value));
        }
    }
    return NamesByLogic(Names, Logic, bQuoteSummary);
}

// ---- Logic ------------------------------------------------------------------------------------

OBSERVE_ACTION_FORWARD_TO_CHILDREN(UObserveActionCompositeLogic, Composites)

bool UObserveActionCompositeLogicAnd::IsTriggered(UBehaviorTreeComponent& OwnerComp,
                                                  AAIController* Controller, APawn* Pawn) const
{
    // Starts true, so with no child visited the result is true.
    bool bAll = true;
    // The child is called before bAll is consulted, so every visited child is evaluated even after
    // one has failed. Swapping the operands would short-circuit and skip the rest.
    ObserveAction::ForEachSet(Composites, [&](UObserveActionCompositeBase& Child)
                              { bAll = Child.IsTriggered(OwnerComp, Controller, Pawn) && bAll; });
    return bAll;
}

FString UObserveActionCompositeLogicAnd::GetDescription() const
{
    return ObserveAction::JoinDescriptions(Composites, TEXT("\nAND\n"), TEXT("No Composites"));
}

bool UObserveActionCompositeLogicOr::IsTriggered(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,
                                                 APawn* Pawn) const
{
    // Starts false, so unlike the And version an empty set does not trigger.
    bool bAny = false;
    // As in the And version, the child call comes first so that an earlier success does not stop
    // later children from being evaluated.
    ObserveAction::ForEachSet(Composites, [&](UObserveActionCompositeBase& Child)
                              { bAny = Child.IsTriggered(OwnerComp, Controller, Pawn) || bAny; });
    return bAny;
}

FString UObserveActionCompositeLogicOr::GetDescription() const
{
    return ObserveAction::JoinDescriptions(Composites, TEXT("\nOR\n"), TEXT("No Composites"));
}

// ---- Counts -----------------------------------------------------------------------------------

bool UObserveActionCompositeDamageResolveCount::IsTriggered(UBehaviorTreeComponent&, AAIController*,
                                                            APawn*) const
{
    // A missing observer or memory component means not triggered, even for conditions that a count
    // of 0 would meet.
    const UDamageResolveMemoryComponent* Memory = DamageMemoryOf(GetObserverCharacter());
    if (!Memory)
    {
        return false;
    }
    TArray<int32> Counts;
    for (int32 Value = 0; Value <= MaxDamageResolveValue; ++Value)
    {
        // Each selected flag contributes an entry even if its count is 0, which And needs in order
        // to fail on a resolve that has not occurred.
        if (HasFlag(DamageResolveFlags, Value))
        {
            Counts.Add(Memory->GetDamageResolveStackCountFilteredByDuration(EDamageResolve(Value),
                                                                            QueryActionMemoryDuration));
        }
    }
    return ObserveAction::EvaluateCounts(Counts, FlagsLogic, Operation, StackCount);
}

void UObserveActionCompositeDamageResolveCount::ResetMemory(UBehaviorTreeComponent&, AAIController*, APawn*)
{
    UDamageResolveMemoryComponent* Memory = DamageMemoryOf(GetObserverCharacter());
    // Opt-in through bResetMemoryOnTaskEnd; otherwise the hits stay until the memory component
    // wipes them.
    if (!bResetMemoryOnTaskEnd || !Memory)
    {
        return;
    }
    for (int32 Value = 0; Value <= MaxDamageResolveValue; ++Value)
    {
        if (HasFlag(DamageResolveFlags, Value))
        {
            // Removes only the selected resolves, leaving the others and all hit tags. The
            // component belongs to the observer, so other composites that count the same resolve
            // start from 0 as well.
            Memory->ResetDamageResolveStack(EDamageResolve(Value));
        }
    }
}

FString UObserveActionCompositeDamageResolveCount::GetDescription() const
{
    // Handled apart because an empty selection would otherwise print as an empty pair of quotes.
    if (DamageResolveFlags == 0)
    {
        return TEXT("No Damage Resolve Flags was set");
    }
    return FString::Printf(TEXT("Damage Resolve Flags: %s %s %d"),
                           *ObserveAction::FlagNames(*StaticEnum<EDamageResolve>(), DamageResolveFlags,
                                                     MaxDamageResolveValue, FlagsLogic),
                           *ObserveAction::OperationWord(Operation), StackCount);
}

bool UObserveActionCompositeRelevantActionCount::IsTriggered(UBehaviorTreeComponent&, AAIController*,
                                                             APawn*) const
{
    // Only a missing observer rules the trigger out at once; a missing memory component is dealt
    // with below.
    if (!GetObserverCharacter())
    {
        return false;
    }
    const UTargetRelevantActionMemoryComponent* Memory = ActionMemoryOf(GetObserverCharacter());
    TArray<int32> Counts;
    for (int32 Value = 0; Value <= MaxRelevantActionValue; ++Value)
    {
        if (HasFlag(ActionFlags, Value))
        {
            // Without a memory component each selected action counts as 0, so a condition such as
            // Equal 0 can still trigger. The damage resolve version returns false in that case.
            Counts.Add(Memory ? Memory->GetStackCountFilteredByDuration(EPlayerRelevantAction(Value),
                                                                        QueryActionMemoryDuration)
                              : 0);
        }
    }
    return ObserveAction::EvaluateCounts(Counts, FlagsLogic, Operation, StackCount);
}

void UObserveActionCompositeRelevantActionCount::ResetMemory(UBehaviorTreeComponent&, AAIController*, APawn*)
{
    UTargetRelevantActionMemoryComponent* Memory = ActionMemoryOf(GetObserverCharacter());
    // Same opt-in rule as for damage resolves, here on the observer's action memory.
    if (!bResetMemoryOnTaskEnd || !Memory)
    {
        return;
    }
    for (int32 Value = 0; Value <= MaxRelevantActionValue; ++Value)
    {
        if (HasFlag(ActionFlags, Value))
        {
            Memory->ResetStack(EPlayerRelevantAction(Value));
        }
    }
}

FString UObserveActionCompositeRelevantActionCount::GetDescription() const
{
    if (ActionFlags == 0)
    {
        return TEXT("No Relevant Action Flags was set");
    }
    // The summary is requested without quotes, so two flags A and B with GreaterEqual and 3 read
    // "Relevant Action Flags: Sum of A, B" followed by the operation and the 3.
    return FString::Printf(TEXT("Relevant Action Flags: %s %s %d"),
                           *ObserveAction::FlagNames(*StaticEnum<EPlayerRelevantAction>(), ActionFlags,
                                                     MaxRelevantActionValue, FlagsLogic, false),
                           *ObserveAction::OperationWord(Operation), StackCount);
}

bool UObserveActionCompositeHitTagsCount::IsTriggered(UBehaviorTreeComponent&, AAIController*, APawn*) const
{
    const UDamageResolveMemoryComponent* Memory = DamageMemoryOf(GetObserverCharacter());
    // An empty tag list never triggers, so the And logic is not reached with nothing to check.
    if (!Memory || HitTags.Num() == 0)
    {
        return false;
    }
    TArray<int32> Counts;
    for (const FGameplayTag& Tag : HitTags.GetGameplayTagArray())
    {
        // An invalid tag becomes INDEX_NONE rather than 0, so it fails And outright and cannot
        // satisfy Or, even where the comparison would accept 0.
        Counts.Add(Tag.IsValid() ? Memory->GetHitTagCountFilteredByDuration(Tag, ActionMemoryDuration)
                                 : INDEX_NONE);
    }
    return ObserveAction::EvaluateCounts(Counts, FlagsLogic, Operation, StackCount);
}

// Builds the text from HitNames in their stored order, with the summary form quoted.
FString UObserveActionCompositeHitTagsCount::GetDescription() const
{
    if (HitNames.IsEmpty())
    {
        return TEXT("No Hit names was set");
    }
    TArray<FString> Names;
    for (const FName& Name : HitNames)
    {
        Names.Add(Name.ToString());
    }
    return FString::Printf(TEXT("Hit Names: %s %s %d"), *ObserveAction::NamesByLogic(Names, FlagsLogic, true),
                           *ObserveAction::OperationWord(Operation), StackCount);
}
