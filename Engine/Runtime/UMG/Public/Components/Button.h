// UButton: a clickable content widget with a style. A click is a press and a release: Press and
// Release stand in for the pointer or the accept key (a disabled button ignores them); Release
// after Press broadcasts OnClicked, CancelPress ends a press without one. The mouse drives them
// (FWidgetFocusRouting): a left press on the button presses it and captures the mouse, the
// release clicks it when the cursor is still over the button and only releases it elsewhere; the
// cursor coming over and leaving sets the hover.
#pragma once

#include "Components/ContentWidget.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonClickedEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonPressedEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonReleasedEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonHoverEvent);

class UMG_API UButton : public UContentWidget
{
    DECLARE_CLASS(UButton, UContentWidget)
public:
    FButtonStyle WidgetStyle;
    FLinearColor ColorAndOpacity = FLinearColor::White;
    FLinearColor BackgroundColor = FLinearColor::White;
    bool bIsFocusable = true;

    FOnButtonClickedEvent OnClicked;
    FOnButtonPressedEvent OnPressed;
    FOnButtonReleasedEvent OnReleased;
    FOnButtonHoverEvent OnHovered;
    FOnButtonHoverEvent OnUnhovered;

    void SetStyle(const FButtonStyle& InStyle) { WidgetStyle = InStyle; }
    const FButtonStyle& GetStyle() const { return WidgetStyle; }
    void SetColorAndOpacity(const FLinearColor& InColor) { ColorAndOpacity = InColor; }
    void SetBackgroundColor(const FLinearColor& InColor) { BackgroundColor = InColor; }
    bool IsPressed() const { return bPressed; }
    bool IsHovered() const { return bHovered; }

    void Press();
    void Release();
    // Ends a press without a click (OnReleased only); nothing when not pressed.
    void CancelPress();
    // Press and release.
    void Click();
    void SetHovered(bool bInHovered);
    FString DescribeForDump() const override;

private:
    bool bPressed = false;
    bool bHovered = false;
};
