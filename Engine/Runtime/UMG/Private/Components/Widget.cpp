/*
 * Implements the behaviour common to all widgets: visibility, ancestry, per-user focus, cached
 * geometry and the dump text. Most queries climb from a widget to its panel parent or, at the root
 * of a widget tree, to the user widget that owns it. Focus lives in two function-local statics
 * shared by all widgets, one for focused widgets and one for users focused on the game viewport.
 * Changes of widget focus pass through SetUserFocusedWidget, which updates that state and then has
 * FWidgetFocusRouting tell the affected user widgets. Hover and mouse capture are kept by
 * FWidgetFocusRouting and only queried here.
 */
#include "Components/Widget.h"

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/PanelWidget.h"
#include "Containers/Set.h"
#include "Components/WidgetFocusRouting.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidget, "/Script/UMG", CLASS_Abstract)
{
    // Transient because the slot is a link to the current parent, not saved data.
    REFLECT_PROPERTY(Class, Slot, CPF_Transient);
    REFLECT_PROPERTY(Class, Visibility);
    REFLECT_PROPERTY(Class, bIsEnabled);
    REFLECT_PROPERTY(Class, RenderOpacity);
    REFLECT_PROPERTY(Class, RenderTransform);
    REFLECT_PROPERTY(Class, RenderTransformPivot);
    REFLECT_PROPERTY(Class, ToolTipText);
    REFLECT_FUNCTION(Class, SetVisibility, {"InVisibility"});
    REFLECT_FUNCTION(Class, GetVisibility);
    REFLECT_FUNCTION(Class, IsVisible);
    REFLECT_FUNCTION(Class, SetIsEnabled, {"bInIsEnabled"});
    REFLECT_FUNCTION(Class, GetIsEnabled);
    REFLECT_FUNCTION(Class, SetRenderOpacity, {"InOpacity"});
    REFLECT_FUNCTION(Class, RemoveFromParent);
    REFLECT_FUNCTION(Class, SetKeyboardFocus);
    REFLECT_FUNCTION(Class, HasKeyboardFocus);
}

namespace
{
// One focused widget per user index (the keyboard is user 0's).
TMap<int32, TWeakObjectPtr<UWidget>>& FocusByUser()
{
    // A function-local static is built on first use, so it is ready whatever the order of static
    // initialisation. The weak pointers do not keep a focused widget alive; a destroyed one reads
    // as no focus.
    static TMap<int32, TWeakObjectPtr<UWidget>> Focus;
    return Focus;
}

// The users whose focus is the game viewport.
TSet<int32>& ViewportFocusUsers()
{
    static TSet<int32> Users;
    return Users;
}

int32 UserIndexOf(const APlayerController* PlayerController)
{
    // A null controller, or one without a local player, falls back to user 0, who also owns the
    // keyboard focus.
    const ULocalPlayer* Player = PlayerController ? PlayerController->GetLocalPlayer() : nullptr;
    return Player ? Player->GetControllerId() : 0;
}

const TCHAR* VisibilityName(ESlateVisibility Visibility)
{
    switch (Visibility)
    {
    case ESlateVisibility::Visible:
        return TEXT("Visible");
    case ESlateVisibility::Collapsed:
        return TEXT("Collapsed");
    case ESlateVisibility::Hidden:
        return TEXT("Hidden");
    case ESlateVisibility::HitTestInvisible:
        return TEXT("HitTestInvisible");
    case ESlateVisibility::SelfHitTestInvisible:
        return TEXT("SelfHitTestInvisible");
    }
    // Reached only by a value outside the enum. Having no default case lets the compiler warn when
    // a new enumerator is not handled.
    return TEXT("?");
}
} // namespace

bool UWidget::IsVisible() const
{
    // Tests this widget alone. The two hit-test-invisible states count as visible, since they
    // affect the pointer and not drawing.
    return Visibility != ESlateVisibility::Collapsed && Visibility != ESlateVisibility::Hidden;
}

// True when this widget and everything above it is visible; one collapsed ancestor is enough to
// make it false. It does not ask whether the tree is on screen, which is what IsOnScreen is for.
bool UWidget::IsRendered() const
{
    for (const UWidget* Widget = this; Widget;)
    {
        if (!Widget->IsVisible())
        {
            return false;
        }
        const UWidget* Parent = Widget->GetParent();
        // A tree's root has no panel parent, so the walk continues with the user widget around it.
        Widget = Parent ? Parent : static_cast<const UWidget*>(Widget->GetOwningUserWidget());
        // Stops if the walk comes back to its starting widget.
        if (Widget == this)
        {
            break;
        }
    }
    return true;
}

// True as soon as this widget or a user widget above it reports being on screen, so a nested
// widget inherits the answer from its host. Visibility is not considered.
bool UWidget::IsOnScreen() const
{
    const UWidget* Widget = this;
    while (Widget)
    {
        if (const UUserWidget* UserWidget = Cast<UUserWidget>(Widget);
            UserWidget && UserWidget->IsOnScreenNow())
        {
            return true;
        }
        const UWidget* Parent = Widget->GetParent();
        Widget = Parent ? Parent : static_cast<const UWidget*>(Widget->GetOwningUserWidget());
    }
    return false;
}

UPanelWidget* UWidget::GetParent() const
{
    return Slot ? Slot->Parent : nullptr;
}

void UWidget::RemoveFromParent()
{
    if (UPanelWidget* Parent = GetParent())
    {
        Parent->RemoveChild(this);
    }
}

UUserWidget* UWidget::GetOwningUserWidget() const
{
    // Starts at the outer, so a user widget gets the one that contains it and not itself.
    for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
    {
        if (UUserWidget* UserWidget = Cast<UUserWidget>(Outer))
        {
            return UserWidget;
        }
    }
    return nullptr;
}

APlayerController* UWidget::GetOwningPlayer() const
{
    // A user widget answers for itself; going through the owner first would miss the player of a
    // top-level one.
    if (const UUserWidget* UserWidget = Cast<UUserWidget>(this))
    {
        return UserWidget->GetOwningPlayerController();
    }
    const UUserWidget* Owner = GetOwningUserWidget();
    return Owner ? Owner->GetOwningPlayerController() : nullptr;
}

// Moves one user's focus and notifies both sides. Null means no widget has focus. The viewport
// mark is cleared only when a widget takes focus, so passing null leaves it as it was.
void UWidget::SetUserFocusedWidget(int32 UserIndex, UWidget* NewFocus, EFocusCause Cause)
{
    const TWeakObjectPtr<UWidget>* Current = FocusByUser().Find(UserIndex);
    UWidget* Old = Current ? Current->Get() : nullptr;
    // Setting the same focus again sends no events. A destroyed old widget reads as null, so
    // clearing focus after that also returns here and leaves the dead entry in the map.
    if (Old == NewFocus)
    {
        return;
    }
    if (NewFocus)
    {
        FocusByUser().Add(UserIndex, NewFocus);
        ViewportFocusUsers().Remove(UserIndex);
    }
    else
    {
        FocusByUser().Remove(UserIndex);
    }
    // The maps are updated first, so a handler that asks who has focus gets the new answer.
    FWidgetFocusRouting::NotifyFocusChanged(Old, NewFocus,
                                            FFocusEvent(Cause, static_cast<uint32>(UserIndex)));
}

void UWidget::SetGameViewportFocused(int32 UserIndex, EFocusCause Cause)
{
    SetUserFocusedWidget(UserIndex, nullptr, Cause);
    // Added after the widget focus is cleared, since that call does not set the mark itself.
    ViewportFocusUsers().Add(UserIndex);
}

bool UWidget::IsGameViewportFocused(int32 UserIndex)
{
    // Both conditions are needed: a user marked for the viewport who also has a live focused
    // widget counts as focused on the widget.
    return ViewportFocusUsers().Contains(UserIndex) && !GetUserFocusedWidget(UserIndex);
}

UWidget* UWidget::GetUserFocusedWidget(int32 UserIndex)
{
    const TWeakObjectPtr<UWidget>* Focused = FocusByUser().Find(UserIndex);
    return Focused ? Focused->Get() : nullptr;
}

void UWidget::SetKeyboardFocus()
{
    SetUserFocusedWidget(0, this, EFocusCause::SetDirectly);
}

bool UWidget::HasKeyboardFocus() const
{
    return GetKeyboardFocusedWidget() == this;
}

void UWidget::SetUserFocus(APlayerController* PlayerController)
{
    SetUserFocusedWidget(UserIndexOf(PlayerController), this, EFocusCause::SetDirectly);
}

// Compares with the stored entry of that player's user index; a null controller asks about user 0.
bool UWidget::HasUserFocus(APlayerController* PlayerController) const
{
    const TWeakObjectPtr<UWidget>* Focused = FocusByUser().Find(UserIndexOf(PlayerController));
    return Focused && Focused->Get() == this;
}

bool UWidget::HasAnyUserFocus() const
{
    for (const auto& Pair : FocusByUser())
    {
        if (Pair.Value.Get() == this)
        {
            return true;
        }
    }
    return false;
}

// Climbs from the keyboard-focused widget until it meets this one, which is cheaper than searching
// the subtree. The widget itself counts, and only user 0's focus is looked at.
bool UWidget::HasFocusedDescendants() const
{
    for (UWidget* Focused = GetKeyboardFocusedWidget(); Focused;)
    {
        if (Focused == this)
        {
            return true;
        }
        UWidget* Parent = Focused->GetParent();
        Focused = Parent ? Parent : Focused->GetOwningUserWidget();
    }
    return false;
}

UWidget* UWidget::GetKeyboardFocusedWidget()
{
    return GetUserFocusedWidget(0);
}

// Drops the focus of every user, not just the keyboard's, and the viewport marks with it.
void UWidget::ClearKeyboardFocus()
{
    ViewportFocusUsers().Reset();
    // The keys are copied first because SetUserFocusedWidget removes entries, which must not
    // happen while the map is being iterated.
    TArray<int32> Users;
    for (const auto& Pair : FocusByUser())
    {
        Users.Add(Pair.Key);
    }
    for (const int32 User : Users)
    {
        SetUserFocusedWidget(User, nullptr, EFocusCause::Cleared);
    }
    // Removes what the loop leaves behind, such as entries whose widget has been destroyed.
    FocusByUser().Reset();
}

void UWidget::SetCachedGeometry(const FGeometry& InGeometry)
{
    CachedGeometry = InGeometry;
    bHasCachedGeometry = true;
}

void UWidget::ClearCachedGeometry()
{
    // The flag, not the zeroed value, is what makes GetCachedGeometry look further up again.
    CachedGeometry = FGeometry();
    bHasCachedGeometry = false;
}

FGeometry UWidget::GetScreenGeometry()
{
    // A fixed 1920x1080 area at the origin, used when no widget on the way up has a geometry.
    return FGeometry(FVector2D::ZeroVector, FVector2D(1920.0, 1080.0));
}

// Returns the nearest geometry found on the way up. A child without one in a panel cached at
// 400x300 therefore reports that same 400x300 area, which hit testing then uses.
FGeometry UWidget::GetCachedGeometry() const
{
    // A widget without its own fills its parent; the walk is bounded against a cycle of outers.
    const UWidget* Current = this;
    for (int32 Depth = 0; Current && Depth < 256; ++Depth)
    {
        if (Current->bHasCachedGeometry)
        {
            return Current->CachedGeometry;
        }
        const UWidget* Parent = Current->GetParent();
        const UUserWidget* AsUserWidget = Cast<UUserWidget>(Current);
        // A user widget placed directly in the viewport fills the screen, so the search must not
        // go on to whatever its outer chain holds.
        if (!Parent && AsUserWidget && AsUserWidget->IsInViewport())
        {
            break;
        }
        const UWidget* Next = Parent ? Parent : static_cast<const UWidget*>(Current->GetOwningUserWidget());
        Current = Next == Current ? nullptr : Next;
    }
    return GetScreenGeometry();
}

// Reflects the path stored at the last routed mouse event; a widget that moves under a still
// pointer changes nothing until the next one.
bool UWidget::IsHovered() const
{
    return FWidgetFocusRouting::IsOnHoveredPath(this);
}

bool UWidget::HasMouseCapture() const
{
    // The query can have an effect: a captor found to be off screen is released, and a pressed
    // button is cancelled.
    return FWidgetFocusRouting::GetMouseCaptor() == this;
}

// Adds visibility in every case and the other items only when they differ from the default, which
// keeps dump lines short.
void UWidget::AppendCommonState(FString& Out) const
{
    Out += TEXT(" ");
    Out += VisibilityName(Visibility);
    if (!bIsEnabled)
    {
        Out += TEXT(" disabled");
    }
    if (RenderOpacity != 1.0f)
    {
        Out += FString::Printf(TEXT(" opacity=%.2f"), RenderOpacity);
    }
    if (!RenderTransform.IsIdentity())
    {
        Out += FString::Printf(TEXT(" transform=(%.1f,%.1f scale %.2f,%.2f angle %.1f)"),
                               RenderTransform.Translation.X, RenderTransform.Translation.Y,
                               RenderTransform.Scale.X, RenderTransform.Scale.Y, RenderTransform.Angle);
    }
    if (HasKeyboardFocus())
    {
        Out += TEXT(" focused");
    }
    if (bHasCachedGeometry)
    {
        Out += FString::Printf(TEXT(" at=(%.0f,%.0f %.0fx%.0f)"), CachedGeometry.AbsolutePosition.X,
                               CachedGeometry.AbsolutePosition.Y, CachedGeometry.Size.X, CachedGeometry.Size.Y);
    }
    if (Slot)
    {
        // Slots with nothing to report give an empty string, and then no empty brackets are
        // printed.
        const FString SlotState = Slot->DescribeForDump();
        if (!SlotState.IsEmpty())
        {
            Out += TEXT(" slot(") + SlotState + TEXT(")");
        }
    }
}

FString UWidget::DescribeForDump() const
{
    FString Out = GetClass()->GetName() + TEXT(" ") + GetName();
    AppendCommonState(Out);
    return Out;
}
