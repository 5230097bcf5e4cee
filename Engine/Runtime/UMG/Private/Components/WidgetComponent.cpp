/*
 * Owns the link between a world component and the user widget it shows, and tells the widget when
 * it goes on or off screen. The widget is either set by SetWidget or created from WidgetClass when
 * play begins. Playing state, visibility and the widget itself can each change, and each change
 * leads to UpdateWidgetOnScreen, which works out the result anew.
 */
#include "Components/WidgetComponent.h"

#include "Blueprint/UserWidget.h"
#include "Engine/World.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EWidgetSpace, "/Script/UMG")
{
    Enum.Value(EWidgetSpace::World, "World");
    Enum.Value(EWidgetSpace::Screen, "Screen");
}

// As a member function this can name Widget whatever its access level, which the registration body
// below could not.
void UWidgetComponent::RegisterReflection(TClassBuilder<UWidgetComponent>& Class)
{
    REFLECT_PROPERTY(Class, Widget, CPF_Transient);
}

IMPLEMENT_CLASS(UWidgetComponent, "/Script/UMG")
{
    UWidgetComponent::RegisterReflection(Class);
    REFLECT_PROPERTY(Class, Space);
    REFLECT_PROPERTY(Class, WidgetClass);
    REFLECT_PROPERTY(Class, DrawSize);
    REFLECT_PROPERTY(Class, Pivot);
    REFLECT_PROPERTY(Class, bDrawAtDesiredSize);
    REFLECT_FUNCTION(Class, GetUserWidgetObject);
    REFLECT_FUNCTION(Class, SetWidget, {"InWidget"});
    REFLECT_FUNCTION(Class, SetDrawSize, {"Size"});
    REFLECT_FUNCTION(Class, GetDrawSize);
}

void UWidgetComponent::BeginPlay()
{
    Super::BeginPlay();
    // Must be set before the update below, because IsWidgetShown requires it.
    bPlaying = true;
    InitWidget();
    UpdateWidgetOnScreen();
}

void UWidgetComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Cleared first so that the update takes the widget off screen, before the base class ends
    // play.
    bPlaying = false;
    UpdateWidgetOnScreen();
    Super::EndPlay(EndPlayReason);
}

void UWidgetComponent::OnVisibilityChanged()
{
    Super::OnVisibilityChanged();
    UpdateWidgetOnScreen();
}

void UWidgetComponent::InitWidget()
{
    // A widget set before play is kept, and calling this again does not create a second one.
    if (Widget || !WidgetClass)
    {
        return;
    }
    Widget = CreateWidget<UUserWidget>(GetWorld(), WidgetClass, NAME_None, this);
}

void UWidgetComponent::SetWidget(UUserWidget* InWidget)
{
    if (Widget == InWidget)
    {
        return;
    }
    if (Widget)
    {
        // The old widget is told before the pointer is replaced; afterwards the component could no
        // longer reach it. With a null replacement this is the only notification sent.
        Widget->NotifyRemovedFromScreen();
    }
    Widget = InWidget;
    UpdateWidgetOnScreen();
}

bool UWidgetComponent::IsWidgetShown() const
{
    return Widget && bPlaying && IsVisible();
}

// Sends the state without comparing it to the last one, so repeated calls repeat the same
// notification.
void UWidgetComponent::UpdateWidgetOnScreen()
{
    if (!Widget)
    {
        return;
    }
    if (IsWidgetShown())
    {
        Widget->NotifyAddedToScreen();
    }
    else
    {
        Widget->NotifyRemovedFromScreen();
    }
}
