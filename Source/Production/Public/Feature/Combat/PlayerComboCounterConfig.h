// UPlayerComboCounterConfig: the tuning of the player's kill combo: how long a combo lasts
// without a kill, and the bonus multiplier reached at each combo count.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"

class UPlayerComboCounterConfig : public UDataAsset
{
    DECLARE_CLASS(UPlayerComboCounterConfig, UDataAsset)
public:
    // Seconds without a kill before the combo ends.
    float ComboTimeout = 5.0f;
    // Combo count threshold to bonus multiplier.
    TMap<int32, float> ComboBonusTiers;
};
