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
};
