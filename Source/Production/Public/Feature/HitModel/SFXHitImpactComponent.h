// USFXHitImpactComponent: the impact sounds a character plays when it is struck, chosen from a
// USFXHitImpactDataAsset by the hit's tags and outcome.
//
// Rules a caller must know:
// - Bound at begin play to the owner's take-damage event and, on the player, to its
//   revive-claimed hit; unbound at end play.
// - Each hit tag plays at most one sound: the first entry of its group with the outcome's bit,
//   else the group's default. A tag without a group is looked up in the base asset, and in its
//   base, at most MaxBaseDepth assets down, never twice in one asset. When no tag played a sound,
//   the outcome's fallback plays once (looked up along the same chain).
// - Unset sounds, missing groups and stale actors are skipped.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Engine/HitResult.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class USoundBase;

enum class ESFXHitImpactLocationSource : uint8
{
    Owner = 0,
    HitActor = 1,
    ProjectileActor = 2,
};
DECLARE_ENUM(ESFXHitImpactLocationSource)

struct PRODUCTION_API SFXHitImpactSound
{
    DECLARE_STRUCT(SFXHitImpactSound)
    TSoftObjectPtr<USoundBase> SoundCue;
    // Socket of the chosen character's mesh to attach to; played at a location without it.
    FName SocketName;
    ESFXHitImpactLocationSource LocationSource = ESFXHitImpactLocationSource::Owner;
};

struct PRODUCTION_API SFXHitImpactEntry
{
    DECLARE_STRUCT(SFXHitImpactEntry)
    // One bit per EDamageResolve value.
    int32 DamageResolveFlags = 0;
    SFXHitImpactSound ResolveSound;
};

struct PRODUCTION_API SFXHitImpactGroup
{
    DECLARE_STRUCT(SFXHitImpactGroup)
    TArray<SFXHitImpactEntry> ResolveSounds;
    SFXHitImpactSound DefaultSound;
};

class PRODUCTION_API USFXHitImpactDataAsset : public UDataAsset
{
    DECLARE_CLASS(USFXHitImpactDataAsset, UDataAsset)
public:
    // How many base assets a lookup walks down at most.
    static constexpr int32 MaxBaseDepth = 8;

    TMap<FGameplayTag, SFXHitImpactGroup> HitImpactGroupMap;
    TMap<EDamageResolve, SFXHitImpactSound> ResolveFallbackSoundMap;
    // Consulted for what this asset lacks.
    USFXHitImpactDataAsset* BaseHitImpactDataAsset = nullptr;

    // The group of the tag, here or along the base chain; null when none has it.
    const SFXHitImpactGroup* FindGroup(const FGameplayTag& HitTag) const;
    // The outcome's fallback, here or along the base chain; null when none has it.
    const SFXHitImpactSound* FindFallback(EDamageResolve Resolve) const;
};

class PRODUCTION_API USFXHitImpactComponent : public UActorComponent
{
    DECLARE_CLASS(USFXHitImpactComponent, UActorComponent)
public:
    USFXHitImpactDataAsset* HitImpactDataAsset = nullptr;

    void HandleCharacterTookDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                   const DamageResult& Result);

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    bool PlayImpactSound(const SFXHitImpactSound& Sound, const FHitResult& HitResult,
                         const DamageProperty& Damage, const DamageResult& Result) const;
    FMulticastScriptDelegate* FindReviveClaimedHitEvent() const;

    TWeakObjectPtr<AActor> BoundOwner;
};
