// AControllerMainMenuBase: the front end's player controller. Its navigation component carries
// the front-end menus; dialogs opened over the menus go through GoToWidget.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"
#include "Templates/SubclassOf.h"

class UUINavPCComponent;
class UUINavWidget;

class AControllerMainMenuBase : public APlayerController
{
    DECLARE_CLASS(AControllerMainMenuBase, APlayerController)
public:
    AControllerMainMenuBase();
    explicit AControllerMainMenuBase(const FObjectInitializer& ObjectInitializer);

    // Opens a navigable widget of the class through the navigation component; null without the
    // component or when the widget cannot be made.
    UUINavWidget* GoToWidget(TSubclassOf<UUINavWidget> NewWidgetClass, bool bRemoveParent,
                             bool bDestroyParent, int32 ZOrder);
    UUINavPCComponent* GetUINavPCComponent() const { return UINavComponent; }

    UUINavPCComponent* UINavComponent = nullptr;
};
