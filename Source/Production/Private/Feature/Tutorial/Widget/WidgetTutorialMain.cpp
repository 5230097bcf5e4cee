/*
 * Holds the tutorial HUD: a goal line with a score, a success animation, and a border that hides
 * the screen during level swaps. The level manager covers the screen with ShowFadeBorder, later
 * calls PlayFadeOut, and listens for the end of that animation. Practice states write to the goal
 * line directly. The main widget also listens for input type changes while it is constructed and
 * updates its layout on each one.
 */
#include "Feature/Tutorial/Widget/WidgetTutorialMain.h"

#include "Animation/WidgetAnimation.h"
#include "Components/Border.h"
#include "Components/TextBlock.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetGoalTutorial, "/Script/Production")
{
    REFLECT_PROPERTY(Class, GoalTextBlock, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ScoreHitTextBlock, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetGoalText, {"Text"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetScoreHit, {"Score", "MaxScore"}, FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UWidgetTutorialSuccess, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bHideWidgetAfterAnimationEnd, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SuccessAnimation, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, PlaySuccess, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsSuccessAnimationEnded, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    // AnimationEnd is bound through a dynamic delegate, which finds it by name, so the entry is
    // needed although nothing marks it for Blueprint.
    REFLECT_FUNCTION(Class, AnimationEnd, {});
    REFLECT_FUNCTION(Class, OnPlayAnimationSuccess, {}, FUNC_BlueprintEvent | FUNC_Event);
}

IMPLEMENT_CLASS(UWidgetTutorialMain, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TutorialGoal, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TutorialSuccess, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FadeBorder, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FadeOutAnimation, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, ShowFadeBorder, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, PlayFadeOut, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnPlayerInputTypeUpdated, {"InputType"});
    REFLECT_FUNCTION(Class, OnWidgetLayoutUpdate, {}, FUNC_BlueprintEvent | FUNC_Event);
}

void UWidgetGoalTutorial::SetGoalText(const FText& Text)
{
    if (GoalTextBlock)
    {
        GoalTextBlock->SetText(Text);
    }
}

void UWidgetGoalTutorial::SetScoreHit(int32 Score, int32 MaxScore)
{
    if (ScoreHitTextBlock)
    {
        // A Score of 2 with a MaxScore of 5 reads "2/5". Neither number is clamped.
        ScoreHitTextBlock->SetText(FText::FromString(FString::Printf(TEXT("%d/%d"), Score, MaxScore)));
    }
}

void UWidgetTutorialSuccess::NativeConstruct()
{
    Super::NativeConstruct();
    if (SuccessAnimation)
    {
        // NativeConstruct can run again on the same widget, so earlier bindings are dropped first;
        // otherwise AnimationEnd would be called once for each construct. This also removes
        // bindings that others made to this animation.
        UnbindAllFromAnimationFinished(SuccessAnimation);
        FWidgetAnimationDynamicEvent Ended;
        Ended.BindDynamic(this, &UWidgetTutorialSuccess::AnimationEnd);
        BindToAnimationFinished(SuccessAnimation, Ended);
    }
}

void UWidgetTutorialSuccess::PlaySuccess()
{
    // Without an animation nothing happens at all: the widget stays as it is and
    // OnPlayAnimationSuccess is not raised.
    if (!SuccessAnimation)
    {
        return;
    }
    // AnimationEnd may have collapsed the widget after the last play, so it is shown again first.
    // HitTestInvisible draws it but lets clicks through to what lies behind.
    SetVisibility(ESlateVisibility::HitTestInvisible);
    PlayAnimation(SuccessAnimation, 0.0f, 1, EUMGSequencePlayMode::Forward, 1.0f);
    // Reset on each play, and before the event below, so a handler that asks does not get the
    // result of the previous play.
    bAnimationEnded = false;
    OnPlayAnimationSuccess();
}

void UWidgetTutorialSuccess::AnimationEnd()
{
    bAnimationEnded = true;
    if (bHideWidgetAfterAnimationEnd)
    {
        // Collapsed also gives up the layout space, and the next PlaySuccess brings the widget
        // back.
        SetVisibility(ESlateVisibility::Collapsed);
    }
}

void UWidgetTutorialSuccess::OnPlayAnimationSuccess()
{
    if (!DispatchScriptEvent(this, TEXT("OnPlayAnimationSuccess")))
    {
        OnPlayAnimationSuccess_Implementation();
    }
}

namespace
{
IProductionGameInstance* GameInstanceOf(const UObject* Widget)
{
    // A widget can be without a world, for instance while it is being torn down; the callers then
    // skip their binding work.
    const UWorld* World = Widget->GetWorld();
    return World ? IProductionGameInstance::Of(World->GetGameInstance()) : nullptr;
}
} // namespace

void UWidgetTutorialMain::NativeConstruct()
{
    Super::NativeConstruct();
    if (IProductionGameInstance* GameInstance = GameInstanceOf(this))
    {
        // The game instance outlives this widget, so NativeDestruct has to take the binding out
        // again. Adding it as unique covers repeated construction.
        GameInstance->GetOnInputTypeUpdated().AddUniqueDynamic(
            this, &UWidgetTutorialMain::OnPlayerInputTypeUpdated);
    }
}

void UWidgetTutorialMain::NativeDestruct()
{
    Super::NativeDestruct();
    if (IProductionGameInstance* GameInstance = GameInstanceOf(this))
    {
        GameInstance->GetOnInputTypeUpdated().RemoveDynamic(this,
                                                            &UWidgetTutorialMain::OnPlayerInputTypeUpdated);
    }
}

void UWidgetTutorialMain::OnPlayerInputTypeUpdated(EPlayerInputType InputType)
{
    (void)InputType;
    // The new input type is not passed on; a layout handler has to look up the current one itself.
    OnWidgetLayoutUpdate();
}

void UWidgetTutorialMain::ShowFadeBorder()
{
    if (FadeBorder)
    {
        FadeBorder->SetVisibility(ESlateVisibility::Visible);
        // A finished fade-out leaves the opacity at 0, so making the border visible is not enough
        // for the next swap.
        FadeBorder->SetRenderOpacity(1.0f);
    }
}

void UWidgetTutorialMain::PlayFadeOut()
{
    if (FadeOutAnimation)
    {
        // Plays once from the start at normal speed. Its end is the signal the level manager waits
        // for, so with no animation that signal does not come.
        PlayAnimation(FadeOutAnimation, 0.0f, 1, EUMGSequencePlayMode::Forward, 1.0f);
    }
}

void UWidgetTutorialMain::OnWidgetLayoutUpdate()
{
    if (!DispatchScriptEvent(this, TEXT("OnWidgetLayoutUpdate")))
    {
        OnWidgetLayoutUpdate_Implementation();
    }
}
