// AttackableInterface: an attacker whose attack windows open and close its attack traces and
// receive their hits. Characters implement it; attack-window notifies and traces call it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Math/Vector.h"
#include "UObject/Interface.h"

struct AttackHitEffectData;
struct FHitResult;

class PRODUCTION_API UAttackableInterface : public UInterface
{
    DECLARE_CLASS(UAttackableInterface, UInterface)
};

class PRODUCTION_API IAttackableInterface
{
    DECLARE_INTERFACE(IAttackableInterface, UAttackableInterface)

    // The attacker's calculation for the tag with the overrides applied; a default calculation
    // when the attacker has none for the tag.
    virtual DamageCalculation
    GetDamageCalculation(FGameplayTag DamageTag,
                         const DamageCalculationOverrideContext& OverrideContext) const
    {
        (void)DamageTag;
        (void)OverrideContext;
        return DamageCalculation();
    }
    virtual FVector GetHitEffectScale(const AttackHitEffectData& Data) const
    {
        (void)Data;
        return FVector(1.0, 1.0, 1.0);
    }
    virtual void DisableAttackCollision(FName SlotName, int32 WindowId)
    {
        (void)SlotName;
        (void)WindowId;
    }
    virtual void EnableAttackCollision(FName SlotName, int32 WindowId, const DamageCalculation& Calculation,
                                       const FGameplayTagContainer& ShapeTags)
    {
        (void)SlotName;
        (void)WindowId;
        (void)Calculation;
        (void)ShapeTags;
    }
    virtual void OnAttackTraceHit(const FHitResult& HitResult, const DamageCalculation& Calculation)
    {
        (void)HitResult;
        (void)Calculation;
    }
};
