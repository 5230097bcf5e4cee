#include "Feature/Skill/PlayerQiDrainCharmComponent.h"

#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/Reflection.h"

namespace
{
// The charm whose value a qi drain's light-attack buff adds to light attacks.
constexpr const TCHAR* QiDrainLightAttackCharm = TEXT("Charm_045_QiDrainLightAttack");
} // namespace

IMPLEMENT_CLASS(UPlayerQiDrainCharmComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnPlayerStateTypeChanged, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnSwordStateChanged, {"bInHand", "bSwordHidden"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ResetCharm, {}, FUNC_BlueprintCallable);
}

void UPlayerQiDrainCharmComponent::ResetCharm()
{
    QuickShotBuffEndTime = -1.0f;
    QuickShotBuffFactor = 1.0f;
    AttackBuffEndTime = -1.0f;
    AttackBuffFactor = 1.0f;
    bIsLightAttackBuffed = false;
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
