// UWidgetRoguelikeRewardNotify: the notice of a reward granted in the run. The settings name its
// class; the subsystem adds it at z-order 100 and tells it the reward (its name and kind). It fades
// in, holds and fades out over its three times (negative or NaN times read 0), then removes
// itself; content adds its look (ReceiveRewardGranted).
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"

class UTextBlock;

class PRODUCTION_API UWidgetRoguelikeRewardNotify : public UUserWidget
{
    DECLARE_CLASS(UWidgetRoguelikeRewardNotify, UUserWidget)
public:
    ERoguelikeRoomType RewardType = ERoguelikeRoomType::Max;
    FText RewardName;
    UTextBlock* RewardNameText = nullptr;
    float FadeInSeconds = 0.25f;
    float HoldSeconds = 2.0f;
    float FadeOutSeconds = 0.5f;
    float Elapsed = 0.0f;
    bool bShowing = false;

    // The name shown, transparent (visible at once without a fade-in); the fade runs each frame.
    void OnRewardGranted(ERoguelikeRoomType InRewardType, const FText& DisplayName);
    void ReceiveRewardGranted(ERoguelikeRoomType InRewardType, const FText& DisplayName);

protected:
    void NativeTick(float InDeltaTime) override;

private:
    void UpdateOpacity();
};
