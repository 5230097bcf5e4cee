// Value types of the characters' montage data: a montage entry with its push-back, entries picked
// by tag or name, the deflect, in-air, turn and fear-reposition records, and the player's montage
// set (AnimationAssets), which the player's data asset and the combat rooms hand around.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/DirectionTypes.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/Narrative/Cutscene/CutsceneContext.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPtr.h"

class UAnimMontage;
class UCurveFloat;
struct UniqueRandomIndex;

// How far, and along which curve, a reaction pushes its character back.
struct PRODUCTION_API PushBackVelocity
{
    DECLARE_STRUCT(PushBackVelocity)
    float PushBackDistance = 0.0f;
    UCurveFloat* PushBackDistanceCurve = nullptr;
};

// One reaction animation, optionally with a push-back of its own that replaces its list's.
struct PRODUCTION_API AnimMontageWithPushBackVelocity
{
    DECLARE_STRUCT(AnimMontageWithPushBackVelocity)
    virtual ~AnimMontageWithPushBackVelocity() = default;

    UAnimMontage* AnimationMontage = nullptr;
    TArray<UAnimMontage*> AnimationMontageVariations;
    UAnimMontage* GetHitWithBurningBuffMontage = nullptr;
    TArray<UAnimMontage*> GetHitWithBurningBuffMontageVariations;
    bool bIsOverridePushBackDistance = false;
    ::PushBackVelocity PushBackVelocity;

    virtual bool IsValid() const { return AnimationMontage != nullptr; }

    // The montage for the hit: the burning set when the hit burns and that set is not empty, else
    // the normal one; among a set's variations (followed by its montage when set) a uniform pick,
    // or the next index of ShuffleStream (resized to the candidates when its size differs).
    UAnimMontage* SelectMontageFromVariants(const DamageProperty& Damage,
                                            UniqueRandomIndex* ShuffleStream) const;
};

// A reaction picked from a pair of entries for a hit: the heavy entry for a heavy hit when its
// montage is set, else the normal one; its montage drawn by SelectMontageFromVariants (from Bag, or
// plainly at random without one). OutPushBack is the chosen entry's push-back when it overrides,
// else DefaultPushBack. True when a montage was picked.
PRODUCTION_API bool SelectMontageFromVariantPair(const AnimMontageWithPushBackVelocity& Normal,
                                                 const AnimMontageWithPushBackVelocity& Heavy,
                                                 const DamageProperty& Hit, UniqueRandomIndex* Bag,
                                                 const PushBackVelocity& DefaultPushBack,
                                                 UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack);

// A reaction animation picked by the hit's tag; valid when it has a tag and a montage.
struct PRODUCTION_API TaggedAnimMontageWithPushBackVelocity : public AnimMontageWithPushBackVelocity
{
    DECLARE_STRUCT(TaggedAnimMontageWithPushBackVelocity, AnimMontageWithPushBackVelocity)
    FGameplayTag Tag;

    bool IsValid() const override { return Tag.IsValid() && AnimationMontage != nullptr; }
};

// What a hit asks of the attacker's desired direction: a reaction per desired direction.
struct PRODUCTION_API DesiredAttackDirectionAnimMontage
{
    DECLARE_STRUCT(DesiredAttackDirectionAnimMontage)
    TMap<EDesiredAttackDirection, AnimMontageWithPushBackVelocity> DesiredAttackDirectionMontages;
};

// The special reactions of one hit tag, per direction the hit came from.
struct PRODUCTION_API TaggedDirectionAnimMontageWithPushBackVelocity
{
    DECLARE_STRUCT(TaggedDirectionAnimMontageWithPushBackVelocity)
    FGameplayTag Tag;
    TMap<ESimpleDirection, DesiredAttackDirectionAnimMontage> SpecialMontages;
};

// A special reaction to pick: the hit's tag and damage in, the montage and push-back out.
struct PRODUCTION_API SpecialDirectionMontageRequest
{
    DECLARE_STRUCT(SpecialDirectionMontageRequest)
    FGameplayTag HitTag;
    DamageProperty Damage;
    UAnimMontage* OutMontage = nullptr;
    PushBackVelocity OutPushBackVelocity;
};

// Picks one entry of List whose tag is exactly the hit's (at random among several), then its
// reaction for the hit's direction and desired direction. False, outputs untouched, when the
// picked entry lacks either.
PRODUCTION_API bool
SelectSpecialDirectionMontage(SpecialDirectionMontageRequest& Request,
                              const TArray<TaggedDirectionAnimMontageWithPushBackVelocity>& List);

// A reaction animation picked by name; valid when it has a name and a montage.
struct PRODUCTION_API AnimMontageName
{
    DECLARE_STRUCT(AnimMontageName)
    virtual ~AnimMontageName() = default;

    FName Name;
    AnimMontageWithPushBackVelocity MontageWithPushBackVelocity;

    virtual bool IsValid() const { return !Name.IsNone() && MontageWithPushBackVelocity.IsValid(); }
};

// The named reactions of one direction.
struct PRODUCTION_API NamedMontages
{
    DECLARE_STRUCT(NamedMontages)
    TArray<AnimMontageName> NamedMontages;
};

// A named reaction with its own animation for hits by projectiles.
struct PRODUCTION_API AnimMontageNameWithProjectileReacting : public AnimMontageName
{
    DECLARE_STRUCT(AnimMontageNameWithProjectileReacting, AnimMontageName)
    AnimMontageWithPushBackVelocity ProjectileMontageWithPushBackVelocity;
};

// The deflect animations of one hit direction: the normal one and the one for heavy hits.
struct PRODUCTION_API AnimationDeflect
{
    DECLARE_STRUCT(AnimationDeflect)
    AnimMontageWithPushBackVelocity NormalDeflectMontage;
    AnimMontageWithPushBackVelocity HeavyDeflectMontage;
};

// A reaction taken in the air: its start, its landing and the push-back in between.
struct PRODUCTION_API InAirMontageInfo
{
    DECLARE_STRUCT(InAirMontageInfo)
    UAnimMontage* InAirStart = nullptr;
    UAnimMontage* InAirEnd = nullptr;
    ::PushBackVelocity InAirPushBackVelocity;
};

// Turn-in-place animations, in a list or (with bUseGameplayTag) by tag.
struct PRODUCTION_API TurnAnimMontage
{
    DECLARE_STRUCT(TurnAnimMontage)
    TArray<UAnimMontage*> TurnAnimations;
    bool bUseGameplayTag = false;
    TMap<FGameplayTag, UAnimMontage*> TurnTagAnimations;
};

// The step back a frightened character takes, within ActiveDistance of what frightens it.
struct PRODUCTION_API FearRepositionAnimMontage
{
    DECLARE_STRUCT(FearRepositionAnimMontage)
    UAnimMontage* FearReposition = nullptr;
    float ActiveDistance = 100.0f;
};

// A level sequence played in place of a montage, with its cutscene settings.
struct PRODUCTION_API LevelSequenceInfo
{
    DECLARE_STRUCT(LevelSequenceInfo)
    InstanceCutsceneContext MovieSceneSequencePlaybackSettings;
    // The level sequence asset.
    TSoftObjectPtr<UObject> LevelSequence;
};

// The player's state animations that are not set on the states themselves. Every entry defaults
// to none or empty; a set swapped in at run time wins entry by entry where it is set.
struct PRODUCTION_API AnimationAssets
{
    DECLARE_STRUCT(AnimationAssets)
    using FMontageList = TArray<AnimMontageWithPushBackVelocity>;

    // ---- Traversal and step attacks ----
    UAnimMontage* SuperGlidingStart = nullptr;
    UAnimMontage* StepEnemyAttack = nullptr;
    UAnimMontage* StepEnemyFollowUpAttack = nullptr;
    UAnimMontage* SpiritRush = nullptr;
    // ---- Guard break ----
    PushBackVelocity GuardBreakPushBackVelocity;
    FMontageList GuardBreakAnimMontage;
    TMap<EHitDirection, AnimMontageWithPushBackVelocity> DirectionalGuardBreakAnimMontage;
    InAirMontageInfo GuardBreakInAirMontageInfo;
    // ---- Deflect (melee and projectile hits, by hit direction) ----
    PushBackVelocity DeflectInAirPushBackVelocity;
    TMap<EHitDirection, AnimationDeflect> DeflectSuperGlidingMontages;
    TMap<EHitDirection, AnimationDeflect> DeflectProjectileSuperGlidingMontages;
    // ---- Death by knock-back level ----
    PushBackVelocity DeadKnockBackNormalPushBackVelocity;
    FMontageList DeadKnockBackNormalFront;
    FMontageList DeadKnockBackNormalBack;
    PushBackVelocity DeadKnockBackHeavyPushBackVelocity;
    FMontageList DeadKnockBackHeavyFront;
    FMontageList DeadKnockBackHeavyBack;
    PushBackVelocity DeadKnockBackInsanePushBackVelocity;
    FMontageList DeadKnockBackInsaneFront;
    FMontageList DeadKnockBackInsaneBack;
    // ---- Jump and air ----
    UAnimMontage* JumpSkillAnimMontage = nullptr;
    TArray<UAnimMontage*> InAirLightAttackAnimMontages;
    UAnimMontage* JumpStartIdle = nullptr;
    UAnimMontage* JumpStartForward = nullptr;
    UAnimMontage* JumpStartLeft = nullptr;
    UAnimMontage* JumpStartRight = nullptr;
    UAnimMontage* JumpEndIdle = nullptr;
    UAnimMontage* JumpEndForward = nullptr;
    UAnimMontage* JumpEndLeft = nullptr;
    UAnimMontage* JumpEndRight = nullptr;
    // ---- Wall jump ----
    UAnimMontage* WallJumpStart = nullptr;
    UAnimMontage* WallJumpSnap = nullptr;
    UAnimMontage* WallJumpOut = nullptr;
    // ---- Qi drain ----
    UAnimMontage* QiDrainAttack = nullptr;
    UAnimMontage* QiDrainFail = nullptr;
    UAnimMontage* QiDrainInAir = nullptr;
    // ---- Plunge ----
    UAnimMontage* PlungeAttackStart = nullptr;
    TArray<UAnimMontage*> PlungeAttackEndLevel;
    // ---- Skills ----
    UAnimMontage* ShadowStormAnimMontage = nullptr;
    UAnimMontage* InstanceSkillInAirAnimMontage = nullptr;
    UAnimMontage* OverheatInstanceSkillInAirAnimMontage = nullptr;
    UAnimMontage* InstanceSkillFailAnimMontage = nullptr;
    // ---- Freeze ----
    UAnimMontage* StartFreeze = nullptr;
    UAnimMontage* EndFreezeHit = nullptr;
    PushBackVelocity EndFreezeHitPushBackVelocity;
    UAnimMontage* EndFreezeNoHit = nullptr;
    PushBackVelocity EndFreezeNoHitPushBackVelocity;
    // ---- Revive ----
    UAnimMontage* ReviveGetUp = nullptr;
    // ---- Special reactions ----
    TArray<TaggedAnimMontageWithPushBackVelocity> SpecialMontages;
};
