// FSlateApplication: the UI framework's application object, here its input routing, the mouse
// cursor and the application's activation. The engine loop creates it at start and shuts it down
// at exit. A key or analog event runs through the registered input pre-processors, in order; unless
// one handles it, the widget framework's router (the focus path of the event's user) gets it;
// unless a widget handles it, it reaches the player controller of the local player with the
// event's user index (its InputKey). A mouse move reaches the pre-processors and moves the cursor.
//
// Rules a caller must know: IsInitialized() is false outside a running engine loop, and Get()
// must not be called then. The application starts active; ProcessApplicationActivationEvent
// (the platform's, or a test's) changes that and raises OnApplicationActivationStateChanged when
// the state changes. Game thread only.
#pragma once

#include "Containers/Array.h"
#include "Delegates/DelegateMacros.h"
#include "Framework/Application/IInputProcessor.h"
#include "Templates/SharedPointer.h"

class APlayerController;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnApplicationActivationStateChanged, const bool /*IsActive*/);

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
    // True when a pre-processor handled the move; the cursor moves to the event's position either way.
    bool ProcessMouseMoveEvent(const FPointerEvent& MouseEvent);
    FVector2D GetCursorPos() const { return CursorPosition; }

    // ---- Activation -----------------------------------------------------------------------------
    void ProcessApplicationActivationEvent(bool InAppActivated);
    bool IsActive() const { return bAppIsActive; }
    FOnApplicationActivationStateChanged& OnApplicationActivationStateChanged()
    {
        return ApplicationActivationStateChangedEvent;
    }

    // The player controller that receives the events of a user index, or null.
    static APlayerController* FindPlayerControllerForUser(uint32 UserIndex);

private:
    TArray<TSharedPtr<IInputProcessor>> PreProcessors;
    FVector2D CursorPosition = FVector2D::ZeroVector;
    bool bAppIsActive = true;
    FOnApplicationActivationStateChanged ApplicationActivationStateChangedEvent;
};
