// UUINavPCComponent: the player controller's part of the navigation kit: the active menu, the
// device the player last used, and the switches that let menu input through. A UI pre-processor
// (which never consumes) sees every key event: it follows the device and turns the menu keys
// into menu input for the active menu while the switches allow it:
//   directions  Up/Down/Left/Right, W/S/A/D, the gamepad's d-pad
//   select      Enter, SpaceBar, Gamepad_FaceButton_Bottom
//   return      Escape, BackSpace, Gamepad_FaceButton_Right
//   next/prev.  E/Q, Gamepad_RightShoulder/Gamepad_LeftShoulder
#pragma once

#include "Components/ActorComponent.h"
#include "Delegates/DelegateMacros.h"
#include "InputCoreTypes.h"
#include "Templates/SharedPointer.h"
#include "Templates/SubclassOf.h"
#include "UINavTypes.h"

class APlayerController;
class IInputProcessor;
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
    FOnActiveWidgetChangedEvent OnActiveWidgetChanged;
    // The same notification for the active menu of any player.
    static FOnActiveWidgetChangedEvent OnAnyActiveWidgetChanged;
    FOnInputTypeChangedEvent OnInputTypeChanged;

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

    APlayerController* GetPC() const;
    UUINavWidget* GetActiveWidget() const { return ActiveWidget; }
    void SetActiveWidget(UUINavWidget* NewActiveWidget);
    EInputType GetCurrentInputType() const { return CurrentInputType; }
    bool IsUsingGamepad() const { return CurrentInputType == EInputType::Gamepad; }
    // Takes the device of a key the player used.
    void NotifyKeyPressed(const FKey& Key);
    // Turns a menu key into menu input for the active menu; false for a key that is not one.
    bool HandleMenuKey(const FKey& Key);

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
    void MenuSelect();
    void MenuReturn();
    void MenuNext();
    void MenuPrevious();

private:
    bool bAllowDirectionalInput = true;
    bool bAllowSelectInput = true;
    bool bAllowReturnInput = true;
    bool bAllowSectionInput = true;
    TSharedPtr<IInputProcessor> InputProcessor;
};
