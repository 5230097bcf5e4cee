// UWidgetLoadingScene: the full-screen fade and loading animation over the level. Its two
// script events play the fades; nothing waits for them.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetLoadingScene : public UUserWidget
{
    DECLARE_CLASS(UWidgetLoadingScene, UUserWidget)
public:
    void PlayFadeToBlackAnimation();
    void PlayFadeOutFromBlackAnimation();

protected:
    virtual void PlayFadeToBlackAnimation_Implementation() {}
    virtual void PlayFadeOutFromBlackAnimation_Implementation() {}
};
