// FSlateApplication: the UI framework's application object, here its input routing, the mouse
// cursor and the application's activation. The engine loop creates it at start and shuts it down
// at exit. A key or analog event runs through the registered input pre-processors, in order; unless
// one handles it, the widget framework's router (the focus path of the event's user) gets it;
// unless a widget handles it, it reaches the player controller of the local player with the
// event's user index (its InputKey). A mouse button's press, release or double-click runs the same
// way, with the widgets under the cursor (or the widget that captured the mouse) in place of the
// focus path; a mouse move moves the cursor and reaches the pre-processors and those widgets.
//
// Rules a caller must know: IsInitialized() is false outside a running engine loop, and Get()
// must not be called then. The application starts active; ProcessApplicationActivationEvent
// (the platform's, or a test's) changes that and raises OnApplicationActivationStateChanged when
// the state changes. Game thread only.
#pragma once

#include "Containers/Array.h"
#include "Delegates/DelegateMacros.h"
#include "Framework/Application/IInputProcessor.h"
#include "GenericPlatform/ICursor.h"
#include "Templates/SharedPointer.h"

class APlayerController;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnApplicationActivationStateChanged, const bool /*IsActive*/);

// The menu actions of the UI framework's navigation a key stands for.
enum class EUINavigationAction : uint8
{
    Accept = 0,
    Back = 1,
    Invalid = 2,
};

// The widget framework's part of the routing: the widgets on the focus path of the event's user
// see the event (a key press first down the path, then up it; a release and an analog value up
// it). True when a widget handled it.
class ENGINE_API IWidgetInputRouter
{
public:
    virtual ~IWidgetInputRouter() = default;
    virtual bool RouteKeyDown(const FKeyEvent& InKeyEvent) = 0;
    virtual bool RouteKeyUp(const FKeyEvent& InKeyEvent) = 0;
    virtual bool RouteAnalogInput(const FAnalogInputEvent& InAnalogInputEvent) = 0;
    // Mouse events go to the widget that captured the mouse, else to the widgets under the cursor.
    virtual bool RouteMouseButtonDown(const FPointerEvent& MouseEvent) = 0;
    virtual bool RouteMouseButtonUp(const FPointerEvent& MouseEvent) = 0;
    virtual bool RouteMouseButtonDoubleClick(const FPointerEvent& MouseEvent) = 0;
    virtual bool RouteMouseMove(const FPointerEvent& MouseEvent) = 0;
};

class ENGINE_API FSlateApplication
{
public:
    // The widget framework registers its router once when it loads (null removes it); it serves
    // every application made after.
    static void SetWidgetInputRouter(IWidgetInputRouter* InRouter);

    static bool IsInitialized();
    static FSlateApplication& Get();
    static void Create();
    static void Shutdown();

    // Index -1 appends; otherwise the processor is inserted there (clamped). A processor already
    // registered is not added twice. False for a null processor.
    bool RegisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor, int32 Index = -1);
    void UnregisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor);
    int32 GetNumInputPreProcessors() const { return PreProcessors.Num(); }

    // True when a pre-processor or the player controller handled the event.
    bool ProcessKeyDownEvent(const FKeyEvent& InKeyEvent);
    bool ProcessKeyUpEvent(const FKeyEvent& InKeyEvent);
    bool ProcessAnalogInputEvent(const FAnalogInputEvent& InAnalogInputEvent);
    // True when a pre-processor or a widget handled the move; the cursor moves to the event's
    // position either way.
    bool ProcessMouseMoveEvent(const FPointerEvent& MouseEvent);
    // A button's press, release or double-click at the event's position (the cursor moves there
    // first); unhandled by pre-processors and widgets, the player controller gets the button.
    bool ProcessMouseButtonDownEvent(const FPointerEvent& MouseEvent);
    bool ProcessMouseButtonUpEvent(const FPointerEvent& MouseEvent);
    bool ProcessMouseButtonDoubleClickEvent(const FPointerEvent& MouseEvent);
    FVector2D GetCursorPos() const { return CursorPosition; }
    // Places the cursor, reported as a mouse move from where it was (placing it where it is moves
    // nothing but lets the widgets under it see it again).
    void SetCursorPos(const FVector2D& MouseCoordinate);
    // Sets the cursor's shape from the keyboard user's player controller: its CurrentMouseCursor
    // while it shows the cursor, None otherwise (Default without a player controller).
    void QueryCursor();
    EMouseCursor::Type GetCurrentCursor() const { return CurrentCursor; }

    // ---- Activation -----------------------------------------------------------------------------
    void ProcessApplicationActivationEvent(bool InAppActivated);
    bool IsActive() const { return bAppIsActive; }
    FOnApplicationActivationStateChanged& OnApplicationActivationStateChanged()
    {
        return ApplicationActivationStateChangedEvent;
    }

    // Accept for Enter, SpaceBar and the gamepad's bottom face button; Back for Escape, BackSpace
    // and the right face button; Invalid for every other key.
    EUINavigationAction GetNavigationActionFromKey(const FKeyEvent& InKeyEvent) const;

    // The player controller that receives the events of a user index, or null.
    static APlayerController* FindPlayerControllerForUser(uint32 UserIndex);

private:
    TArray<TSharedPtr<IInputProcessor>> PreProcessors;
    FVector2D CursorPosition = FVector2D::ZeroVector;
    EMouseCursor::Type CurrentCursor = EMouseCursor::Default;
    bool bAppIsActive = true;
    FOnApplicationActivationStateChanged ApplicationActivationStateChangedEvent;
};
