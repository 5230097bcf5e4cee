/*
 * Decides which widgets hear focus, key, analog and mouse events, and in what order. Paths are
 * arrays of at most MaxPath widgets, innermost first: reading backwards gives the preview pass,
 * reading forwards gives bubbling, and the first handler to report the event handled ends it. Keys
 * and analog input follow the focused widget's path, while the mouse follows the captor if there
 * is one and the widgets under the pointer otherwise. The captor and the hovered path are shared
 * statics held by weak pointers. A static object at the end connects all this to
 * FSlateApplication.
 */
#include "Components/WidgetFocusRouting.h"

#include "Blueprint/GameViewportSubsystem.h"
#include "Blueprint/UserWidget.h"
#include "Components/Button.h"
#include "Components/InputKeySelector.h"
#include "Components/PanelWidget.h"
#include "Components/Widget.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "EngineGlobals.h"
#include "Framework/Application/SlateApplication.h"

namespace
{
// Looks only at the first Count entries, since the rest of the array is uninitialised.
bool PathContains(UUserWidget* const (&Path)[FWidgetFocusRouting::MaxPath], int32 Count,
                  const UUserWidget* Widget)
{
    for (int32 Index = 0; Index < Count; ++Index)
    {
        if (Path[Index] == Widget)
        {
            return true;
        }
    }
    return false;
}

// The focus path of the event's user, when its focused widget is on screen.
int32 RoutingPath(uint32 UserIndex, UUserWidget* (&OutPath)[FWidgetFocusRouting::MaxPath])
{
    UWidget* Focused = UWidget::GetUserFocusedWidget(static_cast<int32>(UserIndex));
    // Focus on an off-screen widget is kept but gets no input: the empty path makes the routing
    // loops do nothing.
    return Focused && Focused->IsOnScreen() ? FWidgetFocusRouting::GetFocusPath(Focused, OutPath) : 0;
}
} // namespace

// Collects the user widgets from the given widget outwards, skipping panels and other plain
// widgets. For a button inside user widget B, itself placed in A, the result is B, A with a count
// of 2. Anything beyond MaxPath is left out.
int32 FWidgetFocusRouting::GetFocusPath(UWidget* Widget, UUserWidget* (&OutPath)[MaxPath])
{
    int32 Count = 0;
    for (UWidget* Current = Widget; Current && Count < MaxPath;)
    {
        // Skipping entries already present keeps a widget from hearing an event twice.
        if (UUserWidget* UserWidget = Cast<UUserWidget>(Current);
            UserWidget && !PathContains(OutPath, Count, UserWidget))
        {
            OutPath[Count++] = UserWidget;
        }
        UWidget* Parent = Current->GetParent();
        UWidget* Next = Parent ? Parent : static_cast<UWidget*>(Current->GetOwningUserWidget());
        Current = Next == Current ? nullptr : Next;
    }
    return Count;
}

// Tells only the user widgets whose place on the path changed. Going from path C, A to path D, A
// removes C and adds D, while A hears nothing because it holds the focus within it both times.
void FWidgetFocusRouting::NotifyFocusChanged(UWidget* Old, UWidget* New, const FFocusEvent& Event)
{
    UUserWidget* OldPath[MaxPath];
    UUserWidget* NewPath[MaxPath];
    const int32 OldCount = Old ? GetFocusPath(Old, OldPath) : 0;
    const int32 NewCount = New ? GetFocusPath(New, NewPath) : 0;
    for (int32 Index = 0; Index < OldCount; ++Index)
    {
        // Checked before each call because an earlier handler may have destroyed a widget on the
        // path.
        if (IsValid(OldPath[Index]) && !PathContains(NewPath, NewCount, OldPath[Index]))
        {
            OldPath[Index]->NativeOnRemovedFromFocusPath(Event);
        }
    }
    // Runs from the outside in, the reverse of leaving, so a container hears of the focus before
    // its content.
    for (int32 Index = NewCount - 1; Index >= 0; --Index)
    {
        if (IsValid(NewPath[Index]) && !PathContains(OldPath, OldCount, NewPath[Index]))
        {
            NewPath[Index]->NativeOnAddedToFocusPath(Event);
        }
    }
    // Lost and received go only to the focused widget itself, and only if it is a user widget; a
    // focused button inside one causes just the path events above.
    if (UUserWidget* Lost = Cast<UUserWidget>(Old); IsValid(Lost))
    {
        Lost->NativeOnFocusLost(Event);
    }
    if (UUserWidget* Received = Cast<UUserWidget>(New); IsValid(Received))
    {
        Received->NativeOnFocusReceived(FGeometry(), Event);
    }
}

bool FWidgetFocusRouting::RouteKeyDown(const FKeyEvent& InKeyEvent)
{
    // A key selector waiting for a key takes the press before any widget sees it. Repeats of a
    // held key are not offered to it.
    if (!InKeyEvent.IsRepeat() && UInputKeySelector::TakeKeyPress(InKeyEvent.GetKey()))
    {
        return true;
    }
    UUserWidget* Path[MaxPath];
    const int32 Count = RoutingPath(InKeyEvent.GetUserIndex(), Path);
    const FGeometry Geometry;
    // The preview pass runs outermost first, so a container can take a key before its content.
    for (int32 Index = Count - 1; Index >= 0; --Index)
    {
        if (IsValid(Path[Index]) &&
            Path[Index]->NativeOnPreviewKeyDown(Geometry, InKeyEvent).IsEventHandled())
        {
            return true;
        }
    }
    // Only if no preview took the key does it bubble from the innermost widget outwards.
    for (int32 Index = 0; Index < Count; ++Index)
    {
        if (IsValid(Path[Index]) && Path[Index]->NativeOnKeyDown(Geometry, InKeyEvent).IsEventHandled())
        {
            return true;
        }
    }
    return false;
}

// Bubbles outwards with no preview pass and no key selector step.
bool FWidgetFocusRouting::RouteKeyUp(const FKeyEvent& InKeyEvent)
{
    UUserWidget* Path[MaxPath];
    const int32 Count = RoutingPath(InKeyEvent.GetUserIndex(), Path);
    for (int32 Index = 0; Index < Count; ++Index)
    {
        if (IsValid(Path[Index]) && Path[Index]->NativeOnKeyUp(FGeometry(), InKeyEvent).IsEventHandled())
        {
            return true;
        }
    }
    return false;
}

// Bubbles like a key release, along the focus path of the event's user.
bool FWidgetFocusRouting::RouteAnalogInput(const FAnalogInputEvent& InAnalogInputEvent)
{
    UUserWidget* Path[MaxPath];
    const int32 Count = RoutingPath(InAnalogInputEvent.GetUserIndex(), Path);
    for (int32 Index = 0; Index < Count; ++Index)
    {
        if (IsValid(Path[Index]) &&
            Path[Index]->NativeOnAnalogValueChanged(FGeometry(), InAnalogInputEvent).IsEventHandled())
        {
            return true;
        }
    }
    return false;
}

// ---- Mouse ----------------------------------------------------------------------------------------

namespace
{
// Weak, so a captor that is destroyed simply ends the capture.
TWeakObjectPtr<UWidget>& MouseCaptor()
{
    static TWeakObjectPtr<UWidget> Captor;
    return Captor;
}

TArray<TWeakObjectPtr<UWidget>>& HoveredPath()
{
    static TArray<TWeakObjectPtr<UWidget>> Path;
    return Path;
}

// Appends the hit path inside Widget (innermost first); true when Widget or a widget inside it
// takes the pointer at Position.
bool HitInside(UWidget* Widget, const FVector2D& Position, UWidget* (&OutPath)[FWidgetFocusRouting::MaxPath],
               int32& Count, int32 Depth)
{
    // The depth limit ends the recursion even if children form a loop.
    if (!IsValid(Widget) || Depth >= FWidgetFocusRouting::MaxPath)
    {
        return false;
    }
    const ESlateVisibility Visibility = Widget->GetVisibility();
    // These three states, or a pointer outside the widget's area, rule out the whole subtree. A
    // child that reaches beyond its parent is therefore not hit there.
    if (Visibility == ESlateVisibility::Collapsed || Visibility == ESlateVisibility::Hidden ||
        Visibility == ESlateVisibility::HitTestInvisible ||
        !Widget->GetCachedGeometry().IsUnderLocation(Position))
    {
        return false;
    }
    bool bHit = false;
    TArray<UWidget*> Children;
    Widget->GetDumpChildren(Children);
    // Later children are tested first and the first hit wins, so where siblings overlap the last
    // one takes the pointer.
    for (int32 Index = Children.Num() - 1; Index >= 0 && !bHit; --Index)
    {
        bHit = HitInside(Children[Index], Position, OutPath, Count, Depth + 1);
    }
    // A SelfHitTestInvisible widget counts only through its children: with a visible button in
    // such a panel, the button's area gives button, panel, and the gap beside it gives nothing.
    bHit = bHit || Visibility == ESlateVisibility::Visible;
    if (bHit && Count < FWidgetFocusRouting::MaxPath)
    {
        // Added after the recursion, which is what puts the innermost widget first.
        OutPath[Count++] = Widget;
    }
    return bHit;
}

bool Contains(UWidget* const (&Path)[FWidgetFocusRouting::MaxPath], int32 Count, const UWidget* Widget)
{
    for (int32 Index = 0; Index < Count; ++Index)
    {
        if (Path[Index] == Widget)
        {
            return true;
        }
    }
    return false;
}
} // namespace

// Tests the viewport's widgets from last to first and returns the path of the first one hit, so
// widgets below it get nothing. Returns 0 when the engine, game instance or viewport subsystem is
// not there, or nothing is hit.
int32 FWidgetFocusRouting::GetHitPath(const FVector2D& Position, UWidget* (&OutPath)[MaxPath])
{
    UGameInstance* GameInstance = GEngine ? GEngine->GetGameInstance() : nullptr;
    const UGameViewportSubsystem* Viewport =
        GameInstance ? GameInstance->GetSubsystem<UGameViewportSubsystem>() : nullptr;
    if (!Viewport)
    {
        return 0;
    }
    const TArray<UWidget*> Roots = Viewport->GetWidgets();
    for (int32 Index = Roots.Num() - 1; Index >= 0; --Index)
    {
        int32 Count = 0;
        if (HitInside(Roots[Index], Position, OutPath, Count, 0))
        {
            return Count;
        }
    }
    return 0;
}

// Returns the captor only while it is on screen. Every reader comes through here, so a stale
// capture ends at the next query and not at the moment the widget leaves.
UWidget* FWidgetFocusRouting::GetMouseCaptor()
{
    UWidget* Captor = MouseCaptor().Get();
    if (Captor && !Captor->IsOnScreen())
    {
        // Released before CancelPress, so code run by the cancel no longer finds this button as
        // captor.
        MouseCaptor().Reset();
        // A button taken off the screen under a press is let go without a click.
        if (UButton* Button = Cast<UButton>(Captor))
        {
            Button->CancelPress();
        }
        return nullptr;
    }
    return Captor;
}

bool FWidgetFocusRouting::IsOnHoveredPath(const UWidget* Widget)
{
    for (const TWeakObjectPtr<UWidget>& Hovered : HoveredPath())
    {
        // The null test matters because an entry whose widget was destroyed also reads as null and
        // would otherwise match.
        if (Widget && Hovered.Get() == Widget)
        {
            return true;
        }
    }
    return false;
}

// Replaces the hovered path and reports the differences. Moving from button X to button Y in the
// same user widget unhovers X and hovers Y; the user widget is on both paths and hears nothing.
void FWidgetFocusRouting::UpdateHoveredPath(const FPointerEvent& MouseEvent)
{
    UWidget* Hit[MaxPath];
    const int32 Count = GetHitPath(MouseEvent.GetScreenSpacePosition(), Hit);
    // A copy, because the stored path is rewritten before the handlers run; they then see the new
    // state through IsHovered.
    const TArray<TWeakObjectPtr<UWidget>> Old = HoveredPath();
    HoveredPath().Reset();
    for (int32 Index = 0; Index < Count; ++Index)
    {
        HoveredPath().Add(Hit[Index]);
    }
    // Leaving first, innermost first; then coming over, outermost first. Buttons show the hover.
    for (const TWeakObjectPtr<UWidget>& Left : Old)
    {
        UWidget* Widget = Left.Get();
        // The weak entry may have expired since the last mouse event, so it is checked before use.
        if (!IsValid(Widget) || Contains(Hit, Count, Widget))
        {
            continue;
        }
        if (UUserWidget* UserWidget = Cast<UUserWidget>(Widget))
        {
            UserWidget->NativeOnMouseLeave(MouseEvent);
        }
        else if (UButton* Button = Cast<UButton>(Widget))
        {
            Button->SetHovered(false);
        }
    }
    for (int32 Index = Count - 1; Index >= 0; --Index)
    {
        const bool bWasHovered = Old.ContainsByPredicate([&](const TWeakObjectPtr<UWidget>& Entry)
                                                         { return Entry.Get() == Hit[Index]; });
        if (!IsValid(Hit[Index]) || bWasHovered)
        {
            continue;
        }
        if (UUserWidget* UserWidget = Cast<UUserWidget>(Hit[Index]))
        {
            UserWidget->NativeOnMouseEnter(UserWidget->GetCachedGeometry(), MouseEvent);
        }
        else if (UButton* Button = Cast<UButton>(Hit[Index]))
        {
            Button->SetHovered(true);
        }
    }
}

// Handles all four mouse events: refresh the hover, choose the path, run the preview pass for a
// button down, then bubble. Returns true once something has taken the event.
bool FWidgetFocusRouting::RouteMouse(const FPointerEvent& MouseEvent, EMouseRoute Route)
{
    // Runs even while the mouse is captured, so hover keeps following the pointer during a press.
    UpdateHoveredPath(MouseEvent);
    const bool bLeftButton = MouseEvent.GetEffectingButton() == EKeys::LeftMouseButton;
    // The widgets that hear the event, innermost first: user widgets and plain buttons.
    UWidget* Path[MaxPath];
    int32 Count = 0;
    if (UWidget* Captor = GetMouseCaptor())
    {
        // A pressed button holds the mouse until the left button is let go: over the button that
        // is a click, elsewhere only the end of the press.
        if (UButton* Button = Cast<UButton>(Captor); Button && Route == EMouseRoute::ButtonUp && bLeftButton)
        {
            // Released before the button acts, so a click handler can capture the mouse anew
            // without this line undoing it.
            MouseCaptor().Reset();
            if (Button->GetCachedGeometry().IsUnderLocation(MouseEvent.GetScreenSpacePosition()))
            {
                Button->Release();
            }
            else
            {
                Button->CancelPress();
            }
            return true;
        }
        UUserWidget* Around[MaxPath];
        // With any other event under capture, the user widgets around the captor hear it wherever
        // the pointer is. A captured plain button is not on this path, so moves go to its hosts.
        Count = GetFocusPath(Captor, Around);
        for (int32 Index = 0; Index < Count; ++Index)
        {
            Path[Index] = Around[Index];
        }
    }
    else
    {
        UWidget* Hit[MaxPath];
        const int32 HitCount = GetHitPath(MouseEvent.GetScreenSpacePosition(), Hit);
        for (int32 Index = 0; Index < HitCount; ++Index)
        {
            // Panels, images and text have no mouse handlers here, so they are dropped from the
            // path though they helped decide the hit.
            if (Hit[Index]->IsA<UUserWidget>() || Hit[Index]->IsA<UButton>())
            {
                Path[Count++] = Hit[Index];
            }
        }
    }
    // Applies the capture request of a handled reply. A new captor wins over a release, and a
    // reply with neither leaves the capture as it is.
    const auto Finish = [](const FReply& Reply)
    {
        if (Reply.GetMouseCaptor())
        {
            MouseCaptor() = Reply.GetMouseCaptor();
        }
        else if (Reply.ShouldReleaseMouse())
        {
            MouseCaptor().Reset();
        }
        return true;
    };
    if (Route == EMouseRoute::ButtonDown)
    {
        // The preview reaches user widgets only, outermost first. A reply that handles it ends the
        // event before any button underneath can be pressed.
        for (int32 Index = Count - 1; Index >= 0; --Index)
        {
            UUserWidget* Widget = Cast<UUserWidget>(Path[Index]);
            if (!IsValid(Widget))
            {
                continue;
            }
            const FReply Reply =
                Widget->NativeOnPreviewMouseButtonDown(Widget->GetCachedGeometry(), MouseEvent);
            if (Reply.IsEventHandled())
            {
                return Finish(Reply);
            }
        }
    }
    // Double clicks count as presses for buttons but skip the preview pass above.
    const bool bPress = Route == EMouseRoute::ButtonDown || Route == EMouseRoute::DoubleClick;
    for (int32 Index = 0; Index < Count; ++Index)
    {
        if (!IsValid(Path[Index]))
        {
            continue;
        }
        if (UButton* Button = Cast<UButton>(Path[Index]))
        {
            // A left press (a double click's second press too) on an enabled button presses it.
            if (bPress && bLeftButton && Button->GetIsEnabled())
            {
                Button->Press();
                // Capturing the mouse is what brings the later left release back to this button,
                // even when the pointer has moved off it.
                MouseCaptor() = Button;
                return true;
            }
            // Anything else, such as a move, a right click or a press on a disabled button, passes
            // on to the user widget around the button.
            continue;
        }
        // The checked cast holds because the path contains only buttons and user widgets, and
        // buttons were dealt with above.
        UUserWidget* Widget = CastChecked<UUserWidget>(Path[Index]);
        const FGeometry Geometry = Widget->GetCachedGeometry();
        const FReply Reply =
            Route == EMouseRoute::ButtonDown    ? Widget->NativeOnMouseButtonDown(Geometry, MouseEvent)
            : Route == EMouseRoute::ButtonUp    ? Widget->NativeOnMouseButtonUp(Geometry, MouseEvent)
            : Route == EMouseRoute::DoubleClick ? Widget->NativeOnMouseButtonDoubleClick(Geometry, MouseEvent)
                                                : Widget->NativeOnMouseMove(Geometry, MouseEvent);
        if (Reply.IsEventHandled())
        {
            return Finish(Reply);
        }
    }
    return false;
}

bool FWidgetFocusRouting::RouteMouseButtonDown(const FPointerEvent& MouseEvent)
{
    return RouteMouse(MouseEvent, EMouseRoute::ButtonDown);
}

bool FWidgetFocusRouting::RouteMouseButtonUp(const FPointerEvent& MouseEvent)
{
    return RouteMouse(MouseEvent, EMouseRoute::ButtonUp);
}

bool FWidgetFocusRouting::RouteMouseButtonDoubleClick(const FPointerEvent& MouseEvent)
{
    return RouteMouse(MouseEvent, EMouseRoute::DoubleClick);
}

bool FWidgetFocusRouting::RouteMouseMove(const FPointerEvent& MouseEvent)
{
    return RouteMouse(MouseEvent, EMouseRoute::Move);
}

namespace
{
// A stateless adapter that lets FSlateApplication reach the static routing functions through an
// interface.
class FWidgetInputRouter final : public IWidgetInputRouter
{
public:
    bool RouteKeyDown(const FKeyEvent& InKeyEvent) override
    {
        return FWidgetFocusRouting::RouteKeyDown(InKeyEvent);
    }
    bool RouteKeyUp(const FKeyEvent& InKeyEvent) override
    {
        return FWidgetFocusRouting::RouteKeyUp(InKeyEvent);
    }
    bool RouteAnalogInput(const FAnalogInputEvent& InAnalogInputEvent) override
    {
        return FWidgetFocusRouting::RouteAnalogInput(InAnalogInputEvent);
    }
    bool RouteMouseButtonDown(const FPointerEvent& MouseEvent) override
    {
        return FWidgetFocusRouting::RouteMouseButtonDown(MouseEvent);
    }
    bool RouteMouseButtonUp(const FPointerEvent& MouseEvent) override
    {
        return FWidgetFocusRouting::RouteMouseButtonUp(MouseEvent);
    }
    bool RouteMouseButtonDoubleClick(const FPointerEvent& MouseEvent) override
    {
        return FWidgetFocusRouting::RouteMouseButtonDoubleClick(MouseEvent);
    }
    bool RouteMouseMove(const FPointerEvent& MouseEvent) override
    {
        return FWidgetFocusRouting::RouteMouseMove(MouseEvent);
    }
};

// Registered while the widget framework is loaded.
struct FRouterRegistration
{
    // Router is declared below but is already built here, as members are constructed before the
    // constructor body runs. FSlateApplication is given its address, so this object must stay in
    // place.
    FRouterRegistration() { FSlateApplication::SetWidgetInputRouter(&Router); }
    // Clears the pointer while Router still exists, so the application is not left with the
    // address of a destroyed router.
    ~FRouterRegistration() { FSlateApplication::SetWidgetInputRouter(nullptr); }
    FWidgetInputRouter Router;
};
// A static instance, so registering and unregistering follow static initialisation and destruction
// and need no explicit call.
FRouterRegistration Registration;
} // namespace
