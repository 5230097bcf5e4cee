/*
 * Dims or brightens the marker's icon and runs its pulse as the execution focus comes and goes.
 * The component hands itself over through SetLowHealthComponent, and binding then happens from the
 * component or from NativeConstruct, whichever finds both sides ready first. FocusChangedHandle
 * doubles as the sign that the icon is bound.
 */
#include "Feature/Execution/WidgetLowHealthIcon.h"

#include "Animation/WidgetAnimation.h"
#include "Feature/Execution/WidgetLowHealth.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetLowHealthIcon, "/Script/Production")
{
    REFLECT_PROPERTY(Class, FocusPulse, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, DimmedOpacity, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, BindToLowHealthComponent, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleExecutionFocusChanged, {"bFocused"});
}

void UWidgetLowHealthIcon::SetLowHealthComponent(UWidgetLowHealth* Component)
{
    // Must run before the pointer changes, because unbinding reaches the old component through it.
    UnbindFromLowHealthComponent();
    LowHealthComponent = Component;
}

void UWidgetLowHealthIcon::BindToLowHealthComponent()
{
    UWidgetLowHealth* Component = LowHealthComponent.Get();
    if (FocusChangedHandle.IsValid() || !Component)
    {
        return;
    }
    FocusChangedHandle = Component->OnExecutionFocusChanged.AddUObject(
        this, &UWidgetLowHealthIcon::HandleExecutionFocusChanged);
    // Applies the present state at once, since the broadcast comes only with the next change.
    HandleExecutionFocusChanged(Component->IsExecutionFocused());
}

void UWidgetLowHealthIcon::UnbindFromLowHealthComponent()
{
    if (UWidgetLowHealth* Component = LowHealthComponent.Get())
    {
        Component->OnExecutionFocusChanged.Remove(FocusChangedHandle);
    }
    // Cleared even when the component is gone, or a later bind would take the icon for bound and
    // return.
    FocusChangedHandle.Reset();
}

void UWidgetLowHealthIcon::HandleExecutionFocusChanged(bool bFocused)
{
    SetRenderOpacity(bFocused ? 1.0f : DimmedOpacity);
    if (!FocusPulse)
    {
        return;
    }
    if (!bFocused)
    {
        StopAnimation(FocusPulse);
        return;
    }
    // A pulse already running is left alone and does not jump back to its start.
    if (!IsAnimationPlaying(FocusPulse))
    {
        // Loops until the focus goes; the pulse's properties come back when it stops.
        PlayAnimation(FocusPulse, 0.0f, 0, EUMGSequencePlayMode::Forward, 1.0f, true);
    }
}

void UWidgetLowHealthIcon::NativeConstruct()
{
    Super::NativeConstruct();
    BindToLowHealthComponent();
}

void UWidgetLowHealthIcon::BeginDestroy()
{
    UnbindFromLowHealthComponent();
    Super::BeginDestroy();
}
