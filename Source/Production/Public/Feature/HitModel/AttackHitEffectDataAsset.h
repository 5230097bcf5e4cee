// UAttackHitEffectDataAsset: the effects (particle, sound, socket) an attacker's hits spawn, grouped
// by hit tag and chosen by the hit's outcome and the burning-buff state.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/SoftObjectPtr.h"

class UNiagaraSystem;
class USoundBase;

enum class EHitEffectCondition : uint8
{
    Any = 0,
    Active = 1,
    Inactive = 2,
};
DECLARE_ENUM(EHitEffectCondition)

struct PRODUCTION_API AttackHitEffectData
{
    DECLARE_STRUCT(AttackHitEffectData)
    TSoftObjectPtr<UNiagaraSystem> Particle;
    TSoftObjectPtr<USoundBase> Sound;
    FName SocketName;
    bool bIgnoreWitchTime = false;
    bool bScaleByCameraSpringArmLength = false;
};

struct PRODUCTION_API AttackHitResolveData
{
    DECLARE_STRUCT(AttackHitResolveData)
    // One bit per EDamageResolve value.
    int32 DamageResolveFlags = 0;
    AttackHitEffectData ResolveEffectData;
    EHitEffectCondition IgnitableCondition = EHitEffectCondition::Any;
    EHitEffectCondition BurningBuffCondition = EHitEffectCondition::Any;
};

struct PRODUCTION_API AttackHitEffectGroup
{
    DECLARE_STRUCT(AttackHitEffectGroup)
    TArray<AttackHitResolveData> ResolveEffect;
    AttackHitEffectData DefaultEffect;
};

class PRODUCTION_API UAttackHitEffectDataAsset : public UDataAsset
{
    DECLARE_CLASS(UAttackHitEffectDataAsset, UDataAsset)
public:
    TMap<FGameplayTag, AttackHitEffectGroup> AttackHitEffectGroupMap;
    TMap<FName, AttackHitEffectGroup> AttackHitEffectGroups;

    // The effects for a hit tag and an outcome: the matching resolve entries in order, else the
    // group's default; false (nothing) when the tag has no group.
    bool FindHitEffects(const FGameplayTag& HitTag, const DamageResult& Result,
                        TArray<AttackHitEffectData>& OutEffects) const;
};
