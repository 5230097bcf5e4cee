/*
 * Plays the loading screen's animation once loading has finished, and offers fades to and from
 * black. NativeConstruct hands a call to the loading gate, which ends in PlayLoadingAnimation.
 * Each animation goes to a script event first and to its native implementation only if script
 * doesn't handle it.
 */
#include "Feature/Player/Controller/Widget/WidgetLoadingScene.h"

#include "Feature/Player/ControllableCharacter.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"
#include "UObject/WeakObjectPtr.h"

IMPLEMENT_CLASS(UWidgetLoadingScene, "/Script/Production")
{
    constexpr EFunctionFlags Event = FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_FUNCTION(Class, PlayFadeToBlackAnimation, {}, Event);
    REFLECT_FUNCTION(Class, PlayFadeOutFromBlackAnimation, {}, Event);
    REFLECT_FUNCTION(Class, PlayLoadingAnimation, {}, Event);
}

void UWidgetLoadingScene::NativeConstruct()
{
    Super::NativeConstruct();
    const auto& RunWhenLoadingFinished = FControllableCharacterServices::RunWhenLoadingFinished();
    // The service is an optional function object. When none is set, the widget constructs normally
    // but doesn't start the loading animation from here.
    if (!RunWhenLoadingFinished)
    {
        return;
    }
    // The loading gate sits above the player's folder: it runs the call at once when it has
    // finished, else queues it.
    const TWeakObjectPtr<UWidgetLoadingScene> WeakThis(this);
    // A queued call can outlive the widget, so the lambda holds a weak pointer and does nothing
    // once the widget is gone.
    RunWhenLoadingFinished(this,
                           [WeakThis]
                           {
                               if (UWidgetLoadingScene* Scene = WeakThis.Get())
                               {
                                   Scene->PlayLoadingAnimation();
                               }
                           });
}

void UWidgetLoadingScene::PlayFadeToBlackAnimation()
{
    if (DispatchScriptEvent(this, TEXT("PlayFadeToBlackAnimation")))
    {
        return;
    }
    PlayFadeToBlackAnimation_Implementation();
}

void UWidgetLoadingScene::PlayFadeOutFromBlackAnimation()
{
    if (DispatchScriptEvent(this, TEXT("PlayFadeOutFromBlackAnimation")))
    {
        return;
    }
    PlayFadeOutFromBlackAnimation_Implementation();
}

void UWidgetLoadingScene::PlayLoadingAnimation()
{
    if (DispatchScriptEvent(this, TEXT("PlayLoadingAnimation")))
    {
        return;
    }
    PlayLoadingAnimation_Implementation();
}
