// AStageRunShop: the run shop's station, usable only during an active stage run.
#pragma once

#include "CoreMinimal.h"
#include "Feature/StageRunBehavior/World/StageRunMenuStation.h"

class PRODUCTION_API AStageRunShop : public AStageRunMenuStation
{
    DECLARE_CLASS(AStageRunShop, AStageRunMenuStation)
public:
    // MenuWidgetClass when it is a stage-run menu class, else the settings' shop class.
    UClass* GetMenuWidgetClass() const override;
    bool CanOpenMenu() const override;
};
