/*
 * Plays a boss introduction as a small state machine: fade in, hold for a set time, fade out, then
 * leave the parent. ShowIntro fills the texts and restarts the sequence; after that the end of an
 * animation or the hold timer moves IntroState forward. A missing animation is skipped rather than
 * waited for, so the sequence still reaches its end. Pausing the game freezes both animations and
 * hides the widget.
 */
#include "Feature/Player/Controller/Widget/BossIntroWidget.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/RichTextBlock.h"
#include "Engine/World.h"
#include "Feature/MenuBase/WidgetAnimationByName.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(BossIntroData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, BossName);
    REFLECT_PROPERTY(Struct, BossTitle);
    REFLECT_PROPERTY(Struct, DisplayTime);
    REFLECT_PROPERTY(Struct, OffsetX);
    REFLECT_PROPERTY(Struct, OffsetY);
}

IMPLEMENT_CLASS(UBossIntroWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, BossIntro, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Boss_Name, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Title_Name, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FadeInAnimationName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FadeOutAnimationName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, IntroState, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, HoldSeconds, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, ShowIntro, {"Info"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleGamePaused, {"bPaused"});
}

void UBossIntroWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    // A root that is already there is kept; the canvas below is only the fallback.
    if (Tree.RootWidget)
    {
        return;
    }
    UCanvasPanel* Root =
        Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), FName(TEXT("IntroRoot")));
    Tree.RootWidget = Root;
    UCanvasPanel* Panel =
        Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), FName(TEXT("BossIntro")));
    Root->AddChild(Panel);
    Panel->AddChild(
        Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("Boss_Name"))));
    Panel->AddChild(
        Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("Title_Name"))));
}

void UBossIntroWidget::NativeConstruct()
{
    Super::NativeConstruct();
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayerController()))
    {
        // NativeConstruct can run again when the widget is added back, so the unique add prevents
        // a second binding.
        Controller->GamePausedDelegate.AddUniqueDynamic(this, &UBossIntroWidget::HandleGamePaused);
    }
}

void UBossIntroWidget::NativeDestruct()
{
    // The timer goes first, so that no fade-out can start on a widget that is being torn down.
    ClearHoldTimer();
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayerController()))
    {
        Controller->GamePausedDelegate.RemoveDynamic(this, &UBossIntroWidget::HandleGamePaused);
    }
    Super::NativeDestruct();
}

void UBossIntroWidget::ShowIntro(const BossIntroData& Info)
{
    if (Boss_Name)
    {
        Boss_Name->SetText(Info.BossName);
    }
    if (Title_Name)
    {
        Title_Name->SetText(Info.BossTitle);
    }
    // Only a child of a canvas panel has this slot type. Under another kind of parent the cast
    // gives null and the offsets are ignored.
    if (UCanvasPanelSlot* Slot = BossIntro ? Cast<UCanvasPanelSlot>(BossIntro->Slot) : nullptr)
    {
        Slot->SetPosition(FVector2D(Info.OffsetX, Info.OffsetY));
    }
    HoldSeconds = Info.DisplayTime;
    ClearHoldTimer();
    // Stopping animations can report them as finished. In the idle state OnAnimationFinished
    // ignores such reports, so a restarted intro does not jump ahead to its hold or remove itself.
    IntroState = StateIdle;
    StopAllAnimations();
    IntroState = StateFadingIn;
    UWidgetAnimation* FadeIn = FindWidgetAnimationByName(this, FadeInAnimationName);
    // Without a fade-in no finish event would ever arrive, so the hold has to be started from
    // here.
    if (!FadeIn)
    {
        BeginHold();
        return;
    }
    PlayAnimation(FadeIn, 0.0f, 1, EUMGSequencePlayMode::Forward, 1.0f);
}

void UBossIntroWidget::BeginHold()
{
    IntroState = StateHolding;
    UWorld* World = GetWorld();
    // A timer set with a rate of zero or less would never fire, so such a hold is skipped: a
    // DisplayTime of 0 goes straight from fading in to fading out.
    if (HoldSeconds <= 0.0f || !World)
    {
        BeginFadeOut();
        return;
    }
    World->GetTimerManager().SetTimer(
        HoldTimer, FTimerDelegate::CreateUObject(this, &UBossIntroWidget::BeginFadeOut), HoldSeconds, false);
}

void UBossIntroWidget::BeginFadeOut()
{
    // The state is set before playback, because OnAnimationFinished removes the widget only while
    // it is fading out.
    IntroState = StateFadingOut;
    UWidgetAnimation* FadeOut = FindWidgetAnimationByName(this, FadeOutAnimationName);
    if (!FadeOut)
    {
        RemoveFromParent();
        return;
    }
    PlayAnimation(FadeOut, 0.0f, 1, EUMGSequencePlayMode::Forward, 1.0f);
}

void UBossIntroWidget::ClearHoldTimer()
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(HoldTimer);
    }
    HoldTimer.Invalidate();
}

void UBossIntroWidget::OnAnimationFinished_Implementation(const UWidgetAnimation* Animation)
{
    Super::OnAnimationFinished_Implementation(Animation);
    // An animation that is playing again has been restarted, so this report belongs to the earlier
    // run and must not advance the state.
    if (!Animation || IsAnimationPlaying(Animation))
    {
        return;
    }
    // State and animation must both match; a late fade-in report during the hold, for example,
    // changes nothing.
    if (IntroState == StateFadingIn && Animation == FindWidgetAnimationByName(this, FadeInAnimationName))
    {
        BeginHold();
    }
    else if (IntroState == StateFadingOut &&
             Animation == FindWidgetAnimationByName(this, FadeOutAnimationName))
    {
        RemoveFromParent();
    }
}

void UBossIntroWidget::HandleGamePaused(bool bPaused)
{
    // Speed 0 holds an animation at its current position, and speed 1 lets it go on from there.
    const float Speed = bPaused ? 0.0f : 1.0f;
    SetPlaybackSpeed(FindWidgetAnimationByName(this, FadeInAnimationName), Speed);
    SetPlaybackSpeed(FindWidgetAnimationByName(this, FadeOutAnimationName), Speed);
    SetVisibility(bPaused ? ESlateVisibility::Collapsed : ESlateVisibility::HitTestInvisible);
}

FString UBossIntroWidget::DescribeForDump() const
{
    static const TCHAR* const States[] = {TEXT("idle"), TEXT("fading-in"), TEXT("holding"),
                                          TEXT("fading-out")};
    // IntroState indexes the table, so the order of the names must follow the values of the state
    // constants. A value of 4 or more prints a question mark instead of reading past the end.
    return Super::DescribeForDump() +
           FString::Printf(TEXT(" intro=%s"), IntroState < 4 ? States[IntroState] : TEXT("?"));
}
