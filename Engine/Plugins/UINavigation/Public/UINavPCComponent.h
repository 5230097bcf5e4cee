// UUINavPCComponent: the player controller's part of the navigation kit: the active menu, the
// device the player last used, and the switches that let menu input through. A UI pre-processor
// sees every key event and mouse move (it consumes only the press that made a key selector wait
// for a key, and leaves the menu keys alone while one waits): it follows the device (a gamepad
// key, a mouse button or a move of the mouse, a keyboard key) and turns the menu keys into menu
// input for the active menu while the switches allow it:
//   directions  Up/Down/Left/Right, W/S/A/D, the gamepad's d-pad (repeats of a held key too)
//   select      Enter, SpaceBar, Gamepad_FaceButton_Bottom: the press is the menu's start-select
//               and then its select (a repeat of a held key is neither), the release its
//               stop-select, both for the component current at the press
//   return      Escape, BackSpace, Gamepad_FaceButton_Right
//   next/prev.  E/Q, Gamepad_RightShoulder/Gamepad_LeftShoulder
// A navigation cooldown runs for NavigationCooldownTime seconds of real time after each menu
// navigation and after the active menu changes; IsInNavigationCooldown tells it (the kit itself
// does not hold input back).
// Key icons: GetKeyIcon answers a key's icon texture from the icons of its device (gamepad keys
// from GamepadKeyIcons, keyboard keys and mouse buttons from KeyboardMouseKeyIcons), null when the
// device has none for it.
#pragma once

#include "Components/ActorComponent.h"
#include "Delegates/DelegateMacros.h"
#include "InputCoreTypes.h"
#include "Templates/SharedPointer.h"
#include "Templates/SubclassOf.h"
#include "UINavTypes.h"
#include "UObject/WeakObjectPtr.h"

class APlayerController;
class IInputProcessor;
class UUINavComponent;
class UTexture2D;
class UUINavWidget;

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnActiveWidgetChangedEvent, UUINavWidget* /*OldActiveWidget*/,
                                     UUINavWidget* /*NewActiveWidget*/);
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnInputTypeChangedEvent, EInputType /*OldInputType*/,
                                     EInputType /*NewInputType*/);

class UINAVIGATION_API UUINavPCComponent : public UActorComponent
{
    DECLARE_CLASS(UUINavPCComponent, UActorComponent)
public:
    UUINavWidget* ActiveWidget = nullptr;
    EInputType CurrentInputType = EInputType::Keyboard;
    float NavigationCooldownTime = 0.1f;
    FOnActiveWidgetChangedEvent OnActiveWidgetChanged;
    // The same notification for the active menu of any player.
    static FOnActiveWidgetChangedEvent OnAnyActiveWidgetChanged;
    FOnInputTypeChangedEvent OnInputTypeChanged;
    TMap<FKey, UTexture2D*> KeyboardMouseKeyIcons;
    TMap<FKey, UTexture2D*> GamepadKeyIcons;

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

    APlayerController* GetPC() const;
    UUINavWidget* GetActiveWidget() const { return ActiveWidget; }
    void SetActiveWidget(UUINavWidget* NewActiveWidget);
    EInputType GetCurrentInputType() const { return CurrentInputType; }
    bool IsUsingGamepad() const { return CurrentInputType == EInputType::Gamepad; }
    UTexture2D* GetKeyIcon(const FKey& Key) const;
    // Takes the device of a key the player used.
    void NotifyKeyPressed(const FKey& Key);
    // The player moved the mouse.
    void NotifyMouseMoved();
    // Turns a menu key's press (or repeat) into menu input for the active menu; false for a key
    // that is not one.
    bool HandleMenuKey(const FKey& Key, bool bIsRepeat = false);
    // A menu key's release: the select keys end the select; false for a key that is not a select key.
    bool HandleMenuKeyReleased(const FKey& Key);
    bool IsInNavigationCooldown() const;

    // Makes a menu of the class for this player and shows it (see GoToBuiltWidget).
    UUINavWidget* GoToWidget(TSubclassOf<UUINavWidget> NewWidgetClass, bool bRemoveParent = false,
                             bool bDestroyParent = false, int32 ZOrder = 0);
    // With an active menu, that menu opens the widget; otherwise the widget goes on screen at the
    // z-order as the active menu. Returns the widget, or null.
    UUINavWidget* GoToBuiltWidget(UUINavWidget* NewWidget, bool bRemoveParent = false,
                                  bool bDestroyParent = false, int32 ZOrder = 0);

    // ---- Switches -----------------------------------------------------------------------------
    void SetAllowAllMenuInput(bool bAllowInput);
    void SetAllowDirectionalInput(bool bAllowInput) { bAllowDirectionalInput = bAllowInput; }
    void SetAllowSelectInput(bool bAllowInput) { bAllowSelectInput = bAllowInput; }
    void SetAllowReturnInput(bool bAllowInput) { bAllowReturnInput = bAllowInput; }
    void SetAllowSectionInput(bool bAllowInput) { bAllowSectionInput = bAllowInput; }
    bool IsDirectionalInputAllowed() const { return bAllowDirectionalInput; }
    bool IsSelectInputAllowed() const { return bAllowSelectInput; }
    bool IsReturnInputAllowed() const { return bAllowReturnInput; }
    bool IsSectionInputAllowed() const { return bAllowSectionInput; }

    // ---- Menu input ---------------------------------------------------------------------------
    void MenuNavigate(EUINavigation Direction);
    // The select input pressed and released on the active menu's current component.
    void MenuStartSelect();
    void MenuStopSelect();
    void MenuSelect();
    void MenuReturn();
    void MenuNext();
    void MenuPrevious();

private:
    void SetCurrentInputType(EInputType NewType);
    void StartNavigationCooldown();

    bool bAllowDirectionalInput = true;
    bool bAllowSelectInput = true;
    bool bAllowReturnInput = true;
    bool bAllowSectionInput = true;
    TSharedPtr<IInputProcessor> InputProcessor;
    double LastNavigationTime = -1.0e9;
    // The menu and component a select press started on, for its release.
    TWeakObjectPtr<UUINavWidget> SelectPressedWidget;
    TWeakObjectPtr<UUINavComponent> SelectPressedComponent;
};
