// UWidget: one element of a headless widget tree. It keeps the state the game sets and reads
// (visibility, enabled, render opacity and transform, its slot in a parent panel) and the user
// and keyboard focus; nothing is drawn. DescribeForDump gives the one-line state the viewport's
// tree dump prints.
//
// Rules a caller must know:
// - A widget is in one parent at a time (its Slot); RemoveFromParent takes it out.
// - Focus belongs to one widget per user; a widget that is freed loses it (without a notice).
#pragma once

#include "Components/SlateWrapperTypes.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

class APlayerController;
class UPanelSlot;
class UPanelWidget;
class UUserWidget;

class UMG_API UWidget : public UObject
{
    DECLARE_CLASS(UWidget, UObject)
public:
    UPanelSlot* Slot = nullptr;
    ESlateVisibility Visibility = ESlateVisibility::Visible;
    bool bIsEnabled = true;
    float RenderOpacity = 1.0f;
    FWidgetTransform RenderTransform;
    // The point of the widget the render transform scales and turns about (0..1 of its size).
    FVector2D RenderTransformPivot = FVector2D(0.5, 0.5);
    FText ToolTipText;

    virtual void SetVisibility(ESlateVisibility InVisibility) { Visibility = InVisibility; }
    ESlateVisibility GetVisibility() const { return Visibility; }
    // Visible, HitTestInvisible or SelfHitTestInvisible (shown, whether or not it takes clicks).
    bool IsVisible() const;
    // Shown itself and through every parent up to the root.
    bool IsRendered() const;
    // In a tree whose root user widget is on screen (in the viewport or in a shown parent).
    bool IsOnScreen() const;
    virtual void SetIsEnabled(bool bInIsEnabled) { bIsEnabled = bInIsEnabled; }
    bool GetIsEnabled() const { return bIsEnabled; }
    void SetRenderOpacity(float InOpacity) { RenderOpacity = InOpacity; }
    float GetRenderOpacity() const { return RenderOpacity; }
    void SetRenderTransform(const FWidgetTransform& InTransform) { RenderTransform = InTransform; }
    void SetRenderTranslation(const FVector2D& Translation) { RenderTransform.Translation = Translation; }
    void SetRenderScale(const FVector2D& Scale) { RenderTransform.Scale = Scale; }
    void SetRenderTransformAngle(float Angle) { RenderTransform.Angle = Angle; }
    void SetRenderTransformPivot(const FVector2D& Pivot) { RenderTransformPivot = Pivot; }
    FVector2D GetRenderTransformPivot() const { return RenderTransformPivot; }
    void SetToolTipText(const FText& InToolTipText) { ToolTipText = InToolTipText; }

    UPanelWidget* GetParent() const;
    virtual void RemoveFromParent();
    // The user widget whose tree holds this widget (null for a widget outside any tree).
    UUserWidget* GetOwningUserWidget() const;
    APlayerController* GetOwningPlayer() const;

    // ---- Focus --------------------------------------------------------------------------------
    void SetKeyboardFocus();
    bool HasKeyboardFocus() const;
    void SetUserFocus(APlayerController* PlayerController);
    bool HasUserFocus(APlayerController* PlayerController) const;
    bool HasAnyUserFocus() const;
    // True when this widget or a widget below it holds the keyboard focus.
    bool HasFocusedDescendants() const;
    static UWidget* GetKeyboardFocusedWidget();
    // Takes the focus from every user (each focused user widget hears it lost, Cleared), the
    // viewport's too.
    static void ClearKeyboardFocus();
    // The widget a user index focuses (0 is the keyboard's), or null.
    static UWidget* GetUserFocusedWidget(int32 UserIndex);
    // Moves a user's focus (null clears it) and tells the user widgets concerned (see
    // Blueprint/UserWidget.h); nothing when the focus stays.
    static void SetUserFocusedWidget(int32 UserIndex, UWidget* NewFocus, EFocusCause Cause);
    // The game viewport behind every widget as a user's focus: a mouse press that no widget takes
    // gives it the focus (the widget that had it loses it); focusing a widget takes it away.
    static void SetGameViewportFocused(int32 UserIndex, EFocusCause Cause);
    static bool IsGameViewportFocused(int32 UserIndex);

    // ---- Geometry and the mouse -------------------------------------------------------------
    // Where the widget lies on the screen: the geometry set here, else its parent's (a tree's root
    // lies where its user widget does; a widget without any lies over the whole screen).
    void SetCachedGeometry(const FGeometry& InGeometry);
    void ClearCachedGeometry();
    bool HasCachedGeometrySet() const { return bHasCachedGeometry; }
    FGeometry GetCachedGeometry() const;
    // The screen of the headless viewport.
    static FGeometry GetScreenGeometry();
    // The cursor lies over this widget (it is on the path of widgets under the cursor).
    bool IsHovered() const;
    // Every mouse event goes to this widget until the capture is released.
    bool HasMouseCapture() const;

    // ---- Dump ---------------------------------------------------------------------------------
    // "TextBlock Title" plus the state that differs from the defaults.
    virtual FString DescribeForDump() const;
    // The widgets directly below this one in the tree (panels: their children; user widgets:
    // their root).
    virtual void GetDumpChildren(TArray<UWidget*>& OutChildren) const { (void)OutChildren; }

    // A user widget became shown (added to the viewport or to a shown parent) or hidden again.
    virtual void NotifyAddedToScreen() {}
    virtual void NotifyRemovedFromScreen() {}

protected:
    void AppendCommonState(FString& Out) const;

private:
    FGeometry CachedGeometry;
    bool bHasCachedGeometry = false;
};
