#include "Components/WidgetFocusRouting.h"

#include "Blueprint/UserWidget.h"
#include "Components/PanelWidget.h"
#include "Components/Widget.h"
#include "Framework/Application/SlateApplication.h"

namespace
{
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
    return Focused && Focused->IsOnScreen() ? FWidgetFocusRouting::GetFocusPath(Focused, OutPath) : 0;
}
} // namespace

int32 FWidgetFocusRouting::GetFocusPath(UWidget* Widget, UUserWidget* (&OutPath)[MaxPath])
{
    int32 Count = 0;
    for (UWidget* Current = Widget; Current && Count < MaxPath;)
    {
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

void FWidgetFocusRouting::NotifyFocusChanged(UWidget* Old, UWidget* New, const FFocusEvent& Event)
{
    UUserWidget* OldPath[MaxPath];
    UUserWidget* NewPath[MaxPath];
    const int32 OldCount = Old ? GetFocusPath(Old, OldPath) : 0;
    const int32 NewCount = New ? GetFocusPath(New, NewPath) : 0;
    for (int32 Index = 0; Index < OldCount; ++Index)
    {
        if (IsValid(OldPath[Index]) && !PathContains(NewPath, NewCount, OldPath[Index]))
        {
            OldPath[Index]->NativeOnRemovedFromFocusPath(Event);
        }
    }
    for (int32 Index = NewCount - 1; Index >= 0; --Index)
    {
        if (IsValid(NewPath[Index]) && !PathContains(OldPath, OldCount, NewPath[Index]))
        {
            NewPath[Index]->NativeOnAddedToFocusPath(Event);
        }
    }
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
    UUserWidget* Path[MaxPath];
    const int32 Count = RoutingPath(InKeyEvent.GetUserIndex(), Path);
    const FGeometry Geometry;
    for (int32 Index = Count - 1; Index >= 0; --Index)
    {
        if (IsValid(Path[Index]) &&
            Path[Index]->NativeOnPreviewKeyDown(Geometry, InKeyEvent).IsEventHandled())
        {
            return true;
        }
    }
    for (int32 Index = 0; Index < Count; ++Index)
    {
        if (IsValid(Path[Index]) && Path[Index]->NativeOnKeyDown(Geometry, InKeyEvent).IsEventHandled())
        {
            return true;
        }
    }
    return false;
}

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

namespace
{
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
};

// Registered while the widget framework is loaded.
struct FRouterRegistration
{
    FRouterRegistration() { FSlateApplication::SetWidgetInputRouter(&Router); }
    ~FRouterRegistration() { FSlateApplication::SetWidgetInputRouter(nullptr); }
    FWidgetInputRouter Router;
};
FRouterRegistration Registration;
} // namespace
