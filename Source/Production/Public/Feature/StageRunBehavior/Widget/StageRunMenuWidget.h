// UStageRunMenuWidget: the base of the stage run's list menus (shop, boss-charm reward, boss
// select). It builds its list once when initialised (the subclass's PopulateEntries, then an
// optional back entry, always last), focuses the first enabled entry, keeps the focused entry
// scrolled into view, routes the activation of an entry to its subclass and closes itself once,
// optionally behind the subclass's close animation, raising OnMenuClosed when it is closed.
//
// Rules a caller must know:
// - The opener binds OnMenuClosed and owns the input mode; the menu changes none.
// - A menu closes at most once (bClosing is never cleared): a second back or CloseMenu is ignored.
// - An unset or wrong entry class, or an unbound EntryList, yields no entry (logged once per
//   AddEntry); unbound title or info texts are skipped.
// - Selecting an entry plays no generic confirm sound; each subclass plays its own.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Components/SlateWrapperTypes.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/MenuBase/UINavWidgetBase.h"
#include "Templates/SubclassOf.h"
#include "TimerManager.h"

class UPanelWidget;
class UScrollBox;
class UStageRunListEntryWidget;
class UTextBlock;

DECLARE_MULTICAST_DELEGATE(FOnStageRunMenuClosed);

class PRODUCTION_API UStageRunMenuWidget : public UUINavWidgetBase
{
    DECLARE_CLASS(UStageRunMenuWidget, UUINavWidgetBase)
public:
    UStageRunMenuWidget();

    // Raised once, when the menu has finished closing.
    FOnStageRunMenuClosed OnMenuClosed;
    TSubclassOf<UStageRunListEntryWidget> EntryWidgetClass;
    // Unset or not an entry class: EntryWidgetClass.
    TSubclassOf<UStageRunListEntryWidget> BackEntryWidgetClass;
    FMargin ChoicePadding;
    bool bAddBackEntry = true;
    FText BackLabel;
    float EntryScrollPadding = 48.0f;
    EDescendantScrollDestination EntryScrollDestination = EDescendantScrollDestination::IntoView;
    UPanelWidget* EntryList = nullptr;
    UTextBlock* TitleText = nullptr;
    UTextBlock* InfoText = nullptr;

    // The created entries in creation order, the back entry last.
    TArray<UStageRunListEntryWidget*> EntryWidgets;
    int32 BackEntryIndex = INDEX_NONE;
    bool bClosing = false;

    // Creates an entry of the class as the last row; null when the class is unset or not an entry
    // class, or EntryList is not bound.
    UStageRunListEntryWidget* AddEntry(TSubclassOf<UStageRunListEntryWidget> EntryClass, const FText& Label,
                                       const FText& Detail);
    void AddBackEntry();
    void SetTitle(const FText& Text);
    void SetInfoText(const FText& Text);
    // The close steps: nothing while closing; else the close animation, or at once back to the
    // parent and OnMenuClosed.
    void CloseMenu();
    // An entry was activated (clicked or selected).
    void HandleEntryClicked(int32 Index);
    // An entry got the focus; the first focus of the menu (the one the menu opens with, which no
    // navigation announces) is scrolled into view like a navigation without a source.
    void HandleEntryFocused(UStageRunListEntryWidget* Entry);
    // The index of the entry among EntryWidgets, or INDEX_NONE.
    int32 GetEntryIndex(const UUINavComponent* Component) const;
    // Whether the menu has anything to show for Opener now; asked of the class default object
    // before a station opens the menu. Base: true.
    virtual bool CanOpenFor(const UObject* Opener) const
    {
        (void)Opener;
        return true;
    }

    UUINavComponent* GetInitialFocusComponent() override;
    void OnNavigate_Implementation(UUINavComponent* FromComponent, UUINavComponent* ToComponent) override;
    void OnSelect_Implementation(UUINavComponent* Component) override;
    void OnReturn_Implementation() override;
    // The sound of a select: none (the entries' clicks route the activation).
    EUISound GetSelectSound(UUINavComponent* Component) override
    {
        (void)Component;
        return EUISound::None;
    }

protected:
    // Fills the list; called once at initialisation. Base: nothing.
    virtual void PopulateEntries() {}
    // Starts a close presentation; true when the subclass finishes the close itself (it then
    // calls FinishClose). Base: false.
    virtual bool PlayCloseAnimation() { return false; }
    // An entry other than the back entry was activated. Base: nothing.
    virtual void OnEntryChosen(int32 Index) { (void)Index; }
    // While true, back and every entry activation are ignored. Base: false.
    virtual bool IsBackBlocked() const { return false; }
    // Back to the parent (not all parents, z-order 0) and OnMenuClosed.
    void FinishClose();
    // Scrolls the destination into view in the nearest scroll box around EntryList (instant
    // without a source); on the first focus once more on the next frame.
    void ScrollEntryIntoView(UUINavComponent* FromComponent, UUINavComponent* ToComponent);

    // Without content's layout the menu holds its title, its info line and EntryList in a scroll box.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeOnInitialized() override;
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    friend class UStageRunListEntryWidget;
    UScrollBox* FindEntryScrollBox() const;
    bool bHadFirstFocus = false;
    FTimerHandle FirstFocusScrollTimer;
};
