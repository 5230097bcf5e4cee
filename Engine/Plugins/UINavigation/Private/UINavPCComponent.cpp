/*
 * Turns raw key, mouse and stick events into menu actions for one player and tracks which kind of
 * device was used last. An input preprocessor, registered with Slate between BeginPlay and
 * EndPlay, forwards events to the component, which maps keys to select, navigate, return and
 * section actions on ActiveWidget. Each action is gated by its own allow flag and does nothing
 * without a valid active menu. Menus report themselves through SetActiveWidget, so that field
 * decides who receives the next key.
 */
#include "UINavPCComponent.h"

#include "Blueprint/UserWidget.h"
#include "Components/InputKeySelector.h"
#include "Engine/Texture2D.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "Misc/Clock.h"
#include "UINavComponent.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UUINavPCComponent, "/Script/UINavigation")
{
    REFLECT_PROPERTY(Class, ActiveWidget, CPF_Transient);
    REFLECT_PROPERTY(Class, CurrentInputType);
    REFLECT_PROPERTY(Class, NavigationCooldownTime);
    REFLECT_PROPERTY(Class, KeyboardMouseKeyIcons);
    REFLECT_PROPERTY(Class, GamepadKeyIcons);
    REFLECT_FUNCTION(Class, GetKeyIcon, {"Key"});
    REFLECT_FUNCTION(Class, IsInNavigationCooldown);
    REFLECT_FUNCTION(Class, GetActiveWidget);
    REFLECT_FUNCTION(Class, GetCurrentInputType);
    REFLECT_FUNCTION(Class, SetAllowAllMenuInput, {"bAllowInput"});
    REFLECT_FUNCTION(Class, SetAllowSelectInput, {"bAllowInput"});
    REFLECT_FUNCTION(Class, SetAllowSectionInput, {"bAllowInput"});
}

namespace
{
// Sees every key event of the UI framework to follow the device in use; never consumes.
class FUINavInputProcessor : public IInputProcessor
{
public:
    explicit FUINavInputProcessor(UUINavPCComponent* InOwner) : Owner(InOwner) {}
    bool HandleKeyDownEvent(FSlateApplication&, const FKeyEvent& Event) override
    {
        // The device is recorded before the key selector check, so a press taken by a selector
        // still updates the input type.
        Notify(Event.GetKey());
        UUINavPCComponent* Component = Owner.Get();
        // A key selector waiting for a key takes the press: it is no menu key. The press that
        // selected a key selector is spent on it, so the selector waits for the next one.
        if (!Component || UInputKeySelector::IsAnySelectingKey())
        {
            return false;
        }
        // The result of HandleMenuKey is not used: a menu key still travels on to the focused
        // widget unless it left a selector waiting.
        Component->HandleMenuKey(Event.GetKey(), Event.IsRepeat());
        return UInputKeySelector::IsAnySelectingKey();
    }
    bool HandleKeyUpEvent(FSlateApplication&, const FKeyEvent& Event) override
    {
        if (UUINavPCComponent* Component = Owner.Get())
        {
            Component->HandleMenuKeyReleased(Event.GetKey());
        }
        return false;
    }
    bool HandleMouseMoveEvent(FSlateApplication&, const FPointerEvent& Event) override
    {
        UUINavPCComponent* Component = Owner.Get();
        // Slate can send move events without real motion, for example after a layout change.
        // Without the delta test these would switch the input type to mouse while a gamepad is in
        // use.
        if (Component && !Event.GetCursorDelta().IsZero())
        {
            Component->NotifyMouseMoved();
        }
        return false;
    }
    bool HandleMouseButtonDownEvent(FSlateApplication&, const FPointerEvent& Event) override
    {
        Notify(Event.GetEffectingButton());
        return false;
    }
    bool HandleMouseButtonDoubleClickEvent(FSlateApplication&, const FPointerEvent& Event) override
    {
        Notify(Event.GetEffectingButton());
        return false;
    }
    bool HandleAnalogInputEvent(FSlateApplication&, const FAnalogInputEvent& Event) override
    {
        // Small stick values are ignored so that drift does not switch the device: 0.3 is dropped,
        // while -0.8 counts because its absolute value is above 0.5.
        if (FMath::Abs(Event.GetAnalogValue()) > 0.5f)
        {
            Notify(Event.GetKey());
        }
        return false;
    }
    const TCHAR* GetDebugName() const override { return TEXT("UINavInputProcessor"); }

private:
    void Notify(const FKey& Key)
    {
        if (UUINavPCComponent* Component = Owner.Get())
        {
            Component->NotifyKeyPressed(Key);
        }
    }
    // Weak because Slate shares ownership of the processor and may keep it longer than the
    // component lives; events then find no owner and do nothing.
    TWeakObjectPtr<UUINavPCComponent> Owner;
};
} // namespace

void UUINavPCComponent::BeginPlay()
{
    Super::BeginPlay();
    // The InputProcessor test keeps a repeated call from registering a second processor, which
    // would handle each key twice.
    if (FSlateApplication::IsInitialized() && !InputProcessor)
    {
        InputProcessor = MakeShared<FUINavInputProcessor>(this);
        FSlateApplication::Get().RegisterInputPreProcessor(InputProcessor);
    }
}

void UUINavPCComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (InputProcessor && FSlateApplication::IsInitialized())
    {
        FSlateApplication::Get().UnregisterInputPreProcessor(InputProcessor);
    }
    // The pointer is dropped even when Slate is already shut down and there is nothing to
    // unregister from. ActiveWidget is cleared directly, so no change event is broadcast during
    // teardown.
    InputProcessor.Reset();
    ActiveWidget = nullptr;
    Super::EndPlay(EndPlayReason);
}

APlayerController* UUINavPCComponent::GetPC() const
{
    return Cast<APlayerController>(GetOwner());
}

// A null widget is accepted and means that no menu is active. Setting the current one again
// neither restarts the cooldown nor broadcasts.
void UUINavPCComponent::SetActiveWidget(UUINavWidget* NewActiveWidget)
{
    if (ActiveWidget == NewActiveWidget)
    {
        return;
    }
    UUINavWidget* Old = ActiveWidget;
    // Stored before the broadcasts, so a listener that reads the active menu sees the new one; the
    // old one is passed as an argument.
    ActiveWidget = NewActiveWidget;
    StartNavigationCooldown();
    OnActiveWidgetChanged.Broadcast(Old, NewActiveWidget);
    OnAnyActiveWidgetChanged.Broadcast(Old, NewActiveWidget);
}

// Static, so one event serves all components of this class, while OnActiveWidgetChanged reports
// for a single component.
FOnActiveWidgetChangedEvent UUINavPCComponent::OnAnyActiveWidgetChanged;

// A key is looked up only in the map of its own device, and a key without an entry gives null, so
// callers need a fallback.
UTexture2D* UUINavPCComponent::GetKeyIcon(const FKey& Key) const
{
    const TMap<FKey, UTexture2D*>& Icons = Key.IsGamepadKey() ? GamepadKeyIcons : KeyboardMouseKeyIcons;
    UTexture2D* const* Icon = Icons.Find(Key);
    return Icon ? *Icon : nullptr;
}

void UUINavPCComponent::NotifyKeyPressed(const FKey& Key)
{
    // Whatever is neither a gamepad key nor a mouse button counts as keyboard.
    SetCurrentInputType(Key.IsGamepadKey()    ? EInputType::Gamepad
                        : Key.IsMouseButton() ? EInputType::Mouse
                                              : EInputType::Keyboard);
}

void UUINavPCComponent::NotifyMouseMoved()
{
    SetCurrentInputType(EInputType::Mouse);
}

void UUINavPCComponent::SetCurrentInputType(EInputType NewType)
{
    // Called for nearly every input event, so only a real change of device reaches the listeners.
    if (NewType == CurrentInputType)
    {
        return;
    }
    const EInputType Old = CurrentInputType;
    CurrentInputType = NewType;
    OnInputTypeChanged.Broadcast(Old, NewType);
}

namespace
{
// Shared by press and release, so a key that starts a selection is also recognised when it ends
// one.
bool IsSelectKey(const FKey& Key)
{
    return Key == EKeys::Enter || Key == EKeys::SpaceBar || Key == EKeys::Gamepad_FaceButton_Bottom;
}
} // namespace

// The allow flag is not checked here: a selection begun before select input was switched off still
// gets its stop event.
bool UUINavPCComponent::HandleMenuKeyReleased(const FKey& Key)
{
    if (!IsSelectKey(Key))
    {
        return false;
    }
    MenuStopSelect();
    return true;
}

bool UUINavPCComponent::IsInNavigationCooldown() const
{
    // With a cooldown of 0.25 seconds and a last navigation at 10.0, this is true at 10.2 and
    // false from 10.25 on. A cooldown of zero is over at once.
    return FClock::Get().GetRealTimeSeconds() - LastNavigationTime <
           static_cast<double>(NavigationCooldownTime);
}

void UUINavPCComponent::StartNavigationCooldown()
{
    LastNavigationTime = FClock::Get().GetRealTimeSeconds();
}

// Returns true for any key that belongs to the menu, even if an allow flag blocked its action.
// Only select keys filter repeats; the other keys act again while held.
bool UUINavPCComponent::HandleMenuKey(const FKey& Key, bool bIsRepeat)
{
    if (IsSelectKey(Key))
    {
        // A held select key selects once.
        if (!bIsRepeat)
        {
            MenuStartSelect();
            MenuSelect();
        }
        return true;
    }
    // A row with an Action calls it and its Direction is unused; a row with a null Action
    // navigates in its Direction.
    struct FMenuKey
    {
        const FKey* Key;
        EUINavigation Direction;
        void (UUINavPCComponent::*Action)();
    };
    static const FMenuKey MenuKeys[] = {
        {&EKeys::Up, EUINavigation::Up, nullptr},
        {&EKeys::W, EUINavigation::Up, nullptr},
        {&EKeys::Gamepad_DPad_Up, EUINavigation::Up, nullptr},
        {&EKeys::Down, EUINavigation::Down, nullptr},
        {&EKeys::S, EUINavigation::Down, nullptr},
        {&EKeys::Gamepad_DPad_Down, EUINavigation::Down, nullptr},
        {&EKeys::Left, EUINavigation::Left, nullptr},
        {&EKeys::A, EUINavigation::Left, nullptr},
        {&EKeys::Gamepad_DPad_Left, EUINavigation::Left, nullptr},
        {&EKeys::Right, EUINavigation::Right, nullptr},
        {&EKeys::D, EUINavigation::Right, nullptr},
        {&EKeys::Gamepad_DPad_Right, EUINavigation::Right, nullptr},
        {&EKeys::Escape, EUINavigation::Invalid, &UUINavPCComponent::MenuReturn},
        {&EKeys::BackSpace, EUINavigation::Invalid, &UUINavPCComponent::MenuReturn},
        {&EKeys::Gamepad_FaceButton_Right, EUINavigation::Invalid, &UUINavPCComponent::MenuReturn},
        {&EKeys::E, EUINavigation::Invalid, &UUINavPCComponent::MenuNext},
        {&EKeys::Gamepad_RightShoulder, EUINavigation::Invalid, &UUINavPCComponent::MenuNext},
        {&EKeys::Q, EUINavigation::Invalid, &UUINavPCComponent::MenuPrevious},
        {&EKeys::Gamepad_LeftShoulder, EUINavigation::Invalid, &UUINavPCComponent::MenuPrevious},
    };
    for (const FMenuKey& MenuKey : MenuKeys)
    {
        if (*MenuKey.Key != Key)
        {
            continue;
        }
        if (MenuKey.Action)
        {
            (this->*MenuKey.Action)();
        }
        else
        {
            MenuNavigate(MenuKey.Direction);
        }
        return true;
    }
    return false;
}

UUINavWidget* UUINavPCComponent::GoToWidget(TSubclassOf<UUINavWidget> NewWidgetClass, bool bRemoveParent,
                                            bool bDestroyParent, int32 ZOrder)
{
    // The widget is created for the owning player controller, which is how the menu later finds
    // its way back to this component.
    UUINavWidget* NewWidget = CreateWidget<UUINavWidget>(GetPC(), NewWidgetClass.Get());
    return NewWidget ? GoToBuiltWidget(NewWidget, bRemoveParent, bDestroyParent, ZOrder) : nullptr;
}

UUINavWidget* UUINavPCComponent::GoToBuiltWidget(UUINavWidget* NewWidget, bool bRemoveParent,
                                                 bool bDestroyParent, int32 ZOrder)
{
    if (!IsValid(NewWidget))
    {
        return nullptr;
    }
    // With another menu open, that menu does the switch, because it must record itself as the
    // parent to return to. Below this point the widget is opened as the first menu, or is the
    // active one and just gets its focus again; the two parent flags then have no effect.
    if (IsValid(ActiveWidget) && ActiveWidget != NewWidget)
    {
        return ActiveWidget->GoToBuiltWidget(NewWidget, bRemoveParent, bDestroyParent, ZOrder);
    }
    if (!NewWidget->IsInViewport())
    {
        NewWidget->AddToViewport(ZOrder);
    }
    SetActiveWidget(NewWidget);
    if (UUINavComponent* Initial = NewWidget->GetInitialFocusComponent())
    {
        NewWidget->NavigateTo(Initial, false);
    }
    else
    {
        NewWidget->SetKeyboardFocus();
    }
    NewWidget->OnSetupCompleted();
    return NewWidget;
}

// Overwrites all four flags, so a separate earlier choice for select or section input is lost.
void UUINavPCComponent::SetAllowAllMenuInput(bool bAllowInput)
{
    bAllowDirectionalInput = bAllowInput;
    bAllowSelectInput = bAllowInput;
    bAllowReturnInput = bAllowInput;
    bAllowSectionInput = bAllowInput;
}

void UUINavPCComponent::MenuNavigate(EUINavigation Direction)
{
    if (bAllowDirectionalInput && IsValid(ActiveWidget))
    {
        StartNavigationCooldown();
        ActiveWidget->NavigateInDirection(Direction);
    }
}

void UUINavPCComponent::MenuStartSelect()
{
    // Cleared before the checks, so that a blocked press leaves no older pair behind for the next
    // release to report.
    SelectPressedWidget.Reset();
    SelectPressedComponent.Reset();
    UUINavComponent* Current = IsValid(ActiveWidget) ? ActiveWidget->GetCurrentComponent() : nullptr;
    if (!bAllowSelectInput || !Current)
    {
        return;
    }
    // The pair is remembered because the selection that follows may open another menu; the release
    // must still reach the menu and component that saw the press.
    SelectPressedWidget = ActiveWidget;
    SelectPressedComponent = Current;
    ActiveWidget->OnStartSelect(Current);
}

void UUINavPCComponent::MenuStopSelect()
{
    UUINavWidget* Widget = SelectPressedWidget.Get();
    UUINavComponent* Component = SelectPressedComponent.Get();
    // Cleared before the call, so a second release, such as from another select key held at the
    // same time, reports nothing.
    SelectPressedWidget.Reset();
    SelectPressedComponent.Reset();
    if (Widget && Component)
    {
        Widget->OnStopSelect(Component);
    }
}

void UUINavPCComponent::MenuSelect()
{
    if (bAllowSelectInput && IsValid(ActiveWidget))
    {
        ActiveWidget->SelectCurrent();
    }
}

void UUINavPCComponent::MenuReturn()
{
    if (bAllowReturnInput && IsValid(ActiveWidget))
    {
        ActiveWidget->OnReturn();
    }
}

void UUINavPCComponent::MenuNext()
{
    if (bAllowSectionInput && IsValid(ActiveWidget))
    {
        ActiveWidget->OnNext();
    }
}

void UUINavPCComponent::MenuPrevious()
{
    if (bAllowSectionInput && IsValid(ActiveWidget))
    {
        ActiveWidget->OnPrevious();
    }
}
