// Test support of the player controller suites: widget classes that log their events into the
// test's event log, and a controller whose content has filled every widget class.
#pragma once

#include "Feature/Narrative/Subtitle/Widget/WidgetSubtitleSingleline.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/DeathWidget.h"
#include "Feature/Player/Controller/Widget/PauseMenuWidget.h"
#include "Feature/Player/Controller/Widget/WidgetBossHUD.h"
#include "Feature/Player/Controller/Widget/WidgetInspect.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerHUD.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialActionTip.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialToolTip.h"

class URecordingPlayerHUD : public UWidgetPlayerHUD
{
    DECLARE_CLASS(URecordingPlayerHUD, UWidgetPlayerHUD)
protected:
    void OnShowEvent_Implementation(bool bIncludeOverlay) override;
    void OnHideEvent_Implementation(bool bIncludeOverlay) override;
    void UpdateHealth_Implementation(float Current, float Max, bool bInstant) override;
};

// The subtitle widget's classes are completed by content; a plain one for the controller to make.
class UTestWidgetSubtitle : public UWidgetSubtitleSingleline
{
    DECLARE_CLASS(UTestWidgetSubtitle, UWidgetSubtitleSingleline)
};

class URecordingDeathWidget : public UDeathWidget
{
    DECLARE_CLASS(URecordingDeathWidget, UDeathWidget)
protected:
    void OnFadeToBlack_Implementation() override;
    void OnFadeOut_Implementation() override;
};

// A tool tip whose layout has its two text blocks and 0.25 s show and hide animations; it logs
// its content events ("Tip:<name> Show", "... Hide", "... LayoutUpdate", "... MoveUp", "... MoveDown").
class URecordingTutorialTip : public UWidgetTutorialToolTip
{
    DECLARE_CLASS(URecordingTutorialTip, UWidgetTutorialToolTip)
public:
    static constexpr float AnimationSeconds = 0.25f;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void OnEventShowWidget_Implementation() override;
    void OnEventHideWidget_Implementation() override;
    void OnWidgetLayoutUpdate_Implementation() override;
    void PlayMoveUpAnimation_Implementation() override;
    void PlayMoveDownAnimation_Implementation() override;
};

// An action-list tip whose layout has its wrap box and the two animations; its lines are plain
// action-tip elements.
class URecordingActionTip : public UWidgetTutorialActionTip
{
    DECLARE_CLASS(URecordingActionTip, UWidgetTutorialActionTip)
public:
    URecordingActionTip();

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
};

// Adds "ShowAnimation" and "HideAnimation" of the recording tips' length to the tip.
void AddTipAnimations(UUserWidget& Tip);

// Not a widget of any role the controller knows.
class UUnrelatedTestWidget : public UUserWidget
{
    DECLARE_CLASS(UUnrelatedTestWidget, UUserWidget)
};

// A controller whose content set every widget class (the recording ones where they exist).
class AFilledTestController : public AControllerPlayerBase
{
    DECLARE_CLASS(AFilledTestController, AControllerPlayerBase)
public:
    AFilledTestController();
    explicit AFilledTestController(const FObjectInitializer& ObjectInitializer);

protected:
    void OnOpenPauseMenuEvent_Implementation() override;
    void OnClosePauseMenuEvent_Implementation() override;

private:
    void FillWidgetClasses();
};
