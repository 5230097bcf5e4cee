// UWidgetTutorialTip: the base of a tip on screen (regular, one-time event or action list). The
// tip slots of the controller's tip component make it, show and hide it and hand it its texts; it
// plays its show and hide animations, steps aside while the game is paused and rebuilds its texts
// when the player switches between keyboard and gamepad. A shown tip never takes mouse input.
//
// Rules a caller must know:
// - ShowWidget and HideWidget do nothing when the tip already shows or is already hidden.
// - The tip is hit-test invisible from the start of its show animation and collapsed at the end of
//   its hide animation, unless it was asked to show again meanwhile; without the animations its
//   visibility stays as it is.
// - From the start of its show animation to the end of its hide animation it listens to the first
//   player controller's pause: a pause hides it (keeping its place), the pause's end shows it.
// - Without a game instance when it goes on screen it binds nothing. Game thread only.
// - Into a tree the content left empty a tip builds its own layout: its show and hide animations
//   and its texts (the tool tip's title and text, the action list's wrap box, a line's text).
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"

struct TutorialTextData;
class UWidgetAnimation;

class PRODUCTION_API UWidgetTutorialTip : public UUserWidget
{
    DECLARE_CLASS(UWidgetTutorialTip, UUserWidget)
public:
    // The flag of the tip shown, kept for the slot owner.
    FName TutorialFlag;
    UWidgetAnimation* ShowAnimation = nullptr;
    UWidgetAnimation* HideAnimation = nullptr;

    // The tip's texts; the base ignores them.
    virtual void SetTutorialContext(const TutorialTextData& TextData);
    // Rebuilds the texts on screen from the last context; the base has none.
    virtual void RefreshTipContent();

    void ShowWidget();
    void HideWidget();
    bool IsShowing() const { return bIsShowing; }
    void SetTutorialFlag(FName Flag);

    // Hides a showing tip for the moment (true) or brings it back (false).
    void OnTemporaryCloseTip(bool bIsClose);
    void OnPlayerInputTypeUpdated(EPlayerInputType InputType);
    void OnWidgetShowStarted();
    void OnWidgetHideFinished();

    // Content's events.
    void OnEventShowWidget();
    void OnEventHideWidget();
    void OnWidgetLayoutUpdate();
    // Raised on the regular tip when a one-time event tip opens beside it, and when it closes.
    void PlayMoveUpAnimation();
    void PlayMoveDownAnimation();

protected:
    virtual void OnEventShowWidget_Implementation() {}
    virtual void OnEventHideWidget_Implementation() {}
    virtual void OnWidgetLayoutUpdate_Implementation() {}
    virtual void PlayMoveUpAnimation_Implementation() {}
    virtual void PlayMoveDownAnimation_Implementation() {}

    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void NativeDestruct() override;

    bool bIsShowing = false;

private:
    FWidgetAnimationDynamicEvent ShowStartedHandle;
    FWidgetAnimationDynamicEvent HideFinishedHandle;
};
