// UUINavWidget: a menu of the navigation kit. Its components (every UUINavComponent of its tree,
// in tree order) are navigated with up/down (and left/right for non-horizontal components); one
// is the current component. A menu opened from another keeps that one as its parent, so that
// returning goes back to it.
//
// Overridable events (native first, then the script body of a generated class): OnNavigate,
// OnStartSelect and OnStopSelect (the select input pressed and released on a component), OnSelect,
// OnReturn (default: ReturnToParent), OnNext and OnPrevious (default: change section),
// OnChangedSection, OnHorizCompNavigateLeft / Right, and OnSetupCompleted (the menu became the
// player's active one and focused its initial component).
//
// Rules a caller must know:
// - GoToBuiltWidget puts the new menu on screen at the z-order and makes it the player's active
//   menu; with bRemoveParent this menu leaves the screen (it comes back on return), with
//   bDestroyParent too it is not kept as the parent.
// - ReturnToParent with no parent takes the menu off screen and leaves no menu active.
// - A menu laid in a panel of another widget (a page of a bigger menu) stays in that panel:
//   GoToBuiltWidget makes it active where it is (its parent is never removed for it), and
//   ReturnToParent does not take it off screen.
// - The menu's components include the input buttons of its input containers' boxes
//   (UINavInputContainer.h); a keyboard or gamepad navigation to one tells its box first.
// - The selector sits on a component at SelectorPositioning of the component's geometry, moved by
//   SelectorOffset; it moves only when asked (UpdateSelectorLocation).
// - A return key's press returns; its repeats return too while the menu counts a return press as
//   received (it does from the start). ClearReceivedReturnPress drops that until the next press
//   of a return key reaches the menu, so a menu opened by a held return key stays open.
// - A menu that leaves the screen while it is the active one (closed on its own, without
//   ReturnToParent) stops being active: the next menu does not open as its child, and returning
//   from that one does not bring the closed menu back.
#pragma once

#include "Blueprint/UserWidget.h"
#include "Delegates/DelegateMacros.h"
#include "Templates/SubclassOf.h"
#include "UINavTypes.h"

class UPromptDataBase;
class UUINavComponent;
class UUINavPCComponent;
class UUINavPromptWidget;

// The answer of a prompt widget (see UINavPromptWidget.h).
DECLARE_DELEGATE_OneParam(FPromptWidgetDecided, UPromptDataBase* /*PromptData*/);

class UINAVIGATION_API UUINavWidget : public UUserWidget
{
    DECLARE_CLASS(UUINavWidget, UUserWidget)
public:
    // The menu that opened this one (returned to by ReturnToParent).
    UUINavWidget* ParentWidget = nullptr;
    int32 NumberOfSections = 0;
    // The layout's selector (the highlight over the current component), bound by its name; menus
    // scale it for their components. Null when the layout has none.
    UWidget* TheSelector = nullptr;
    // The point of a component the selector goes to (0..1 of the component's size) and the offset
    // from it, in viewport units.
    FVector2D SelectorPositioning = FVector2D(0.5, 0.5);
    FVector2D SelectorOffset = FVector2D::ZeroVector;

    // The menu whose tree holds the widget (through nested user widgets), or null.
    static UUINavWidget* FindOwningNavWidget(const UWidget* Widget);

    // ---- Navigation ---------------------------------------------------------------------------
    TArray<UUINavComponent*> GetNavComponents() const;
    UUINavComponent* GetCurrentComponent() const;
    // The component focused when the menu opens (default: its first component).
    virtual UUINavComponent* GetInitialFocusComponent();
    // Moves the focus to a component of this menu; bNotifyUINavPC also tells the player's
    // navigation component (and raises OnNavigate). False for a component of another menu.
    bool NavigateTo(UUINavComponent* Component, bool bNotifyUINavPC = true);
    void NavigateInDirection(EUINavigation Direction);
    void SelectCurrent();
    // The menu was navigated by keyboard or gamepad at least once.
    bool HasNavigation() const { return bHasNavigation; }
    int32 GetCurrentSection() const { return CurrentSection; }
    void SetCurrentSection(int32 Section);
    bool HasReceivedReturnPress() const { return bReceivedReturnPress; }
    void SetReceivedReturnPress(bool bReceived) { bReceivedReturnPress = bReceived; }
    // Clears the received return press on this menu and on every menu whose tree holds it.
    void ClearReceivedReturnPress();
    // Asked before the kit turns a key into menu input for this (active) menu: true swallows the
    // key (nothing happens). No key by default.
    virtual bool ShouldIgnoreMenuKey(const FKey& Key, bool bIsRepeat) const
    {
        (void)Key;
        (void)bIsRepeat;
        return false;
    }

    // ---- Menus --------------------------------------------------------------------------------
    UUINavWidget* GoToWidget(TSubclassOf<UUINavWidget> NewWidgetClass, bool bRemoveParent = false,
                             bool bDestroyParent = false, int32 ZOrder = 0);
    UUINavWidget* GoToBuiltWidget(UUINavWidget* NewWidget, bool bRemoveParent = false,
                                  bool bDestroyParent = false, int32 ZOrder = 0);
    void ReturnToParent(bool bRemoveAllParents = false, int32 ZOrder = 0);
    // Opens a prompt of the class over this menu (as GoToWidget, the parent never destroyed) with
    // the title and message; the prompt reports its answer to Callback once. Null when the prompt
    // cannot be made.
    UUINavPromptWidget* GoToPromptWidget(TSubclassOf<UUINavPromptWidget> PromptWidgetClass,
                                         const FPromptWidgetDecided& Callback, const FText& PromptTitle,
                                         const FText& PromptMessage, bool bRemoveParent = false,
                                         int32 ZOrder = 0);
    UUINavPCComponent* GetUINavPC() const;

    // ---- Selector -----------------------------------------------------------------------------
    // The widget's point at SelectorPositioning, in viewport space.
    FVector2D GetSelectorAnchor(const UWidget* Widget) const;
    void SetSelectorOffset(const FVector2D& Offset) { SelectorOffset = Offset; }
    // Moves the selector to the component's anchor plus SelectorOffset (TheSelector, when the
    // layout has one, is translated there). Nothing for a null component.
    void UpdateSelectorLocation(UUINavComponent* Component);
    FVector2D GetSelectorLocation() const { return SelectorLocation; }
    // The component the selector was last moved to, or null.
    UUINavComponent* GetSelectorComponent() const;

    // ---- Events -------------------------------------------------------------------------------
    void OnNavigate(UUINavComponent* FromComponent, UUINavComponent* ToComponent);
    void OnStartSelect(UUINavComponent* Component);
    void OnStopSelect(UUINavComponent* Component);
    void OnSelect(UUINavComponent* Component);
    void OnReturn();
    void OnNext();
    void OnPrevious();
    void OnChangedSection(int32 FromIndex, int32 ToIndex);
    void OnHorizCompNavigateLeft(UUINavComponent* Component);
    void OnHorizCompNavigateRight(UUINavComponent* Component);
    void OnSetupCompleted();
    virtual void OnNavigate_Implementation(UUINavComponent* FromComponent, UUINavComponent* ToComponent);
    virtual void OnStartSelect_Implementation(UUINavComponent* Component) { (void)Component; }
    virtual void OnStopSelect_Implementation(UUINavComponent* Component) { (void)Component; }
    virtual void OnSelect_Implementation(UUINavComponent* Component);
    virtual void OnReturn_Implementation() { ReturnToParent(); }
    virtual void OnNext_Implementation();
    virtual void OnPrevious_Implementation();
    virtual void OnChangedSection_Implementation(int32 FromIndex, int32 ToIndex)
    {
        (void)FromIndex;
        (void)ToIndex;
    }
    virtual void OnHorizCompNavigateLeft_Implementation(UUINavComponent* Component) { (void)Component; }
    virtual void OnHorizCompNavigateRight_Implementation(UUINavComponent* Component) { (void)Component; }
    virtual void OnSetupCompleted_Implementation() {}

    FString DescribeForDump() const override;

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    // Shows this menu as the player's active one and focuses its initial component.
    void BecomeActive(int32 ZOrder);

    TWeakObjectPtr<UUINavComponent> CurrentComponent;
    TWeakObjectPtr<UUINavComponent> SelectorComponent;
    FVector2D SelectorLocation = FVector2D::ZeroVector;
    bool bHasNavigation = false;
    // The parent left the screen when this menu opened (it is put back on return).
    bool bParentRemoved = false;
    int32 CurrentSection = 0;
    bool bReceivedReturnPress = true;
};
