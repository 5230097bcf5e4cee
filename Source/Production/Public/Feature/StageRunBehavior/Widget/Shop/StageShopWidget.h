// UStageShopWidget: the run shop's menu, opened by the shop station during a run.
#pragma once

#include "CoreMinimal.h"
#include "Feature/StageRunBehavior/Widget/StageRunMenuWidget.h"

class PRODUCTION_API UStageShopWidget : public UStageRunMenuWidget
{
    DECLARE_CLASS(UStageShopWidget, UStageRunMenuWidget)
};
