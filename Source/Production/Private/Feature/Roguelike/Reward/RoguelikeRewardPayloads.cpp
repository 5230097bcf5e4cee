/*
 * Gives the player the rewards of a roguelike run. The instant kinds apply one effect as soon as
 * GrantReward runs. The choice kinds work in steps: GetChoiceOptions lists skill tags,
 * GetOptionDisplayName turns a tag into text, and GrantChoice awards the tag that was picked.
 * Ownership is read from the progression data of the game instance, skills are awarded through the
 * skill manager, and keys, temporary bonuses and charms go to the run subsystem. A grant returns
 * false when an object it depends on cannot be found.
 */
#include "Feature/Roguelike/Reward/RoguelikeRewardPayloads.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Roguelike/Reward/RoguelikeRewardManager.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/Reflection.h"

// The amount is editable on the payload, so designers tune it in data and GrantReward reads it
// unchanged.
IMPLEMENT_CLASS(URoguelikeRewardPayloadExp, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ExpAmount, CPF_Edit | CPF_BlueprintVisible);
}
IMPLEMENT_CLASS(URoguelikeRewardPayloadKey, "/Script/Production")
{
    REFLECT_PROPERTY(Class, KeyAmount, CPF_Edit | CPF_BlueprintVisible);
}
IMPLEMENT_CLASS(URoguelikeRewardPayloadRegenHealth, "/Script/Production")
{
    REFLECT_PROPERTY(Class, RegenFractionOfMaxHealth, CPF_Edit | CPF_BlueprintVisible);
}
IMPLEMENT_CLASS(URoguelikeRewardPayloadTempMaxHealth, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MaxHealthBonusAmount, CPF_Edit | CPF_BlueprintVisible);
}
IMPLEMENT_CLASS(URoguelikeRewardPayloadTempMaxQi, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MaxQiBonusAmount, CPF_Edit | CPF_BlueprintVisible);
}
// Abstract, so just the concrete choice kinds can be created.
IMPLEMENT_CLASS(URoguelikeRewardPayloadChoice, "/Script/Production", CLASS_Abstract) {}
// Has no pool of its own because the reward manager generates the charms.
IMPLEMENT_CLASS(URoguelikeRewardPayloadCharm, "/Script/Production") {}
IMPLEMENT_CLASS(URoguelikeRewardPayloadInstantSkill, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SkillPool, CPF_Edit | CPF_BlueprintVisible);
}
IMPLEMENT_CLASS(URoguelikeRewardPayloadIgniteSkill, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SkillPool, CPF_Edit | CPF_BlueprintVisible);
}
// Has no pool either: its options come from the skills the player has equipped.
IMPLEMENT_CLASS(URoguelikeRewardPayloadUpgrade, "/Script/Production") {}

namespace
{
// Null at any step, be it the context or its world, gives null, so callers need a single check on
// the result.
IProductionGameInstance* GameOf(const UObject* Context)
{
    const UWorld* World = Context ? Context->GetWorld() : nullptr;
    return World ? IProductionGameInstance::Of(World->GetGameInstance()) : nullptr;
}

// The pointer leads into the game instance's own progression data, not to a copy. Use it within
// the call and do not store it.
const SkillCharacterData* SkillsOf(const UObject* Context)
{
    IProductionGameInstance* Game = GameOf(Context);
    return Game ? &Game->GetProgressionDataRef().SkillCharacterData : nullptr;
}

// Owned: an owned entry with a level of 0 or more.
bool IsOwned(const SkillCharacterData* Skills, const FGameplayTag& Tag)
{
    // Null Skills counts as owning nothing. An entry at level 0 is owned, while one at -1 is not.
    const OwnedSkillData* Owned = Skills ? Skills->FindOwnedSkill(Tag) : nullptr;
    return Owned && Owned->SkillLevel >= 0;
}

// Falls back to the text of the tag when there is no info or its name is empty, so a skill with
// unfinished data can still be told apart in the choice.
FText NameOr(const USkillInfo* Info, const FGameplayTag& Tag)
{
    return Info && !Info->SkillName.IsEmpty() ? Info->SkillName : FText::FromString(Tag.ToString());
}

// Shared by the instant, ignite and upgrade kinds. The tag is tested first, so an invalid one
// never reaches the skill manager. The result is the manager's own answer.
bool Award(UObject* Target, const FGameplayTag& Tag)
{
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Target);
    return Tag.IsValid() && Skills && Skills->AwardSkillIgnoringUnlockRequirements(Tag);
}
} // namespace

// ---- Instant kinds ------------------------------------------------------------------------------

bool URoguelikeRewardPayloadExp::GrantReward(UObject* Target)
{
    const AActor* Player = Cast<AActor>(Target);
    UPlayerCurrencyComponent* Currency =
        Player ? Player->FindComponentByClass<UPlayerCurrencyComponent>() : nullptr;
    // Fails when the target is not an actor or carries no currency component; otherwise
    // EarnCurrency decides the result.
    return Currency && Currency->EarnCurrency(EPlayerCurrencyType::Exp, ExpAmount);
}

bool URoguelikeRewardPayloadKey::GrantReward(UObject* Target)
{
    URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(Target);
    if (!Roguelike)
    {
        return false;
    }
    // The keys are held by the run subsystem and not by the target, which serves here just to find
    // that subsystem. The grant counts as done once the subsystem is found, whatever KeyAmount is.
    Roguelike->AddRunKeys(KeyAmount);
    return true;
}

float URoguelikeRewardPayloadRegenHealth::HealAmount(float MaxHitPoints, float Fraction)
{
    // The clamp keeps a badly set fraction from healing more than the maximum or from taking
    // health away: 1.5 becomes 1 and -0.2 becomes 0. Rounding up then keeps the heal whole and
    // makes a small positive share worth at least 1. For example, 125 hit points at 0.25 give
    // 31.25, which heals 32.
    const float Clamped = FMath::Clamp(Fraction, 0.0f, 1.0f);
    return FMath::CeilToFloat(MaxHitPoints * Clamped);
}

bool URoguelikeRewardPayloadRegenHealth::GrantReward(UObject* Target)
{
    ACharacterBase* Player = Cast<ACharacterBase>(Target);
    if (!Player)
    {
        return false;
    }
    // The heal is a share of the maximum at the time of the grant, not of the missing health. The
    // reward reports success even if the player was already at full health.
    Player->AddHitPoint(HealAmount(Player->GetMaxHitPoint(), RegenFractionOfMaxHealth), EHealType::Default);
    return true;
}

bool URoguelikeRewardPayloadTempMaxHealth::GrantReward(UObject* Target)
{
    URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(Target);
    if (!Roguelike)
    {
        return false;
    }
    // Recorded on the run subsystem, not written to the character here.
    Roguelike->AddRunTempMaxHealthBonus(MaxHealthBonusAmount);
    return true;
}

bool URoguelikeRewardPayloadTempMaxQi::GrantReward(UObject* Target)
{
    URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(Target);
    if (!Roguelike)
    {
        return false;
    }
    // Same path as the health bonus: success means the subsystem was there to take the amount.
    Roguelike->AddRunTempMaxQiBonus(MaxQiBonusAmount);
    return true;
}

// ---- Choice kinds -------------------------------------------------------------------------------

TArray<FGameplayTag> URoguelikeRewardPayloadCharm::GetChoiceOptions(UObject* Player) const
{
    // Nothing is kept here, so a repeated call asks the manager to generate charms again. Without
    // a subsystem or manager the list is empty.
    URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(Player);
    URoguelikeRewardManager* Rewards = Roguelike ? Roguelike->GetRewardManager() : nullptr;
    return Rewards ? Rewards->GenerateBiomeCharms() : TArray<FGameplayTag>();
}

FText URoguelikeRewardPayloadCharm::GetOptionDisplayName(UObject* Player, FGameplayTag OptionTag) const
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Player);
    return NameOr(Skills ? Skills->GetSkillInfo(OptionTag) : nullptr, OptionTag);
}

bool URoguelikeRewardPayloadCharm::GrantChoice(UObject* Target, FGameplayTag OptionTag)
{
    URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(Target);
    // The skill manager is tested for presence but not called. All three conditions must hold
    // before the run changes.
    if (!OptionTag.IsValid() || !USkillManagerSubsystem::Get(Target) || !Roguelike)
    {
        return false;
    }
    // A charm is selected as a temporary skill of the run, so it does not go through Award as the
    // other choice kinds do.
    return Roguelike->SelectTemporaryCharmSkill(OptionTag);
}

TArray<FGameplayTag> URoguelikeRewardPayloadInstantSkill::GetChoiceOptions(UObject* Player) const
{
    const SkillCharacterData* Skills = SkillsOf(Player);
    TArray<FGameplayTag> Options;
    for (const FGameplayTag& Tag : SkillPool)
    {
        // Keeps the order of the pool and drops owned skills. If the save data cannot be reached,
        // nothing counts as owned and the whole pool is offered.
        if (!IsOwned(Skills, Tag))
        {
            Options.Add(Tag);
        }
    }
    return Options;
}

FText URoguelikeRewardPayloadInstantSkill::GetOptionDisplayName(UObject* Player, FGameplayTag OptionTag) const
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Player);
    return NameOr(Skills ? Skills->GetInstantSkillInfo(OptionTag) : nullptr, OptionTag);
}

bool URoguelikeRewardPayloadInstantSkill::GrantChoice(UObject* Target, FGameplayTag OptionTag)
{
    return Award(Target, OptionTag);
}

TArray<FGameplayTag> URoguelikeRewardPayloadIgniteSkill::GetChoiceOptions(UObject* Player) const
{
    const SkillCharacterData* Owned = SkillsOf(Player);
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Player);
    TArray<FGameplayTag> Options;
    for (const FGameplayTag& Tag : SkillPool)
    {
        // Besides being unowned, the skill must have ignite info, so without a skill manager the
        // list is empty. With a pool of A (owned), B (no ignite info) and C, the result is C
        // alone.
        if (!IsOwned(Owned, Tag) && Skills && Skills->GetIgniteSkillInfo(Tag))
        {
            Options.Add(Tag);
        }
    }
    return Options;
}

FText URoguelikeRewardPayloadIgniteSkill::GetOptionDisplayName(UObject* Player, FGameplayTag OptionTag) const
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Player);
    return NameOr(Skills ? Skills->GetIgniteSkillInfo(OptionTag) : nullptr, OptionTag);
}

bool URoguelikeRewardPayloadIgniteSkill::GrantChoice(UObject* Target, FGameplayTag OptionTag)
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Target);
    // The ignite lookup is repeated at grant time so that a tag of another kind is refused before
    // Award can hand it out.
    return Skills && Skills->GetIgniteSkillInfo(OptionTag) && Award(Target, OptionTag);
}

TArray<FGameplayTag> URoguelikeRewardPayloadUpgrade::GetChoiceOptions(UObject* Player) const
{
    const SkillCharacterData* Owned = SkillsOf(Player);
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Player);
    TArray<FGameplayTag> Options;
    if (!Owned || !Skills)
    {
        return Options;
    }
    // This is a copy, so appending the temporary charms leaves the saved list of equipped skills
    // untouched.
    TArray<FGameplayTag> Equipped = Owned->EquippedCharmPassiveSkills;
    Equipped.Append(Owned->TemporaryEquippedCharmPassiveSkills);
    for (const FGameplayTag& Tag : Equipped)
    {
        // A tag may sit in both lists; this keeps it from being offered twice.
        if (!Tag.IsValid() || Options.Contains(Tag))
        {
            continue;
        }
        // The lookups run from instant to ignite to passive, and the first hit supplies the
        // maximum level used below.
        const USkillInfo* Info = Skills->GetInstantSkillInfo(Tag);
        if (!Info)
        {
            Info = Skills->GetIgniteSkillInfo(Tag);
        }
        if (!Info)
        {
            Info = Skills->GetPassiveSkillInfo(Tag);
        }
        const OwnedSkillData* Entry = Owned->FindOwnedSkill(Tag);
        // The comparison is strict because a skill at its maximum has nothing left to gain: level
        // 2 of 3 is offered, level 3 of 3 is not.
        if (Info && Entry && Entry->SkillLevel < Info->GetMaxSkillLevel())
        {
            Options.Add(Tag);
        }
    }
    return Options;
}

FText URoguelikeRewardPayloadUpgrade::GetOptionDisplayName(UObject* Player, FGameplayTag OptionTag) const
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Player);
    return NameOr(Skills ? Skills->GetPassiveSkillInfo(OptionTag) : nullptr, OptionTag);
}

bool URoguelikeRewardPayloadUpgrade::GrantChoice(UObject* Target, FGameplayTag OptionTag)
{
    // The options are built again here, so a skill that was unequipped or reached its maximum
    // after the offer is refused.
    if (!OptionTag.IsValid() || !USkillManagerSubsystem::Get(Target) ||
        !GetChoiceOptions(Target).Contains(OptionTag) || !IsOwned(SkillsOf(Target), OptionTag))
    {
        return false;
    }
    return Award(Target, OptionTag);
}
