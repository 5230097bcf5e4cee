/*
 * Tracks a button's pressed and hovered state and broadcasts an event on each change. A click is a
 * press followed by a release, and Release relies on CancelPress to end the press before it
 * reports the click.
 */
#include "Components/Button.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UButton, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, WidgetStyle);
    REFLECT_PROPERTY(Class, ColorAndOpacity);
    REFLECT_PROPERTY(Class, BackgroundColor);
    REFLECT_PROPERTY(Class, bIsFocusable);
    REFLECT_PROPERTY(Class, OnClicked);
    REFLECT_PROPERTY(Class, OnPressed);
    REFLECT_PROPERTY(Class, OnReleased);
    REFLECT_PROPERTY(Class, OnHovered);
    REFLECT_PROPERTY(Class, OnUnhovered);
    REFLECT_FUNCTION(Class, SetStyle, {"InStyle"});
    REFLECT_FUNCTION(Class, IsPressed);
    REFLECT_FUNCTION(Class, IsHovered);
}

void UButton::Press()
{
    if (!GetIsEnabled() || bPressed)
    {
        return;
    }
    bPressed = true;
    OnPressed.Broadcast();
}

void UButton::Release()
{
    if (!bPressed)
    {
        return;
    }
    CancelPress();
    // Enabled is read after OnReleased has run, so a handler that disables the button there
    // suppresses the click.
    if (GetIsEnabled())
    {
        OnClicked.Broadcast();
    }
}

void UButton::CancelPress()
{
    if (!bPressed)
    {
        return;
    }
    // Cleared before the broadcast, so handlers already see the button as up and may press it
    // again.
    bPressed = false;
    OnReleased.Broadcast();
}

void UButton::Click()
{
    // On a disabled, unpressed button both calls do nothing.
    Press();
    Release();
}

void UButton::SetHovered(bool bInHovered)
{
    if (bHovered == bInHovered)
    {
        return;
    }
    bHovered = bInHovered;
    if (bHovered)
    {
        OnHovered.Broadcast();
    }
    else
    {
        OnUnhovered.Broadcast();
    }
}

FString UButton::DescribeForDump() const
{
    FString Out = Super::DescribeForDump();
    Out += bPressed ? TEXT(" pressed") : TEXT("");
    Out += bHovered ? TEXT(" hovered") : TEXT("");
    return Out;
}
