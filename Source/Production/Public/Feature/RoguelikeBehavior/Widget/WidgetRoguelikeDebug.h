// UWidgetRoguelikeDebug: the run's debug overlay. The settings name its class; it has no behaviour of its own yet.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetRoguelikeDebug : public UUserWidget
{
    DECLARE_CLASS(UWidgetRoguelikeDebug, UUserWidget)
};
