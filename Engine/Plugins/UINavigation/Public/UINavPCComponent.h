// UUINavPCComponent: the player controller's part of the navigation kit: the active menu, the
// device the player last used (from every key event, seen by a UI pre-processor that never
// consumes), and the switches that let menu input through. Menu input (directions, select,
// return, next, previous) goes to the active menu while the switches allow it.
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

class UUINavPCComponent : public UActorComponent
{
    DECLARE_CLASS(UUINavPCComponent, UActorComponent)
public:
    UUINavWidget* ActiveWidget = nullptr;
    EInputType CurrentInputType = EInputType::Keyboard;
    FOnActiveWidgetChangedEvent OnActiveWidgetChanged;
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
