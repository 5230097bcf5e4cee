// Value types of the characters' reaction-montage data: a montage entry with its push-back, and
// entries picked by name.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/DirectionTypes.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectMacros.h"

class UAnimMontage;
class UCurveFloat;
struct FUniqueRandomIndex;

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
                                            FUniqueRandomIndex* ShuffleStream) const;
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

// A named reaction with its own animation for hits by projectiles.
struct PRODUCTION_API AnimMontageNameWithProjectileReacting : public AnimMontageName
{
    DECLARE_STRUCT(AnimMontageNameWithProjectileReacting, AnimMontageName)
    AnimMontageWithPushBackVelocity ProjectileMontageWithPushBackVelocity;
};
