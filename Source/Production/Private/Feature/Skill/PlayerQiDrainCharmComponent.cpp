#include "Feature/Skill/PlayerQiDrainCharmComponent.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Skill/CharmTimedMultiplierSkillConfig.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/Reflection.h"

namespace
{
// The charm whose value a qi drain's light-attack buff adds to light attacks.
constexpr const TCHAR* QiDrainLightAttackCharm = TEXT("Charm_045_QiDrainLightAttack");
constexpr const TCHAR* QiDrainQiBulletBuffCharm = TEXT("Charm_044_QiDrainQiBulletBuff");
constexpr const TCHAR* QiDrainAttackBuffCharm = TEXT("Charm_046_QiDrainAttackBuff");
constexpr const TCHAR* QiDrainIgniteChargeCharm = TEXT("Charm_048_QiDrainIgniteCharge");

// The owned level's timed configuration of the charm, else the class defaults.
const UCharmTimedMultiplierSkillConfig& TimedConfig(const USkillManagerSubsystem& Skills, const TCHAR* Charm)
{
    const auto* Owned = Cast<UCharmTimedMultiplierSkillConfig>(Skills.FindOwnedPassiveConfig(FName(Charm)));
    return Owned ? *Owned : *GetDefault<UCharmTimedMultiplierSkillConfig>();
}
} // namespace

IMPLEMENT_CLASS(UPlayerQiDrainCharmComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnPlayerStateTypeChanged, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnSwordStateChanged, {"bInHand", "bSwordHidden"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ResetCharm, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnQiDrainPerformed, {}, FUNC_BlueprintCallable);
}

void UPlayerQiDrainCharmComponent::ResetCharm()
{
    QuickShotBuffEndTime = -1.0f;
    QuickShotBuffFactor = 1.0f;
    AttackBuffEndTime = -1.0f;
    AttackBuffFactor = 1.0f;
    bIsLightAttackBuffed = false;
}

void UPlayerQiDrainCharmComponent::OnQiDrainPerformed()
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    ACharacterBase* Owner = Cast<ACharacterBase>(GetOwner());
    if (!Skills || !Owner)
    {
        return;
    }
    const UWorld* World = GetWorld();
    const float Now = World ? float(World->GetTimeSeconds()) : 0.0f;
    if (Skills->IsPassiveSkillTagNameActive(FName(QiDrainQiBulletBuffCharm)))
    {
        const UCharmTimedMultiplierSkillConfig& Config = TimedConfig(*Skills, QiDrainQiBulletBuffCharm);
        QuickShotBuffEndTime = Now + Config.Duration;
        QuickShotBuffFactor = Config.Multiplier;
    }
    if (Skills->IsPassiveSkillTagNameActive(FName(QiDrainAttackBuffCharm)))
    {
        const UCharmTimedMultiplierSkillConfig& Config = TimedConfig(*Skills, QiDrainAttackBuffCharm);
        AttackBuffEndTime = Now + Config.Duration;
        AttackBuffFactor = Config.Multiplier;
    }
    if (Skills->IsPassiveSkillTagNameActive(FName(QiDrainLightAttackCharm)))
    {
        bIsLightAttackBuffed = true;
    }
    int32 Stacks = 0;
    UPlayerIgniteSkillComponent* Ignite = Owner->FindComponentByClass<UPlayerIgniteSkillComponent>();
    if (Ignite && Skills->IsPassiveSkillTagNameActive(FName(QiDrainIgniteChargeCharm)) &&
        Skills->GetPassiveSkillConfigInteger(FName(QiDrainIgniteChargeCharm), Stacks))
    {
        Ignite->AddStacks(Stacks);
    }
}

float UPlayerQiDrainCharmComponent::GetDamageBonus(const FGameplayTagContainer& HitTags) const
{
    const UWorld* World = GetWorld();
    const double Now = World ? World->GetTimeSeconds() : 0.0;
    float Bonus = Now < AttackBuffEndTime ? AttackBuffFactor - 1.0f : 0.0f;
    if (Now < QuickShotBuffEndTime && HitTags.HasTag(TAG_Player_Move_QuickShot))
    {
        Bonus += QuickShotBuffFactor - 1.0f;
    }
    if (bIsLightAttackBuffed && HitTags.HasTag(TAG_Player_Move_LATK))
    {
        float Value = 1.0f;
        if (const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
        {
            Skills->GetPassiveSkillConfigFloat(FName(QiDrainLightAttackCharm), Value);
        }
        return Value + Bonus - 1.0f;
    }
    return Bonus;
}
