/*
 * Raises navigation and selection events on a component, offering each to script first and running
 * the native implementation only when script does not handle it. bNavigatedTo changes before the
 * dispatch, so handlers already see the new state.
 */
#include "UINavComponent.h"

#include "Components/Button.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UUINavComponent, "/Script/UINavigation")
{
    REFLECT_PROPERTY(Class, NavButton);
    REFLECT_PROPERTY(Class, bIsHorizontal);
}

UUINavWidget* UUINavComponent::GetOwningNavWidget() const
{
    return UUINavWidget::FindOwningNavWidget(this);
}

void UUINavComponent::OnNavigatedTo()
{
    bNavigatedTo = true;
    if (!DispatchScriptEvent(this, TEXT("OnNavigatedTo")))
    {
        OnNavigatedTo_Implementation();
    }
    // Listeners are told last, whether script or native code handled the event.
    OnNavigatedToEvent.Broadcast(this);
}

void UUINavComponent::OnNavigatedFrom()
{
    bNavigatedTo = false;
    if (!DispatchScriptEvent(this, TEXT("OnNavigatedFrom")))
    {
        OnNavigatedFrom_Implementation();
    }
}

void UUINavComponent::OnSelected()
{
    if (!DispatchScriptEvent(this, TEXT("OnSelected")))
    {
        OnSelected_Implementation();
    }
}

FString UUINavComponent::DescribeForDump() const
{
    return Super::DescribeForDump() + (bNavigatedTo ? TEXT(" navigated") : TEXT(""));
}
