/*
 * Two behavior tree tasks that clear stacks held by an enemy's memory components, one for damage
 * resolves and hit tags, the other for relevant actions. Both follow the same path: cast the pawn,
 * fetch the component, then either clear everything or walk a bitmask whose bit positions are
 * enumerator values. The work is done within ExecuteTaskAI, so neither task stays in progress. The
 * description methods decode the same masks through the same helper, so the text shown on the node
 * follows the bits that execution reads.
 */
#include "Feature/EnemyBehavior/Task/BTTMemoryResetTasks.h"

#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Observation/DamageResolveMemoryComponent.h"
#include "Feature/EnemyAI/Observation/TargetRelevantActionMemoryComponent.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
// Highest enumerator value the loops test, itself included. A mask bit above it is ignored, so an
// enumerator added past 15 has no effect here until this is raised. It must stay below 32, the
// width of the mask.
constexpr int32 LastDamageResolve = 15;
constexpr int32 LastRelevantAction = 24;

// Value is a bit position, not a mask: Flags 5 is binary 101, so values 0 and 2 are set and 1 is
// not. Value must lie in 0 to 31, as a wider shift is undefined; the unsigned casts keep bit 31
// free of sign trouble.
bool HasBit(int32 Flags, int32 Value)
{
    return (uint32(Flags) & (1u << uint32(Value))) != 0;
}

// The display names of the enumerators 0 to Last whose bits are set, joined by ", ".
template <class TEnum> FString FlaggedNames(int32 Flags, int32 Last)
{
    // Names come out in ascending enumerator order. If no bit is set the result is an empty
    // string, which the callers test to pick their "nothing to reset" text.
    TArray<FString> Names;
    for (int32 Value = 0; Value <= Last; ++Value)
    {
        if (HasBit(Flags, Value))
        {
            Names.Add(StaticEnum<TEnum>()->GetDisplayNameTextByValue(Value).ToString());
        }
    }
    return FString::Join(Names, TEXT(", "));
}
} // namespace

// ---- Damage-resolve memory -------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTTResetDamageResolveMemory, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bResetDamageResolveMemory, Edit);
    REFLECT_PROPERTY(Class, bResetAllDamageResolveMemory, Edit);
    REFLECT_PROPERTY(Class, DamageResolveFlags, Edit);
    REFLECT_PROPERTY(Class, bResetHitNameMemory, Edit);
    REFLECT_PROPERTY(Class, bResetAllHitNameMemory, Edit);
    REFLECT_PROPERTY(Class, HitNames, Edit);
    REFLECT_PROPERTY(Class, bResetHitTagMemory, Edit);
    REFLECT_PROPERTY(Class, bResetAllHitTagMemory, Edit);
    REFLECT_PROPERTY(Class, HitTags, Edit);
}

UBTTResetDamageResolveMemory::UBTTResetDamageResolveMemory()
{
    bCreateNodeInstance = true;
}

EBTNodeResult::Type UBTTResetDamageResolveMemory::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                                APawn* ControlledPawn)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    if (!Enemy)
    {
        // Only a missing pawn or one of another class fails the task; the later paths succeed,
        // even when nothing is selected.
        return EBTNodeResult::Failed;
    }
    UDamageResolveMemoryComponent* Memory = Enemy->GetDamageResolveMemoryComponent();
    if (!Memory)
    {
        // Without the component there are no stacks to drop, so the tree goes on as if the reset
        // had been done.
        return EBTNodeResult::Succeeded;
    }
    if (bResetDamageResolveMemory)
    {
        // The "all" switch wins and the mask is then not read. Otherwise a mask of 9 (binary 1001)
        // resets enumerators 0 and 3 and leaves the other stacks alone.
        if (bResetAllDamageResolveMemory)
        {
            Memory->ClearAllDamageResolveStacks();
        }
        else
        {
            for (int32 Value = 0; Value <= LastDamageResolve; ++Value)
            {
                if (HasBit(DamageResolveFlags, Value))
                {
                    Memory->ResetDamageResolveStack(static_cast<EDamageResolve>(Value));
                }
            }
        }
    }
    if (bResetHitTagMemory)
    {
        if (bResetAllHitTagMemory)
        {
            Memory->ClearAllHitTagStacks();
        }
        else
        {
            // Visits the tags added to the container itself, not the parent tags they imply. An
            // empty container resets nothing.
            for (const FGameplayTag& Tag : HitTags.GetGameplayTagArray())
            {
                Memory->ResetHitTagStack(Tag);
            }
        }
    }
    return EBTNodeResult::Succeeded;
}

FString UBTTResetDamageResolveMemory::GetStaticDescription() const
{
    FString Text;
    if (bResetDamageResolveMemory)
    {
        const FString Names = FlaggedNames<EDamageResolve>(DamageResolveFlags, LastDamageResolve);
        Text = bResetAllDamageResolveMemory ? FString(TEXT("Reset all damage resolves memory"))
               : Names.IsEmpty()            ? FString(TEXT("No damage resolves memory to reset"))
                                            : FString::Printf(TEXT("Reset damage resolves memory of %s"), *Names);
    }
    if (bResetHitNameMemory)
    {
        TArray<FString> Names;
        for (const FName& Name : HitNames)
        {
            Names.Add(Name.ToString());
        }
        // The line break is added only when the damage-resolve part wrote something, so the text
        // does not begin with an empty line.
        if (!Text.IsEmpty())
        {
            Text += TEXT("\n");
        }
        Text += bResetAllHitNameMemory ? FString(TEXT("Reset all hit name memory"))
                : Names.IsEmpty()      ? FString(TEXT("No hit name memory to reset"))
                                       : FString::Printf(TEXT("Reset hit name memory of %s"),
                                                         *FString::Join(Names, TEXT(", ")));
    }
    return Text.IsEmpty() ? FString(TEXT("No memory to reset")) : Text;
}

// ---- Relevant-action memory ------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTTResetTargetRelevantActionMemory, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bResetAllMemory, Edit);
    REFLECT_PROPERTY(Class, RelevantActionFlags, Edit);
}

UBTTResetTargetRelevantActionMemory::UBTTResetTargetRelevantActionMemory()
{
    bCreateNodeInstance = true;
}

EBTNodeResult::Type UBTTResetTargetRelevantActionMemory::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*,
                                                                       AAIController*, APawn* ControlledPawn)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    if (!Enemy)
    {
        return EBTNodeResult::Failed;
    }
    UTargetRelevantActionMemoryComponent* Memory = Enemy->GetTargetRelevantActionMemoryComponent();
    if (!Memory)
    {
        return EBTNodeResult::Succeeded;
    }
    if (bResetAllMemory)
    {
        // Leaves before the mask is looked at, so RelevantActionFlags matters only while
        // bResetAllMemory is off.
        Memory->ClearAllStacks();
        return EBTNodeResult::Succeeded;
    }
    // Decodes the mask over 0 to 24: a value of 16777216 has just bit 24 set and resets the last
    // action alone.
    for (int32 Value = 0; Value <= LastRelevantAction; ++Value)
    {
        if (HasBit(RelevantActionFlags, Value))
        {
            Memory->ResetStack(static_cast<EPlayerRelevantAction>(Value));
        }
    }
    return EBTNodeResult::Succeeded;
}

FString UBTTResetTargetRelevantActionMemory::GetStaticDescription() const
{
    if (bResetAllMemory)
    {
        return TEXT("Reset all memory");
    }
    const FString Names = FlaggedNames<EPlayerRelevantAction>(RelevantActionFlags, LastRelevantAction);
    return Names.IsEmpty() ? FString(TEXT("No memory to reset"))
                           : FString::Printf(TEXT("Reset memory of %s"), *Names);
}
