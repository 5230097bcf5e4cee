// UFirstQiBulletTutorialComponent: owes the guide of the first qi-bullet passive the player has
// active ("Passive_PSV_C_4_3" or "Passive_YulaiPalm") until the player is free to read it. Charm
// changes and newly owned skills count as loadout changes too.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Controller/FirstLoadoutGainTutorialComponent.h"

class PRODUCTION_API UFirstQiBulletTutorialComponent : public UFirstLoadoutGainTutorialComponent
{
    DECLARE_CLASS(UFirstQiBulletTutorialComponent, UFirstLoadoutGainTutorialComponent)
public:
    bool HasGainCondition() const override;
    void BeginPlay() override;
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;
};
