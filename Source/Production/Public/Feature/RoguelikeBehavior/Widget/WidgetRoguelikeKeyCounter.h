// UWidgetRoguelikeKeyCounter: the count of altar keys held in the run. The settings name its class; it has no behaviour of its own yet.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetRoguelikeKeyCounter : public UUserWidget
{
    DECLARE_CLASS(UWidgetRoguelikeKeyCounter, UUserWidget)
};
