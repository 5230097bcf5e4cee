// The conditions an observing enemy screens each incoming hit with (UBTTObserveTakingDamage): a
// hit that satisfies the tree is caught (dropped by the enemy's hit handling).
//
// Rules a caller must know:
// - AND and OR evaluate every set child and skip unset ones. An empty AND or OR is true; an OR of
//   only unset entries is false.
// - Tag conditions match the hit's own (explicit) tags exactly; an unset tag is false.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/Object.h"

struct DamageProperty;
struct FHitResult;

class PRODUCTION_API UObserveTakingDamageConditionBase : public UObject
{
    DECLARE_CLASS(UObserveTakingDamageConditionBase, UObject)
public:
    virtual bool Evaluate(const FHitResult& HitResult, const DamageProperty& Damage) const;
    virtual FString GetDescription() const;
};

class PRODUCTION_API UObserveTakingDamageConditionAnd : public UObserveTakingDamageConditionBase
{
    DECLARE_CLASS(UObserveTakingDamageConditionAnd, UObserveTakingDamageConditionBase)
public:
    TArray<UObserveTakingDamageConditionBase*> Conditions;

    bool Evaluate(const FHitResult& HitResult, const DamageProperty& Damage) const override;
    FString GetDescription() const override;
};

class PRODUCTION_API UObserveTakingDamageConditionOr : public UObserveTakingDamageConditionBase
{
    DECLARE_CLASS(UObserveTakingDamageConditionOr, UObserveTakingDamageConditionBase)
public:
    TArray<UObserveTakingDamageConditionBase*> Conditions;

    bool Evaluate(const FHitResult& HitResult, const DamageProperty& Damage) const override;
    FString GetDescription() const override;
};

class PRODUCTION_API UObserveTakingDamageConditionAnyHit : public UObserveTakingDamageConditionBase
{
    DECLARE_CLASS(UObserveTakingDamageConditionAnyHit, UObserveTakingDamageConditionBase)
public:
    bool Evaluate(const FHitResult& HitResult, const DamageProperty& Damage) const override;
    FString GetDescription() const override;
};

class PRODUCTION_API UObserveTakingDamageConditionHitTag : public UObserveTakingDamageConditionBase
{
    DECLARE_CLASS(UObserveTakingDamageConditionHitTag, UObserveTakingDamageConditionBase)
public:
    // Editable for content; the test reads only HitTag.
    FName HitName;
    FGameplayTag HitTag;

    bool Evaluate(const FHitResult& HitResult, const DamageProperty& Damage) const override;
    FString GetDescription() const override;
};

class PRODUCTION_API UObserveTakingDamageConditionIgniteAction : public UObserveTakingDamageConditionBase
{
    DECLARE_CLASS(UObserveTakingDamageConditionIgniteAction, UObserveTakingDamageConditionBase)
public:
    FGameplayTag IgniteActionFlags;

    bool Evaluate(const FHitResult& HitResult, const DamageProperty& Damage) const override;
    FString GetDescription() const override;
};
