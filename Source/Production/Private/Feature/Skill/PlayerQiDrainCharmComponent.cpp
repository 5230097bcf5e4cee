#include "Feature/Skill/PlayerQiDrainCharmComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerQiDrainCharmComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnPlayerStateTypeChanged, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnSwordStateChanged, {"bInHand", "bSwordHidden"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ResetCharm, {}, FUNC_BlueprintCallable);
}

void UPlayerQiDrainCharmComponent::ResetCharm()
{
    QuickShotBuffEndTime = 0.0f;
    QuickShotBuffFactor = 1.0f;
    AttackBuffEndTime = 0.0f;
    AttackBuffFactor = 1.0f;
    bIsLightAttackBuffed = false;
}
