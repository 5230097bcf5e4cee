// UWidgetRoguelikeEndScreen: the run's end screen. The settings name its class; it has no behaviour of its own yet.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetRoguelikeEndScreen : public UUserWidget
{
    DECLARE_CLASS(UWidgetRoguelikeEndScreen, UUserWidget)
};
