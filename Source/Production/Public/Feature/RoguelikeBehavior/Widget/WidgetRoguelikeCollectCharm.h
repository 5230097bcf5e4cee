// UWidgetRoguelikeCollectCharm: the notice of a charm collected in the run. The settings name its class; it has no behaviour of its own yet.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetRoguelikeCollectCharm : public UUserWidget
{
    DECLARE_CLASS(UWidgetRoguelikeCollectCharm, UUserWidget)
};
