// UWidgetRoguelikeRewardNotify: the notice of a reward granted in the run. The settings name its
// class; the subsystem adds it at z-order 100 and tells it the reward (its name and kind), content
// shows it (ReceiveRewardGranted).
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"

class PRODUCTION_API UWidgetRoguelikeRewardNotify : public UUserWidget
{
    DECLARE_CLASS(UWidgetRoguelikeRewardNotify, UUserWidget)
public:
    ERoguelikeRoomType RewardType = ERoguelikeRoomType::Max;
    FText RewardName;

    void OnRewardGranted(ERoguelikeRoomType InRewardType, const FText& DisplayName);
    void ReceiveRewardGranted(ERoguelikeRoomType InRewardType, const FText& DisplayName);
};
