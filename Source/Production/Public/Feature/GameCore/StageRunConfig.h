// UStageRunConfig: the stage run's tuning asset (UStageRunSettings::RunConfig). The skill manager
// sizes the charm slots from it; the charm pick screen reads its permanent-pick threshold.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"

class PRODUCTION_API UStageRunConfig : public UDataAsset
{
    DECLARE_CLASS(UStageRunConfig, UDataAsset)
public:
    int32 MaxCharmSlots = 4;
    int32 InitialCharmSlots = 1;
    // Each threshold reached by the number of permanently owned passives unlocks one more slot.
    TArray<int32> CharmSlotUnlockThresholds;
    int32 PermanentPickThreshold = 0;
};
