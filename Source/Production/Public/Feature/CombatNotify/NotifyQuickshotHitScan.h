// UNotifyQuickshotHitScan: the attack window of a quick shot. Before the window opens it announces
// the shot, marks it enhanced (the passive "Passive_PSV_B_5_3" with qi to spare and a possible
// critical crack) and spends its qi, healing on a hit when the player earns it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/CombatNotify/NotifyAttackWindow.h"

class PRODUCTION_API UNotifyQuickshotHitScan : public UNotifyAttackWindow
{
    DECLARE_CLASS(UNotifyQuickshotHitScan, UNotifyAttackWindow)
public:
    static constexpr const TCHAR* EnhancedShotPassive = TEXT("Passive_PSV_B_5_3");

    void ModifyDamageCalculation(USkeletalMeshComponent* MeshComp, ::DamageCalculation& Calculation) override;
};
