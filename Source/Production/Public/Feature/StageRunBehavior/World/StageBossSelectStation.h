// AStageBossSelectStation: the hub's stage picker station; choosing a stage in its menu starts
// the run (from within the menu's OnStageChosen).
#pragma once

#include "CoreMinimal.h"
#include "Feature/StageRunBehavior/World/StageRunMenuStation.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API AStageBossSelectStation : public AStageRunMenuStation
{
    DECLARE_CLASS(AStageBossSelectStation, AStageRunMenuStation)
public:
    // MenuWidgetClass when it is a stage-run menu class, else the settings' boss-select class.
    UClass* GetMenuWidgetClass() const override;
    void OnMenuOpened(UStageRunMenuWidget* Menu) override;
    void HandleStageChosen(FGameplayTag StageId);
};
