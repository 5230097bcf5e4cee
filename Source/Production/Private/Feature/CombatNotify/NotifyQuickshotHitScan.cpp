/*
 * Adjusts a quick shot hit's damage calculation through the interface of the mesh's owner, and
 * makes that owner pay the Qi cost. The passive's damage tag is decided before the Qi is consumed,
 * so the checks see the state from before this shot's payment. An owner without the interface
 * leaves everything untouched.
 */
#include "Feature/CombatNotify/NotifyQuickshotHitScan.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/CombatNotify/QuickShotHitScanInterface.h"
#include "Feature/GameCore/ConfigGame.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UQuickShotHitScanInterface, "/Script/Production") {}
IMPLEMENT_CLASS(UNotifyQuickshotHitScan, "/Script/Production") {}

void UNotifyQuickshotHitScan::ModifyDamageCalculation(USkeletalMeshComponent* MeshComp,
                                                      ::DamageCalculation& Calculation)
{
    IQuickShotHitScanInterface* Player =
        MeshComp ? Cast<IQuickShotHitScanInterface>(MeshComp->GetOwner()) : nullptr;
    if (!Player)
    {
        return;
    }
    Player->BroadcastQuickShotRelevantAction();
    const FName Passive(EnhancedShotPassive);
    // All four conditions must hold; the passive alone does not add the tag.
    if (Player->IsPassiveSkillTagNameActive(Passive) && Player->CalculateOverheatAmount(1) < 1 &&
        !Player->ShouldIgnoreQiCost() && Player->CanCriticalCrack())
    {
        const UConfigGame* Config = UConfigGame::Get();
        const FGameplayTag Tag = Config ? Config->GetSkillTagData(Passive).SkillTag : FGameplayTag();
        // Without a config or a valid tag the calculation stays as it was, but the Qi is still
        // consumed below.
        if (Tag.IsValid())
        {
            Calculation.PassiveSkillDamageMultiplierTags.AddTag(Tag);
        }
    }
    if (Player->ConsumeQiAndCalculateOverheatDamageQuickshot())
    {
        Player->TriggerQuickShotHitHeal();
    }
}
