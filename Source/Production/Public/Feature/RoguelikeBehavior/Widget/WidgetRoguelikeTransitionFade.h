// UWidgetRoguelikeTransitionFade: the black cover the run fades in and out between its levels. The settings name its class; it has no behaviour of its own yet.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetRoguelikeTransitionFade : public UUserWidget
{
    DECLARE_CLASS(UWidgetRoguelikeTransitionFade, UUserWidget)
};
