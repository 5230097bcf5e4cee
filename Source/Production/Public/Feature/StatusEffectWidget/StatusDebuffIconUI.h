// UStatusDebuffIconUI: the icon of one status-effect type in the player's debuff row. Its looks
// (Show and Hide animations, progress) are content; the row decides when it shows, hides and
// where it stands. After Hide it collapses FadeOutDelay seconds later unless shown again first.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "GameplayTagContainer.h"

class UImage;

class PRODUCTION_API UStatusDebuffIconUI : public UUserWidget
{
    DECLARE_CLASS(UStatusDebuffIconUI, UUserWidget)
public:
    // Bound from the layout.
    UImage* Icon = nullptr;
    UImage* Background = nullptr;
    FGameplayTag DebuffType;
    float FadeOutDelay = 1.0f;

    // Content's events.
    void Show();
    void Hide();
    void UpdateProgress(float Progress);

    // Collapses the icon FadeOutDelay seconds from now (at once for a delay of 0 or less).
    void StartFadeOut();
    // Forgets a pending collapse.
    void CancelFadeOut();
    // A collapse is counting down (not paused).
    bool IsFadeOutRunning() const;

private:
    void Collapse();

    FTimerHandle FadeTimer;
};
