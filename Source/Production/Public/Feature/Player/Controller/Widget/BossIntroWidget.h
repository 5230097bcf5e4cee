// UBossIntroWidget: the banner with the boss's name and title when a boss fight starts: it fades
// in (the animation named FadeInAnimationName), holds for the intro's DisplayTime, fades out
// (FadeOutAnimationName) and takes itself off screen. A second intro while one is shown restarts
// the same widget.
//
// Rules a caller must know:
// - IntroState: 0 idle, 1 fading in, 2 holding, 3 fading out. A missing fade-in holds at once; a
//   missing fade-out removes the widget at the end of the hold; a hold of 0 or less fades out
//   right after the fade-in.
// - While the owning controller's game is paused the fades stand still and the banner is
//   collapsed; unpaused they run on at speed 1 and it is hit-test invisible again. The hold is a
//   world timer and stands still with the game.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Internationalization/Text.h"

class UCanvasPanel;
class URichTextBlock;

struct PRODUCTION_API BossIntroData
{
    DECLARE_STRUCT(BossIntroData)
    FText BossName;
    FText BossTitle;
    float DisplayTime = 3.0f;
    float OffsetX = 0.0f;
    float OffsetY = 1.0f;
};

class PRODUCTION_API UBossIntroWidget : public UUserWidget
{
    DECLARE_CLASS(UBossIntroWidget, UUserWidget)
public:
    static constexpr uint8 StateIdle = 0;
    static constexpr uint8 StateFadingIn = 1;
    static constexpr uint8 StateHolding = 2;
    static constexpr uint8 StateFadingOut = 3;

    UCanvasPanel* BossIntro = nullptr;
    URichTextBlock* Boss_Name = nullptr;
    URichTextBlock* Title_Name = nullptr;
    FName FadeInAnimationName = FName(TEXT("FadeIn"));
    FName FadeOutAnimationName = FName(TEXT("FadeOut"));
    uint8 IntroState = StateIdle;
    float HoldSeconds = 3.0f;
    FTimerHandle HoldTimer;

    void ShowIntro(const BossIntroData& Info);
    void HandleGamePaused(bool bPaused);
    uint8 GetIntroState() const { return IntroState; }

    void OnAnimationFinished_Implementation(const UWidgetAnimation* Animation) override;
    FString DescribeForDump() const override;

protected:
    // Without a layout: the banner panel with the name and the title, in a canvas.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    void BeginHold();
    void BeginFadeOut();
    void ClearHoldTimer();
};
