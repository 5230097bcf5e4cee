// The nine reward kinds of the roguelike run. Instant: experience, keys, healing, temporary maximum
// hit points and qi. Choice: a biome charm, an instant or ignite skill, an upgrade of an equipped
// charm's skill.
//
// Rules a caller must know:
// - An instant kind fails (false) without what it acts on: no player, no currency component, no
//   roguelike subsystem. The temporary maxima succeed whenever the subsystem exists (they change
//   only while a run state is live).
// - A choice kind's GrantReward does nothing; GrantChoice fails for the empty tag or without the
//   skill manager. Display names are the skill information's names, else the tag as text.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Roguelike/RoguelikeRewardConfig.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API URoguelikeRewardPayloadExp : public URoguelikeRewardPayload
{
    DECLARE_CLASS(URoguelikeRewardPayloadExp, URoguelikeRewardPayload)
public:
    int32 ExpAmount = 100;
    bool GrantReward(UObject* Target) override;
};

class PRODUCTION_API URoguelikeRewardPayloadKey : public URoguelikeRewardPayload
{
    DECLARE_CLASS(URoguelikeRewardPayloadKey, URoguelikeRewardPayload)
public:
    int32 KeyAmount = 1;
    bool GrantReward(UObject* Target) override;
};

class PRODUCTION_API URoguelikeRewardPayloadRegenHealth : public URoguelikeRewardPayload
{
    DECLARE_CLASS(URoguelikeRewardPayloadRegenHealth, URoguelikeRewardPayload)
public:
    // Clamped to [0, 1]; the heal is the maximum hit points times it, rounded up.
    float RegenFractionOfMaxHealth = 0.25f;
    bool GrantReward(UObject* Target) override;
    static float HealAmount(float MaxHitPoints, float Fraction);
};

class PRODUCTION_API URoguelikeRewardPayloadTempMaxHealth : public URoguelikeRewardPayload
{
    DECLARE_CLASS(URoguelikeRewardPayloadTempMaxHealth, URoguelikeRewardPayload)
public:
    int32 MaxHealthBonusAmount = 20;
    bool GrantReward(UObject* Target) override;
};

class PRODUCTION_API URoguelikeRewardPayloadTempMaxQi : public URoguelikeRewardPayload
{
    DECLARE_CLASS(URoguelikeRewardPayloadTempMaxQi, URoguelikeRewardPayload)
public:
    int32 MaxQiBonusAmount = 1;
    bool GrantReward(UObject* Target) override;
};

// The base of the choice kinds.
class PRODUCTION_API URoguelikeRewardPayloadChoice : public URoguelikeRewardPayload
{
    DECLARE_CLASS(URoguelikeRewardPayloadChoice, URoguelikeRewardPayload)
public:
    bool GrantReward(UObject* Target) override
    {
        (void)Target;
        return true;
    }
    bool RequiresChoice() const override { return true; }
};

class PRODUCTION_API URoguelikeRewardPayloadCharm : public URoguelikeRewardPayloadChoice
{
    DECLARE_CLASS(URoguelikeRewardPayloadCharm, URoguelikeRewardPayloadChoice)
public:
    TArray<FGameplayTag> GetChoiceOptions(UObject* Player) const override;
    FText GetOptionDisplayName(UObject* Player, FGameplayTag OptionTag) const override;
    bool GrantChoice(UObject* Target, FGameplayTag OptionTag) override;
};

class PRODUCTION_API URoguelikeRewardPayloadInstantSkill : public URoguelikeRewardPayloadChoice
{
    DECLARE_CLASS(URoguelikeRewardPayloadInstantSkill, URoguelikeRewardPayloadChoice)
public:
    FGameplayTagContainer SkillPool;
    TArray<FGameplayTag> GetChoiceOptions(UObject* Player) const override;
    FText GetOptionDisplayName(UObject* Player, FGameplayTag OptionTag) const override;
    bool GrantChoice(UObject* Target, FGameplayTag OptionTag) override;
};

class PRODUCTION_API URoguelikeRewardPayloadIgniteSkill : public URoguelikeRewardPayloadChoice
{
    DECLARE_CLASS(URoguelikeRewardPayloadIgniteSkill, URoguelikeRewardPayloadChoice)
public:
    FGameplayTagContainer SkillPool;
    TArray<FGameplayTag> GetChoiceOptions(UObject* Player) const override;
    FText GetOptionDisplayName(UObject* Player, FGameplayTag OptionTag) const override;
    bool GrantChoice(UObject* Target, FGameplayTag OptionTag) override;
};

class PRODUCTION_API URoguelikeRewardPayloadUpgrade : public URoguelikeRewardPayloadChoice
{
    DECLARE_CLASS(URoguelikeRewardPayloadUpgrade, URoguelikeRewardPayloadChoice)
public:
    TArray<FGameplayTag> GetChoiceOptions(UObject* Player) const override;
    FText GetOptionDisplayName(UObject* Player, FGameplayTag OptionTag) const override;
    bool GrantChoice(UObject* Target, FGameplayTag OptionTag) override;
};
