// UDACharacterFSM: the reaction animations of an enemy kind. The enemy's reaction states ask it,
// through the enemy's accessors, for the montage that fits a hit; "random" is a uniform pick over
// the whole list, and an empty list gives no montage.
//
// Rules a caller must know:
// - The effective direction of a hit is its override when set, else its damage direction.
// - A lookup's push-back is the chosen entry's own when it overrides its list's, else the list's.
// - An entry is resolved for the hit: its burning set for a hit under the Cindervane buff.
// UConfigAIAnimMontageHurt: a simpler asset of hurt montages by knockback level and direction.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/Enemy/EnemyMontageRecords.h"
#include "Feature/Enemy/EnemyMontageTypes.h"
#include "Feature/GameCore/Types/DirectionTypes.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Math/RandomStream.h"

class PRODUCTION_API UDACharacterFSM : public UDataAsset
{
    DECLARE_CLASS(UDACharacterFSM, UDataAsset)
public:
    using FMontageList = TArray<AnimMontageWithPushBackVelocity>;
    using FDirectionalMontages = TMap<ESimpleDirection, AnimMontageWithPushBackVelocity>;
    using FNamedMontagesByDirection = TMap<ESimpleDirection, NamedMontages>;

    // ---- Hurt ----
    PushBackVelocity HurtKnockBackNonePushBackVelocity;
    FMontageList HurtKnockBackNoneFront;
    FMontageList HurtKnockBackNoneBack;
    FDirectionalMontages DirectionalHurtKnockBackNoneFront;
    PushBackVelocity HurtKnockBackNormalPushBackVelocity;
    FMontageList HurtKnockBackNormalFront;
    FMontageList HurtKnockBackNormalLeft;
    FMontageList HurtKnockBackNormalRight;
    FMontageList HurtKnockBackNormalBack;
    FDirectionalMontages DirectionalHurtKnockBackNormalFront;
    PushBackVelocity HurtKnockBackHeavyPushBackVelocity;
    FMontageList HurtKnockBackHeavyFront;
    FMontageList HurtKnockBackHeavyBack;
    FDirectionalMontages DirectionalHurtKnockBackHeavyFront;
    PushBackVelocity HurtKnockBackKnockDownPushBackVelocity;
    FMontageList HurtKnockBackKnockDownFront;
    FMontageList HurtKnockBackKnockDownBack;
    FDirectionalMontages DirectionalHurtKnockBackKnockDownFront;

    // ---- Rebound ----
    TMap<FName, AnimMontageWithPushBackVelocity> ReboundAnimation;
    TMap<FGameplayTag, AnimMontageWithPushBackVelocity> ReboundAnimations;

    // ---- Hurt in the air ----
    TArray<HurtInAirAnimWithPushBackVelocity> HurtInAirAnimMontage;

    // ---- Shield hurt ----
    PushBackVelocity ShieldHurtKnockBackNonePushBackVelocity;
    FMontageList ShieldHurtKnockBackNoneFront;
    FMontageList ShieldHurtKnockBackNoneBack;
    PushBackVelocity ShieldHurtKnockBackNormalPushBackVelocity;
    FMontageList ShieldHurtKnockBackNormalFront;
    FMontageList ShieldHurtKnockBackNormalLeft;
    FMontageList ShieldHurtKnockBackNormalRight;
    FMontageList ShieldHurtKnockBackNormalBack;
    PushBackVelocity ShieldHurtKnockBackHeavyPushBackVelocity;
    FMontageList ShieldHurtKnockBackHeavyFront;
    FMontageList ShieldHurtKnockBackHeavyBack;
    PushBackVelocity ShieldHurtKnockBackKnockDownPushBackVelocity;
    FMontageList ShieldHurtKnockBackKnockDownFront;
    FMontageList ShieldHurtKnockBackKnockDownBack;

    // ---- Death ----
    PushBackVelocity DeadNormalPushBackVelocity;
    FMontageList DeadNormalFront;
    FDirectionalMontages DirectionalDeadNormalFront;
    FMontageList DeadNormalLeft;
    FMontageList DeadNormalRight;
    FMontageList DeadNormalBack;
    PushBackVelocity DeadHeavyPushBackVelocity;
    FMontageList DeadHeavyFront;
    FDirectionalMontages DirectionalDeadHeavyFront;
    FMontageList DeadHeavyBack;
    PushBackVelocity DeadKnockDownPushBackVelocity;
    FMontageList DeadKnockDownFront;
    FDirectionalMontages DirectionalDeadKnockDownFront;
    FMontageList DeadKnockDownBack;
    UAnimMontage* DeadInPlace = nullptr;

    // ---- Guard up ----
    UAnimMontage* GuardUp = nullptr;

    // ---- Block ----
    PushBackVelocity BlockNoneKnockBackPushBackVelocity;
    FMontageList BlockKnockBackNone;
    FDirectionalMontages DirectionalBlockKnockBackNone;
    PushBackVelocity BlockNormalKnockBackPushBackVelocity;
    FMontageList BlockKnockBackNormal;
    FDirectionalMontages DirectionalBlockKnockBackNormal;
    PushBackVelocity BlockHeavyKnockBackPushBackVelocity;
    FMontageList BlockKnockBackHeavy;
    FDirectionalMontages DirectionalBlockKnockBackHeavy;
    PushBackVelocity BlockKnockDownPushBackVelocity;
    FMontageList BlockKnockDown;
    FDirectionalMontages DirectionalBlockKnockDown;

    // ---- Shield block ----
    PushBackVelocity ShieldNoneKnockBackPushBackVelocity;
    FMontageList ShieldBlockKnockBackNone;
    PushBackVelocity ShieldNormalKnockBackPushBackVelocity;
    FMontageList ShieldBlockKnockBackNormal;
    PushBackVelocity ShieldHeavyKnockBackPushBackVelocity;
    FMontageList ShieldBlockKnockBackHeavy;
    PushBackVelocity ShieldKnockDownPushBackVelocity;
    FMontageList ShieldBlockKnockDown;

    // ---- Deflect and parry ----
    TArray<UAnimMontage*> DeflectAnimMontages;
    TArray<UAnimMontage*> PrepareToParryAnimMontages;
    PushBackVelocity ParryPushBackVelocity;
    FMontageList ParryAnimMontages;
    PushBackVelocity BlockWhilePrepareToParryPushBackVelocity;
    FMontageList BlockWhilePrepareToParryAnimMontages;
    TArray<UAnimMontage*> GetParryAnimMontages;
    TMap<ESimpleDirection, UAnimMontage*> DirectionalGetParryAnimMontages;
    TMap<FGameplayTag, UAnimMontage*> GetDeflectAnimMontages;

    // ---- Fear ----
    TArray<UAnimMontage*> FearAnimMontages;
    TArray<FearRepositionAnimMontage> FearRepositionAnimMontages;

    // ---- Guard break ----
    TArray<UAnimMontage*> GuardBreakAnimation;
    PushBackVelocity GuardBreakKnockBackPushBackVelocity;
    InAirMontageInfo GuardBreakInAirMontageInfo;
    FDirectionalMontages DirectionalGuardBreakMontages;

    // ---- Poise break ----
    UAnimMontage* PoiseBreakAnimation = nullptr;
    PushBackVelocity PoiseBreakKnockBackPushBackVelocity;

    // ---- Shield break ----
    TArray<UAnimMontage*> ShieldBreakAnimMontages;
    PushBackVelocity ShieldBreakKnockBackPushBackVelocity;

    // ---- Stun, freeze, burn ----
    UAnimMontage* StunAnimMontage = nullptr;
    TArray<UAnimMontage*> FreezeAnimMontage;
    PushBackVelocity FreezePushBackVelocity;
    TArray<UAnimMontage*> BurnAnimMontages;

    // ---- Other reactions ----
    UAnimMontage* StepEnemyAttackAnimMontage = nullptr;
    UAnimMontage* ReactJumpOverlapAnimMontage = nullptr;
    TurnAnimMontage TurnLeftAnimMontage;
    TurnAnimMontage TurnRightAnimMontage;
    TurnAnimMontage TurnBackAnimMontage;

    // ---- Qi drain ----
    TArray<QiDrainPairAnimation> QiDrainPairAnimations;
    TArray<QiDrainPairAnimation> QiDrainPairingOnGroundSpecial;

    // ---- Named specials ----
    PushBackVelocity SpecialHurtPushBackVelocity;
    TArray<AnimMontageName> SpecialHurtMontagesByName;
    FNamedMontagesByDirection DirectionalSpecialHurtMontagesByName;
    PushBackVelocity SpecialShieldHurtPushBackVelocity;
    TArray<AnimMontageName> SpecialShieldHurtMontagesByName;
    PushBackVelocity SpecialBlockPushBackVelocity;
    TArray<AnimMontageName> SpecialBlockMontagesByName;
    FNamedMontagesByDirection DirectionalSpecialBlockMontagesByName;
    PushBackVelocity SpecialShieldBlockPushBackVelocity;
    TArray<AnimMontageName> SpecialShieldBlockMontagesByName;
    PushBackVelocity SpecialDeadPushBackVelocity;
    TArray<AnimMontageName> SpecialDeadMontagesByName;
    FNamedMontagesByDirection DirectionalSpecialDeadMontagesByName;
    PushBackVelocity SpecialGuardBreakPushBackVelocity;
    TArray<AnimMontageName> SpecialGuardBreakMontagesByName;
    FNamedMontagesByDirection DirectionalSpecialGuardBreakMontagesByName;
    PushBackVelocity SpecialShieldBreakPushBackVelocity;
    TArray<AnimMontageName> SpecialShieldBreakMontagesByName;

    // ---- Tagged specials ----
    TArray<TaggedAnimMontageWithPushBackVelocity> SpecialMontages;
    TArray<TaggedDirectionAnimMontageWithPushBackVelocity> SpecialDirectionMontages;

    // ---- By tag ----
    TMap<FGameplayTag, LevelSequenceInfo> LevelSequences;
    TMap<FGameplayTag, ::ExternalMontages> ExternalMontages;

    // ---- Lookups with a hit ----
    void GetHurtMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                        PushBackVelocity& OutPushBack) const;
    void GetShieldHurtMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                              PushBackVelocity& OutPushBack) const;
    void GetDeadAnimMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                            PushBackVelocity& OutPushBack) const;
    void GetBlockMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                         PushBackVelocity& OutPushBack) const;
    void GetShieldBlockMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                               PushBackVelocity& OutPushBack) const;
    void GetGuardBreakAnimation(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                                PushBackVelocity& OutPushBack) const;
    // The special reaction for the request's hit tag and damage, from SpecialDirectionMontages.
    bool GetDirectionSpecialMontage(SpecialDirectionMontageRequest& Request) const
    {
        return SelectSpecialDirectionMontage(Request, SpecialDirectionMontages);
    }
    // A random valid SpecialMontages entry of the tag, resolved for the hit, with its own push-back
    // when it overrides one (zero otherwise).
    bool GetRandomSpecialMontage(const FGameplayTag& Tag, const DamageProperty& Prop,
                                 UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack) const;

    // ---- Lookups without a hit ----
    UAnimMontage* GetGetParryAnimMontage(ESimpleDirection Direction) const;
    // A random montage among the keys that match the tag (the key or a child of it).
    UAnimMontage* GetGetDeflectAnimMontage(const FGameplayTag& Tag) const;
    // The entry of the first tag (in order) that is a key; an empty entry without one.
    AnimMontageWithPushBackVelocity GetReboundAnimation(const FGameplayTagContainer& Tags) const;
    // A random element; an empty one for an empty list.
    HurtInAirAnimWithPushBackVelocity GetHurtInAirAnimMontage() const;
    InAirMontageInfo GetGuardBreakInAirMontageInfo() const { return GuardBreakInAirMontageInfo; }
    // A random element; an empty one for an empty list.
    FearRepositionAnimMontage GetRandomFearRepositionAnimMontage() const;
    void GetPoiseBreakAnimation(UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack) const;
    void GetShieldBreakAnimMontage(UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack) const;
    void GetFreezeAnimMontage(UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack) const;
    UAnimMontage* GetStunAnimMontage() const { return StunAnimMontage; }
    UAnimMontage* GetDeadInPlace() const { return DeadInPlace; }
    UAnimMontage* GetRandomFearAnimMontage() const { return RandomMontage(FearAnimMontages); }
    UAnimMontage* GetBurnAnimMontage() const { return RandomMontage(BurnAnimMontages); }

    // ---- Qi-drain pair animations ----
    // The tag pick over QiDrainPairAnimations: entries with a SampleWeight above 0 (and of
    // Direction when bFilterDirection) that match at least one of ContextTags exactly take part;
    // the group with the most matches wins and one of its entries is drawn from Random, weighted
    // by SampleWeight (a lone entry without a draw). None when no entry matches.
    const QiDrainPairAnimation* GetTaggedQiDrainPairAnimation(const FGameplayTagContainer& ContextTags,
                                                              bool bFilterDirection,
                                                              EQiDrainDirection Direction,
                                                              const FRandomStream& Random) const;
    // The tag pick, else the same draw among the taking-part entries without filter tags.
    const QiDrainPairAnimation* GetQiDrainPairAnimation(const FGameplayTagContainer& ContextTags,
                                                        bool bFilterDirection, EQiDrainDirection Direction,
                                                        const FRandomStream& Random) const;
    // Any entry, drawn over the whole list by SampleWeight (the lone entry when there is one); none
    // for an empty list or, with several entries, when no weight is above 0.
    const QiDrainPairAnimation* GetRandomQiDrainPairAnimation(const FRandomStream& Random) const;
    // How many valid tags of FilterTags' own list equal one of ContextTags' own tags (no parent
    // matching; a tag listed twice counts twice).
    static int32 CountExactTagMatches(const FGameplayTagContainer& ContextTags,
                                      const FGameplayTagContainer& FilterTags);

    // ---- External montages ----
    // The montage at Index of the tag's montages for the two weapons (the element matching both
    // weapons, else the defaults); none out of range.
    UAnimMontage* GetMontageAtIndex(const FGameplayTag& Tag, int32 Index, EAIWeaponType LeftHanded,
                                    EAIWeaponType RightHanded) const;
    UAnimMontage* GetRandomMontage(const FGameplayTag& Tag, EAIWeaponType LeftHanded,
                                   EAIWeaponType RightHanded) const;
    // The tag's whole list for the two weapons; false for an empty tag, no entry or no montages.
    bool GetExternalMontageData(const FGameplayTag& Tag, EAIWeaponType LeftHanded, EAIWeaponType RightHanded,
                                TArray<UAnimMontage*>& OutMontages) const;

    // A hit from the front that lands front-right takes the map's Right entry, one that lands
    // front-left its Left entry, when the map has one; otherwise a random entry of the list.
    static const AnimMontageWithPushBackVelocity*
    SelectDirectionalEntry(const FMontageList& Front, const FDirectionalMontages& Directional,
                           const DamageProperty& Prop);
    static const AnimMontageWithPushBackVelocity* SelectRandomEntry(const FMontageList& List);
    static UAnimMontage* RandomMontage(const TArray<UAnimMontage*>& List);

private:
    // The montages of the tag's element for the two weapons; null when none applies.
    const TArray<UAnimMontage*>* FindExternalMontages(const FGameplayTag& Tag, EAIWeaponType LeftHanded,
                                                      EAIWeaponType RightHanded) const;
};

class PRODUCTION_API UConfigAIAnimMontageHurt : public UDataAsset
{
    DECLARE_CLASS(UConfigAIAnimMontageHurt, UDataAsset)
public:
    TArray<UAnimMontage*> KnockBackNoneFront;
    TArray<UAnimMontage*> KnockBackNoneLeft;
    TArray<UAnimMontage*> KnockBackNoneRight;
    TArray<UAnimMontage*> KnockBackNoneBack;
    TArray<UAnimMontage*> KnockBackNormalFront;
    TArray<UAnimMontage*> KnockBackNormalLeft;
    TArray<UAnimMontage*> KnockBackNormalRight;
    TArray<UAnimMontage*> KnockBackNormalBack;
    TArray<UAnimMontage*> KnockBackHeavyFront;
    TArray<UAnimMontage*> KnockBackHeavyBack;
    TArray<UAnimMontage*> KnockBackKnockDownFront;
    TArray<UAnimMontage*> KnockBackKnockDownBack;

    // None and Normal by the four directions (none for others); Heavy and KnockDown back for
    // Backward, front otherwise. A random montage of the list.
    UAnimMontage* GetAnimMontage(EKnockbackLevel KnockbackLevel, ESimpleDirection Direction) const;
};
