// UObserveTargetActionDataAsset: an authored observation of what the enemy's target does, chosen
// by gameplay tag from the enemy's data row. So far it carries only its condition duration; the
// condition and trigger trees come with the observation decorators.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"

class UObserveTargetActionDataAsset : public UDataAsset
{
    DECLARE_CLASS(UObserveTargetActionDataAsset, UDataAsset)
public:
    float ObserveActionConditionDuration = 0.0f;

    float GetObserveActionConditionDuration() const { return ObserveActionConditionDuration; }
};
