// UWidgetRoguelikeChoiceDoor: the door-choice widget of the run's reward doors. The settings name its class; it has no behaviour of its own yet.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetRoguelikeChoiceDoor : public UUserWidget
{
    DECLARE_CLASS(UWidgetRoguelikeChoiceDoor, UUserWidget)
};
