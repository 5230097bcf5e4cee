// UUIFocusRestoreComponent: the player controller's part that gives the keyboard and gamepad
// focus back to the active menu whenever it falls to the game viewport while a menu has input (a
// mouse click on the world behind a menu). It ticks every frame, also while the game is paused.
//
// Rules a caller must know: nothing happens unless the owner is the game's player controller in a
// UI input mode, the application is active, the kit's active menu and the outermost menu around it
// are valid and on screen, and the player's focus is the game viewport itself. Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UUIFocusRestoreComponent : public UActorComponent
{
    DECLARE_CLASS(UUIFocusRestoreComponent, UActorComponent)
public:
    UUIFocusRestoreComponent();
    explicit UUIFocusRestoreComponent(const FObjectInitializer& ObjectInitializer);

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
};
