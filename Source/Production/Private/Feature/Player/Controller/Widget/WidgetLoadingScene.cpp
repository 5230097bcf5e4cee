#include "Feature/Player/Controller/Widget/WidgetLoadingScene.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetLoadingScene, "/Script/Production")
{
    REFLECT_FUNCTION(Class, PlayFadeToBlackAnimation, {},
                     FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, PlayFadeOutFromBlackAnimation, {},
                     FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event);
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
