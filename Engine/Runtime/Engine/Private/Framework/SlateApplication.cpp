/*
 * Routes input events through a fixed chain and stops at the first stage that handles them:
 * registered pre-processors, then the widget router, then the player controller of the event's
 * user. Mouse moves end at the router and do not reach a controller. One application object is
 * held in a static, made by Create and dropped by Shutdown, while the router is a separate static
 * pointer that outlives neither call's concern. Cursor position, cursor shape and activation state
 * are kept here too.
 */
#include "Framework/Application/SlateApplication.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "EngineGlobals.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "Templates/UniquePtr.h"

namespace
{
TUniquePtr<FSlateApplication>& Instance()
{
    static TUniquePtr<FSlateApplication> Application;
    return Application;
}

IWidgetInputRouter*& WidgetRouter()
{
    static IWidgetInputRouter* Router = nullptr;
    return Router;
}

// Pre-processors run over a copy: one may unregister itself (or another) from its handler.
template <class FHandler>
bool RunPreProcessors(const TArray<TSharedPtr<IInputProcessor>>& PreProcessors, FHandler Handler)
{
    // The copied shared pointers also keep each processor alive until the loop ends. One that is
    // unregistered by an earlier handler still sees the current event.
    const TArray<TSharedPtr<IInputProcessor>> Copy = PreProcessors;
    for (const TSharedPtr<IInputProcessor>& Processor : Copy)
    {
        if (Processor && Handler(*Processor))
        {
            return true;
        }
    }
    return false;
}

// A mouse button's press, release or double-click: the pre-processors, then the widgets under the
// cursor, then the player controller of the event's user.
bool ProcessMouseButton(FSlateApplication& Application, const TArray<TSharedPtr<IInputProcessor>>& PreProcessors,
                        const FPointerEvent& MouseEvent,
                        bool (IInputProcessor::*Handle)(FSlateApplication&, const FPointerEvent&),
                        bool (IWidgetInputRouter::*Route)(const FPointerEvent&), EInputEvent ControllerEvent)
{
    // The member pointers let press, release and double-click share this chain; each caller picks
    // its matching handler, route and controller event.
    if (RunPreProcessors(PreProcessors, [&](IInputProcessor& P) { return (P.*Handle)(Application, MouseEvent); }))
    {
        return true;
    }
    if (IWidgetInputRouter* Router = WidgetRouter(); Router && (Router->*Route)(MouseEvent))
    {
        return true;
    }
    APlayerController* Controller = FSlateApplication::FindPlayerControllerForUser(MouseEvent.GetUserIndex());
    // Without a controller for this user the event counts as unhandled.
    return Controller && Controller->InputKey(FInputKeyParams(MouseEvent.GetEffectingButton(), ControllerEvent));
}
} // namespace

void FSlateApplication::SetWidgetInputRouter(IWidgetInputRouter* InRouter)
{
    // Stored as a plain pointer and not owned, so the router must be cleared here before it is
    // destroyed. Null simply skips the widget stage.
    WidgetRouter() = InRouter;
}

bool FSlateApplication::IsInitialized()
{
    return Instance().IsValid();
}

FSlateApplication& FSlateApplication::Get()
{
    check(Instance().IsValid());
    return *Instance();
}

void FSlateApplication::Create()
{
    // A second call keeps the existing application and its registered pre-processors.
    if (!Instance().IsValid())
    {
        Instance() = MakeUnique<FSlateApplication>();
    }
}

void FSlateApplication::Shutdown()
{
    Instance().Reset();
}

bool FSlateApplication::RegisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor, int32 Index)
{
    if (!InputProcessor || PreProcessors.Contains(InputProcessor))
    {
        return false;
    }
    // Earlier entries see events first. With three registered, index 1 inserts into second place,
    // while -1, 3 or anything larger appends.
    if (Index < 0 || Index >= PreProcessors.Num())
    {
        PreProcessors.Add(InputProcessor);
    }
    else
    {
        PreProcessors.Insert(InputProcessor, Index);
    }
    return true;
}

void FSlateApplication::UnregisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor)
{
    PreProcessors.Remove(InputProcessor);
}

APlayerController* FSlateApplication::FindPlayerControllerForUser(uint32 UserIndex)
{
    UGameInstance* GameInstance = GEngine ? GEngine->GetGameInstance() : nullptr;
    if (!GameInstance)
    {
        return nullptr;
    }
    for (ULocalPlayer* Player : GameInstance->GetLocalPlayers())
    {
        // The cast makes a negative id very large: -1 becomes 4294967295, so it cannot match an
        // ordinary user index.
        if (Player && static_cast<uint32>(Player->GetControllerId()) == UserIndex)
        {
            return Player->PlayerController;
        }
    }
    return nullptr;
}

bool FSlateApplication::ProcessKeyDownEvent(const FKeyEvent& InKeyEvent)
{
    if (RunPreProcessors(PreProcessors,
                         [&](IInputProcessor& P) { return P.HandleKeyDownEvent(*this, InKeyEvent); }))
    {
        return true;
    }
    if (IWidgetInputRouter* Router = WidgetRouter(); Router && Router->RouteKeyDown(InKeyEvent))
    {
        return true;
    }
    APlayerController* Controller = FindPlayerControllerForUser(InKeyEvent.GetUserIndex());
    // A held key reaches the controller as a repeat, so game code can tell it from the first
    // press.
    return Controller && Controller->InputKey(FInputKeyParams(
                             InKeyEvent.GetKey(), InKeyEvent.IsRepeat() ? IE_Repeat : IE_Pressed));
}

bool FSlateApplication::ProcessKeyUpEvent(const FKeyEvent& InKeyEvent)
{
    if (RunPreProcessors(PreProcessors,
                         [&](IInputProcessor& P) { return P.HandleKeyUpEvent(*this, InKeyEvent); }))
    {
        return true;
    }
    if (IWidgetInputRouter* Router = WidgetRouter(); Router && Router->RouteKeyUp(InKeyEvent))
    {
        return true;
    }
    APlayerController* Controller = FindPlayerControllerForUser(InKeyEvent.GetUserIndex());
    return Controller && Controller->InputKey(FInputKeyParams(InKeyEvent.GetKey(), IE_Released));
}

bool FSlateApplication::ProcessAnalogInputEvent(const FAnalogInputEvent& InAnalogInputEvent)
{
    if (RunPreProcessors(PreProcessors, [&](IInputProcessor& P)
                         { return P.HandleAnalogInputEvent(*this, InAnalogInputEvent); }))
    {
        return true;
    }
    if (IWidgetInputRouter* Router = WidgetRouter(); Router && Router->RouteAnalogInput(InAnalogInputEvent))
    {
        return true;
    }
    APlayerController* Controller = FindPlayerControllerForUser(InAnalogInputEvent.GetUserIndex());
    // The single analog value travels in X; Y and Z stay zero.
    return Controller &&
           Controller->InputKey(FInputKeyParams(InAnalogInputEvent.GetKey(), IE_Axis,
                                                FVector(InAnalogInputEvent.GetAnalogValue(), 0.0, 0.0)));
}

bool FSlateApplication::ProcessMouseMoveEvent(const FPointerEvent& MouseEvent)
{
    // Stored before any handler runs, so the position stays current even when a pre-processor
    // consumes the move.
    CursorPosition = MouseEvent.GetScreenSpacePosition();
    if (RunPreProcessors(PreProcessors,
                         [&](IInputProcessor& P) { return P.HandleMouseMoveEvent(*this, MouseEvent); }))
    {
        return true;
    }
    IWidgetInputRouter* Router = WidgetRouter();
    return Router && Router->RouteMouseMove(MouseEvent);
}

bool FSlateApplication::ProcessMouseButtonDownEvent(const FPointerEvent& MouseEvent)
{
    CursorPosition = MouseEvent.GetScreenSpacePosition();
    return ProcessMouseButton(*this, PreProcessors, MouseEvent, &IInputProcessor::HandleMouseButtonDownEvent,
                              &IWidgetInputRouter::RouteMouseButtonDown, IE_Pressed);
}

bool FSlateApplication::ProcessMouseButtonUpEvent(const FPointerEvent& MouseEvent)
{
    CursorPosition = MouseEvent.GetScreenSpacePosition();
    return ProcessMouseButton(*this, PreProcessors, MouseEvent, &IInputProcessor::HandleMouseButtonUpEvent,
                              &IWidgetInputRouter::RouteMouseButtonUp, IE_Released);
}

bool FSlateApplication::ProcessMouseButtonDoubleClickEvent(const FPointerEvent& MouseEvent)
{
    CursorPosition = MouseEvent.GetScreenSpacePosition();
    return ProcessMouseButton(*this, PreProcessors, MouseEvent, &IInputProcessor::HandleMouseButtonDoubleClickEvent,
                              &IWidgetInputRouter::RouteMouseButtonDoubleClick, IE_DoubleClick);
}

void FSlateApplication::SetCursorPos(const FVector2D& MouseCoordinate)
{
    // The event is built from the old CursorPosition before the move handler overwrites it. Going
    // through that handler means pre-processors and widgets see this like a real move.
    ProcessMouseMoveEvent(FPointerEvent(MouseCoordinate, CursorPosition));
}

void FSlateApplication::QueryCursor()
{
    // Only user 0 decides the cursor. Without a controller the default shape is shown, and a
    // controller that hides the cursor gives None.
    const APlayerController* Controller = FindPlayerControllerForUser(0);
    CurrentCursor = !Controller                   ? EMouseCursor::Default
                    : Controller->bShowMouseCursor ? Controller->CurrentMouseCursor
                                                   : EMouseCursor::None;
}

void FSlateApplication::ProcessApplicationActivationEvent(bool InAppActivated)
{
    // Repeated reports of the same state are dropped, so listeners hear only real changes.
    if (bAppIsActive == InAppActivated)
    {
        return;
    }
    // Updated before the broadcast, so a listener that asks the application sees the new state.
    bAppIsActive = InAppActivated;
    ApplicationActivationStateChangedEvent.Broadcast(bAppIsActive);
}

EUINavigationAction FSlateApplication::GetNavigationActionFromKey(const FKeyEvent& InKeyEvent) const
{
    const FKey Key = InKeyEvent.GetKey();
    // Only translates the key and performs nothing. Keys outside both groups give Invalid.
    if (Key == EKeys::Enter || Key == EKeys::SpaceBar || Key == EKeys::Gamepad_FaceButton_Bottom)
    {
        return EUINavigationAction::Accept;
    }
    if (Key == EKeys::Escape || Key == EKeys::BackSpace || Key == EKeys::Gamepad_FaceButton_Right)
    {
        return EUINavigationAction::Back;
    }
    return EUINavigationAction::Invalid;
}
