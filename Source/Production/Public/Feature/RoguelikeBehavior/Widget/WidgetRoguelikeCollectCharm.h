// UWidgetRoguelikeCollectCharm: the notice of a charm the run made the player's for good. The
// settings name its class; the subsystem adds it at z-order 100 and tells it the charm (ShowInfo),
// whose look content gives it (the native body does nothing).
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UWidgetRoguelikeCollectCharm : public UUserWidget
{
    DECLARE_CLASS(UWidgetRoguelikeCollectCharm, UUserWidget)
public:
    void ShowInfo(FGameplayTag CollectCharmTag);
};
