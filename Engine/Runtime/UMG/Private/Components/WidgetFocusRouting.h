// FWidgetFocusRouting: the widget side of the UI framework's input routing and the focus-change
// notifications (see Blueprint/UserWidget.h for what a user widget hears and in which order).
#pragma once

#include "Components/SlateWrapperTypes.h"
#include "Framework/Application/IInputProcessor.h"

class UWidget;
class UUserWidget;

class FWidgetFocusRouting
{
public:
    // The user widgets from Widget outwards (Widget itself when it is one), at most MaxPath.
    static constexpr int32 MaxPath = 32;
    static int32 GetFocusPath(UWidget* Widget, UUserWidget* (&OutPath)[MaxPath]);
    // After a user's focus moved from Old to New (either may be null).
    static void NotifyFocusChanged(UWidget* Old, UWidget* New, const FFocusEvent& Event);
    // The event along the focus path of its user; true when a widget handled it.
    static bool RouteKeyDown(const FKeyEvent& InKeyEvent);
    static bool RouteKeyUp(const FKeyEvent& InKeyEvent);
    static bool RouteAnalogInput(const FAnalogInputEvent& InAnalogInputEvent);

    // ---- Mouse ----------------------------------------------------------------------------------
    // The widgets under Position, innermost first: the deepest widget that takes the pointer there
    // (by geometry and hit-test visibility; later children lie on top) and its parents, in the
    // top-most viewport widget that has one.
    static int32 GetHitPath(const FVector2D& Position, UWidget* (&OutPath)[MaxPath]);
    // A press, release, double-click or move, after the hovered path is brought up to date (leave,
    // then enter); captured events go to the captor's path. True when a widget handled it.
    static bool RouteMouseButtonDown(const FPointerEvent& MouseEvent);
    static bool RouteMouseButtonUp(const FPointerEvent& MouseEvent);
    static bool RouteMouseButtonDoubleClick(const FPointerEvent& MouseEvent);
    static bool RouteMouseMove(const FPointerEvent& MouseEvent);
    static bool IsOnHoveredPath(const UWidget* Widget);
    // The widget that holds the mouse capture (null once it left the screen).
    static UWidget* GetMouseCaptor();

private:
    enum class EMouseRoute : uint8
    {
        ButtonDown,
        ButtonUp,
        DoubleClick,
        Move,
    };
    static bool RouteMouse(const FPointerEvent& MouseEvent, EMouseRoute Route);
    static void UpdateHoveredPath(const FPointerEvent& MouseEvent);
};
