// UUINavWidgetBase: the game's base of navigable menus (dialogs and menus moved through with the
// keyboard or a gamepad). The navigation itself is the kit's UUINavWidget; this base turns the
// kit's navigation events into typed interface sounds (EUISound) and lets a menu switch all of its
// menu input off and on in one call.
//
// Rules a caller must know:
// - bPlayUISounds (off by default, set per menu class) gates every sound of the menu, checked
//   first.
// - Navigate plays only for a move between two valid, different components of a menu the player
//   has navigated by keyboard or gamepad, and not onto a UNavButtonBase whose bPlayNavigateSound
//   is off. A select plays GetSelectSound (the button's ClickSound, else Confirm); a section
//   change between two different indices plays Tab; a horizontal component's step ValueChange.
// - The return input plays Back, then the kit's return (back to the parent menu).
// - A menu that overrides OnNavigate calls PlayNavigateSound to keep the sound.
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

    // Plays the kind's sound when sounds are on and the kind is not None (fire and forget).
    void PlayUISound(EUISound Sound) const;
    // The kind's sound as a 2D audio component the caller keeps (to stop it); null when sounds are
    // off, for None, or without a world, game instance, subsystem or playable sound.
    UAudioComponent* SpawnUISound(EUISound Sound);
    // Switches the kit's menu input (all of it, then select, then sections) on or off; nothing
    // without the player's navigation component.
    void SetAllowMenuInput(bool bAllow);
    // Moves the focus to a component of this menu (the kit's navigate-to, both arguments passed on).
    void SetNavigatedTo(UUINavComponent* NavigatedToComponent, bool bNotifyUINavPC);
    // The Navigate sound of a move (the body of OnNavigate).
    void PlayNavigateSound(UUINavComponent* FromComponent, UUINavComponent* ToComponent);
    // The sound a select of the component plays: Confirm for none and for any component but a
    // UNavButtonBase, whose ClickSound it is.
    virtual EUISound GetSelectSound(UUINavComponent* Component);

    void OnNavigate_Implementation(UUINavComponent* FromComponent, UUINavComponent* ToComponent) override;
    void OnSelect_Implementation(UUINavComponent* Component) override;
    void OnReturn_Implementation() override;
    void OnChangedSection_Implementation(int32 FromIndex, int32 ToIndex) override;
    void OnHorizCompNavigateLeft_Implementation(UUINavComponent* Component) override;
    void OnHorizCompNavigateRight_Implementation(UUINavComponent* Component) override;

private:
    void PlayValueChangeSound();
};
