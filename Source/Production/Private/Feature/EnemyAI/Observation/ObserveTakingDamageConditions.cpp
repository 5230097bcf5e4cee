/*
 * Answers whether a piece of incoming damage matches a configured condition. Conditions form a
 * tree: leaves accept any hit or look for one tag in the damage, and the AND and OR nodes evaluate
 * their children and combine the results. GetDescription walks the same tree to build readable
 * text. Evaluation keeps no state, so the answer depends only on the configuration and the
 * arguments.
 */
#include "Feature/EnemyAI/Observation/ObserveTakingDamageConditions.h"

#include "Engine/HitResult.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UObserveTakingDamageConditionBase, "/Script/Production", CLASS_Abstract) {}

IMPLEMENT_CLASS(UObserveTakingDamageConditionAnd, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Conditions, CPF_Edit | CPF_BlueprintVisible | CPF_InstancedReference);
}

IMPLEMENT_CLASS(UObserveTakingDamageConditionOr, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Conditions, CPF_Edit | CPF_BlueprintVisible | CPF_InstancedReference);
}

IMPLEMENT_CLASS(UObserveTakingDamageConditionAnyHit, "/Script/Production") {}

IMPLEMENT_CLASS(UObserveTakingDamageConditionHitTag, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HitName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, HitTag, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UObserveTakingDamageConditionIgniteAction, "/Script/Production")
{
    REFLECT_PROPERTY(Class, IgniteActionFlags, CPF_Edit | CPF_BlueprintVisible);
}

namespace
{
FString JoinConditions(const TArray<UObserveTakingDamageConditionBase*>& Conditions, const TCHAR* Separator)
{
    FString Text;
    for (int32 Index = 0; Index < Conditions.Num(); ++Index)
    {
        if (Index > 0)
        {
            Text += Separator;
        }
        // An unset entry is printed as "None" although evaluation skips it, so the text for A, an
        // unset slot and B reads "A AND None AND B".
        Text += Conditions[Index] ? Conditions[Index]->GetDescription() : FString(TEXT("None"));
    }
    return Text;
}

bool HasOwnTag(const DamageProperty& Damage, const FGameplayTag& Tag)
{
    // An unset tag matches nothing. The match is exact, so damage tagged "A.B" does not satisfy a
    // condition that asks for the parent "A".
    return Tag.IsValid() && Damage.HitTags.HasTagExact(Tag);
}
} // namespace

bool UObserveTakingDamageConditionBase::Evaluate(const FHitResult&, const DamageProperty&) const
{
    // A condition that does not override this never matches, and so fails any AND node that
    // contains it.
    return false;
}

FString UObserveTakingDamageConditionBase::GetDescription() const
{
    return TEXT("Observe Taking Damage Condition");
}

bool UObserveTakingDamageConditionAnd::Evaluate(const FHitResult& HitResult,
                                                const DamageProperty& Damage) const
{
    // Stays true when the list is empty or holds only unset entries.
    bool bAll = true;
    for (const UObserveTakingDamageConditionBase* Condition : Conditions)
    {
        if (Condition)
        {
            // Evaluate stands first so that each set child runs even after one has failed.
            bAll = Condition->Evaluate(HitResult, Damage) && bAll;
        }
    }
    return bAll;
}

FString UObserveTakingDamageConditionAnd::GetDescription() const
{
    return JoinConditions(Conditions, TEXT(" AND "));
}

bool UObserveTakingDamageConditionOr::Evaluate(const FHitResult& HitResult,
                                               const DamageProperty& Damage) const
{
    // An empty OR passes, which the loop alone would not give. A list that holds only unset
    // entries is not empty: it reaches the loop, skips them all and returns false.
    if (Conditions.IsEmpty())
    {
        return true;
    }
    bool bAny = false;
    for (const UObserveTakingDamageConditionBase* Condition : Conditions)
    {
        if (Condition)
        {
            bAny = Condition->Evaluate(HitResult, Damage) || bAny;
        }
    }
    return bAny;
}

FString UObserveTakingDamageConditionOr::GetDescription() const
{
    return JoinConditions(Conditions, TEXT(" OR "));
}

bool UObserveTakingDamageConditionAnyHit::Evaluate(const FHitResult&, const DamageProperty&) const
{
    return true;
}

FString UObserveTakingDamageConditionAnyHit::GetDescription() const
{
    return TEXT("Any Hit");
}

bool UObserveTakingDamageConditionHitTag::Evaluate(const FHitResult&, const DamageProperty& Damage) const
{
    return HasOwnTag(Damage, HitTag);
}

FString UObserveTakingDamageConditionHitTag::GetDescription() const
{
    return FString::Printf(TEXT("Hit Tag: %s"), *HitTag.ToString());
}

bool UObserveTakingDamageConditionIgniteAction::Evaluate(const FHitResult&,
                                                         const DamageProperty& Damage) const
{
    // Despite its name, IgniteActionFlags is used as a single gameplay tag, not as a bit mask, and
    // is matched exactly like HitTag.
    return HasOwnTag(Damage, IgniteActionFlags);
}

FString UObserveTakingDamageConditionIgniteAction::GetDescription() const
{
    return FString::Printf(TEXT("Ignite Action: %s"), *IgniteActionFlags.ToString());
}
