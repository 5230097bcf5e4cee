// UWidgetRoguelikeRewardNotify: the notice of a reward granted in the run. The settings name its class; it has no behaviour of its own yet.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetRoguelikeRewardNotify : public UUserWidget
{
    DECLARE_CLASS(UWidgetRoguelikeRewardNotify, UUserWidget)
};
