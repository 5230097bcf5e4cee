/*
 * Turns widget and controller events into text lines in the running test's event log, so a suite
 * can check which events fired and in what order. The HUD, death, tip and controller overrides all
 * write through one helper, which keeps their lines in a single sequence. The two tip widgets
 * build their layout in code and share one routine for their animations. The controller's
 * constructors both run the same fill step, which sets its widget classes and those of its tip
 * component before a test can use it.
 */
#include "ControllerPlayerBaseTestSupport.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/RichTextBlock.h"
#include "Components/WrapBox.h"
#include "Feature/Player/Controller/TutorialTripComponent.h"
#include "Feature/Player/Controller/Widget/AreaDiscoverWidget.h"
#include "Feature/Player/Controller/Widget/AttackTooltipUI.h"
#include "Feature/Player/Controller/Widget/BossIntroWidget.h"
#include "Feature/Player/Controller/Widget/CheckPointWidget.h"
#include "Feature/Player/Controller/Widget/CodexPopupWidget.h"
#include "Feature/Player/Controller/Widget/CodexTooltipHUD.h"
#include "Feature/Player/Controller/Widget/DialogueWidget.h"
#include "Feature/Player/Controller/Widget/Skill/HubSkillUI.h"
#include "Feature/Player/Controller/Widget/Skill/SkillPopupWidget.h"
#include "Feature/Player/Controller/Widget/WidgetLoadingScene.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerQuicktime.h"
#include "Feature/Player/Controller/Widget/WidgetQTE.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialActionTipElement.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialDetail.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"

namespace
{
void Log(const FString& Event)
{
    FTestScope::Get().Events().Add(Event);
}
} // namespace

// The bodies are empty because the overrides are ordinary C++ virtuals, which need no reflection
// entry to be called.
IMPLEMENT_CLASS(URecordingPlayerHUD, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UTestWidgetSubtitle, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(URecordingDeathWidget, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(URecordingTutorialTip, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(URecordingActionTip, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UUnrelatedTestWidget, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AFilledTestController, "/Script/ProductionTests") {}

void URecordingPlayerHUD::OnShowEvent_Implementation(bool bIncludeOverlay)
{
    // The flag is turned into an int to match %d, so a show with the overlay reads "HUD:Show
    // overlay=1".
    Log(FString::Printf(TEXT("HUD:Show overlay=%d"), bIncludeOverlay ? 1 : 0));
}

void URecordingPlayerHUD::OnHideEvent_Implementation(bool bIncludeOverlay)
{
    Log(FString::Printf(TEXT("HUD:Hide overlay=%d"), bIncludeOverlay ? 1 : 0));
}

void URecordingPlayerHUD::UpdateHealth_Implementation(float Current, float Max, bool bInstant)
{
    // %g drops trailing zeros, so 50.0 of 100.0 set at once reads "HUD:Health 50/100 instant=1";
    // expected strings must use that short form.
    Log(FString::Printf(TEXT("HUD:Health %g/%g instant=%d"), Current, Max, bInstant ? 1 : 0));
    // Unlike show and hide, the health update still runs the base version, after its line is
    // logged.
    Super::UpdateHealth_Implementation(Current, Max, bInstant);
}

void URecordingDeathWidget::OnFadeToBlack_Implementation()
{
    Log(TEXT("Death:FadeToBlack"));
}

void URecordingDeathWidget::OnFadeOut_Implementation()
{
    Log(TEXT("Death:FadeOut"));
}

void AddTipAnimations(UUserWidget& Tip)
{
    for (const TCHAR* Name : {TEXT("ShowAnimation"), TEXT("HideAnimation")})
    {
        // The tip is the outer of its animations, so several tips can each have a pair with these
        // same names.
        UWidgetAnimation* Animation = NewObject<UWidgetAnimation>(&Tip, FName(Name));
        // Both animations last 0.25 s, which is 15 frames at 60 frames per second.
        Animation->EndTime = URecordingTutorialTip::AnimationSeconds;
        Tip.Animations.Add(Animation);
    }
}

void URecordingTutorialTip::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    auto* Root = Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
    Tree.RootWidget = Root;
    // The names given to the text blocks are their identity in the tree, so renaming one breaks
    // any lookup by name.
    Root->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), TEXT("HeaderText")));
    Root->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(),
                                                        TEXT("TutorialContentRichTextBlock")));
    AddTipAnimations(*this);
}

void URecordingTutorialTip::OnEventShowWidget_Implementation()
{
    // The object name tells apart tips of the same class: a tip named TipA logs "Tip:TipA Show".
    Log(FString::Printf(TEXT("Tip:%s Show"), *GetName()));
}

void URecordingTutorialTip::OnEventHideWidget_Implementation()
{
    Log(FString::Printf(TEXT("Tip:%s Hide"), *GetName()));
}

void URecordingTutorialTip::OnWidgetLayoutUpdate_Implementation()
{
    Log(FString::Printf(TEXT("Tip:%s LayoutUpdate"), *GetName()));
}

void URecordingTutorialTip::PlayMoveUpAnimation_Implementation()
{
    Log(FString::Printf(TEXT("Tip:%s MoveUp"), *GetName()));
}

void URecordingTutorialTip::PlayMoveDownAnimation_Implementation()
{
    Log(FString::Printf(TEXT("Tip:%s MoveDown"), *GetName()));
}

URecordingActionTip::URecordingActionTip()
{
    // Both element classes are the same plain type, so the two kinds of line cannot be told apart
    // by class.
    TipWidget = UWidgetTutorialActionTipElement::StaticClass();
    CheckActionTipWidget = UWidgetTutorialActionTipElement::StaticClass();
}

void URecordingActionTip::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    // The wrap box is itself the root here; there is no canvas around it.
    Tree.RootWidget = Tree.ConstructWidget<UWrapBox>(UWrapBox::StaticClass(), TEXT("TipWrapBox"));
    AddTipAnimations(*this);
}

AFilledTestController::AFilledTestController()
{
    FillWidgetClasses();
}

AFilledTestController::AFilledTestController(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    FillWidgetClasses();
}

// Runs from the constructor bodies, when the base class is already built. It uses
// TutorialTipComponent without a null check, so the base constructor must have created that
// component.
void AFilledTestController::FillWidgetClasses()
{
    WidgetSubtitleClass = UTestWidgetSubtitle::StaticClass();
    WidgetPlayerHUDClass = URecordingPlayerHUD::StaticClass();
    // This class derives straight from UUserWidget, so a cast to a more specific widget type gives
    // null.
    WidgetCurrencyHUDClass = UUnrelatedTestWidget::StaticClass();
    CheckPointWidgetClass = UCheckPointWidget::StaticClass();
    WidgetPlayerQuicktimeClass = UWidgetPlayerQuicktime::StaticClass();
    WidgetQTESingleClass = UWidgetQTE::StaticClass();
    WidgetQTERepetitiveClass = UWidgetQTE::StaticClass();
    WidgetLoadingSceneClass = UWidgetLoadingScene::StaticClass();
    AttackTooltipClass = UAttackTooltipUI::StaticClass();
    CodexTooltipClass = UCodexTooltipHUD::StaticClass();
    DialogueWidgetClass = UDialogueWidget::StaticClass();
    WidgetDeathClass = URecordingDeathWidget::StaticClass();
    WidgetTutorialDetailClass = UWidgetTutorialDetail::StaticClass();
    AreaDiscoveryClass = UAreaDiscoverWidget::StaticClass();
    PauseMenuClass = UPauseMenuWidget::StaticClass();
    SkillClass = UHubSkillUI::StaticClass();
    WidgetInspectClass = UWidgetInspect::StaticClass();
    WidgetBossHUDClass = UWidgetBossHUD::StaticClass();
    BossIntroClass = UBossIntroWidget::StaticClass();
    SkillPopupWidgetClass = USkillPopupWidget::StaticClass();
    CodexPopupWidgetClass = UCodexPopupWidget::StaticClass();
    PlayerHUDShowingDelay = 3.0f;
    // Ordinary and one-time tips share a class, so their log lines differ by widget name alone.
    // The action list needs its own class because it has a different base.
    TutorialTipComponent->WidgetTutorialTipClass = URecordingTutorialTip::StaticClass();
    TutorialTipComponent->WidgetOneTimeEventTutorialTipClass = URecordingTutorialTip::StaticClass();
    TutorialTipComponent->WidgetActionListTutorialTipClass = URecordingActionTip::StaticClass();
}

void AFilledTestController::OnOpenPauseMenuEvent_Implementation()
{
    Log(TEXT("Controller:OnOpenPauseMenuEvent"));
}

void AFilledTestController::OnClosePauseMenuEvent_Implementation()
{
    Log(TEXT("Controller:OnClosePauseMenuEvent"));
}
