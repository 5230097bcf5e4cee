// The tutorial level's HUD: the goal line with its score (UWidgetGoalTutorial), the success panel
// (UWidgetTutorialSuccess) and the fade border that covers a switch between topics
// (UWidgetTutorialMain).
//
// Rules a caller must know:
// - Children and animations come from the layout by name; a call whose child or animation is
//   missing does nothing. Each class builds its own layout into a tree the content left empty:
//   the goal line's two texts; the success panel's SuccessAnimation of SuccessAnimationSeconds;
//   the HUD's goal line, success panel and fade border with its FadeOutAnimation of
//   FadeOutSeconds.
// - The success panel counts its animation as ended only at the animation's end; it collapses
//   itself then only with bHideWidgetAfterAnimationEnd.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"

class UBorder;
class UTextBlock;
class UWidgetAnimation;

class PRODUCTION_API UWidgetGoalTutorial : public UUserWidget
{
    DECLARE_CLASS(UWidgetGoalTutorial, UUserWidget)
public:
    UTextBlock* GoalTextBlock = nullptr;
    UTextBlock* ScoreHitTextBlock = nullptr;

    void SetGoalText(const FText& Text);
    // "Score/MaxScore", as the numbers are (negative ones too).
    void SetScoreHit(int32 Score, int32 MaxScore);

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
};

class PRODUCTION_API UWidgetTutorialSuccess : public UUserWidget
{
    DECLARE_CLASS(UWidgetTutorialSuccess, UUserWidget)
public:
    static constexpr float SuccessAnimationSeconds = 1.0f;

    bool bHideWidgetAfterAnimationEnd = false;
    UWidgetAnimation* SuccessAnimation = nullptr;
    bool bAnimationEnded = false;

    void PlaySuccess();
    bool IsSuccessAnimationEnded() const { return bAnimationEnded; }
    // Bound to SuccessAnimation's end.
    void AnimationEnd();

    // Content's event: the success animation started.
    void OnPlayAnimationSuccess();
    virtual void OnPlayAnimationSuccess_Implementation() {}

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
};

class PRODUCTION_API UWidgetTutorialMain : public UUserWidget
{
    DECLARE_CLASS(UWidgetTutorialMain, UUserWidget)
public:
    static constexpr float FadeOutSeconds = 0.5f;

    UWidgetGoalTutorial* TutorialGoal = nullptr;
    UWidgetTutorialSuccess* TutorialSuccess = nullptr;
    UBorder* FadeBorder = nullptr;
    UWidgetAnimation* FadeOutAnimation = nullptr;

    // The border covers the screen at full opacity.
    void ShowFadeBorder();
    // Plays the fade-out once from its start.
    void PlayFadeOut();
    // Bound to the game instance's input-type event while the HUD is shown.
    void OnPlayerInputTypeUpdated(EPlayerInputType InputType);

    // Content's event: the layout should refresh (the input type changed, a topic is loading).
    void OnWidgetLayoutUpdate();
    virtual void OnWidgetLayoutUpdate_Implementation() {}

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void NativeDestruct() override;
};
