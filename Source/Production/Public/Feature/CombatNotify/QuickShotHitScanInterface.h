// QuickShotHitScanInterface: what the quick-shot hit-scan window asks of the player who shoots:
// the relevant-action announcement, its passives by row name, and its qi bookkeeping. The player
// character implements it; any other owner of the window is not asked.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class PRODUCTION_API UQuickShotHitScanInterface : public UInterface
{
    DECLARE_CLASS(UQuickShotHitScanInterface, UInterface)
};

class PRODUCTION_API IQuickShotHitScanInterface
{
    DECLARE_INTERFACE(IQuickShotHitScanInterface, UQuickShotHitScanInterface)

    // Announces the QuickShot relevant action on the player's native event.
    virtual void BroadcastQuickShotRelevantAction() {}
    // Whether the passive or charm of the skill-tag row is equipped.
    virtual bool IsPassiveSkillTagNameActive(FName RowName) const
    {
        (void)RowName;
        return false;
    }
    virtual int32 CalculateOverheatAmount(int32 Cost) const
    {
        (void)Cost;
        return 0;
    }
    virtual bool ShouldIgnoreQiCost() const { return false; }
    virtual bool CanCriticalCrack() const { return false; }
    // Spends the shot's qi; true when the shot earns the quick-shot hit heal.
    virtual bool ConsumeQiAndCalculateOverheatDamageQuickshot() { return false; }
    virtual void TriggerQuickShotHitHeal() {}
};
