// UCommandObserveTargetAttacking: content's observing reaction: the enemy plays AnimMontage from
// StartSection and tests SubCommandAttackingCondition on the target's attack. The conditions look
// at one hit: USubCommandAttackingConditionHitTag holds when the hit carries exactly its tag.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "GameplayTagContainer.h"
#include "UObject/Object.h"

class UAnimMontage;
struct DamageProperty;
struct FHitResult;

class PRODUCTION_API USubCommandAttackingConditionBase : public UObject
{
    DECLARE_CLASS(USubCommandAttackingConditionBase, UObject)
public:
    // The base holds for no hit.
    virtual bool Evaluate(const FHitResult& HitResult, const DamageProperty& DamageProperty) const;
};

class PRODUCTION_API USubCommandAttackingConditionHitTag : public USubCommandAttackingConditionBase
{
    DECLARE_CLASS(USubCommandAttackingConditionHitTag, USubCommandAttackingConditionBase)
public:
    FGameplayTag HitTag;

    // HitTag is set and is one of the hit's tags exactly (a child tag of it does not count).
    bool Evaluate(const FHitResult& HitResult, const DamageProperty& DamageProperty) const override;
};

class PRODUCTION_API UCommandObserveTargetAttacking : public UCommandBase
{
    DECLARE_CLASS(UCommandObserveTargetAttacking, UCommandBase)
public:
    UAnimMontage* AnimMontage = nullptr;
    FName StartSection;
    USubCommandAttackingConditionBase* SubCommandAttackingCondition = nullptr;
};
