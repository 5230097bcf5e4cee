// UObserveTargetActionDataAsset: an authored observation of what the enemy's target does, chosen
// by gameplay tag from the enemy's data row: a composite condition, a trigger event and the
// condition duration shown with them. The decorator that reads it copies the trees for each enemy.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"

class UObserveActionCompositeBase;
class UObserveActionTriggerBase;

class PRODUCTION_API UObserveTargetActionDataAsset : public UDataAsset
{
    DECLARE_CLASS(UObserveTargetActionDataAsset, UDataAsset)
public:
    UObserveActionCompositeBase* CompositeCondition = nullptr;
    UObserveActionTriggerBase* TriggerEvent = nullptr;
    float ObserveActionConditionDuration = 0.0f;

    UObserveActionCompositeBase* GetCompositeCondition() const { return CompositeCondition; }
    UObserveActionTriggerBase* GetTriggerEvent() const { return TriggerEvent; }
    float GetObserveActionConditionDuration() const { return ObserveActionConditionDuration; }
};
