// UStageShopWidget's rows, hold to buy, purchases, refusals and the exchange flow.
#include "Animation/WidgetAnimation.h"
#include "Components/AudioComponent.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "Engine/World.h"
#include "Feature/Player/Controller/Widget/Skill/CurrencyDisplayWidget.h"
#include "Components/PanelWidget.h"
#include "Components/ProgressBar.h"
#include "Engine/LocalPlayer.h"
#include "EngineGlobals.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopEntryWidget.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopExchangeWidget.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopWidget.h"
#include "UINavComponent.h"
#include "UINavPCComponent.h"
#include "UObject/ScriptEvent.h"

namespace
{
// Every action other than Permanent maps to Temporary. Only PurchaseShopSkill receives the result:
// a revive point or an ignite stack is bought without a purchase type.
EStageShopPurchaseType PurchaseTypeOf(EStageShopAction Action)
{
    return Action == EStageShopAction::Permanent ? EStageShopPurchaseType::Permanent : EStageShopPurchaseType::Temporary;
}

// The shop as the rows read it now: the offers and the two wallets.
struct FShopNow
{
    // Stays null when there is no stage run subsystem. The offers are then empty, both wallets
    // read 0 and BuildView returns false for every item.
    const UStageRunSubsystem* StageRun = nullptr;
    TArray<StageShopOffer> Offers;
    int32 RunXP = 0;
    int32 Banked = 0;

    // Reads offers and wallets once, so that all rows of one refresh are judged against the same
    // balances. It is a snapshot: build a new one after a purchase instead of keeping this one.
    explicit FShopNow(const UObject* Context) : StageRun(UStageRunSubsystem::Get(Context))
    {
        if (StageRun)
        {
            Offers = StageRun->GetShopOffers();
            RunXP = StageRun->GetRunState().RunXPWallet;
            Banked = StageRun->GetBankedExp();
        }
    }

    // The item's view with its new mark; false when it cannot be built.
    bool BuildView(const UObject* Context, const StageShopItemKey& Item, StageShopEntryView& OutView) const
    {
        // The caller may use OutView only when this returns true. RefreshEntryViews relies on that
        // and builds into a local view, so a failed build never overwrites a stored one.
        if (!StageRun ||
            !UStageShopWidget::BuildEntryView(Context, Item.Kind, Item.SkillTag, Offers, RunXP, Banked, OutView))
        {
            return false;
        }
        OutView.bNew = !StageRun->IsShopItemSeen(Item.Kind, Item.SkillTag);
        return true;
    }
};
} // namespace

// Null when no exchange is open, since ResolveExchange and NativeDestruct both reset the pointer.
// Callers must check it.
UStageShopExchangeWidget* UStageShopWidget::GetExchangePopup() const
{
    return ExchangePopup.Get();
}

// A function-local static gives one delegate for all shop widgets, created on first use. It
// outlives every widget, so listeners have to remove themselves, and they tell shops apart by the
// widget passed as the first argument.
FOnStageShopFeedback& UStageShopWidget::OnAnyFeedback()
{
    static FOnStageShopFeedback Feedback;
    return Feedback;
}

// Falls back in steps: the stored view, then a view holding only the item's kind and tag, then a
// default view. CancelHold and CompleteHold can therefore always report something, even when the
// row's view is gone.
StageShopEntryView UStageShopWidget::ViewOfRow(int32 Row) const
{
    if (EntryViews.IsValidIndex(Row))
    {
        return EntryViews[Row];
    }
    StageShopEntryView View;
    if (ListedItems.IsValidIndex(Row))
    {
        View.Kind = ListedItems[Row].Kind;
        View.ItemTag = ListedItems[Row].SkillTag;
    }
    return View;
}

// Reaches native listeners only. The content's script is told separately through the On... events,
// which the callers raise after this one.
void UStageShopWidget::TellFeedback(EStageShopFeedback Feedback, EStageShopAction Action,
                                    const StageShopEntryView& View, EStageShopRefusal Reason) const
{
    OnAnyFeedback().Broadcast(*this, Feedback, Action, View, Reason);
}

// ---- Rows -----------------------------------------------------------------------------------------

TArray<StageShopItemKey> UStageShopWidget::CollectSortedItems()
{
    const UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    if (!StageRun)
    {
        return {};
    }
    const TArray<StageShopOffer> Offers = StageRun->GetShopOffers();
    // The order is computed once and reused until RememberedOrder is reset. Rows therefore keep
    // their places when a purchase changes an offer, instead of moving under the player's focus.
    // Whoever changes SelectedTab must reset it, or the new tab is sorted by the old tab's order.
    if (RememberedOrder.IsEmpty())
    {
        RememberedOrder = ComputeDisplayOrder(this, Offers, SelectedTab);
    }
    return SortByRememberedOrder(CollectShopItems(this, Offers, SelectedTab), RememberedOrder);
}

void UStageShopWidget::PopulateEntries()
{
    SetTitle(NSLOCTEXT("StageShop", "Title", "Shop"));
    // One row index addresses ListedItems, EntryViews and EntryWidgets alike, so these arrays have
    // to be filled in the same order and reset together.
    ListedItems = CollectSortedItems();
    EntryViews.Reset();
    for (const StageShopItemKey& Item : ListedItems)
    {
        // Skills start with an empty label, while the leveled kinds take the name of their level 1
        // display. RefreshEntryViews replaces the text once the real view is built.
        const FText Label = Item.Kind == EStageShopEntryKind::Skill
                                ? FText::GetEmpty()
                                : UStageRunSubsystem::GetShopLeveledItemDisplay(Item.Kind, 1).Name;
        UStageRunListEntryWidget* Entry = AddEntry(EntryWidgetClass, Label, FText::GetEmpty());
        if (!Entry)
        {
            continue;
        }
        // A placeholder that carries only the item's identity. If the first refresh cannot build
        // the full view, the row still knows its kind and tag.
        StageShopEntryView View;
        View.Kind = Item.Kind;
        View.ItemTag = Item.SkillTag;
        EntryViews.Add(View);
        // Only the shop's own row class reports press and release. A plain list entry still shows
        // text, but cannot start a hold from its button.
        if (UStageShopEntryWidget* Row = Cast<UStageShopEntryWidget>(Entry))
        {
            Row->OnButtonPressed.AddUObject(this, &UStageShopWidget::OnEntryButtonPressed);
            Row->OnButtonReleased.AddUObject(this, &UStageShopWidget::OnEntryButtonReleased);
        }
    }
    // Has to come after the loop, because it replaces the placeholders and writes them into the
    // row widgets.
    RefreshEntryViews();
}

// Updates rows, wallets, buy boxes and details in place, without adding or removing rows. The set
// of items must already be current, which is why HandleRunStateChanged compares the lists before
// choosing this path.
void UStageShopWidget::RefreshEntryViews()
{
    const UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    if (!StageRun)
    {
        return;
    }
    // The two values differ here, so flipping the flag equals copying the subsystem's state. The
    // event is raised once per change and not on each refresh.
    if (StageRun->IsCombatZoneActive() != bCombatLocked)
    {
        bCombatLocked = !bCombatLocked;
        OnCombatLockChanged(bCombatLocked);
    }
    const FShopNow Shop(this);
    for (int32 Index = 0; Index < ListedItems.Num() && Index < EntryViews.Num(); ++Index)
    {
        StageShopEntryView View;
        // A row whose view cannot be built keeps its previous view.
        if (!Shop.BuildView(this, ListedItems[Index], View))
        {
            continue;
        }
        EntryViews[Index] = View;
        // The shop's row takes the whole view. Any other entry class falls to the branch below and
        // gets only the label and detail texts.
        if (UStageShopEntryWidget* Row = EntryWidgets.IsValidIndex(Index) ? Cast<UStageShopEntryWidget>(EntryWidgets[Index]) : nullptr)
        {
            Row->SetView(View);
        }
        else if (EntryWidgets.IsValidIndex(Index) && EntryWidgets[Index])
        {
            EntryWidgets[Index]->SetEntry(View.Label, View.Detail);
        }
    }
    if (WalletText)
    {
        WalletText->SetText(FText::Format(NSLOCTEXT("StageShop", "Wallet", "Run XP {0}"), Shop.RunXP));
    }
    if (BankedText)
    {
        BankedText->SetText(FText::Format(NSLOCTEXT("StageShop", "Banked", "Banked XP {0}"), Shop.Banked));
    }
    // The display is touched only when the value changes. The second argument is true while
    // ShownRunXP is -1, the mark for nothing shown yet. For example, with 120 shown and 70 in the
    // wallet, it gets 70 and false; the next refresh at 70 does nothing.
    if (RunXPDisplay && Shop.RunXP != ShownRunXP)
    {
        RunXPDisplay->SetCurrencyValue(Shop.RunXP, ShownRunXP == -1);
        ShownRunXP = Shop.RunXP;
    }
    // Same scheme as the run XP display, with its own remembered value, so a change in one wallet
    // does not touch the other display.
    if (HubXPDisplay && Shop.Banked != ShownBankedXP)
    {
        HubXPDisplay->SetCurrencyValue(Shop.Banked, ShownBankedXP == -1);
        ShownBankedXP = Shop.Banked;
    }
    // The funds line only when the layout has none of the four wallet widgets.
    SetInfoText(WalletText || BankedText || RunXPDisplay || HubXPDisplay
                    ? FText::GetEmpty()
                    : FText::Format(NSLOCTEXT("StageShop", "Funds", "Run XP {0}  |  Banked XP {1}"), Shop.RunXP,
                                    Shop.Banked));
    // The focused row itself has not changed, so boxes and details are filled directly instead of
    // through SetFocusedIndex. FocusedView is a copy and stays usable after EntryViews is reset.
    if (EntryViews.IsValidIndex(FocusedIndex))
    {
        UpdateBuyBoxes(&EntryViews[FocusedIndex]);
        FocusedView = EntryViews[FocusedIndex];
        FillDetailPanel(FocusedView, SkillDetails, ItemDetails);
    }
}

void UStageShopWidget::HandleRunStateChanged()
{
    // Compares items and their order, not prices or ownership. If both are the same, the row
    // widgets, the focus and a running hold survive; a rebuild would cancel the hold.
    if (CollectSortedItems() != ListedItems)
    {
        RebuildList(false);
        return;
    }
    RefreshEntryViews();
}

// Recreates every row. With false it tries to keep the focus on the same item; with true it starts
// from the menu's initial entry, as a new tab has other items.
void UStageShopWidget::RebuildList(bool bFromTabChange)
{
    const int32 Focused = GetNavigatedRow();
    // The item is remembered by key because its index can shift. If a row above it disappears, an
    // item at row 3 is found again at row 2.
    const StageShopItemKey Remembered = ListedItems.IsValidIndex(Focused) ? ListedItems[Focused] : StageShopItemKey();
    const bool bHadFocus = !bFromTabChange && ListedItems.IsValidIndex(Focused);
    // Must run before the arrays are reset, since CancelHold reads the held row's view to report
    // which item was cancelled.
    CancelHold();
    EntryViews.Reset();
    ListedItems.Reset();
    // Cleared before PopulateEntries, whose refresh would otherwise fill the details from whatever
    // item now sits at the old index.
    FocusedIndex = -1;
    // The flag survives only a tab change, and only if it was already set; any other rebuild
    // clears it.
    bDetailShown = bDetailShown && bFromTabChange;
    if (EntryList)
    {
        EntryList->ClearChildren();
    }
    EntryWidgets.Reset();
    BackEntryIndex = INDEX_NONE;
    PopulateEntries();
    // The back entry is added after the items, which is why code that maps a component to a row
    // also tests the index against ListedItems.Num().
    AddBackEntry();
    UUINavComponent* Target = nullptr;
    if (bFromTabChange)
    {
        // The base's choice: the shop's own override would focus the details a second time.
        Target = UStageRunMenuWidget::GetInitialFocusComponent();
    }
    else if (bHadFocus)
    {
        // An item that is no longer listed gives INDEX_NONE, so there is no target and the
        // navigation is left where it is.
        const int32 Row = ListedItems.IndexOfByKey(Remembered);
        Target = EntryWidgets.IsValidIndex(Row) ? EntryWidgets[Row] : nullptr;
    }
    if (Target && Target != GetCurrentComponent())
    {
        // Focused once below, at the rebuild's swap speed.
        NavigateTo(Target, false);
        ScrollEntryIntoView(nullptr, Target);
    }
    // Runs even without a target and reads the row from the navigation after any move above, so
    // FocusedIndex always matches the current component, or is -1 when that component is no item
    // row.
    SetFocusedIndex(GetNavigatedRow(), bFromTabChange ? TabChangeDetailSwapSpeed : 1.0f);
    ShowEmptyText();
}

// Turns the navigation's current component into an item row. With 4 items, entry indexes 0 to 3
// are returned as they are, while 4 or an unknown component gives -1.
int32 UStageShopWidget::GetNavigatedRow() const
{
    const int32 Index = GetEntryIndex(GetCurrentComponent());
    return Index != INDEX_NONE && Index < ListedItems.Num() ? Index : -1;
}

void UStageShopWidget::OnNavigate_Implementation(UUINavComponent* FromComponent, UUINavComponent* ToComponent)
{
    Super::OnNavigate_Implementation(FromComponent, ToComponent);
    // A hold belongs to the row it started on. Without this, moving on while the key is down would
    // complete a purchase for a row the player has left.
    CancelHold();
    const int32 Index = GetEntryIndex(ToComponent);
    SetFocusedIndex(Index != INDEX_NONE && Index < ListedItems.Num() ? Index : -1);
}

FString UStageShopWidget::DescribeForDump() const
{
    FString Tab = UEnum::GetValueAsString(SelectedTab);
    // The enum's text comes with its type name, so EStageShopTab::All is shortened to All.
    Tab.RemoveFromStart(TEXT("EStageShopTab::"));
    const bool bFocused = EntryViews.IsValidIndex(FocusedIndex);
    // With no focused row both boxes report 0, the same number GetBuyBoxState uses for a box on
    // which no hold can start.
    const auto Box = [&](EStageShopAction Action)
    { return bFocused ? GetBuyBoxState(this, EntryViews[FocusedIndex], Action) : 0; };
    return Super::DescribeForDump() +
           FString::Printf(TEXT(" tab=%s rows=%d focused=%d permanent-box=%d temporary-box=%d%s%s"), *Tab,
                           ListedItems.Num(), FocusedIndex, Box(EStageShopAction::Permanent),
                           Box(EStageShopAction::Temporary), Hold.bActive ? TEXT(" holding") : TEXT(""),
                           bExchangePending ? TEXT(" exchanging") : TEXT(""));
}

// Asking for the initial component also moves the shop's focused row, so the call has a side
// effect. Code that needs only the component calls the UStageRunMenuWidget version, as RebuildList
// and TickFocusGuard do.
UUINavComponent* UStageShopWidget::GetInitialFocusComponent()
{
    UUINavComponent* Initial = Super::GetInitialFocusComponent();
    const int32 Index = GetEntryIndex(Initial);
    SetFocusedIndex(Index != INDEX_NONE && Index < ListedItems.Num() ? Index : -1);
    return Initial;
}

void UStageShopWidget::OnEntryChosen(int32 Index)
{
    // Choosing a row only focuses it: nothing is bought by a single press.
    if (EntryWidgets.IsValidIndex(Index) && EntryWidgets[Index] != GetCurrentComponent())
    {
        NavigateTo(EntryWidgets[Index], true);
    }
}

// ---- Buy boxes ------------------------------------------------------------------------------------

UStageShopWidget::FBuyBoxWidgets UStageShopWidget::BuyBoxOf(EStageShopAction Action) const
{
    // The braces fill the members by position, so both branches must list box, content, price
    // text, glyph and coin in the same order. Users check each pointer before using it.
    return Action == EStageShopAction::Permanent
               ? FBuyBoxWidgets{PermanentBuyBox, PermanentBuyContent, PermanentBuyPriceText, PermanentBuyGlyph, PermanentBuyCoin}
               : FBuyBoxWidgets{TemporaryBuyBox, TemporaryBuyContent, TemporaryBuyPriceText, TemporaryBuyGlyph, TemporaryBuyCoin};
}

// A null view collapses both boxes, the note and the sold bar. A sold item shows only the sold
// bar, whatever its prices say.
void UStageShopWidget::UpdateBuyBoxes(const StageShopEntryView* View)
{
    const bool bSold = View && View->bSold;
    // A permanent price of -1 means that there is no permanent offer, so the box is collapsed, not
    // greyed. The temporary box follows its own flag instead of a price.
    UpdateBuyBox(EStageShopAction::Permanent, View, View && !bSold && View->PermanentPrice != -1);
    UpdateBuyBox(EStageShopAction::Temporary, View, View && !bSold && View->bTemporaryOffered);
    SetVisibleOrCollapsed(TemporaryOwnedNote, View && View->bOwnedThisRun && !bSold);
    SetVisibleOrCollapsed(SoldBar, bSold);
}

void UStageShopWidget::UpdateBuyBox(EStageShopAction Action, const StageShopEntryView* View, bool bShow)
{
    const FBuyBoxWidgets Widgets = BuyBoxOf(Action);
    SetVisibleOrCollapsed(Widgets.Box, bShow);
    // A collapsed box keeps its old text and colours; they are brought up to date the next time it
    // is shown.
    if (!View || !bShow)
    {
        return;
    }
    // Must come before any greying: the cache has to hold the layout's own colours, and filling it
    // later would store grey as the original.
    FillColourCache(Action);
    // State 3 is the only one drawn in full colour and opacity. Every other state is greyed and
    // faded, and state 0 also replaces the price with a dash.
    const int32 State = GetBuyBoxState(this, *View, Action);
    SetBuyBoxGreyed(Action, State != 3);
    if (Widgets.Content)
    {
        Widgets.Content->SetRenderOpacity(State == 3 ? 1.0f : DisabledOpacity);
    }
    if (Widgets.PriceText)
    {
        const int32 Price = PriceOf(*View, Action);
        // With state 3 and a price of 250 the text is 250. State 0 or a price of -1 gives a dash.
        // AsNumber groups digits by the player's culture, so do not parse this text back.
        Widgets.PriceText->SetText(State != 0 && Price != -1 ? FText::AsNumber(Price) : FText::FromString(TEXT("-")));
        const bool bCovered = Action == EStageShopAction::Temporary ? View->bTemporaryCoveredByRunXP
                                                                    : View->bPermanentCoveredByRunXP;
        // The colour tells whether run XP alone covers the price, which is separate from whether
        // the box is enabled. A disabled box shows the grey version of the same colour.
        const FLinearColor Colour = bCovered ? PriceColor : PriceTooExpensiveColor;
        Widgets.PriceText->SetColorAndOpacity(State != 3 ? GreyOf(Colour) : Colour);
    }
    // A refresh can arrive in the middle of a hold. The bar of the held action is left alone so
    // that it does not jump back to empty; the other bar is cleared.
    if (!(Hold.bActive && Hold.Action == Action))
    {
        if (UProgressBar* Bar = ProgressOf(Action))
        {
            Bar->SetPercent(0.0f);
        }
    }
}

// Stores the colours of the box's images and texts once; later calls return early. Glyph, coin and
// price text are left out, so SetBuyBoxGreyed never recolours them.
void UStageShopWidget::FillColourCache(EStageShopAction Action)
{
    // The action's enum value is the array index here, in bBuyBoxGreyed and in LastHoldStartFrame,
    // so a new action needs room in all three.
    TArray<TPair<TWeakObjectPtr<UWidget>, FLinearColor>>& Cache = ColourCache[static_cast<int32>(Action)];
    const FBuyBoxWidgets Widgets = BuyBoxOf(Action);
    if (!Cache.IsEmpty() || !Widgets.Content)
    {
        return;
    }
    // GetAllChildren returns direct children only, so nested panels are opened one by one through
    // this work list instead of by recursion.
    TArray<UWidget*> Pending = Widgets.Content->GetAllChildren();
    while (!Pending.IsEmpty())
    {
        UWidget* Widget = Pending.Pop(false);
        if (UPanelWidget* Panel = Cast<UPanelWidget>(Widget))
        {
            Pending.Append(Panel->GetAllChildren());
        }
        if (UImage* Image = Cast<UImage>(Widget); Image && Image != Widgets.Glyph && Image != Widgets.Coin)
        {
            Cache.Add({Image, Image->ColorAndOpacity});
        }
        else if (UTextBlock* Text = Cast<UTextBlock>(Widget); Text && Text != Widgets.PriceText)
        {
            Cache.Add({Text, Text->ColorAndOpacity});
        }
    }
}

void UStageShopWidget::SetBuyBoxGreyed(EStageShopAction Action, bool bGreyed)
{
    const int32 Index = static_cast<int32>(Action);
    // Colours are written only when the greyed state changes. An empty cache leaves the flag
    // untouched too, so greying still takes effect once the cache has been filled.
    if (ColourCache[Index].IsEmpty() || bBuyBoxGreyed[Index] == bGreyed)
    {
        return;
    }
    bBuyBoxGreyed[Index] = bGreyed;
    for (const TPair<TWeakObjectPtr<UWidget>, FLinearColor>& Entry : ColourCache[Index])
    {
        // Grey is derived from the cached original, not from the colour on screen, so switching
        // back and forth any number of times returns to the exact layout colours.
        const FLinearColor Colour = bGreyed ? GreyOf(Entry.Value) : Entry.Value;
        // The key is a weak pointer. A widget that has been destroyed gives null, both casts fail
        // and the entry is skipped.
        if (UImage* Image = Cast<UImage>(Entry.Key.Get()))
        {
            Image->SetColorAndOpacity(Colour);
        }
        else if (UTextBlock* Text = Cast<UTextBlock>(Entry.Key.Get()))
        {
            Text->SetColorAndOpacity(Colour);
        }
    }
}

// ---- Life -----------------------------------------------------------------------------------------

void UStageShopWidget::NativeConstruct()
{
    Super::NativeConstruct();
    // The keys are looked up here so that each key event only has to search small arrays. A
    // mapping changed while the shop is open is not seen until they are cached again.
    CacheMappedKeys();
    // A video left showing by the last visit is hidden; the event says so once the tab is set.
    const bool bHidVideo = HideDetailVideo();
    // -1 marks both displays as not yet filled, so the next refresh sends a value even if the
    // wallet did not change between two visits.
    ShownRunXP = ShownBankedXP = -1;
    // A negative deadline means that no close animation is running; NativeTick and
    // HandleCloseAnimationFinished both test for it.
    CloseDeadline = -1.0;
    PrepareSkillDetails();
    if (UCanvasPanelSlot* TrackSlot = ListScrollTrack ? Cast<UCanvasPanelSlot>(ListScrollTrack->Slot) : nullptr)
    {
        if (UCanvasPanelSlot* ThumbSlot = ListScrollThumb ? Cast<UCanvasPanelSlot>(ListScrollThumb->Slot) : nullptr)
        {
            ThumbSlot->SetPosition(TrackSlot->GetPosition());
        }
    }
    SetVisibleOrCollapsed(ListScrollTrack, false);
    SetVisibleOrCollapsed(ListScrollThumb, false);
    FillColourCache(EStageShopAction::Permanent);
    FillColourCache(EStageShopAction::Temporary);
    if (ShopOpen)
    {
        PlayAnimation(ShopOpen);
    }
    if (UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this))
    {
        // Taken over silently before the refresh below, which would otherwise see a stale flag and
        // announce a lock change that did not happen during this visit.
        bCombatLocked = StageRun->IsCombatZoneActive();
        // The unique form keeps one binding if the widget is constructed again without a destruct
        // in between.
        StageRun->OnRunStateChanged.AddUniqueDynamic(this, &UStageShopWidget::HandleRunStateChanged);
        // Purchases made in the shop are announced when it closes.
        StageRun->SetHoldUnlockNotices(true);
    }
    UUINavPCComponent* Navigation = GetUINavPC();
    // Without a navigation component the shop behaves as if a keyboard were in use, which also
    // hides the cursor below.
    const EInputType NavigationType = Navigation ? Navigation->GetCurrentInputType() : EInputType::Keyboard;
    ApplyPlayerInputType(NavigationType);
    RefreshInputGlyphs();
    // The guard lets only the first construct save the cursor. A second save would record the
    // shop's hidden cursor as the player's own. It also has to run before SetMouseCursorShown.
    if (APlayerController* Controller = GetOwningPlayerController(); Controller && !bCursorSaved)
    {
        bCursorSaved = true;
        bSavedShowMouseCursor = Controller->bShowMouseCursor;
        SavedMouseCursor = Controller->CurrentMouseCursor;
    }
    // The valid handle shows that the binding exists, as AddUObject would otherwise add a second
    // one.
    if (Navigation && !InputTypeHandle.IsValid())
    {
        InputTypeHandle =
            Navigation->OnInputTypeChanged.AddUObject(this, &UStageShopWidget::HandleNavigationInputTypeChanged);
    }
    if (NavigationType != EInputType::Mouse)
    {
        SetMouseCursorShown(false);
    }
    if (FSlateApplication::IsInitialized() && !ActivationHandle.IsValid())
    {
        ActivationHandle = FSlateApplication::Get().OnApplicationActivationStateChanged().AddUObject(
            this, &UStageShopWidget::HandleApplicationActivation);
    }
    // Each visit starts on the All tab. The remembered order belongs to the previous tab and must
    // be dropped before RebuildList sorts with it.
    if (SelectedTab != EStageShopTab::All)
    {
        SelectedTab = EStageShopTab::All;
        RememberedOrder.Reset();
        RebuildList(true);
    }
    RefreshEntryViews();
    RefreshTabButtons();
    ShowEmptyText();
    // Told after the rows exist, so the content receives a correct empty flag and can already look
    // at the list.
    OnTabChanged(SelectedTab, ListedItems.IsEmpty());
    if (bHidVideo)
    {
        OnDetailVideoToggled(false);
    }
}

void UStageShopWidget::NativeDestruct()
{
    // A pending popup is closed at once without a result while the navigation has an active menu;
    // otherwise it only stops reporting to this menu, and forgets it as its parent so that its own
    // close later cannot put this menu back on the screen.
    if (UStageShopExchangeWidget* Popup = ExchangePopup.Get())
    {
        // Unbound first, so that closing the popup below cannot deliver a result to a menu that is
        // being torn down.
        Popup->OnCompleted.RemoveDynamic(this, &UStageShopWidget::HandleExchangeCompleted);
        const UUINavPCComponent* Navigation = GetUINavPC();
        if (bExchangePending && Navigation && Navigation->GetActiveWidget())
        {
            Popup->CloseAtOnce();
        }
        else if (Popup->ParentWidget == this)
        {
            Popup->ParentWidget = nullptr;
        }
    }
    ExchangePopup.Reset();
    bExchangePending = false;
    // Slate may already be gone when the game shuts down; the handle is then only forgotten.
    if (ActivationHandle.IsValid() && FSlateApplication::IsInitialized())
    {
        FSlateApplication::Get().OnApplicationActivationStateChanged().Remove(ActivationHandle);
    }
    ActivationHandle.Reset();
    if (UUINavPCComponent* Navigation = GetUINavPC(); Navigation && InputTypeHandle.IsValid())
    {
        Navigation->OnInputTypeChanged.Remove(InputTypeHandle);
    }
    InputTypeHandle.Reset();
    // Restores the cursor only if it was saved. QueryCursor makes Slate apply it now, where it
    // would otherwise wait for the next mouse event.
    if (APlayerController* Controller = GetOwningPlayerController(); Controller && bCursorSaved)
    {
        Controller->bShowMouseCursor = bSavedShowMouseCursor;
        Controller->CurrentMouseCursor = SavedMouseCursor;
        if (FSlateApplication::IsInitialized())
        {
            FSlateApplication::Get().QueryCursor();
        }
    }
    bCursorSaved = false;
    CancelHold();
    // CancelHold returns early when no hold is active, so the sound is stopped separately in case
    // it is still referenced.
    StopHoldSound();
    HideDetailVideo();
    if (ListGhost)
    {
        ListGhost->ClearChildren();
    }
    if (UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this))
    {
        // Undoes the binding and the held notices from NativeConstruct. The two calls must stay
        // paired, or unlock notices would remain held back after the shop is gone.
        StageRun->OnRunStateChanged.RemoveDynamic(this, &UStageShopWidget::HandleRunStateChanged);
        StageRun->SetHoldUnlockNotices(false);
    }
    // The next visit sorts afresh, so purchases made now affect the order only then.
    RememberedOrder.Reset();
    Super::NativeDestruct();
}

void UStageShopWidget::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    if (ScrollGlyph)
    {
        const bool bScrollable = bScrollGlyphAvailable && SkillDetails && SkillDetails->IsVisible() && GetDetailsScrollBox();
        // Visibility is written only when it changes, which avoids invalidating the layout on
        // every tick.
        if (ScrollGlyph->IsVisible() != bScrollable)
        {
            SetVisibleOrCollapsed(ScrollGlyph, bScrollable);
        }
    }
    UpdateListScrollBar();
    TickHold(InDeltaTime);
    const UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    // The combat state is polled here, so the lock changes even when no run state event
    // accompanies it. RefreshEntryViews updates bCombatLocked, so this does not repeat on the next
    // tick.
    if (StageRun && StageRun->IsCombatZoneActive() != bCombatLocked)
    {
        RefreshEntryViews();
    }
    // The close ends by its deadline on the world's real time, which runs while the game is paused.
    if (bClosing && CloseDeadline >= 0.0 && RealTimeNow() > CloseDeadline)
    {
        HandleCloseAnimationFinished();
    }
    TickFocusGuard(InDeltaTime);
}

void UStageShopWidget::TickFocusGuard(float DeltaTime)
{
    const bool bMenuFocused = HasKeyboardFocus() || HasFocusedDescendants();
    if (bExchangePending)
    {
        // The open popup keeps the keyboard: a focus that went back to the menu is handed over.
        UStageShopExchangeWidget* Popup = ExchangePopup.Get();
        if (Popup && Popup->IsInViewport() && bMenuFocused)
        {
            Popup->SetKeyboardFocus();
        }
        // While an exchange is pending the menu never takes the focus for its own rows, even if
        // the popup is not in the viewport.
        return;
    }
    // Four times a second of real time (the game is paused under the menu), a menu that lost the
    // keyboard takes it back on its navigated row.
    const UUINavPCComponent* Navigation = GetUINavPC();
    // The remainder test passes on about one tick per quarter second. With a frame of 0.016, time
    // 10.005 leaves 0.005 and passes, while 10.021 leaves 0.021 and returns. A frame longer than
    // 0.25 always passes. The other conditions leave the focus alone during a hold or a close, or
    // when another menu is active.
    if (DeltaTime <= 0.0f || FMath::Fmod(RealTimeNow(), 0.25) >= DeltaTime || !IsVisible() || bClosing ||
        Hold.bActive || !Navigation || Navigation->GetActiveWidget() != this || bMenuFocused)
    {
        return;
    }
    UUINavComponent* Target = GetCurrentComponent();
    // IsValid also rejects a component that is being destroyed, for example a row removed by a
    // rebuild; the menu's initial entry is used instead.
    if (!IsValid(Target))
    {
        Target = UStageRunMenuWidget::GetInitialFocusComponent();
    }
    if (Target)
    {
        Target->SetKeyboardFocus();
    }
}

// Returns an empty list when the controller, local player, input subsystem or action is missing.
// The shortcut then matches no key and the rest of the shop keeps working.
TArray<FKey> UStageShopWidget::KeysMappedTo(const UInputAction* Action) const
{
    const APlayerController* Controller = GetOwningPlayerController();
    const ULocalPlayer* LocalPlayer = Controller ? Controller->GetLocalPlayer() : nullptr;
    const UEnhancedInputLocalPlayerSubsystem* Input =
        LocalPlayer ? LocalPlayer->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>() : nullptr;
    return Input && Action ? Input->QueryKeysMappedToAction(Action) : TArray<FKey>();
}

void UStageShopWidget::CacheMappedKeys()
{
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    PermanentBuyKeys = KeysMappedTo(Settings ? Settings->GetShopPermanentBuyInputAction() : nullptr);
    TemporaryBuyKeys = KeysMappedTo(Settings ? Settings->GetShopTemporaryBuyInputAction() : nullptr);
    TabNextKeys = KeysMappedTo(Settings ? Settings->GetShopTabNextInputAction() : nullptr);
    TabPreviousKeys = KeysMappedTo(Settings ? Settings->GetShopTabPreviousInputAction() : nullptr);
    ToggleVideoKeys = KeysMappedTo(Settings ? Settings->GetShopToggleVideoInputAction() : nullptr);
}

void UStageShopWidget::HandleApplicationActivation(bool bActive)
{
    // Once another application is in front, the key's release may never arrive here, and the hold
    // would run on to a purchase.
    if (!bActive)
    {
        CancelHold();
    }
}

FReply UStageShopWidget::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
    // During the close every key is consumed, so neither the shop nor its parent class reacts to
    // it.
    if (bClosing)
    {
        return FReply::Handled();
    }
    // The base class handles the key first, and its reply is returned for any key the shop does
    // not use itself.
    const FReply Base = Super::NativeOnKeyDown(InGeometry, InKeyEvent);
    // Repeats must not start a hold. Otherwise a key kept down after a completed purchase would
    // begin the next one by itself.
    if (InKeyEvent.IsRepeat())
    {
        return Base;
    }
    const FKey& Key = InKeyEvent.GetKey();
    if (PermanentBuyKeys.Contains(Key))
    {
        StartHold(EStageShopAction::Permanent, Key);
        return FReply::Handled();
    }
    if (TemporaryBuyKeys.Contains(Key))
    {
        StartHold(EStageShopAction::Temporary, Key);
        return FReply::Handled();
    }
    if (ToggleVideoKeys.Contains(Key))
    {
        // Consumed also when the focused row has no video to toggle.
        ToggleDetailVideo();
        return FReply::Handled();
    }
    return Base;
}

FReply UStageShopWidget::NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
    if (bClosing)
    {
        return FReply::Handled();
    }
    const FKey& Key = InKeyEvent.GetKey();
    // Tab keys are handled in the preview pass, which travels from the outer widget to the focused
    // one, so a focused row cannot consume them first.
    const bool bNext = TabNextKeys.Contains(Key);
    if (bNext || TabPreviousKeys.Contains(Key))
    {
        // Repeats are consumed without a step: keeping the key down moves by one tab only.
        if (!InKeyEvent.IsRepeat())
        {
            StepTab(bNext ? 1 : -1);
        }
        return FReply::Handled();
    }
    return Super::NativeOnPreviewKeyDown(InGeometry, InKeyEvent);
}

FReply UStageShopWidget::NativeOnKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
    const FReply Base = Super::NativeOnKeyUp(InGeometry, InKeyEvent);
    // Only the key that started the hold ends it. A hold from a row's button carries an invalid
    // key and is ended by OnEntryButtonReleased instead.
    if (Hold.bActive && Hold.Key.IsValid() && Hold.Key == InKeyEvent.GetKey())
    {
        CancelHold();
        return FReply::Handled();
    }
    return Base;
}

void UStageShopWidget::NativeOnRemovedFromFocusPath(const FFocusEvent& InFocusEvent)
{
    Super::NativeOnRemovedFromFocusPath(InFocusEvent);
    // Once the focus has left the menu, the key's release goes elsewhere. Moving between the
    // menu's own rows does not come here, because the menu stays in the focus path.
    CancelHold();
}

// ---- The mouse ------------------------------------------------------------------------------------

bool UStageShopWidget::IsUnderBuyBox(EStageShopAction Action, const FVector2D& ScreenPosition) const
{
    const UWidget* Box = BuyBoxOf(Action).Box;
    // Uses the geometry of the last layout pass. A collapsed box can still have an old rectangle
    // there, so visibility is tested first.
    return Box && Box->IsVisible() && Box->GetCachedGeometry().IsUnderLocation(ScreenPosition);
}

bool UStageShopWidget::FindBuyBoxUnder(const FVector2D& ScreenPosition, EStageShopAction& OutAction) const
{
    // Permanent is tested first and would win if the boxes overlapped. OutAction is written only
    // when a box is found.
    for (const EStageShopAction Action : {EStageShopAction::Permanent, EStageShopAction::Temporary})
    {
        if (IsUnderBuyBox(Action, ScreenPosition))
        {
            OutAction = Action;
            return true;
        }
    }
    return false;
}

FReply UStageShopWidget::HandleLeftMousePress(const FPointerEvent& InMouseEvent)
{
    EStageShopAction Action = EStageShopAction::Permanent;
    if (bClosing || InMouseEvent.GetEffectingButton() != EKeys::LeftMouseButton ||
        !FindBuyBoxUnder(InMouseEvent.GetScreenSpacePosition(), Action))
    {
        return FReply::Unhandled();
    }
    // The press counts as handled even when StartHold refuses it, so a refused click on a box does
    // not fall through to the widget's default handling.
    StartHold(Action, EKeys::LeftMouseButton);
    // With the capture, moves and the release outside the box still reach this widget, which is
    // what lets them cancel the hold.
    return FReply::Handled().CaptureMouse(this);
}

FReply UStageShopWidget::NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
    const FReply Reply = HandleLeftMousePress(InMouseEvent);
    return Reply.IsEventHandled() ? Reply : Super::NativeOnMouseButtonDown(InGeometry, InMouseEvent);
}

FReply UStageShopWidget::NativeOnMouseButtonDoubleClick(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
    // Slate reports the second of two quick presses as a double click instead of a button down.
    // Without this handler that press would start no hold.
    const FReply Reply = HandleLeftMousePress(InMouseEvent);
    return Reply.IsEventHandled() ? Reply : Super::NativeOnMouseButtonDoubleClick(InGeometry, InMouseEvent);
}

FReply UStageShopWidget::NativeOnMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
    // Only a release that ends the capture taken by a buy box press belongs to the shop; any other
    // goes to the base class.
    if (InMouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !HasMouseCapture())
    {
        return Super::NativeOnMouseButtonUp(InGeometry, InMouseEvent);
    }
    // A mouse hold completes only by time: an early release cancels it.
    if (Hold.bActive && Hold.Key == EKeys::LeftMouseButton)
    {
        CancelHold();
    }
    return FReply::Handled().ReleaseMouseCapture();
}

FReply UStageShopWidget::NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
    if (!Hold.bActive || Hold.Key != EKeys::LeftMouseButton)
    {
        return Super::NativeOnMouseMove(InGeometry, InMouseEvent);
    }
    // Leaving the box cancels for good. Moving back over it does not resume the hold, a new press
    // is needed.
    if (!IsUnderBuyBox(Hold.Action, InMouseEvent.GetScreenSpacePosition()))
    {
        CancelHold();
    }
    return FReply::Handled();
}

double UStageShopWidget::RealTimeNow() const
{
    const UWorld* World = GetWorld();
    // Without a world this gives 0.0, so no deadline above zero counts as passed.
    return World ? World->GetRealTimeSeconds() : 0.0;
}

bool UStageShopWidget::PlayCloseAnimation()
{
    // False tells the caller that nothing will call back, so it has to finish the close itself.
    if (!ShopClose)
    {
        return false;
    }
    CancelHold();
    const bool bOpenPlaying = ShopOpen && IsAnimationPlaying(ShopOpen);
    // The position of the opening animation must be read before it is stopped below.
    // ComputeCloseTiming uses it to choose where the closing animation starts and when it has to
    // be over.
    const StageShopCloseTiming Timing = ComputeCloseTiming(ShopOpen, bOpenPlaying,
                                                           bOpenPlaying ? GetAnimationCurrentTime(ShopOpen) : 0.0f,
                                                           *ShopClose, RealTimeNow());
    if (bOpenPlaying)
    {
        StopAnimation(ShopOpen);
    }
    FWidgetAnimationDynamicEvent Finished;
    Finished.BindDynamic(this, &UStageShopWidget::HandleCloseAnimationFinished);
    BindToAnimationFinished(ShopClose, Finished);
    // Set before the animation plays, so that an end reported at once is not ignored by
    // HandleCloseAnimationFinished.
    CloseDeadline = Timing.Deadline;
    PlayAnimation(ShopClose, Timing.StartTime);
    return true;
}

void UStageShopWidget::HandleCloseAnimationFinished()
{
    // Both the animation and NativeTick can come here. With no deadline and no close in progress,
    // the call is a late one and is ignored.
    if (CloseDeadline < 0.0 && !bClosing)
    {
        return;
    }
    // The deadline and the binding are dropped before FinishClose, so the second of the two
    // callers cannot finish the same close again.
    CloseDeadline = -1.0;
    if (ShopClose)
    {
        UnbindAllFromAnimationFinished(ShopClose);
    }
    FinishClose();
}

// ---- Hold to buy ----------------------------------------------------------------------------------

UProgressBar* UStageShopWidget::ProgressOf(EStageShopAction Action) const
{
    return Action == EStageShopAction::Permanent ? PermanentBuyProgress : TemporaryBuyProgress;
}

void UStageShopWidget::StopHoldSound()
{
    if (HoldSound)
    {
        HoldSound->Stop();
    }
    // Dropped even when it was already null, so a stopped sound is never stopped again through a
    // stale pointer.
    HoldSound = nullptr;
}

void UStageShopWidget::StartHold(EStageShopAction Action, const FKey& Key)
{
    uint64& LastStart = LastHoldStartFrame[static_cast<int32>(Action)];
    // One press can arrive twice in a frame, as a mapped key and as the row's button. A refused
    // press leaves Hold inactive, so only the frame number keeps the second arrival from refusing
    // again.
    if (LastStart == GFrameCounter || Hold.bActive || bClosing || bExchangePending)
    {
        return;
    }
    // Recorded before the checks below, so that presses which end in a refusal count as well.
    LastStart = GFrameCounter;
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    const int32 Row = GetNavigatedRow();
    // State 0 means that there is nothing to hold for, so the press is ignored without sound or
    // feedback. A refusal further down is announced instead.
    if (!Settings || !EntryViews.IsValidIndex(Row) || GetBuyBoxState(this, EntryViews[Row], Action) == 0)
    {
        return;
    }
    const EStageShopRefusal Refusal = GetActionRefusal(this, EntryViews[Row], Action);
    if (Refusal != EStageShopRefusal::None)
    {
        RefusePurchase(Action, EntryViews[Row], Refusal);
        return;
    }
    Hold.bActive = true;
    Hold.Action = Action;
    Hold.Row = Row;
    Hold.Key = Key;
    // The lower limit keeps the division in TickHold valid. With a setting of 0 the hold completes
    // on the first tick that has a normal time step.
    Hold.Duration = FMath::Max(Settings->ShopHoldDuration, 0.0001f);
    Hold.Elapsed = 0.0f;
    StopHoldSound();
    // The component is kept so that a release can cut the sound short.
    HoldSound = SpawnUISound(EUISound::HoldStart);
    TellFeedback(EStageShopFeedback::HoldStarted, Action, EntryViews[Row]);
    OnHoldStarted(Action);
}

void UStageShopWidget::TickHold(float DeltaTime)
{
    if (!Hold.bActive)
    {
        return;
    }
    // The held row can vanish from the views; the hold is then cancelled instead of reading past
    // the array.
    if (!EntryViews.IsValidIndex(Hold.Row))
    {
        CancelHold();
        return;
    }
    // Entering a fight or losing funds stops the hold.
    const EStageShopAction Action = Hold.Action;
    const EStageShopRefusal Refusal = GetActionRefusal(this, EntryViews[Hold.Row], Action);
    if (Refusal != EStageShopRefusal::None)
    {
        // Copied, because CancelHold runs listeners and script before the view is used for the
        // refusal.
        const StageShopEntryView View = EntryViews[Hold.Row];
        CancelHold();
        RefusePurchase(Action, View, Refusal);
        return;
    }
    // One tick adds at most 0.1 seconds, so a hitch of 2 seconds cannot complete a hold by itself.
    // A hold of 1 second needs about ten ticks or more.
    Hold.Elapsed += FMath::Clamp(DeltaTime, 0.0f, 0.1f);
    if (Hold.Elapsed >= Hold.Duration)
    {
        CompleteHold();
        return;
    }
    // With 0.2 of 0.8 seconds elapsed the bar stands at 0.25.
    SetHoldProgress(Action, FMath::Clamp(Hold.Elapsed / Hold.Duration, 0.0f, 1.0f));
}

void UStageShopWidget::SetHoldProgress(EStageShopAction Action, float Progress)
{
    if (UProgressBar* Bar = ProgressOf(Action))
    {
        Bar->SetPercent(Progress);
    }
    OnHoldProgress(Action, Progress);
}

void UStageShopWidget::CancelHold()
{
    if (!Hold.bActive)
    {
        return;
    }
    const EStageShopAction Action = Hold.Action;
    const StageShopEntryView View = ViewOfRow(Hold.Row);
    // The record is cleared before any listener runs, so a handler that calls CancelHold again
    // returns at once. Action and view were copied above for that reason.
    Hold = FHoldRecord();
    StopHoldSound();
    SetHoldProgress(Action, 0.0f);
    TellFeedback(EStageShopFeedback::HoldCancelled, Action, View);
    OnHoldCancelled(Action);
}

int32 UStageShopWidget::PriceOf(const StageShopEntryView& View, EStageShopAction Action) const
{
    return Action == EStageShopAction::Temporary ? View.TemporaryPrice : View.PermanentPrice;
}

void UStageShopWidget::CompleteHold()
{
    const EStageShopAction Action = Hold.Action;
    const int32 Row = Hold.Row;
    const FKey Key = Hold.Key;
    // Cleared first: the purchase may rebuild the list, and the CancelHold in RebuildList would
    // otherwise report a completed hold as cancelled.
    Hold = FHoldRecord();
    StopHoldSound();
    // The bar stays full while the exchange popup is open. PurchaseNow or ResolveExchange empties
    // it.
    SetHoldProgress(Action, 1.0f);
    TellFeedback(EStageShopFeedback::HoldCompleted, Action, ViewOfRow(Row));
    const UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    if (!StageRun || !EntryViews.IsValidIndex(Row))
    {
        return;
    }
    const StageShopEntryView View = EntryViews[Row];
    // Checked again, because time has passed since the last tick's check and the feedback
    // listeners have just run.
    const EStageShopRefusal Refusal = GetActionRefusal(this, View, Action);
    if (Refusal != EStageShopRefusal::None)
    {
        RefusePurchase(Action, View, Refusal);
        return;
    }
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    const int32 Price = PriceOf(View, Action);
    const int32 RunXP = StageRun->GetRunState().RunXPWallet;
    const int32 Banked = StageRun->GetBankedExp();
    // Case 0 buys at once, case 1 opens the popup for the amount to exchange, and anything else is
    // refused for lack of XP. If the settings are missing, the player is asked.
    switch (UStageRunSubsystem::DecideShopExchange(Price, RunXP, Banked, Settings ? Settings->bAskBeforeExchange : true))
    {
    case 0: PurchaseNow(Action, Row); break;
    case 1: OpenExchange(Action, Row, UStageRunSubsystem::GetShopExchangeAmount(Price, RunXP, Banked), Key); break;
    default:
        // Sends the reset to the content's script too, which the refresh of the boxes inside
        // RefusePurchase does not do.
        SetHoldProgress(Action, 0.0f);
        RefusePurchase(Action, View, EStageShopRefusal::NotEnoughXP);
        break;
    }
}

void UStageShopWidget::OpenExchange(EStageShopAction Action, int32 Row, int32 Amount, const FKey& HoldKey)
{
    PendingAction = Action;
    // The item is kept, not its row, because the list can be rebuilt while the popup is open. Row
    // must be valid here, as CompleteHold has made sure.
    PendingItem = ListedItems[Row];
    PendingAmount = Amount;
    // Set before the popup opens, so StartHold already refuses new holds while the menus change.
    bExchangePending = true;
    UUINavWidget* Created = ExchangePopupClass.Get() ? GoToWidget(ExchangePopupClass.Get(), false, false, 5) : nullptr;
    UStageShopExchangeWidget* Popup = Cast<UStageShopExchangeWidget>(Created);
    if (!Popup)
    {
        // A widget of another class cannot report a result, so it is sent back before the exchange
        // is resolved without a dialog.
        if (Created)
        {
            Created->ReturnToParent();
        }
        ResolveExchange(false, false);
        return;
    }
    ExchangePopup = Popup;
    Popup->OnCompleted.AddUniqueDynamic(this, &UStageShopWidget::HandleExchangeCompleted);
    // The key that completed the hold is still down: the popup waits for its release.
    Popup->Show(Amount, Amount, HoldKey);
}

void UStageShopWidget::HandleExchangeCompleted(bool bConfirmed)
{
    ResolveExchange(bConfirmed, true);
}

void UStageShopWidget::ResolveExchange(bool bConfirmed, bool bFromDialog)
{
    // The popup is unbound and forgotten before anything else, so that its result is handled only
    // once.
    if (UStageShopExchangeWidget* Popup = ExchangePopup.Get())
    {
        Popup->OnCompleted.RemoveDynamic(this, &UStageShopWidget::HandleExchangeCompleted);
    }
    ExchangePopup.Reset();
    // A second call finds nothing pending and ends here, so one confirmation cannot buy twice.
    if (!bExchangePending)
    {
        return;
    }
    const UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    const EStageShopAction Action = PendingAction;
    const int32 Row = ListedItems.IndexOfByKey(PendingItem);
    const bool bFound = EntryViews.IsValidIndex(Row);
    // The amount is worked out again from the present price and wallets. Both may have changed
    // since the player was asked, and the outcome is decided by comparing this with PendingAmount.
    const int32 Current = bFound && StageRun
                              ? UStageRunSubsystem::GetShopExchangeAmount(PriceOf(EntryViews[Row], Action),
                                                                          StageRun->GetRunState().RunXPWallet,
                                                                          StageRun->GetBankedExp())
                              : 0;
    SetHoldProgress(Action, 0.0f);
    // Cleared before the outcome is carried out, as the purchase can rebuild the rows and run
    // script that should see the exchange as finished.
    bExchangePending = false;
    const StageShopEntryView View = bFound ? EntryViews[Row] : StageShopEntryView();
    // Outcome 1 ends quietly as a cancel, 2 is a failure, 3 means that the item is no longer
    // listed, 4 that the XP does not suffice. Any other value goes on to the purchase.
    switch (UStageRunSubsystem::ResolveShopExchangeOutcome(bConfirmed, bFromDialog, bFound, PendingAmount, Current))
    {
    case 1: OnHoldCancelled(Action); break;
    case 2:
        if (bFound)
        {
            RefusePurchase(Action, View, EStageShopRefusal::Failed);
        }
        break;
    case 3:
    {
        OnHoldCancelled(Action);
        // No row is left to take a view from, so the refusal carries only the kind and tag
        // remembered with the exchange.
        StageShopEntryView Gone;
        Gone.Kind = PendingItem.Kind;
        Gone.ItemTag = PendingItem.SkillTag;
        RefusePurchase(Action, Gone, EStageShopRefusal::NotOffered);
        break;
    }
    case 4:
        if (bFound)
        {
            RefusePurchase(Action, View, EStageShopRefusal::NotEnoughXP);
        }
        break;
    default:
    {
        // A confirmed exchange does not skip the usual checks: a fight may have begun while the
        // popup was open.
        const EStageShopRefusal Refusal = GetActionRefusal(this, View, Action);
        if (Refusal == EStageShopRefusal::None)
        {
            PurchaseNow(Action, Row);
        }
        else
        {
            RefusePurchase(Action, View, Refusal);
        }
        break;
    }
    }
}

void UStageShopWidget::PurchaseNow(EStageShopAction Action, int32 Row)
{
    UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    if (!StageRun || !ListedItems.IsValidIndex(Row))
    {
        return;
    }
    // Both are copies by value. The purchase below can reset the arrays, and a reference into them
    // would dangle.
    const StageShopItemKey Item = ListedItems[Row];
    const StageShopEntryView Before = EntryViews.IsValidIndex(Row) ? EntryViews[Row] : StageShopEntryView();
    // The purchase saves and tells OnRunStateChanged, which refreshes or rebuilds the rows here.
    const bool bBought = Item.Kind == EStageShopEntryKind::RevivePoint   ? StageRun->PurchaseRevivePoint()
                         : Item.Kind == EStageShopEntryKind::IgniteStack ? StageRun->PurchaseIgniteStack()
                                                                          : StageRun->PurchaseShopSkill(Item.SkillTag, PurchaseTypeOf(Action));
    // The rows may have been rebuilt: find the item again, never index a row that is gone.
    const int32 Now = ListedItems.IndexOfByKey(Item);
    // If the item has left the list, the view from before the purchase is used, so the feedback
    // still names what was bought or refused.
    const StageShopEntryView View = EntryViews.IsValidIndex(Now) ? EntryViews[Now] : Before;
    if (!bBought)
    {
        RefusePurchase(Action, View, EStageShopRefusal::Failed);
        return;
    }
    PlayUISound(EUISound::Purchase);
    SetHoldProgress(Action, 0.0f);
    TellFeedback(EStageShopFeedback::Purchased, Action, View);
    OnPurchased(Action, View);
    // Looked up with the new index, because a rebuild has replaced the row widgets and the flash
    // must play on the one now on screen.
    if (UStageShopEntryWidget* Entry = EntryWidgets.IsValidIndex(Now) ? Cast<UStageShopEntryWidget>(EntryWidgets[Now]) : nullptr)
    {
        if (Entry->PurchaseFlash)
        {
            Entry->PlayAnimation(Entry->PurchaseFlash);
        }
    }
    // Now is INDEX_NONE when the item is gone, the same -1 that stands for no focused row.
    SetFocusedIndex(Now);
}

void UStageShopWidget::RefusePurchase(EStageShopAction Action, const StageShopEntryView& View, EStageShopRefusal Reason)
{
    PlayUISound(EUISound::Denied);
    // Redraws the boxes for the focused row, which also empties the bar of a hold that has just
    // ended. The refused item may be another one, and may have no row at all.
    UpdateBuyBoxes(EntryViews.IsValidIndex(FocusedIndex) ? &EntryViews[FocusedIndex] : nullptr);
    // Only a lack of XP shows the notice. Other reasons are told by the sound, the shake and the
    // events.
    if (Reason == EStageShopRefusal::NotEnoughXP)
    {
        if (NoticeText)
        {
            NoticeText->SetText(RefusedNoticeText);
        }
        if (NoticeShow)
        {
            PlayAnimation(NoticeShow);
        }
    }
    if (UWidgetAnimation* Shake = Action == EStageShopAction::Temporary ? RefuseShakeTemporary : RefuseShakePermanent)
    {
        PlayAnimation(Shake);
    }
    TellFeedback(EStageShopFeedback::Refused, Action, View, Reason);
    OnPurchaseRefused(Action, Reason, View);
}

void UStageShopWidget::OnEntryButtonPressed()
{
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    const UUINavPCComponent* Navigation = GetUINavPC();
    // The row's own press is the keyboard's and the gamepad's: the mouse holds on the buy boxes.
    if (!Settings || (Navigation && (Navigation->GetActiveWidget() != this ||
                                     Navigation->GetCurrentInputType() == EInputType::Mouse ||
                                     Navigation->IsInNavigationCooldown())))
    {
        return;
    }
    // The empty key marks the hold as started by the row's button. NativeOnKeyUp ignores such a
    // hold, so the button's release has to end it. The setting decides which of the two purchases
    // the confirm button stands for.
    StartHold(Settings->bShopConfirmHoldsTemporary ? EStageShopAction::Temporary : EStageShopAction::Permanent, FKey());
}

void UStageShopWidget::OnEntryButtonReleased()
{
    // A hold started by a mapped key or the mouse has a valid key and is left alone when a row's
    // button is released.
    if (Hold.bActive && !Hold.Key.IsValid())
    {
        CancelHold();
    }
}

// ---- Content's events -----------------------------------------------------------------------------

void UStageShopWidget::OnHoldStarted(EStageShopAction Action)
{
    // The content's script comes first, and the native version runs only when the dispatch returns
    // false. The text has to match the event's name, so rename both together.
    if (!DispatchScriptEvent(this, TEXT("OnHoldStarted"), Action))
    {
        OnHoldStarted_Implementation(Action);
    }
}

void UStageShopWidget::OnHoldProgress(EStageShopAction Action, float Progress)
{
    if (!DispatchScriptEvent(this, TEXT("OnHoldProgress"), Action, Progress))
    {
        OnHoldProgress_Implementation(Action, Progress);
    }
}

void UStageShopWidget::OnHoldCancelled(EStageShopAction Action)
{
    if (!DispatchScriptEvent(this, TEXT("OnHoldCancelled"), Action))
    {
        OnHoldCancelled_Implementation(Action);
    }
}

void UStageShopWidget::OnPurchased(EStageShopAction Action, const StageShopEntryView& EntryView)
{
    if (!DispatchScriptEvent(this, TEXT("OnPurchased"), Action, EntryView))
    {
        OnPurchased_Implementation(Action, EntryView);
    }
}

void UStageShopWidget::OnCombatLockChanged(bool bInCombat)
{
    // There is no native fallback, so without a script handler a lock change shows only through
    // the refreshed rows.
    DispatchScriptEvent(this, TEXT("OnCombatLockChanged"), bInCombat);
}

void UStageShopWidget::OnPurchaseRefused(EStageShopAction Action, EStageShopRefusal Reason,
                                         const StageShopEntryView& EntryView)
{
    // The reason comes before the view, unlike in RefusePurchase and TellFeedback; a script
    // handler must take the arguments in this order.
    if (!DispatchScriptEvent(this, TEXT("OnPurchaseRefused"), Action, Reason, EntryView))
    {
        OnPurchaseRefused_Implementation(Action, Reason, EntryView);
    }
}
