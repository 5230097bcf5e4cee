// UWidgetLoadingScene: the full-screen fades and the loading animation over the level. The player
// controller raises the two fades (FadeToBlack, FadeOutFromBlack); the widget raises
// PlayLoadingAnimation itself once the level's loading gate has finished. All three are content's:
// nothing waits for them.
//
// Rules a caller must know:
// - Each construction asks the gate once: shown after the gate finished, the widget raises
//   PlayLoadingAnimation during its construction; before, one call is queued for when it finishes
//   (a widget shown twice before that gets two). A widget gone by then is skipped. Without a gate
//   nothing is raised.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetLoadingScene : public UUserWidget
{
    DECLARE_CLASS(UWidgetLoadingScene, UUserWidget)
public:
    void PlayFadeToBlackAnimation();
    void PlayFadeOutFromBlackAnimation();
    void PlayLoadingAnimation();

protected:
    void NativeConstruct() override;
    virtual void PlayFadeToBlackAnimation_Implementation() {}
    virtual void PlayFadeOutFromBlackAnimation_Implementation() {}
    // Nothing: the loading animation is content's (the queued call consumed itself).
    virtual void PlayLoadingAnimation_Implementation() {}
};
