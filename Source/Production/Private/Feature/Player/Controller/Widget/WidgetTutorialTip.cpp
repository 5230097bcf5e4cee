/*
 * Drives the showing and hiding of a tutorial tip. ShowWidget and HideWidget flip bIsShowing, swap
 * the two animations and raise the content's event; the animation callbacks then change visibility
 * and the pause binding. The tip thus becomes visible when its show animation starts and collapses
 * only when its hide animation has finished. A change of input device refreshes content and
 * layout.
 */
#include "Feature/Player/Controller/Widget/WidgetTutorialTip.h"

#include "Animation/WidgetAnimation.h"
#include "Feature/GameCore/Types/TutorialTypes.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "TutorialWidgetServices.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

// Abstract, so only derived tips can be created.
IMPLEMENT_CLASS(UWidgetTutorialTip, "/Script/Production", CLASS_Abstract)
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, TutorialFlag, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ShowAnimation, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, HideAnimation, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, ShowWidget, {}, Callable);
    REFLECT_FUNCTION(Class, HideWidget, {}, Callable);
    REFLECT_FUNCTION(Class, IsShowing, {}, Callable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetTutorialFlag, {"Flag"}, Callable);
    REFLECT_FUNCTION(Class, OnTemporaryCloseTip, {"bIsClose"});
    REFLECT_FUNCTION(Class, OnPlayerInputTypeUpdated, {"InputType"});
    REFLECT_FUNCTION(Class, OnWidgetShowStarted, {});
    REFLECT_FUNCTION(Class, OnWidgetHideFinished, {});
    REFLECT_FUNCTION(Class, OnEventShowWidget, {}, Event);
    REFLECT_FUNCTION(Class, OnEventHideWidget, {}, Event);
    REFLECT_FUNCTION(Class, OnWidgetLayoutUpdate, {}, Event);
    REFLECT_FUNCTION(Class, PlayMoveUpAnimation, {}, Event);
    REFLECT_FUNCTION(Class, PlayMoveDownAnimation, {}, Event);
}

void UWidgetTutorialTip::NativeConstruct()
{
    Super::NativeConstruct();
    IProductionGameInstance* GameInstance = TutorialWidgetGameInstance(*this);
    if (!GameInstance)
    {
        return;
    }
    GameInstance->GetOnInputTypeUpdated().AddUniqueDynamic(this,
                                                           &UWidgetTutorialTip::OnPlayerInputTypeUpdated);
    // Each handle is bound to its method before it is registered with the animation; an unbound
    // one would give the animation nothing to call.
    ShowStartedHandle.BindDynamic(this, &UWidgetTutorialTip::OnWidgetShowStarted);
    BindToAnimationStarted(ShowAnimation, ShowStartedHandle);
    HideFinishedHandle.BindDynamic(this, &UWidgetTutorialTip::OnWidgetHideFinished);
    BindToAnimationFinished(HideAnimation, HideFinishedHandle);
}

void UWidgetTutorialTip::NativeDestruct()
{
    Super::NativeDestruct();
    IProductionGameInstance* GameInstance = TutorialWidgetGameInstance(*this);
    if (!GameInstance)
    {
        return;
    }
    GameInstance->GetOnInputTypeUpdated().RemoveDynamic(this, &UWidgetTutorialTip::OnPlayerInputTypeUpdated);
    // The animations are released with the same handles that registered them, so the handles are
    // unbound only afterwards.
    UnbindFromAnimationStarted(ShowAnimation, ShowStartedHandle);
    UnbindFromAnimationFinished(HideAnimation, HideFinishedHandle);
    ShowStartedHandle.Unbind();
    HideFinishedHandle.Unbind();
    if (AControllerPlayerBase* Controller = TutorialWidgetFirstController(*this))
    {
        // A tip destroyed while showing never reaches OnWidgetHideFinished, so its pause binding
        // has to be removed here too.
        Controller->GamePausedDelegate.RemoveDynamic(this, &UWidgetTutorialTip::OnTemporaryCloseTip);
    }
}

// The base tip holds no content, so the text data is ignored at this level.
void UWidgetTutorialTip::SetTutorialContext(const TutorialTextData& TextData)
{
    (void)TextData;
}

void UWidgetTutorialTip::RefreshTipContent() {}

void UWidgetTutorialTip::ShowWidget()
{
    if (bIsShowing)
    {
        return;
    }
    // Changed before StopAnimation, because stopping the hide animation can fire its finished
    // callback; OnWidgetHideFinished then sees the tip showing and does not collapse it.
    bIsShowing = true;
    StopAnimation(HideAnimation);
    PlayAnimation(ShowAnimation, 0.0f, 1, EUMGSequencePlayMode::Forward, 1.0f);
    OnEventShowWidget();
}

void UWidgetTutorialTip::HideWidget()
{
    // Hiding a hidden tip does nothing, so the animation and the hide event run once per
    // ShowWidget.
    if (!bIsShowing)
    {
        return;
    }
    bIsShowing = false;
    StopAnimation(ShowAnimation);
    PlayAnimation(HideAnimation, 0.0f, 1, EUMGSequencePlayMode::Forward, 1.0f);
    OnEventHideWidget();
}

void UWidgetTutorialTip::SetTutorialFlag(FName Flag)
{
    TutorialFlag = Flag;
}

void UWidgetTutorialTip::OnWidgetShowStarted()
{
    // A start reported after HideWidget was already called is out of date and must not make the
    // tip visible again.
    if (!bIsShowing)
    {
        return;
    }
    SetVisibility(ESlateVisibility::HitTestInvisible);
    if (AControllerPlayerBase* Controller = TutorialWidgetFirstController(*this))
    {
        // The tip listens for pauses only while it is up; the unique add keeps a repeated show
        // from binding twice.
        Controller->GamePausedDelegate.AddUniqueDynamic(this, &UWidgetTutorialTip::OnTemporaryCloseTip);
    }
}

void UWidgetTutorialTip::OnWidgetHideFinished()
{
    // ShowWidget was called before the hide ended, so the tip stays up and keeps its pause
    // binding.
    if (bIsShowing)
    {
        return;
    }
    SetVisibility(ESlateVisibility::Collapsed);
    if (AControllerPlayerBase* Controller = TutorialWidgetFirstController(*this))
    {
        Controller->GamePausedDelegate.RemoveDynamic(this, &UWidgetTutorialTip::OnTemporaryCloseTip);
    }
}

void UWidgetTutorialTip::OnTemporaryCloseTip(bool bIsClose)
{
    // A tip that is fading out ignores pauses, since ending one would otherwise set its visibility
    // again.
    if (!bIsShowing)
    {
        return;
    }
    // Hidden, not collapsed: the paused tip keeps its place in the layout.
    SetVisibility(bIsClose ? ESlateVisibility::Hidden : ESlateVisibility::HitTestInvisible);
}

void UWidgetTutorialTip::OnPlayerInputTypeUpdated(EPlayerInputType InputType)
{
    (void)InputType;
    // Content is refreshed first, so the layout event works with what the tip now shows.
    RefreshTipContent();
    OnWidgetLayoutUpdate();
}

// ---- Content's events -----------------------------------------------------------------------------

void UWidgetTutorialTip::OnEventShowWidget()
{
    // This and the events below share one pattern: the native implementation runs only when the
    // dispatch returns false, so a script that handles an event replaces the native behaviour.
    if (!DispatchScriptEvent(this, TEXT("OnEventShowWidget")))
    {
        OnEventShowWidget_Implementation();
    }
}

void UWidgetTutorialTip::OnEventHideWidget()
{
    if (!DispatchScriptEvent(this, TEXT("OnEventHideWidget")))
    {
        OnEventHideWidget_Implementation();
    }
}

void UWidgetTutorialTip::OnWidgetLayoutUpdate()
{
    if (!DispatchScriptEvent(this, TEXT("OnWidgetLayoutUpdate")))
    {
        OnWidgetLayoutUpdate_Implementation();
    }
}

void UWidgetTutorialTip::PlayMoveUpAnimation()
{
    if (!DispatchScriptEvent(this, TEXT("PlayMoveUpAnimation")))
    {
        PlayMoveUpAnimation_Implementation();
    }
}

void UWidgetTutorialTip::PlayMoveDownAnimation()
{
    if (!DispatchScriptEvent(this, TEXT("PlayMoveDownAnimation")))
    {
        PlayMoveDownAnimation_Implementation();
    }
}
