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
#include "Feature/Player/Controller/Widget/WidgetTutorialTip.h"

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

class URecordingTutorialTip : public UWidgetTutorialTip
{
    DECLARE_CLASS(URecordingTutorialTip, UWidgetTutorialTip)
protected:
    void OnTemporaryCloseTip_Implementation(bool bClose) override;
    void PlayMoveDownAnimation_Implementation() override;
};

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
