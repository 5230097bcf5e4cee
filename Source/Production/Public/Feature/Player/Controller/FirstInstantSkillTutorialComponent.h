// UFirstInstantSkillTutorialComponent: owes the guide of the first instant skill in the player's
// loadout until the player is free to read it.
//
// Rules a caller must know:
// - SuppressNextGain keeps the next gain from raising the guide (an equip by a cheat command
//   without its tutorial); the suppression is spent by the next evaluation either way.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Controller/FirstLoadoutGainTutorialComponent.h"

class PRODUCTION_API UFirstInstantSkillTutorialComponent : public UFirstLoadoutGainTutorialComponent
{
    DECLARE_CLASS(UFirstInstantSkillTutorialComponent, UFirstLoadoutGainTutorialComponent)
public:
    bool HasGainCondition() const override;
    bool ConsumeGainTrigger() override;
    void SuppressNextGain() { bSuppressNextGain = true; }

private:
    bool bSuppressNextGain = false;
};
