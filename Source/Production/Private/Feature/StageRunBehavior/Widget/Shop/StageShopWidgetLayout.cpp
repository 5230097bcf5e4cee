// UStageShopWidget's own layout, used when content registers none: the base's list, then the tab
// bar, the wallets, the notices and the two buy boxes, placed on the screen so that the mouse can
// press them.
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/HorizontalBox.h"
#include "Components/Image.h"
#include "Components/PanelWidget.h"
#include "Components/ProgressBar.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Feature/MenuBase/OptionTabButtonWidget.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopWidget.h"

namespace
{
// Constructs the widget under the given name and appends it to Parent, so the order of calls is
// the order of the children. A failed construction returns null and leaves Parent as it was, which
// is why callers check the result before nesting anything in it.
template <class T> T* AddNamed(UWidgetTree& Tree, UPanelWidget& Parent, const TCHAR* Name)
{
    T* Widget = Tree.ConstructWidget<T>(T::StaticClass(), FName(Name));
    if (Widget)
    {
        Parent.AddChild(Widget);
    }
    return Widget;
}

UTextBlock* AddText(UWidgetTree& Tree, UPanelWidget& Parent, const TCHAR* Name, const FText& Text)
{
    UTextBlock* Block = AddNamed<UTextBlock>(Tree, Parent, Name);
    if (Block)
    {
        Block->SetText(Text);
    }
    return Block;
}

// A buy box: its content (glyph, label, price, coin) over its progress bar, at Where on the screen.
void AddBuyBox(UWidgetTree& Tree, UPanelWidget& Parent, const FString& Prefix, const FText& Label,
               const FGeometry& Where)
{
    // The prefix keeps the names of the two buy boxes apart in the one tree: PermanentBuy yields
    // PermanentBuyBox, PermanentBuyContent and so on.
    UVerticalBox* Box = AddNamed<UVerticalBox>(Tree, Parent, *(Prefix + TEXT("Box")));
    if (!Box)
    {
        return;
    }
    // Only the outer box is given a geometry here; the widgets added inside it get none from this
    // function.
    Box->SetCachedGeometry(Where);
    UHorizontalBox* Content = AddNamed<UHorizontalBox>(Tree, *Box, *(Prefix + TEXT("Content")));
    if (Content)
    {
        AddNamed<UImage>(Tree, *Content, *(Prefix + TEXT("Glyph")));
        AddText(Tree, *Content, *(Prefix + TEXT("Label")), Label);
        AddNamed<UTextBlock>(Tree, *Content, *(Prefix + TEXT("PriceText")));
        AddNamed<UImage>(Tree, *Content, *(Prefix + TEXT("Coin")));
    }
    AddNamed<UProgressBar>(Tree, *Box, *(Prefix + TEXT("Progress")));
}
} // namespace

void UStageShopWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    // Read before the base call, because afterwards a root that was already there could not be
    // told from one the base has just built.
    const bool bLaidOut = Tree.RootWidget != nullptr;
    Super::NativeBuildWidgetTree(Tree);
    UPanelWidget* Root = Cast<UPanelWidget>(Tree.RootWidget);
    // A tree that already had a root keeps its own layout. The cast also gives null for a root
    // that is missing or cannot hold children, and then there is nothing to add to.
    if (bLaidOut || !Root)
    {
        return;
    }
    // The tabs sit between the previous and next buttons in the order they are added, and are
    // skipped together if the bar cannot be built.
    if (UHorizontalBox* Tabs = AddNamed<UHorizontalBox>(Tree, *Root, TEXT("TabBar")))
    {
        AddNamed<UButton>(Tree, *Tabs, TEXT("TabPreviousButton"));
        AddNamed<UOptionTabButtonWidget>(Tree, *Tabs, TEXT("TabAll"));
        AddNamed<UOptionTabButtonWidget>(Tree, *Tabs, TEXT("TabSwordDance"));
        AddNamed<UOptionTabButtonWidget>(Tree, *Tabs, TEXT("TabQiUnleash"));
        AddNamed<UOptionTabButtonWidget>(Tree, *Tabs, TEXT("TabSurvival"));
        AddNamed<UButton>(Tree, *Tabs, TEXT("TabNextButton"));
    }
    AddNamed<UTextBlock>(Tree, *Root, TEXT("WalletText"));
    AddNamed<UTextBlock>(Tree, *Root, TEXT("BankedText"));
    AddNamed<UTextBlock>(Tree, *Root, TEXT("NoticeText"));
    // These three get their fixed wording here, while the wallet and notice texts above are
    // created without any.
    AddText(Tree, *Root, TEXT("EmptyText"), NSLOCTEXT("StageShop", "EmptyTab", "Nothing on sale here"));
    AddText(Tree, *Root, TEXT("TemporaryOwnedNote"), NSLOCTEXT("StageShop", "OwnedThisRun", "Owned this run"));
    AddText(Tree, *Root, TEXT("SoldBar"), NSLOCTEXT("StageShop", "Sold", "Sold"));
    // Both boxes share the left edge 1280 and the size 480 by 90. The first spans 820 to 910
    // vertically and the second starts at 930, so a gap of 20 keeps them from overlapping.
    AddBuyBox(Tree, *Root, TEXT("PermanentBuy"), NSLOCTEXT("StageShop", "BuyPermanent", "Buy for good"),
              FGeometry(FVector2D(1280.0, 820.0), FVector2D(480.0, 90.0)));
    AddBuyBox(Tree, *Root, TEXT("TemporaryBuy"), NSLOCTEXT("StageShop", "BuyTemporary", "Buy for this run"),
              FGeometry(FVector2D(1280.0, 930.0), FVector2D(480.0, 90.0)));
}
