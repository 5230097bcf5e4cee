// What the player's qi drain asks of its target: the pair animation (the chooser, then the montage
// data's tag selection), the filter tag of a finishing drain and the reward paid to the drainer.
#include "Feature/Character/PairAnimationData.h"
#include "Feature/Enemy/AIAnimationChooserComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/DACharacterFSM.h"
#include "Feature/Enemy/EnemyCombatRoomInterface.h"
#include "Feature/Enemy/QiDrainerInterface.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogCharacterAIQiDrainPair, Log, All);

namespace
{
// The charms and the passive that shape the reward (rows of the skill tag table).
const FName QiDrainHealCharm(TEXT("Charm_042_QiDrainHeal"));
const FName QiDrainPureHPCharm(TEXT("Charm_043_QiDrainPureHP"));
const FName QiDrainQiPassive(TEXT("Passive_PSV_B_3_3"));

// The first answer of the override montage data (when the enemy uses it) and of the default one.
template <class LookupType>
const QiDrainPairAnimation* AskQiDrainMontageData(const ACharacterAIBase& Enemy, LookupType&& Lookup)
{
    // The override asset comes first, but it does not hide the default: when it has no matching
    // entry, the loop goes on to ConfigAIAnimMontages.
    for (const UDACharacterFSM* Asset :
         {Enemy.bOverrideAnimMontages ? Enemy.OverrideConfigAIAnimMontages : nullptr,
          Enemy.ConfigAIAnimMontages})
    {
        // A missing asset counts as having no answer, so the lookups may dereference what they are
        // given.
        if (const QiDrainPairAnimation* Entry = Asset ? Lookup(*Asset) : nullptr)
        {
            return Entry;
        }
    }
    return nullptr;
}

const TCHAR* DirectionName(EQiDrainDirection Direction)
{
    // Used for log text only; any value other than Backward reads as Forward.
    return Direction == EQiDrainDirection::Backward ? TEXT("Backward") : TEXT("Forward");
}
} // namespace

int32 ACharacterAIBase::NextQiDrainPairAnimationSeed()
{
    // A step of a linear congruential sequence per enemy: every enemy draws from its own stream,
    // and the process-wide generator is left alone.
    static uint32 Seed = 0x2545F491u;
    Seed = Seed * 747796405u + 2891336453u;
    return int32(Seed);
}

// ---- Pair animations ---------------------------------------------------------------------------

UQiDrainPairAnimationData*
ACharacterAIBase::GetQiDrainPairAnimation(const AIQiDrainPairAnimationChooserParams& Params) const
{
    // Without a chooser component the answer is null, which sends ChooseQiDrainPairAnimation on to
    // the montage data.
    return AnimationChooserComponent ? AnimationChooserComponent->EvaluateGetQiDrainChooser(
                                           Params.FilterTags, Params.QiDrainDirection)
                                     : nullptr;
}

const QiDrainPairAnimation*
ACharacterAIBase::GetQiDrainReactionMontage(const FGameplayTagContainer& FilterTags, bool bFilterDirection,
                                            EQiDrainDirection Direction) const
{
    return AskQiDrainMontageData(*this,
                                 [&](const UDACharacterFSM& Asset)
                                 {
                                     return Asset.GetQiDrainPairAnimation(
                                         FilterTags, bFilterDirection, Direction, QiDrainPairAnimationRandom);
                                 });
}

const QiDrainPairAnimation* ACharacterAIBase::GetRandomQiDrainPairAnimation() const
{
    // The last resort: neither tags nor direction are passed, so the entry found may face another
    // way than the one asked for.
    return AskQiDrainMontageData(*this, [&](const UDACharacterFSM& Asset)
                                 { return Asset.GetRandomQiDrainPairAnimation(QiDrainPairAnimationRandom); });
}

// Tries the sources from most to least specific: the chooser, the montage data by tags and
// direction (only with a follow-up target), by tags without the direction filter, then a random
// entry. OutChoice may be partly filled when this returns false, so callers must go by the result.
bool ACharacterAIBase::ChooseQiDrainPairAnimation(EQiDrainDirection Direction,
                                                  const FGameplayTagContainer& FilterTags,
                                                  bool bHasFollowUpTarget, QiDrainPairChoice& OutChoice) const
{
    // Reset first, so nothing from an earlier choice remains, such as a knockback override that
    // the chooser branch does not write.
    OutChoice = QiDrainPairChoice();
    OutChoice.Direction = Direction;
    AIQiDrainPairAnimationChooserParams Params;
    Params.QiDrainDirection = Direction;
    Params.FilterTags = FilterTags;
    if (const UQiDrainPairAnimationData* Data = GetQiDrainPairAnimation(Params))
    {
        // The chooser's answer keeps the direction asked for and brings its own hurt-or-dead flag,
        // whereas entries from the montage data get that flag set to true below.
        OutChoice.AnimMontage = Data->AnimMontage;
        OutChoice.PairMontage = Data->PairMontage;
        OutChoice.bUseHurtOrDeadAnimation = Data->bUseHurtOrDeadAnimation;
    }
    else
    {
        const QiDrainPairAnimation* Entry = nullptr;
        if (bHasFollowUpTarget)
        {
            Entry = GetQiDrainReactionMontage(FilterTags, true, Direction);
            // The later lookups no longer filter by direction, so the follow-up is given up as
            // soon as the strict one fails. The mark stays set even if a later lookup finds an
            // entry.
            OutChoice.bDropFollowUpTarget = Entry == nullptr;
        }
        if (!Entry)
        {
            Entry = GetQiDrainReactionMontage(FilterTags, false, Direction);
        }
        if (!Entry)
        {
            Entry = GetRandomQiDrainPairAnimation();
        }
        if (!Entry)
        {
            UE_LOG(LogCharacterAIQiDrainPair, Warning,
                   TEXT("%s: no qi-drain pair animation toward %s: no chooser answer, and the montage data "
                        "is missing or lists no entry with a weight above 0"),
                   *GetName(), DirectionName(Direction));
            return false;
        }
        OutChoice.AnimMontage = Entry->AnimMontage;
        OutChoice.PairMontage = Entry->PairMontage;
        // The entry's own direction replaces the one asked for, since a fallback may differ: a
        // request for Backward that ends on a Forward entry reports Forward.
        OutChoice.Direction = Entry->Direction;
        OutChoice.bOverrideKnockback = Entry->bOverrideKnockback;
        OutChoice.OverriddenKnockbackLevel = Entry->OverriddenKnockbackLevel;
        OutChoice.bUseHurtOrDeadAnimation = true;
    }
    // A pair needs both halves. AnimMontage is the player's and PairMontage the enemy's, as the
    // message shows; when both are missing, it names the player's.
    if (!OutChoice.AnimMontage || !OutChoice.PairMontage)
    {
        UE_LOG(LogCharacterAIQiDrainPair, Warning,
               TEXT("%s: the qi-drain pair animation toward %s lacks the %s montage"), *GetName(),
               DirectionName(Direction), OutChoice.AnimMontage ? TEXT("enemy's") : TEXT("player's"));
        return false;
    }
    return true;
}

// ---- Finishing filter --------------------------------------------------------------------------

FGameplayTag
ACharacterAIBase::GetQiDrainFinishFilterTag(const DamageProperty& Damage,
                                            const IEnemyCombatRoomInterface* PlayerCombatRoom) const
{
    // An empty tag means that this damage is not predicted to kill, so no finishing filter
    // applies.
    if (!PredictLethalDamage(Damage))
    {
        return FGameplayTag();
    }
    // Rank is tested before the room, so an elite gets the death blow even as the last enemy
    // standing.
    if (EnemyRank >= EEnemyRank::Elite)
    {
        return TAG_QiDrainFilter_DeathBlow;
    }
    // For lower ranks, the last enemy in the player's room gets the room finish, and so does a
    // kill outside a room. With two enemies left, the first one drained gets the death blow.
    if (!PlayerCombatRoom || PlayerCombatRoom->IsLastRemainingEnemy(this))
    {
        return TAG_QiDrainFilter_CombatRoomFinishing;
    }
    return TAG_QiDrainFilter_DeathBlow;
}

// ---- Reward ------------------------------------------------------------------------------------

void ACharacterAIBase::SendQiDrainReward(ACharacterBase* Player) const
{
    if (!Player)
    {
        UE_LOG(LogCharacterAIQiDrainPair, Warning, TEXT("%s: no drainer to pay the qi-drain reward to"),
               *GetName());
        return;
    }
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    // False without a skill subsystem, which is why the code below can use Skills unchecked once
    // IsActive has returned true.
    const auto IsActive = [Skills](const FName& Row)
    { return Skills && Skills->IsPassiveSkillTagNameActive(Row); };

    float Multiplier = 1.0f;
    float Value = 0.0f;
    // The heal charm's value replaces the multiplier; if its setting cannot be read, the
    // multiplier stays at 1.
    if (IsActive(QiDrainHealCharm) && Skills->GetPassiveSkillConfigFloat(QiDrainHealCharm, Value))
    {
        Multiplier = Value;
    }
    const bool bPureHP = IsActive(QiDrainPureHPCharm);
    if (bPureHP && Skills->GetPassiveSkillConfigFloat(QiDrainPureHPCharm, Value))
    {
        // Adds only the part above 1, so the two charms add up instead of multiplying: 1.5 and 2.0
        // give 1.5 + 1.0 = 2.5, not 3.0.
        Multiplier += Value - 1.0f;
    }

    IQiDrainerInterface* Drainer = Cast<IQiDrainerInterface>(Player);
    float Heal = QiDrainPoint.HP;
    // A heal set on the enemy needs nothing from the drainer; only the default amount has to come
    // through the interface.
    if (!QiDrainPoint.bOverrideQiDrainHeal)
    {
        if (!Drainer)
        {
            UE_LOG(LogCharacterAIQiDrainPair, Warning,
                   TEXT("%s: drainer %s has no QiDrainHealDefault; the drain heals nothing"), *GetName(),
                   *Player->GetName());
        }
        Heal = Drainer ? Drainer->GetQiDrainHealDefault() : 0.0f;
    }
    Player->AddHitPoint(Heal * Multiplier, EHealType::QiDrain);
    // The pure-HP charm trades the qi away: the heal is already paid and the method ends here,
    // even when the charm's multiplier could not be read.
    if (bPureHP)
    {
        return;
    }

    // Remains 0 without the passive, so the enemy's own qi is paid unchanged.
    int32 Bonus = 0;
    if (IsActive(QiDrainQiPassive))
    {
        Skills->GetPassiveSkillConfigInteger(QiDrainQiPassive, Bonus);
    }
    // Tested again because a drainer without the interface can still get this far, for instance
    // with an overridden heal.
    if (!Drainer)
    {
        UE_LOG(LogCharacterAIQiDrainPair, Warning,
               TEXT("%s: drainer %s cannot take qi; the drain gives none"), *GetName(), *Player->GetName());
        return;
    }
    // The bonus is added before the conversion, so any fraction is dropped from the total.
    Drainer->AddQi(int32(QiDrainPoint.Qi + Bonus));
}
