// UUINavWidgetBase: the game's base of navigable menus (dialogs and menus moved through with the
// keyboard or a game pad). The navigation itself is the kit's UUINavWidget; this base adds the
// menus' interface sounds and the back action.
//
// Rules a caller must know:
// - bPlayUISounds (off by default) gates every sound of the menu: navigating between two
//   different components (Navigate), a select (Confirm), a section change (Tab), a horizontal
//   component's step (ValueChange) and the back action (Back), and PlayUISound / SpawnUISound.
// - The back action plays Back and returns to the parent menu.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/MenuBase/UISoundSubsystem.h"
#include "UINavWidget.h"

class UAudioComponent;

class PRODUCTION_API UUINavWidgetBase : public UUINavWidget
{
    DECLARE_CLASS(UUINavWidgetBase, UUINavWidget)
public:
    bool bPlayUISounds = false;

    // Plays the kind's sound when sounds are on and the kind is not None.
    void PlayUISound(EUISound Sound);
    // The kind's sound as a 2D audio component; null when sounds are off, for None or without
    // a sound.
    UAudioComponent* SpawnUISound(EUISound Sound);
    void SetNavigatedTo(UUINavComponent* NavigatedToComponent, bool bNotifyUINavPC);
    // Switches the menu input of the player's navigation (all of it: directions, select, return
    // and sections) on or off.
    void SetAllowMenuInput(bool bAllow);

    void OnNavigate_Implementation(UUINavComponent* FromComponent, UUINavComponent* ToComponent) override;
    void OnSelect_Implementation(UUINavComponent* Component) override;
    void OnReturn_Implementation() override;
    void OnChangedSection_Implementation(int32 FromIndex, int32 ToIndex) override;
    void OnHorizCompNavigateLeft_Implementation(UUINavComponent* Component) override;
    void OnHorizCompNavigateRight_Implementation(UUINavComponent* Component) override;
};
