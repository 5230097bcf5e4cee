// The shop's row, pip and exchange popup widgets: a row switching to sold, its pips and their
// preview after the focus-in animation, the ignite row's split level line, and the popup that
// ignores the key that opened it, ignores early clicks and reports once on every path.
#include "../../StageRunTestWorld.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/HorizontalBox.h"
#include "Components/Image.h"
#include "Components/Overlay.h"
#include "Components/ProgressBar.h"
#include "Components/ScrollBox.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Data/DataTable.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "EngineLoop.h"
#include "Feature/Combat/PlayerFightSubsystem.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameCore/StageShopCatalog.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/MenuBase/InputActionPromptDataAsset.h"
#include "Feature/MenuBase/OptionTabButtonWidget.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/InnerPowerDescriptionUI.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopEntryWidget.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopExchangeWidget.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopPipWidget.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopWidget.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "UINavComponent.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Filled by two sources: the test rows add their sold flips and the test menu adds its hold,
// cancel, purchase and refusal events. Tests compare the joined text, so the order of events
// across both sources is part of what is checked.
TArray<FString> GRowEvents;
// The menu's tab, focus and video events.
TArray<FString> GMenuEvents;
} // namespace

// A row as content makes it, recording its sold events.
class UTestShopEntry : public UStageShopEntryWidget
{
    DECLARE_CLASS(UTestShopEntry, UStageShopEntryWidget)
protected:
    // Overrides the event's implementation, so one entry is added for each time the row really
    // raises it. Calling SetView again with an unchanged sold state must therefore leave the list
    // as it was.
    void OnSoldChanged_Implementation(bool bSold) override
    {
        GRowEvents.Add(bSold ? TEXT("sold") : TEXT("unsold"));
    }
};
IMPLEMENT_CLASS(UTestShopEntry, "/Script/ProductionTests") {}

// Adds no behaviour. A class of its own gives the fixture a separate default object to put the
// three textures on and a class to register the one-image layout for.
class UTestShopPip : public UStageShopPipWidget
{
    DECLARE_CLASS(UTestShopPip, UStageShopPipWidget)
};
IMPLEMENT_CLASS(UTestShopPip, "/Script/ProductionTests") {}

// Stands in for the popup's confirm and cancel buttons. Its registered layout supplies the inner
// NavButton, which the fixture's Click needs to reach the click handler.
class UTestExchangeButton : public UUINavComponent
{
    DECLARE_CLASS(UTestExchangeButton, UUINavComponent)
};
IMPLEMENT_CLASS(UTestExchangeButton, "/Script/ProductionTests") {}

// Overrides nothing, so the key wait, the early-click guard and the single report under test are
// all the base popup's own behaviour. Only the layout is supplied by the tests.
class UTestExchangePopup : public UStageShopExchangeWidget
{
    DECLARE_CLASS(UTestExchangePopup, UStageShopExchangeWidget)
};
IMPLEMENT_CLASS(UTestExchangePopup, "/Script/ProductionTests") {}

namespace
{
// Creates a child under the exact name given. The tests then read members of the same names, such
// as NewBadge or PipBox, so renaming a string here without the member breaks them. Parent is used
// unchecked and must not be null.
template <class T> T* AddNamed(UWidgetTree& Tree, UPanelWidget* Parent, const TCHAR* Name)
{
    T* Widget = Tree.ConstructWidget<T>(T::StaticClass(), FName(Name));
    Parent->AddChild(Widget);
    return Widget;
}

// Makes an animation that has a length but no tracks: it changes nothing on screen and only runs
// and ends. That is enough for code that waits for an end, as long as a test then advances time by
// more than Length.
UWidgetAnimation* AddAnimation(UUserWidget& Widget, const TCHAR* Name, float Length)
{
    UWidgetAnimation* Animation = NewObject<UWidgetAnimation>(&Widget, FName(Name));
    Animation->EndTime = Length;
    Widget.Animations.Add(Animation);
    return Animation;
}

// Puts every named part straight under one overlay, because the row tests read only texts,
// visibility, colours and opacity and never positions. The three animations give the row its focus
// change and the fade of its new badge.
void BuildEntryLayout(UUserWidget& Widget, UWidgetTree& Tree)
{
    UOverlay* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), TEXT("Root"));
    Tree.RootWidget = Root;
    AddNamed<UButton>(Tree, Root, TEXT("NavButton"));
    AddNamed<UTextBlock>(Tree, Root, TEXT("LabelText"));
    AddNamed<UTextBlock>(Tree, Root, TEXT("DetailText"));
    for (const TCHAR* Name : {TEXT("Icon"), TEXT("IconFrame"), TEXT("CardImage"), TEXT("LevelArrow")})
    {
        AddNamed<UImage>(Tree, Root, Name);
    }
    for (const TCHAR* Name : {TEXT("FocusFrame"), TEXT("NewBadge"), TEXT("PermanentPriceBox"),
                              TEXT("TemporaryPriceBox"), TEXT("SoldBadge"), TEXT("OwnedThisRunBadge")})
    {
        AddNamed<UOverlay>(Tree, Root, Name);
    }
    // Left empty here: the row itself fills it with widgets of its PipClass. The pip test counts
    // its children to see that old pips are removed on a rebuild, for example 4 and then 2.
    AddNamed<UHorizontalBox>(Tree, Root, TEXT("PipBox"));
    for (const TCHAR* Name : {TEXT("KindText"), TEXT("PriceText"), TEXT("PermanentPriceText"),
                              TEXT("TemporaryPriceText"), TEXT("LevelText"), TEXT("LevelFromText"),
                              TEXT("LevelToText"), TEXT("PipText"), TEXT("LeftText")})
    {
        AddNamed<UTextBlock>(Tree, Root, Name);
    }
    AddNamed<UProgressBar>(Tree, Root, TEXT("ProgressBar"));
    // These lengths set the waits in the tests: the pip test advances 0.3 s to get past the 0.2 s
    // FocusIn, and the sold test advances 0.5 s to get past the 0.3 s NewFade.
    AddAnimation(Widget, TEXT("FocusIn"), 0.2f);
    AddAnimation(Widget, TEXT("FocusOut"), 0.2f);
    AddAnimation(Widget, TEXT("NewFade"), 0.3f);
}

// The image is the root itself. Its brush shows which of the filled, empty and preview textures
// the pip has chosen, and the tests compare that resource by pointer.
void BuildPipLayout(UUserWidget&, UWidgetTree& Tree)
{
    Tree.RootWidget = Tree.ConstructWidget<UImage>(UImage::StaticClass(), TEXT("PipImage"));
}

void BuildButtonLayout(UUserWidget&, UWidgetTree& Tree)
{
    Tree.RootWidget = Tree.ConstructWidget<UButton>(UButton::StaticClass(), TEXT("NavButton"));
}

// Read while a popup's layout is being built, so a test must set it before it opens the popup.
// SetUp and TearDown both put it back to false, which keeps a fade from carrying over into another
// test.
bool GWithCloseFade = false;

// Builds both buttons from the test button class, so each gets its own NavButton from that class's
// layout. The two amount texts show the numbers passed to Show.
void BuildPopupLayout(UUserWidget& Widget, UWidgetTree& Tree)
{
    UOverlay* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), TEXT("Root"));
    Tree.RootWidget = Root;
    AddNamed<UTestExchangeButton>(Tree, Root, TEXT("ConfirmButton"));
    AddNamed<UTestExchangeButton>(Tree, Root, TEXT("CancelButton"));
    AddNamed<UTextBlock>(Tree, Root, TEXT("HubAmountText"));
    AddNamed<UTextBlock>(Tree, Root, TEXT("RunAmountText"));
    // Without this animation a close reports its result at once, which the simple click tests rely
    // on. With it, the result comes only after the 0.5 s fade, so the test that uses it waits 0.6
    // s.
    if (GWithCloseFade)
    {
        AddAnimation(Widget, TEXT("PopupClose"), 0.5f);
    }
}

// Base of a chain of fixtures: the exchange, menu and mouse fixtures derive from it in turn. Each
// level runs its parent's SetUp and TearDown, so layouts, class defaults and the test world are
// handled here for all of them.
class StageShopWidgets : public ::testing::Test
{
protected:
    // Layouts and class defaults are put in place before the world starts and before any widget
    // exists. A new object takes its property values from its class's default object, so a texture
    // set later would not reach pips already made.
    void SetUp() override
    {
        GRowEvents.Reset();
        GWithCloseFade = false;
        UUserWidget::RegisterLayout(UTestShopEntry::StaticClass(), BuildEntryLayout);
        UUserWidget::RegisterLayout(UTestShopPip::StaticClass(), BuildPipLayout);
        UUserWidget::RegisterLayout(UTestExchangeButton::StaticClass(), BuildButtonLayout);
        UUserWidget::RegisterLayout(UTestExchangePopup::StaticClass(), BuildPopupLayout);
        UTestShopPip* PipDefault = GetMutableDefault<UTestShopPip>();
        Filled = NewObject<UTexture2D>();
        Empty = NewObject<UTexture2D>();
        Preview = NewObject<UTexture2D>();
        for (UTexture2D* Texture : {Filled, Empty, Preview})
        {
            // The fixture holds the textures by plain pointers, which the garbage collector does
            // not see. Rooting keeps them alive through the test, and TearDown must pair each call
            // with RemoveFromRoot.
            Texture->AddToRoot();
        }
        PipDefault->FilledTexture = Filled;
        PipDefault->EmptyTexture = Empty;
        PipDefault->PreviewTexture = Preview;
        // Set on the default object, so every row made afterwards, by MakeRow or by the menu,
        // builds its pips from the test pip class.
        GetMutableDefault<UTestShopEntry>()->PipClass = UTestShopPip::StaticClass();
        ASSERT_TRUE(World.Start());
        // Taken after the world has started, so input processors that the start itself may
        // register belong to the baseline. Processors() later subtracts this value and counts only
        // what a popup added.
        ProcessorsBefore = FSlateApplication::Get().GetNumInputPreProcessors();
    }

    void TearDown() override
    {
        // The world stops first, while the layouts and class defaults its widgets were made from
        // are still in place. Only then is the shared setup taken apart.
        World.Stop();
        GetMutableDefault<UTestShopEntry>()->PipClass = nullptr;
        UTestShopPip* PipDefault = GetMutableDefault<UTestShopPip>();
        // Class defaults outlive the fixture. Clearing the pointers before the textures leave the
        // root keeps the default object from pointing at textures that may then be collected.
        PipDefault->FilledTexture = PipDefault->EmptyTexture = PipDefault->PreviewTexture = nullptr;
        for (UTexture2D* Texture : {Filled, Empty, Preview})
        {
            Texture->RemoveFromRoot();
        }
        for (UClass* Class : {UTestShopEntry::StaticClass(), UTestShopPip::StaticClass(),
                              UTestExchangeButton::StaticClass(), UTestExchangePopup::StaticClass()})
        {
            UUserWidget::UnregisterLayout(Class);
        }
        GRowEvents.Reset();
        GWithCloseFade = false;
    }

    APlayerController* PC() const { return World.Game->GetFirstLocalPlayerController(); }
    // Uses a non-fatal check because gtest's fatal ASSERT macros cannot be used in a function that
    // returns a value. It may return null, so callers assert on the result before they use the
    // row.
    UTestShopEntry* MakeRow()
    {
        UTestShopEntry* Row = CreateWidget<UTestShopEntry>(PC(), UTestShopEntry::StaticClass());
        EXPECT_NE(Row, nullptr);
        if (Row)
        {
            Row->AddToViewport();
        }
        return Row;
    }
    // Frames counts ticks, which matters for rules tied to a frame such as the early-click guard.
    // Seconds advances time, which matters for animations, holds and deadlines.
    void Frames(int32 Count) { World.Runs.GetLoop().TickFrames(Count); }
    void Seconds(double Time) { World.Runs.GetLoop().AdvanceSeconds(Time); }

    FStageRunTestWorld World;
    UTexture2D* Filled = nullptr;
    UTexture2D* Empty = nullptr;
    UTexture2D* Preview = nullptr;
    int32 ProcessorsBefore = 0;
};

// Describes Dash as available, with the costs and ownership given. The row has one pip for each
// temporary price that fits the permanent one: 100 and 25 give 4 pips, and 50 already paid fills 2
// of them.
StageShopOffer Offer(int32 Permanent, int32 Temp, int32 Paid, bool bOwned)
{
    StageShopOffer Result;
    Result.SkillTag = SkillTestTags::Dash;
    Result.DisplayName = FText::FromString(TEXT("Dash"));
    Result.PermanentCost = Permanent;
    Result.TempCost = Temp;
    Result.PaidTowardPermanent = Paid;
    Result.bOwnedPermanently = bOwned;
    Result.bAvailable = true;
    return Result;
}
} // namespace

TEST_F(StageShopWidgets, ARowTurningSoldReportsOnceFadesItsBadgeAndGreysOut)
{
    UTestShopEntry* Row = MakeRow();
    ASSERT_NE(Row, nullptr);
    StageShopEntryView Unsold = UStageShopWidget::MakeSkillEntryView(Offer(100, 20, 0, false), 100, 0);
    // The new badge is switched on by hand, here and in the sold view below, so the flip to sold
    // has a visible badge to fade out.
    Unsold.bNew = true;
    Row->SetView(Unsold);
    EXPECT_EQ(FString::Join(GRowEvents, TEXT(", ")), TEXT("unsold")) << "the first view is due a sold event";
    EXPECT_EQ(Row->NewBadge->GetVisibility(), ESlateVisibility::HitTestInvisible);
    EXPECT_EQ(Row->TemporaryPriceBox->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
    EXPECT_EQ(Row->PermanentPriceText->Text.ToString(), TEXT("100"));
    Row->SetView(Unsold);
    EXPECT_EQ(GRowEvents.Num(), 1) << "no flip, no event";

    // Same prices, now owned for good: this is the one change that flips the row to sold.
    StageShopEntryView Sold = UStageShopWidget::MakeSkillEntryView(Offer(100, 20, 0, true), 100, 0);
    Sold.bNew = true;
    Row->SetView(Sold);
    // The repeated call checks that the flip is handled once: the event list stays at "unsold,
    // sold" and the badge's fade is still playing.
    Row->SetView(Sold);
    EXPECT_EQ(FString::Join(GRowEvents, TEXT(", ")), TEXT("unsold, sold"));
    EXPECT_TRUE(Row->IsAnimationPlaying(Row->NewFade)) << "the badge fades once";
    EXPECT_EQ(Row->LabelText->ColorAndOpacity, Row->SoldNameColor);
    EXPECT_FLOAT_EQ(Row->Icon->GetRenderOpacity(), 0.4f);
    EXPECT_EQ(Row->SoldBadge->GetVisibility(), ESlateVisibility::HitTestInvisible);
    EXPECT_EQ(Row->PermanentPriceBox->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Row->TemporaryPriceText->GetVisibility(), ESlateVisibility::Collapsed);
    // Longer than the 0.3 s NewFade, so the animation's end is reached. The badge is collapsed by
    // that end and not by SetView.
    Seconds(0.5);
    EXPECT_EQ(Row->NewBadge->GetVisibility(), ESlateVisibility::Collapsed) << "collapsed at the fade's end";
    Row->RemoveFromParent();
}

TEST_F(StageShopWidgets, PipsFillByPaymentAndPreviewTheNextStepOnceFocused)
{
    UTestShopEntry* Row = MakeRow();
    ASSERT_NE(Row, nullptr);
    // 100 / 25 gives four pips, and with nothing paid none of them is filled.
    Row->SetView(UStageShopWidget::MakeSkillEntryView(Offer(100, 25, 0, false), 100, 0));
    ASSERT_EQ(Row->Pips.Num(), 4);
    EXPECT_EQ(Row->PipBox->GetChildrenCount(), 4);
    // Kept to compare by pointer after the next SetView: a payment that leaves the count at 4 must
    // update the existing pips and not replace them.
    UStageShopPipWidget* First = Row->Pips[0];

    // 50 paid at 25 a step fills the first two pips, hence "2 / 4". Pips[2] is then the next step,
    // the one a preview belongs to.
    Row->SetView(UStageShopWidget::MakeSkillEntryView(Offer(100, 25, 50, false), 100, 0));
    ASSERT_EQ(Row->Pips.Num(), 4);
    EXPECT_EQ(Row->Pips[0], First) << "the same count keeps the pips";
    EXPECT_EQ(Row->PipText->Text.ToString(), TEXT("2 / 4"));
    EXPECT_TRUE(Row->Pips[0]->bFilled);
    EXPECT_TRUE(Row->Pips[1]->bFilled);
    EXPECT_FALSE(Row->Pips[2]->bFilled);
    EXPECT_EQ(Row->Pips[0]->PipImage->Brush.GetResourceObject(), Filled);
    EXPECT_EQ(Row->Pips[2]->PipImage->Brush.GetResourceObject(), Empty);

    // Navigation is simulated by a direct call. The focus frame shows at once, but the preview
    // waits for FocusIn to finish, so it is checked both before and after the 0.3 s.
    Row->OnNavigatedTo();
    EXPECT_FALSE(Row->Pips[2]->bPreview) << "no preview before the focus-in animation ends";
    EXPECT_EQ(Row->FocusFrame->GetVisibility(), ESlateVisibility::HitTestInvisible);
    Seconds(0.3);
    EXPECT_TRUE(Row->IsPipPreviewReady());
    EXPECT_TRUE(Row->Pips[2]->bPreview);
    // Only the next step is previewed: with two of four filled that is Pips[2], while Pips[3]
    // stays empty.
    EXPECT_FALSE(Row->Pips[3]->bPreview);
    EXPECT_EQ(Row->Pips[2]->PipImage->Brush.GetResourceObject(), Preview);

    // No time passes between this call and the checks: losing focus removes the preview and the
    // frame immediately and gives Pips[2] its empty texture back.
    Row->OnNavigatedFrom();
    EXPECT_FALSE(Row->Pips[2]->bPreview);
    EXPECT_EQ(Row->Pips[2]->PipImage->Brush.GetResourceObject(), Empty);
    EXPECT_EQ(Row->FocusFrame->GetVisibility(), ESlateVisibility::Collapsed);

    // A new count rebuilds the pips.
    Row->SetView(UStageShopWidget::MakeSkillEntryView(Offer(100, 50, 0, false), 100, 0));
    EXPECT_EQ(Row->Pips.Num(), 2);
    EXPECT_EQ(Row->PipBox->GetChildrenCount(), 2);
    Row->RemoveFromParent();
}

TEST_F(StageShopWidgets, TheIgniteRowSplitsItsLevelLineAndShowsNoPips)
{
    UTestShopEntry* Row = MakeRow();
    ASSERT_NE(Row, nullptr);
    StageIgniteStackOffer Stacks;
    // One of three tiers is bought. The level shown starts at 1 without any purchase, so the line
    // reads Bought + 1 = 2 on the left and Bought + 2 = 3 on the right.
    Stacks.Bought = 1;
    Stacks.TierCount = 3;
    Stacks.NextPrice = 40;
    Row->SetView(UStageShopWidget::MakeIgniteStackEntryView(Stacks, 100, 0));
    EXPECT_EQ(Row->LevelFromText->Text.ToString(), TEXT("2"));
    EXPECT_EQ(Row->LevelToText->Text.ToString(), TEXT("3"));
    EXPECT_EQ(Row->LevelArrow->GetVisibility(), ESlateVisibility::HitTestInvisible);
    EXPECT_EQ(Row->LevelText->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Row->PipText->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Row->PipBox->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Row->KindText->Text.ToString(), TEXT("Ignite"));

    // With two bought the next purchase is the last tier: the right side is 2 + 2 = 4, the highest
    // level for three tiers, and gets the "(Maxed)" suffix.
    Stacks.Bought = 2;
    Row->SetView(UStageShopWidget::MakeIgniteStackEntryView(Stacks, 100, 0));
    EXPECT_EQ(Row->LevelToText->Text.ToString(), TEXT("4 (Maxed)"));

    // Every tier is bought and the price of -1 says there is no next one. The left text alone
    // carries "Maxed", dimmed to 0.4, and the right one is collapsed because there is no level to
    // go to.
    Stacks.Bought = 3;
    Stacks.NextPrice = -1;
    Row->SetView(UStageShopWidget::MakeIgniteStackEntryView(Stacks, 100, 0));
    EXPECT_EQ(Row->LevelFromText->Text.ToString(), TEXT("Maxed"));
    EXPECT_EQ(Row->LevelToText->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_FLOAT_EQ(Row->LevelFromText->GetRenderOpacity(), 0.4f);
    Row->RemoveFromParent();
}

namespace
{
// Holds one entry for each report of a popup, true for confirmed. Tests check the length as well
// as the value, since a popup that reports twice is as wrong as one that reports the wrong answer.
TArray<bool> GResults;
} // namespace

// OnCompleted is a dynamic delegate, which binds to a function of a UObject found through
// reflection. That is why the results pass through this small object and not through a lambda.
class UTestExchangeListener : public UObject
{
    DECLARE_CLASS(UTestExchangeListener, UObject)
public:
    void HandleCompleted(bool bConfirmed) { GResults.Add(bConfirmed); }
};
IMPLEMENT_CLASS(UTestExchangeListener, "/Script/ProductionTests")
{
    // Makes the handler known by name with its one parameter, as binding it with AddDynamic
    // requires.
    REFLECT_FUNCTION(Class, HandleCompleted, {"bConfirmed"});
}

namespace
{
// Adds a listener and the means to open and click a popup directly, without a shop. The menu
// fixture derives from it and reuses Click, Listener and Processors for popups that the shop
// opens.
class StageShopExchange : public StageShopWidgets
{
protected:
    void SetUp() override
    {
        StageShopWidgets::SetUp();
        GResults.Reset();
        Listener = NewObject<UTestExchangeListener>();
        // Rooted because a bound dynamic delegate refers to its object only weakly. Without this a
        // collection during the test could drop the listener, and its results with it.
        Listener->AddToRoot();
    }
    void TearDown() override
    {
        Listener->RemoveFromRoot();
        GResults.Reset();
        StageShopWidgets::TearDown();
    }
    // Shows a popup for 20 banked and 10 run experience. Key is the one held down while it opens,
    // whose release the popup waits for; EKeys::Invalid means nothing was held and there is no
    // wait.
    UTestExchangePopup* Open(const FKey& Key)
    {
        UTestExchangePopup* Popup = CreateWidget<UTestExchangePopup>(PC(), UTestExchangePopup::StaticClass());
        EXPECT_NE(Popup, nullptr);
        if (!Popup)
        {
            return nullptr;
        }
        // Bound before the popup is added and shown, so no result can be reported before the
        // listener is there.
        Popup->OnCompleted.AddDynamic(Listener, &UTestExchangeListener::HandleCompleted);
        Popup->AddToViewport(5);
        Popup->Show(20, 10, Key);
        return Popup;
    }
    // Clicks the inner button directly, without cursor or geometry. A failed ASSERT here only
    // leaves this helper and not the test that called it.
    static void Click(UStageShopExchangeWidget* Popup, bool bConfirm)
    {
        UUINavComponent* Button = bConfirm ? Popup->ConfirmButton : Popup->CancelButton;
        ASSERT_TRUE(Button && Button->NavButton);
        Button->NavButton->Click();
    }
    // Number of input processors added since SetUp. A popup that waits for a key adds 1, and the
    // tests expect 0 once the wait or the popup is over, whichever way it ended.
    int32 Processors() const { return FSlateApplication::Get().GetNumInputPreProcessors() - ProcessorsBefore; }

    UTestExchangeListener* Listener = nullptr;
};
} // namespace

TEST_F(StageShopExchange, TheOpeningKeysReleaseDoesNotConfirmALaterConfirmDoes)
{
    UTestExchangePopup* Popup = Open(EKeys::F);
    ASSERT_NE(Popup, nullptr);
    EXPECT_TRUE(Popup->IsWaitingForKeyRelease());
    EXPECT_EQ(Processors(), 1);
    EXPECT_EQ(Popup->HubAmountText->Text.ToString(), TEXT("20"));
    EXPECT_EQ(Popup->RunAmountText->Text.ToString(), TEXT("10"));
    // Three frames take the popup past its guard against early clicks, so the ignored click below
    // can only be due to the key that is still held.
    Frames(3);
    Click(Popup, true);
    EXPECT_TRUE(GResults.IsEmpty()) << "the held key still waits";

    // Sent through the application, since the popup watches for the release with an input
    // processor and not through its own key handler.
    FSlateApplication::Get().ProcessKeyUpEvent(FKeyEvent(EKeys::F));
    EXPECT_FALSE(Popup->IsWaitingForKeyRelease());
    EXPECT_EQ(Processors(), 0) << "the watcher leaves with the release";
    // The release starts a new two-frame guard. If it comes in frame N, clicks in N and N + 1 are
    // ignored and the click in N + 2 is the first that counts.
    Click(Popup, true);
    Frames(1);
    Click(Popup, true);
    EXPECT_TRUE(GResults.IsEmpty()) << "nothing in the frame of the release or the next";
    Frames(1);
    Click(Popup, true);
    // The popup has already been decided by the confirm before it. This click must neither add a
    // second result nor turn the first one around.
    Click(Popup, false);
    ASSERT_EQ(GResults.Num(), 1);
    EXPECT_TRUE(GResults[0]);
    EXPECT_FALSE(Popup->IsInViewport());
}

TEST_F(StageShopExchange, ClicksInTheOpeningFrameOrTheNextDoNothing)
{
    // With no key to wait for, the guard counts from the opening: the clicks in the opening frame
    // and the next are dropped, and the third, two frames after opening, reports false.
    UTestExchangePopup* Popup = Open(EKeys::Invalid);
    ASSERT_NE(Popup, nullptr);
    EXPECT_FALSE(Popup->IsWaitingForKeyRelease()) << "nothing was held";
    EXPECT_EQ(Processors(), 0);
    Click(Popup, false);
    Frames(1);
    Click(Popup, false);
    EXPECT_TRUE(GResults.IsEmpty());
    Frames(1);
    Click(Popup, false);
    ASSERT_EQ(GResults.Num(), 1);
    EXPECT_FALSE(GResults[0]);
}

TEST_F(StageShopExchange, EveryPathReportsOnceAndLeavesNoWatcher)
{
    // Destroyed while waiting for the key: false, the watcher gone.
    UTestExchangePopup* Popup = Open(EKeys::F);
    ASSERT_NE(Popup, nullptr);
    // Removal without any click is also an end: it must report false and take the key watcher out
    // of the application.
    Popup->RemoveFromParent();
    EXPECT_EQ(Processors(), 0);
    ASSERT_EQ(GResults.Num(), 1);
    EXPECT_FALSE(GResults[0]);

    // Back: the result false once, a second back ignored.
    GResults.Reset();
    Popup = Open(EKeys::Invalid);
    ASSERT_NE(Popup, nullptr);
    // Called in the opening frame with no ticks before it: going back is not subject to the guard
    // that drops early clicks.
    Popup->OnReturn();
    Popup->OnReturn();
    // Even an explicit close with true is too late here, because the first way out has already
    // fixed the result as false.
    Popup->Close(true);
    ASSERT_EQ(GResults.Num(), 1);
    EXPECT_FALSE(GResults[0]);

    // With a close fade: the result after the fade; destroyed mid-fade, the chosen result once.
    GWithCloseFade = true;
    GResults.Reset();
    Popup = Open(EKeys::Invalid);
    ASSERT_NE(Popup, nullptr);
    // Two frames get past the early-click guard, otherwise the confirm below would be dropped.
    Frames(2);
    Click(Popup, true);
    EXPECT_TRUE(Popup->IsClosing());
    EXPECT_TRUE(GResults.IsEmpty());
    // The fade lasts 0.5 s. The result list is still empty while it plays and holds one entry
    // after 0.6 s.
    Seconds(0.6);
    ASSERT_EQ(GResults.Num(), 1);
    EXPECT_TRUE(GResults[0]);
    EXPECT_FALSE(Popup->IsInViewport());

    GResults.Reset();
    Popup = Open(EKeys::F);
    ASSERT_NE(Popup, nullptr);
    FSlateApplication::Get().ProcessKeyUpEvent(FKeyEvent(EKeys::F));
    Frames(2);
    Click(Popup, true);
    // Removed while the fade is still running. The player has already confirmed, so the popup must
    // report true here, unlike the undecided popup at the top of this test, which reports false.
    Popup->RemoveFromParent();
    ASSERT_EQ(GResults.Num(), 1);
    EXPECT_TRUE(GResults[0]);
    EXPECT_EQ(Processors(), 0);
}

// ---- The shop menu: rows, hold to buy and the exchange --------------------------------------------

class UTestShopMenu : public UStageShopWidget
{
    DECLARE_CLASS(UTestShopMenu, UStageShopWidget)
public:
    // Calls the key handler directly, without keyboard focus or Slate's routing, and returns
    // whether the menu consumed the key. Buy and video keys are tested this way.
    bool KeyDown(const FKey& Key, bool bRepeat = false)
    {
        return NativeOnKeyDown(FGeometry(), FKeyEvent(Key, 0, bRepeat)).IsEventHandled();
    }
    // Slate offers a preview key event from the outermost widget inwards before the ordinary key
    // event. The tab keys are handled in this pass, so the focused row does not get them first.
    bool PreviewKeyDown(const FKey& Key, bool bRepeat = false)
    {
        return NativeOnPreviewKeyDown(FGeometry(), FKeyEvent(Key, 0, bRepeat)).IsEventHandled();
    }
    bool KeyUp(const FKey& Key) { return NativeOnKeyUp(FGeometry(), FKeyEvent(Key)).IsEventHandled(); }

protected:
    // Skills are named by their tag. Any other kind of entry reads as "ignite", the one other kind
    // these tests list.
    static FString KindName(const StageShopEntryView& View)
    {
        return View.Kind == EStageShopEntryKind::Skill ? View.ItemTag.ToString() : TEXT("ignite");
    }
    // The event reads for example "tab All", or "tab Survival empty" when no row is listed.
    // UEnum::GetValueAsString includes the enum's name, which is cut off to keep the expected
    // texts short.
    void OnTabChanged_Implementation(EStageShopTab NewTab, bool bEmpty) override
    {
        FString Name = UEnum::GetValueAsString(NewTab);
        Name.RemoveFromStart(TEXT("EStageShopTab::"));
        GMenuEvents.Add(TEXT("tab ") + Name + (bEmpty ? TEXT(" empty") : TEXT("")));
    }
    void OnFocusedEntryChanged_Implementation(const StageShopEntryView& View) override
    {
        GMenuEvents.Add(TEXT("focus ") + KindName(View));
    }
    void OnDetailVideoToggled_Implementation(bool bVisible) override
    {
        GMenuEvents.Add(bVisible ? TEXT("video shown") : TEXT("video hidden"));
    }
    static FString ActionName(EStageShopAction Action)
    {
        return Action == EStageShopAction::Permanent ? TEXT("permanent") : TEXT("temporary");
    }
    // Hold, cancel, purchase and refusal go to GRowEvents, while tab, focus and video events go to
    // GMenuEvents. A test can then compare one group exactly without listing the other.
    void OnHoldStarted_Implementation(EStageShopAction Action) override { GRowEvents.Add(TEXT("hold ") + ActionName(Action)); }
    void OnHoldCancelled_Implementation(EStageShopAction Action) override
    {
        GRowEvents.Add(TEXT("cancelled ") + ActionName(Action));
    }
    void OnPurchased_Implementation(EStageShopAction Action, const StageShopEntryView& View) override
    {
        GRowEvents.Add(TEXT("bought ") + ActionName(Action) + TEXT(" ") + View.Label.ToString());
    }
    // Adds the action and the reason's bare name, for example "refused temporary InCombat", so a
    // test checks the cause of a refusal and not just that one occurred.
    void OnPurchaseRefused_Implementation(EStageShopAction Action, EStageShopRefusal Reason,
                                          const StageShopEntryView&) override
    {
        FString Name = UEnum::GetValueAsString(Reason);
        Name.RemoveFromStart(TEXT("EStageShopRefusal::"));
        GRowEvents.Add(TEXT("refused ") + ActionName(Action) + TEXT(" ") + Name);
    }
};
IMPLEMENT_CLASS(UTestShopMenu, "/Script/ProductionTests") {}

// Has no content: only its identity matters, as the same object must be passed when a fight source
// is registered and when it is unregistered.
class UShopMenuFightSource : public UObject
{
    DECLARE_CLASS(UShopMenuFightSource, UObject)
};
IMPLEMENT_CLASS(UShopMenuFightSource, "/Script/ProductionTests") {}

namespace
{
// The shop's open and close fades: the opacity rises over 1 s and falls over 1 s.
void AddShopFades(UUserWidget& Widget)
{
    for (const TCHAR* Name : {TEXT("ShopOpen"), TEXT("ShopClose")})
    {
        UWidgetAnimation* Fade = NewObject<UWidgetAnimation>(&Widget, FName(Name));
        Fade->EndTime = 1.0f;
        FWidgetAnimationFloatTrack& Track = Fade->AddFloatTrack(NAME_None, TEXT("RenderOpacity"));
        const bool bOpen = FString(Name) == TEXT("ShopOpen");
        // The two curves mirror each other, so a given opacity lies at time t in one and 1 - t in
        // the other. This lets a test check that a close begun halfway through the opening starts
        // at its own 0.5 s.
        Track.Curve.AddKey(0.0f, bOpen ? 0.0f : 1.0f);
        Track.Curve.AddKey(1.0f, bOpen ? 1.0f : 0.0f);
        Widget.Animations.Add(Fade);
    }
}
// Read when the menu's layout is built, so it must be set before OpenMenu. SetUp clears it, and
// most tests run without fades so that opening and closing need no waiting.
bool GWithShopFades = false;
// The tab animations with the ghost list, and the list in a scroll box beside its scroll bar.
bool GWithShopLook = false;

// Builds a menu with the parts every test needs, plus fades or the scrolling list when their
// switches are set. It has no widgets for the two wallets, so the menu writes both amounts into
// InfoText.
void BuildShopMenuLayout(UUserWidget& Widget, UWidgetTree& Tree)
{
    UOverlay* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), TEXT("Root"));
    Tree.RootWidget = Root;
    AddNamed<UTextBlock>(Tree, Root, TEXT("TitleText"));
    AddNamed<UVerticalBox>(Tree, Root, TEXT("EntryList"));
    AddNamed<UTextBlock>(Tree, Root, TEXT("InfoText"));
    if (GWithShopFades)
    {
        AddShopFades(Widget);
    }
    // Each prefix gives one full set of names, such as PermanentBuyBox, PermanentBuyContent and
    // PermanentBuyProgress, so both boxes stay alike.
    for (const TCHAR* Prefix : {TEXT("Permanent"), TEXT("Temporary")})
    {
        UOverlay* Box = AddNamed<UOverlay>(Tree, Root, *FString::Printf(TEXT("%sBuyBox"), Prefix));
        UHorizontalBox* Content = AddNamed<UHorizontalBox>(Tree, Box, *FString::Printf(TEXT("%sBuyContent"), Prefix));
        AddNamed<UTextBlock>(Tree, Content, *FString::Printf(TEXT("%sBuyPriceText"), Prefix));
        // A colour that is neither white nor grey, with an alpha of 0.8. The fight test needs it
        // to tell the greyed label from the original and to see exactly this colour return.
        AddNamed<UTextBlock>(Tree, Content, *FString::Printf(TEXT("%sBuyLabel"), Prefix))->SetColorAndOpacity(
            FLinearColor(1.0f, 0.5f, 0.0f, 0.8f));
        AddNamed<UProgressBar>(Tree, Box, *FString::Printf(TEXT("%sBuyProgress"), Prefix));
    }
    AddNamed<UOverlay>(Tree, Root, TEXT("SoldBar"));
    for (const TCHAR* Name : {TEXT("TabAll"), TEXT("TabSwordDance"), TEXT("TabQiUnleash"), TEXT("TabSurvival")})
    {
        AddNamed<UOptionTabButtonWidget>(Tree, Root, Name);
    }
    AddNamed<UOverlay>(Tree, Root, TEXT("EmptyText"));
    for (const TCHAR* Name : {TEXT("BackGlyph"), TEXT("ScrollGlyph")})
    {
        // The height of 16 is the one the glyph must keep when it gets a key's icon; the width
        // follows the icon's shape. The glyph test works this out for a 40 x 20 image.
        AddNamed<UImage>(Tree, Root, Name)->SetDesiredSizeOverride(FVector2D(10.0, 16.0));
    }
    AddNamed<UInnerPowerDescriptionUI>(Tree, Root, TEXT("ItemDetails"));
    AddNamed<UOverlay>(Tree, Root, TEXT("VideoHint"));
    if (GWithShopLook)
    {
        AddAnimation(Widget, TEXT("TabNext"), 0.3f);
        AddAnimation(Widget, TEXT("TabPrevious"), 0.3f);
        UScrollBox* GhostScroll = AddNamed<UScrollBox>(Tree, Root, TEXT("ListGhostScroll"));
        AddNamed<UVerticalBox>(Tree, GhostScroll, TEXT("ListGhost"));
        // The list scrolls inside a 100-high view beside a 200-high track.
        UCanvasPanel* Canvas = AddNamed<UCanvasPanel>(Tree, Root, TEXT("ScrollCanvas"));
        UScrollBox* ListScroll = AddNamed<UScrollBox>(Tree, Canvas, TEXT("ListScroll"));
        // The fixed height of 100 is the visible share in the scroll bar test: content 300 high
        // shows one third of itself.
        ListScroll->ViewportSize = FVector2D(300.0, 100.0);
        UWidget* EntryList = Tree.FindWidget(TEXT("EntryList"));
        // EntryList was first put under Root like in the plain layout. A widget has one parent at
        // a time, so it is detached before it moves into the scroll box.
        EntryList->RemoveFromParent();
        ListScroll->AddChild(EntryList);
        for (const TCHAR* Name : {TEXT("ListScrollTrack"), TEXT("ListScrollThumb")})
        {
            UCanvasPanelSlot* Slot = Cast<UCanvasPanelSlot>(Canvas->AddChild(
                Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), FName(Name))));
            // Track and thumb start with the same rectangle, from y = 40 to 240. The scroll bar
            // test expects the thumb alone to be shortened and moved within this range.
            Slot->SetPosition(FVector2D(500.0, 40.0));
            Slot->SetSize(FVector2D(8.0, 200.0));
        }
    }
}


// A run in the hub whose shop sells Dash (30 for the run, 150 for good) and Blaze (40 / 200), with
// run experience and banked experience (no player: the banked Exp is the saved one).
class StageShopMenu : public StageShopExchange
{
protected:
    // Catalogue, layout and menu defaults are filled in before the parent's SetUp starts the
    // world. The run is started after it, since it needs the world and its subsystem.
    void SetUp() override
    {
        Shop = World.WithShopCatalog();
        StageShopEntry Dash;
        Dash.SkillTag = SkillTestTags::Dash;
        Dash.TempCostOverride = 30;
        Dash.PermanentCostOverride = 150;
        // Copied from Dash, so the two entries differ only in tag, prices and tab. Blaze is placed
        // in QiUnleash by its override, while Dash has none and is sorted by its own type.
        StageShopEntry Blaze = Dash;
        Blaze.SkillTag = SkillTestTags::Blaze;
        Blaze.TempCostOverride = 40;
        Blaze.PermanentCostOverride = 200;
        Blaze.TabOverride = EStageShopTabOverride::QiUnleash;
        Shop->Entries = {Dash, Blaze};
        UUserWidget::RegisterLayout(UTestShopMenu::StaticClass(), BuildShopMenuLayout);
        UTestShopMenu* Default = GetMutableDefault<UTestShopMenu>();
        Default->EntryWidgetClass = UTestShopEntry::StaticClass();
        Default->ExchangePopupClass = UTestExchangePopup::StaticClass();
        GWithShopFades = false;
        GWithShopLook = false;
        GMenuEvents.Reset();
        StageShopExchange::SetUp();
        StageRun = World.StageRun;
        ASSERT_TRUE(StageRun->StartRun(StageRunTestTags::Main()));
        StageRun->ClearPendingTravel();
        // Enough run experience for either price of either skill and nothing banked, so a test
        // that leaves the funds alone buys directly and never meets the exchange popup.
        SetFunds(1000, 0);
    }
    void TearDown() override
    {
        // An open menu leaves the screen first, while the world and the run still exist. Its
        // removal releases held unlock notices and restores the cursor, and both need them.
        if (Menu && Menu->IsInViewport())
        {
            Menu->RemoveFromParent();
        }
        UTestShopMenu* Default = GetMutableDefault<UTestShopMenu>();
        Default->EntryWidgetClass = nullptr;
        Default->ExchangePopupClass = nullptr;
        // Only the glyph test sets these three, but they are cleared after every test because the
        // default object is shared by all menus made later.
        Default->InputPromptAsset = nullptr;
        Default->BackInputAction = nullptr;
        Default->ScrollInputAction = nullptr;
        UUserWidget::UnregisterLayout(UTestShopMenu::StaticClass());
        GMenuEvents.Reset();
        StageShopExchange::TearDown();
    }
    // Writes the amounts straight into the run state and the saved progress. An open menu is not
    // told, so call this before OpenMenu or notify the menu afterwards, as NextRunWithFunds does.
    // Adding to the map replaces an earlier amount.
    void SetFunds(int32 Wallet, int32 Banked)
    {
        World.LiveState().RunXPWallet = Wallet;
        World.Game->GetProgressionDataRef().Currencies.Add(EPlayerCurrencyType::Exp, Banked);
    }
    // FindRef gives 0 when no amount is stored, so the result is usable without a check.
    int32 Banked() const { return World.Game->GetProgressionDataRef().Currencies.FindRef(EPlayerCurrencyType::Exp); }
    // Opens the menu through the navigation component and not just in the viewport. This makes it
    // the active menu with a navigated row, which the tests on popups, focus and going back depend
    // on.
    UTestShopMenu* OpenMenu()
    {
        Menu = CreateWidget<UTestShopMenu>(PC(), UTestShopMenu::StaticClass());
        EXPECT_NE(Menu, nullptr);
        UUINavPCComponent* Navigation = PC()->FindComponentByClass<UUINavPCComponent>();
        EXPECT_NE(Navigation, nullptr);
        if (Menu && Navigation)
        {
            Navigation->GoToBuiltWidget(Menu, false, false, 5);
        }
        // Each row reports "unsold" for its first view while the menu opens. Dropping those lets a
        // test begin with an empty list. GMenuEvents is kept on purpose, as the tab test reads the
        // events of the opening.
        GRowEvents.Reset();
        return Menu;
    }
    FString Events() const { return FString::Join(GRowEvents, TEXT(", ")); }
    // Holds the temporary buy with F to its end: the exchange popup it opens, when it does.
    UStageShopExchangeWidget* HoldIntoExchange()
    {
        // F is never released here, so a popup that opens is waiting for it. A caller that wants
        // to click must send the key-up for F and let two frames pass first.
        Menu->StartHold(EStageShopAction::Temporary, EKeys::F);
        Seconds(1.0);
        return Menu->GetExchangePopup();
    }
    // Ends the run (its temporary skills go) and starts the next one with these funds.
    void NextRunWithFunds(int32 Wallet, int32 Banked)
    {
        // Dash bought for the run would still be owned and could not be bought again. Ending the
        // run removes it, so the same row can be used for the next case.
        StageRun->AbandonRun();
        StageRun->ClearPendingTravel();
        ASSERT_TRUE(StageRun->StartRun(StageRunTestTags::Main()));
        StageRun->ClearPendingTravel();
        SetFunds(Wallet, Banked);
        // SetFunds notifies nobody, so the menu is told by hand. The frame after it gives the menu
        // a tick to refresh its rows and prices.
        Menu->HandleRunStateChanged();
        Frames(1);
    }

    // The live catalogue. A test may still change it before OpenMenu, as the details test does to
    // add an ignite tier.
    UStageShopCatalog* Shop = nullptr;
    UStageRunSubsystem* StageRun = nullptr;
    UTestShopMenu* Menu = nullptr;
};
} // namespace

TEST_F(StageShopMenu, AHeldBuyBuysOnceAnEarlyReleaseCancelsAndAHitchAddsATenth)
{
    ASSERT_NE(OpenMenu(), nullptr);
    ASSERT_EQ(Menu->ListedItems.Num(), 2);
    ASSERT_EQ(Menu->GetNavigatedRow(), 0);
    EXPECT_EQ(Menu->ListedItems[0].SkillTag, SkillTestTags::Dash.GetTag());

    // Released after 0.3 s: cancelled, the bar back at 0, nothing bought.
    Menu->StartHold(EStageShopAction::Temporary, EKeys::F);
    Seconds(0.3);
    // 0.3 s of a 0.6 s hold fills about half the bar; the check leaves room for the length of the
    // frames.
    EXPECT_GT(Menu->TemporaryBuyProgress->Percent, 0.3f);
    Menu->CancelHold();
    EXPECT_EQ(Events(), TEXT("hold temporary, cancelled temporary"));
    EXPECT_FLOAT_EQ(Menu->TemporaryBuyProgress->Percent, 0.0f);
    EXPECT_EQ(StageRun->GetRunState().RunXPWallet, 1000);

    // Both actions in one frame start one hold; a 2 s hitch adds only 0.1 s.
    Frames(1);
    GRowEvents.Reset();
    Menu->StartHold(EStageShopAction::Permanent, EKeys::G);
    Menu->StartHold(EStageShopAction::Temporary, EKeys::F);
    EXPECT_EQ(Events(), TEXT("hold permanent"));
    // One tick counts for at most 0.1 s, however long it was. Without that limit a single 2 s
    // hitch would complete the 0.6 s hold and buy something after a short press.
    Menu->TickHold(2.0f);
    EXPECT_NEAR(Menu->GetHoldElapsed(), 0.1f, 1e-5f);
    Menu->CancelHold();

    // Held for 0.6 s: bought once, for the run.
    Frames(1);
    GRowEvents.Reset();
    Menu->StartHold(EStageShopAction::Temporary, EKeys::F);
    // The key stays down well past the 0.6 s, yet only one purchase may follow: 1000 - 30 = 970.
    Seconds(1.0);
    EXPECT_EQ(Events(), TEXT("hold temporary, bought temporary ") + Menu->EntryViews[0].Label.ToString());
    EXPECT_EQ(StageRun->GetRunState().RunXPWallet, 970);
    EXPECT_TRUE(StageRun->GetRunState().RunSkills.Contains(SkillTestTags::Dash.GetTag()));
    EXPECT_FALSE(Menu->IsHolding());
}

TEST_F(StageShopMenu, APurchaseKeepsTheRowOrderAndTheNoticesWaitForTheMenuToGo)
{
    ASSERT_NE(OpenMenu(), nullptr);
    // A copy and not a reference, so it still shows the order from before the purchase when the
    // list is compared.
    const TArray<StageShopItemKey> Before = Menu->ListedItems;
    // Wallet 1000 covers the permanent price of 150, so no exchange popup gets in between. Buying
    // for good is what queues the unlock notice checked below.
    Menu->StartHold(EStageShopAction::Permanent, EKeys::G);
    Seconds(1.0);
    EXPECT_TRUE(Menu->EntryViews[0].bSold) << "Dash is owned for good";
    EXPECT_EQ(Menu->ListedItems, Before) << "a purchase never reorders the rows";
    EXPECT_FALSE(StageRun->GetQueuedUnlockNotices().IsEmpty()) << "held while the shop is open";
    Menu->RemoveFromParent();
    EXPECT_TRUE(StageRun->GetQueuedUnlockNotices().IsEmpty()) << "released at destruct";
    EXPECT_FALSE(StageRun->bHoldUnlockNotices);
}

TEST_F(StageShopMenu, AFightMidHoldRefusesAndTabsWrapWithoutRepeats)
{
    ASSERT_NE(OpenMenu(), nullptr);
    ACharacterPlayerBase* Player = World.Runs.World()->SpawnActor<ACharacterPlayerBase>();
    ASSERT_NE(Player, nullptr);
    // The fight state belongs to the player, so the run needs an attached one before it can see a
    // fight.
    StageRun->AttachPlayer(Player);
    UShopMenuFightSource* Source = NewObject<UShopMenuFightSource>(Menu);
    Menu->StartHold(EStageShopAction::Temporary, EKeys::F);
    Seconds(0.2);
    UPlayerFightSubsystem* Fight = UPlayerFightSubsystem::Get(Player);
    ASSERT_NE(Fight, nullptr);
    // The fight starts 0.2 s into the hold. The next tick ends the hold first and then gives the
    // reason, in that order, and no experience is spent.
    Fight->RegisterFightSource(Source);
    Frames(1);
    EXPECT_EQ(Events(), TEXT("hold temporary, cancelled temporary, refused temporary InCombat"));
    EXPECT_EQ(StageRun->GetRunState().RunXPWallet, 1000);
    // Ends the fight and detaches the player, so the tab checks that follow start from a shop that
    // is no longer locked.
    Fight->UnregisterFightSource(Source);
    StageRun->DetachPlayer(Player);

    Menu->StepTab(-1);
    EXPECT_EQ(Menu->SelectedTab, EStageShopTab::Survival) << "All - 1 wraps to Survival";
    EXPECT_TRUE(Menu->ListedItems.IsEmpty());
    Menu->StepTab(1);
    EXPECT_EQ(Menu->SelectedTab, EStageShopTab::All);
    // The tabs run All, SwordDance, QiUnleash, Survival. Two steps from All pass over SwordDance
    // and land on QiUnleash in a single call.
    Menu->StepTab(2);
    ASSERT_EQ(Menu->SelectedTab, EStageShopTab::QiUnleash);
    ASSERT_EQ(Menu->ListedItems.Num(), 2) << "Dash by its type, Blaze by its override";
}

TEST_F(StageShopMenu, TheExchangeAsksBeforeConvertingBankedExperience)
{
    // Wallet 10, banked 50, price 30: the popup asks about 20; confirming pays 10 + 20.
    SetFunds(10, 50);
    ASSERT_NE(OpenMenu(), nullptr);
    UStageShopExchangeWidget* Popup = HoldIntoExchange();
    ASSERT_NE(Popup, nullptr);
    EXPECT_TRUE(Menu->bExchangePending);
    // Price 30 minus wallet 10 leaves 20 missing. Banked experience converts one to one, so both
    // amounts read 20 and only the missing part is asked for, not the full price.
    EXPECT_EQ(Popup->HubAmountText->Text.ToString(), TEXT("20"));
    EXPECT_EQ(Popup->RunAmountText->Text.ToString(), TEXT("20"));
    Menu->OnReturn();
    EXPECT_TRUE(Menu->IsInViewport()) << "back while the popup is open keeps the shop";
    Menu->StartHold(EStageShopAction::Permanent, EKeys::G);
    EXPECT_FALSE(Menu->IsHolding()) << "no hold while exchanging";
    // The two frames rule out the early-click guard as the reason the next click is ignored; what
    // remains is the held F.
    Frames(2);
    Click(Popup, true);
    EXPECT_TRUE(Menu->bExchangePending) << "the hold's key is still down";
    FSlateApplication::Get().ProcessKeyUpEvent(FKeyEvent(EKeys::F));
    Frames(2);
    Click(Popup, true);
    EXPECT_FALSE(Menu->bExchangePending);
    // The wallet's 10 and the converted 20 make up the price of 30, which leaves 0 in the wallet
    // and 50 - 20 = 30 banked.
    EXPECT_EQ(StageRun->GetRunState().RunXPWallet, 0);
    EXPECT_EQ(Banked(), 30);
    EXPECT_TRUE(GRowEvents.Last().StartsWith(TEXT("bought temporary")));

    // Cancelling only cancels.
    NextRunWithFunds(10, 50);
    ASSERT_NE(Popup = HoldIntoExchange(), nullptr);
    GRowEvents.Reset();
    FSlateApplication::Get().ProcessKeyUpEvent(FKeyEvent(EKeys::F));
    Frames(2);
    Click(Popup, false);
    // Declining is reported as a cancelled hold and not as a refusal, and neither the wallet nor
    // the bank changes.
    EXPECT_EQ(Events(), TEXT("cancelled temporary"));
    EXPECT_EQ(StageRun->GetRunState().RunXPWallet, 10);

    // The wallet falls by 5 while the popup is open: confirming refuses with NotEnoughXP.
    ASSERT_NE(Popup = HoldIntoExchange(), nullptr);
    // The player agreed to convert 20. With 5 left in the wallet that makes 25, short of 30, and
    // the shop refuses instead of quietly converting 25. The 50 banked stay untouched.
    World.LiveState().RunXPWallet = 5;
    GRowEvents.Reset();
    FSlateApplication::Get().ProcessKeyUpEvent(FKeyEvent(EKeys::F));
    Frames(2);
    Click(Popup, true);
    EXPECT_EQ(Events(), TEXT("refused temporary NotEnoughXP"));
    EXPECT_EQ(Banked(), 50);
}

TEST_F(StageShopMenu, InAFightEveryBoxIsBlockedAndLeavingItRefreshesOnTheNextTick)
{
    ACharacterPlayerBase* Player = World.Runs.World()->SpawnActor<ACharacterPlayerBase>();
    ASSERT_NE(Player, nullptr);
    StageRun->AttachPlayer(Player);
    UPlayerFightSubsystem* Fight = UPlayerFightSubsystem::Get(Player);
    ASSERT_NE(Fight, nullptr);
    UShopMenuFightSource* Source = NewObject<UShopMenuFightSource>(Player);
    // The fight is already running when the menu opens, so the lock must be found at opening and
    // not only through a later change.
    Fight->RegisterFightSource(Source);
    ASSERT_NE(OpenMenu(), nullptr);
    ASSERT_EQ(Menu->FocusedIndex, 0);
    EXPECT_TRUE(Menu->bCombatLocked);
    // State 1 is the blocked one here. The dump test expects 3 for the same affordable row outside
    // a fight.
    EXPECT_EQ(UStageShopWidget::GetBuyBoxState(Menu, Menu->FocusedView, EStageShopAction::Temporary), 1);
    EXPECT_FLOAT_EQ(Menu->TemporaryBuyContent->GetRenderOpacity(), 0.5f);
    const UTextBlock* Label = Cast<UTextBlock>(Menu->GetWidgetFromName(TEXT("TemporaryBuyLabel")));
    ASSERT_NE(Label, nullptr);
    EXPECT_EQ(Label->ColorAndOpacity, UStageShopWidget::GreyOf(FLinearColor(1.0f, 0.5f, 0.0f, 0.8f))) << "greyed";
    // Blocking dims and greys the box but leaves the price readable.
    EXPECT_EQ(Menu->TemporaryBuyPriceText->Text.ToString(), TEXT("30"));
    EXPECT_EQ(Menu->InfoText->Text.ToString(), TEXT("Run XP 1,000  |  Banked XP 0")) << "no wallet widgets";

    // The end of the fight is not applied inside this call; the checks need the tick below, on
    // which the menu refreshes.
    Fight->UnregisterFightSource(Source);
    Frames(1);
    EXPECT_FALSE(Menu->bCombatLocked);
    EXPECT_FLOAT_EQ(Menu->TemporaryBuyContent->GetRenderOpacity(), 1.0f);
    // The exact colour from the layout has to come back, so the menu must remember it before
    // greying. Computing it back from the grey would lose the hue.
    EXPECT_EQ(Label->ColorAndOpacity, FLinearColor(1.0f, 0.5f, 0.0f, 0.8f)) << "its recorded colour back";
    StageRun->DetachPlayer(Player);
}

TEST_F(StageShopMenu, TheCloseContinuesTheOpenFadeAndItsDeadlineEndsAStuckClose)
{
    GWithShopFades = true;
    ASSERT_NE(OpenMenu(), nullptr);
    int32 Closed = 0;
    Menu->OnMenuClosed.AddLambda([&Closed] { ++Closed; });
    Seconds(0.5);
    // The opening fade is at 0.5 s and so at opacity 0.5. The closing curve has that value at 1 -
    // 0.5 = 0.5 s, and starting there avoids a jump to full opacity.
    Menu->CloseMenu();
    EXPECT_TRUE(Menu->IsAnimationPlaying(Menu->ShopClose));
    EXPECT_FALSE(Menu->IsAnimationPlaying(Menu->ShopOpen));
    EXPECT_NEAR(Menu->GetAnimationCurrentTime(Menu->ShopClose), 0.5f, 0.05f) << "at the open fade's opacity";
    // An animation that never reports its end: the deadline closes the menu.
    Menu->UnbindAllFromAnimationFinished(Menu->ShopClose);
    Menu->StopAnimation(Menu->ShopClose);
    // After 0.5 s the menu must still be open and after 1.5 s closed, so the deadline lies between
    // them. The counter also shows that the close is reported once.
    Seconds(0.5);
    EXPECT_EQ(Closed, 0);
    Seconds(1.0);
    EXPECT_EQ(Closed, 1);
    EXPECT_FALSE(Menu->IsInViewport());
}

TEST_F(StageShopMenu, BuyKeysHoldTheirReleaseCancelsTabKeysStepOnceAndDeactivationCancels)
{
    ASSERT_NE(OpenMenu(), nullptr);
    // Keys are set on the open menu itself, so the test does not depend on any input mapping.
    Menu->TemporaryBuyKeys = {EKeys::F};
    Menu->PermanentBuyKeys = {EKeys::G};
    Menu->TabNextKeys = {EKeys::E};
    Menu->TabPreviousKeys = {EKeys::Q};

    EXPECT_TRUE(Menu->KeyDown(EKeys::F));
    EXPECT_TRUE(Menu->IsHolding());
    EXPECT_EQ(Menu->GetHoldAction(), EStageShopAction::Temporary);
    // Only the key that started the hold may end it. Letting go of another one is not consumed and
    // changes nothing.
    EXPECT_FALSE(Menu->KeyUp(EKeys::G)) << "another key's release leaves the hold";
    EXPECT_TRUE(Menu->IsHolding());
    EXPECT_TRUE(Menu->KeyUp(EKeys::F));
    EXPECT_FALSE(Menu->IsHolding());

    Frames(1);
    EXPECT_TRUE(Menu->KeyDown(EKeys::G));
    EXPECT_TRUE(Menu->IsHolding());
    // A key released while another application is active never reaches the menu. Without this
    // cancel the hold would run on and buy by itself.
    FSlateApplication::Get().ProcessApplicationActivationEvent(false);
    EXPECT_FALSE(Menu->IsHolding()) << "the application losing activation cancels";
    // The application object is shared by the tests, so it is made active again right away.
    FSlateApplication::Get().ProcessApplicationActivationEvent(true);

    EXPECT_TRUE(Menu->PreviewKeyDown(EKeys::E));
    EXPECT_EQ(Menu->SelectedTab, EStageShopTab::SwordDance);
    // The repeat is consumed although it does not step, so a held tab key neither runs through the
    // tabs nor passes on to the focused row.
    EXPECT_TRUE(Menu->PreviewKeyDown(EKeys::E, true));
    EXPECT_EQ(Menu->SelectedTab, EStageShopTab::SwordDance) << "a held tab key steps once";
    // Two separate presses step twice: SwordDance to All, and from All around to Survival.
    EXPECT_TRUE(Menu->PreviewKeyDown(EKeys::Q));
    EXPECT_TRUE(Menu->PreviewKeyDown(EKeys::Q));
    EXPECT_EQ(Menu->SelectedTab, EStageShopTab::Survival);
    EXPECT_FALSE(Menu->PreviewKeyDown(EKeys::J)) << "other keys go on";
}

TEST_F(StageShopMenu, TheDumpListsTheTabRowsPricesPipsAndBoxes)
{
    ASSERT_NE(OpenMenu(), nullptr);
    const FString Shop = Menu->DescribeForDump();
    EXPECT_TRUE(Shop.Contains(TEXT("tab=All rows=2 focused=0 permanent-box=3 temporary-box=3"))) << *Shop;
    const FString Row = Menu->EntryWidgets[0]->DescribeForDump();
    // 150 / 30 gives five pips and nothing has been paid, hence "0/5". The row is also still
    // marked as new.
    const FString Expected = FString::Printf(TEXT("item=%s state=Available permanent=150 temporary=30 pips=0/5 new"),
                                             *SkillTestTags::Dash.GetTag().ToString());
    EXPECT_TRUE(Row.Contains(*Expected)) << *Row;
}

// The shop leaving the screen with the popup open: while the popup is the active menu it closes
// at once without a result and without bringing the leaving shop back; without an active menu it is
// only cut off from the shop, and its own close later does not bring the shop back either.
TEST_F(StageShopMenu, ClosingTheShopWithThePopupOpenClosesItWithoutAResult)
{
    for (const bool bPopupActive : {true, false})
    {
        SCOPED_TRACE(bPopupActive ? "popup active" : "no active menu");
        SetFunds(10, 50);
        ASSERT_NE(OpenMenu(), nullptr);
        UStageShopExchangeWidget* Popup = HoldIntoExchange();
        ASSERT_NE(Popup, nullptr);
        UUINavPCComponent* Navigation = PC()->FindComponentByClass<UUINavPCComponent>();
        // Confirms the starting point: the popup is the active menu and the shop is its parent. An
        // ordinary close would go back to that parent, which must not happen once the shop is
        // leaving.
        ASSERT_EQ(Navigation->GetActiveWidget(), Popup);
        ASSERT_EQ(Popup->ParentWidget, Menu);
        // A second listener beside the shop's own, so that a result would be noticed even if the
        // shop no longer listens.
        Popup->OnCompleted.AddDynamic(Listener, &UTestExchangeListener::HandleCompleted);
        if (!bPopupActive)
        {
            Navigation->SetActiveWidget(nullptr);
        }
        GRowEvents.Reset();
        GResults.Reset();
        Menu->RemoveFromParent();
        EXPECT_FALSE(Menu->IsInViewport()) << "the shop does not come back";
        EXPECT_EQ(Popup->ParentWidget, nullptr);
        EXPECT_EQ(Navigation->GetActiveWidget(), nullptr);
        // With the popup active it goes together with the shop. Without an active menu it stays on
        // screen, detached, until its own close further down.
        EXPECT_EQ(Popup->IsInViewport(), !bPopupActive);
        EXPECT_EQ(Popup->IsClosed(), bPopupActive);
        EXPECT_EQ(Popup->IsClosing(), bPopupActive);
        EXPECT_TRUE(GResults.IsEmpty()) << "closed without a result";
        // Needed for the case where the popup stayed: the release and two frames make its button
        // work again, so the click really closes it. In the other case the popup is already closed
        // and the click has no effect.
        FSlateApplication::Get().ProcessKeyUpEvent(FKeyEvent(EKeys::F));
        Frames(2);
        Click(Popup, true);
        Frames(2);
        EXPECT_FALSE(Menu->IsInViewport()) << "the popup's own close does not bring the shop back";
        EXPECT_FALSE(Popup->IsInViewport());
        EXPECT_TRUE(GRowEvents.IsEmpty()) << "no purchase, refusal or cancel is reported";
        EXPECT_EQ(StageRun->GetRunState().RunXPWallet, 10);
        EXPECT_EQ(Banked(), 50);
        EXPECT_EQ(Processors(), 0);
    }
}

TEST_F(StageShopMenu, TabsReportTheirRowsSwapThroughTheGhostListAndFollowTheirButtons)
{
    GWithShopLook = true;
    ASSERT_NE(OpenMenu(), nullptr);
    // At opening the tab is reported before the focused row. Changing the tab later gives the
    // opposite order, as the end of this test shows.
    EXPECT_EQ(FString::Join(GMenuEvents, TEXT(", ")),
              TEXT("tab All, focus ") + SkillTestTags::Dash.GetTag().ToString());
    EXPECT_FALSE(Menu->EmptyText->IsVisible());
    EXPECT_TRUE(Menu->TabAll->IsSelected());
    GMenuEvents.Reset();

    Menu->StepTab(-1);
    EXPECT_EQ(FString::Join(GMenuEvents, TEXT(", ")), TEXT("tab Survival empty"));
    EXPECT_TRUE(Menu->EmptyText->IsVisible()) << "an empty tab says so";
    EXPECT_FALSE(Menu->ItemDetails->IsVisible());
    EXPECT_TRUE(Menu->TabSurvival->IsSelected());
    EXPECT_FALSE(Menu->TabAll->IsSelected());
    // The direction follows the sign of the step, not the tabs' places: going from All to Survival
    // wraps to the last tab, yet still plays the backward swap.
    EXPECT_TRUE(Menu->IsAnimationPlaying(Menu->TabPrevious)) << "All - 1 plays the previous-tab swap";
    EXPECT_EQ(Menu->ListGhost->GetChildrenCount(), 2) << "the outgoing All rows";
    for (UWidget* Ghost : Menu->ListGhost->GetAllChildren())
    {
        EXPECT_FALSE(Ghost->GetIsEnabled()) << "navigation never lands on a ghost row";
    }
    // Past the 0.3 s of the tab animation, whose end clears the copied rows.
    Seconds(0.5);
    EXPECT_EQ(Menu->ListGhost->GetChildrenCount(), 0) << "the ghost goes when the swap ends";

    GMenuEvents.Reset();
    // A button has no step sign, so the direction comes from the order of the tabs: QiUnleash lies
    // before Survival, hence the backward swap.
    Menu->TabQiUnleash->HandleClicked();
    EXPECT_EQ(Menu->SelectedTab, EStageShopTab::QiUnleash);
    EXPECT_TRUE(Menu->IsAnimationPlaying(Menu->TabPrevious)) << "a lower tab by its button swaps backwards";
    EXPECT_FALSE(Menu->EmptyText->IsVisible());
    EXPECT_EQ(FString::Join(GMenuEvents, TEXT(", ")),
              TEXT("focus ") + SkillTestTags::Dash.GetTag().ToString() + TEXT(", tab QiUnleash"))
        << "the new tab's first row is focused once, then the tab is reported";
}

TEST_F(StageShopMenu, TheDetailsFollowTheFocusedRowAndTheVideoKeyIsAlwaysConsumed)
{
    // A single tier price adds the ignite item to the two skills. It has to be set before the menu
    // lists its rows, which makes three.
    Shop->IgniteStackTierPrices = {20};
    ASSERT_NE(OpenMenu(), nullptr);
    ASSERT_EQ(Menu->ListedItems.Num(), 3);
    // Looked up by kind, so the test does not depend on where the shop sorts the item.
    const int32 IgniteRow = Menu->ListedItems.IndexOfByPredicate(
        [](const StageShopItemKey& Item) { return Item.Kind == EStageShopEntryKind::IgniteStack; });
    ASSERT_NE(IgniteRow, INDEX_NONE);
    GMenuEvents.Reset();
    Menu->NavigateTo(Menu->EntryWidgets[IgniteRow], true);
    EXPECT_EQ(Menu->FocusedIndex, IgniteRow);
    EXPECT_EQ(FString::Join(GMenuEvents, TEXT(", ")), TEXT("focus ignite"));
    EXPECT_TRUE(Menu->ItemDetails->IsVisible()) << "a levelled item shows the item pane";
    EXPECT_FALSE(Menu->VideoHint->IsVisible()) << "an item has no video";

    // Picks a row that is surely not the ignite one: row 1 when ignite is first, otherwise row 0.
    const int32 SkillRow = IgniteRow == 0 ? 1 : 0;
    Menu->NavigateTo(Menu->EntryWidgets[SkillRow], true);
    EXPECT_FALSE(Menu->ItemDetails->IsVisible()) << "a skill hides the item pane";
    EXPECT_FALSE(Menu->VideoHint->IsVisible()) << "without a video no hint";

    GMenuEvents.Reset();
    Menu->ToggleVideoKeys = {EKeys::V};
    // Dash has no video here. The key still counts as handled, so it does not fall through to
    // anything else, but no toggle event is raised.
    EXPECT_TRUE(Menu->KeyDown(EKeys::V)) << "the video key is consumed without a video";
    EXPECT_TRUE(GMenuEvents.IsEmpty()) << "nothing toggled";

    // -1 means that no row is focused, the state of an empty tab. Details and buy boxes must hide,
    // since there is nothing they could describe or buy.
    Menu->SetFocusedIndex(-1);
    EXPECT_EQ(Menu->FocusedIndex, -1);
    EXPECT_FALSE(Menu->bDetailShown);
    EXPECT_FALSE(Menu->ItemDetails->IsVisible());
    EXPECT_FALSE(Menu->PermanentBuyBox->IsVisible());
}

TEST_F(StageShopMenu, TheListScrollBarShowsOnlyWhileTheListScrollsAndFollowsItsOffset)
{
    GWithShopLook = true;
    ASSERT_NE(OpenMenu(), nullptr);
    UScrollBox* ListScroll = Cast<UScrollBox>(Menu->EntryList->GetParent());
    ASSERT_NE(ListScroll, nullptr);
    Frames(1);
    UCanvasPanelSlot* Thumb = Cast<UCanvasPanelSlot>(Menu->ListScrollThumb->Slot);
    EXPECT_FALSE(Menu->ListScrollThumb->IsVisible()) << "a list that fits shows no bar";
    // Forces the list to 300 high in a view of 100, which leaves 200 to scroll without needing
    // many rows.
    Cast<UScrollBoxSlot>(Menu->EntryList->Slot)->SetDesiredSize(FVector2D(300.0, 300.0));
    Frames(1);
    ASSERT_GT(ListScroll->GetScrollOffsetOfEnd(), 1.0f);
    EXPECT_TRUE(Menu->ListScrollTrack->IsVisible());
    EXPECT_TRUE(Menu->ListScrollThumb->IsVisible());
    // The track of 200 times the visible third gives about 66.7.
    EXPECT_NEAR(Thumb->GetSize().Y, 200.0 * 100.0 / 300.0, 0.001) << "the track times the visible share";
    EXPECT_NEAR(Thumb->GetPosition().Y, 40.0, 0.001) << "at the start the thumb sits on the track's top";
    ListScroll->ScrollToEnd();
    Frames(1);
    // The thumb's bottom edge is checked and not its top: 40 + 200 = 240 is the end of the track,
    // so the thumb's top sits at about 173.3.
    EXPECT_NEAR(Thumb->GetPosition().Y + Thumb->GetSize().Y, 240.0, 0.001) << "at the end it touches the bottom";
}

TEST_F(StageShopMenu, GlyphsShowTheirKeysImageAndTheCursorFollowsTheDeviceUntilTheMenuGoes)
{
    // Back is mapped to Escape in the asset's context; Escape's keyboard icon is 40 x 20.
    UInputActionPromptDataAsset* Prompts = NewObject<UInputActionPromptDataAsset>(World.Game);
    UInputAction* Back = NewObject<UInputAction>(Prompts);
    UInputAction* Scroll = NewObject<UInputAction>(Prompts);
    UInputMappingContext* Context = NewObject<UInputMappingContext>(Prompts);
    Context->MapKey(Back, EKeys::Escape);
    // J is mapped but gets no row in the icon table below. This is the case of a known key without
    // an image, where the glyph has to stay hidden.
    Context->MapKey(Scroll, EKeys::J);
    Prompts->InputMappingContexts = {Context};
    InputRichImageRow Row;
    Row.Brush.ImageSize = FVector2D(40.0, 20.0);
    Row.Brush.TintColor = FLinearColor::Red;
    UDataTable* KeyboardIcons = NewObject<UDataTable>(Prompts);
    KeyboardIcons->SetRowStruct(InputRichImageRow::StaticStruct());
    KeyboardIcons->AddRow(EKeys::Escape.GetFName(), Row);
    Prompts->ImageIconSets.Add(EPlayerIconInputType::Keyboard, KeyboardIcons);
    UTestShopMenu* Default = GetMutableDefault<UTestShopMenu>();
    Default->InputPromptAsset = Prompts;
    Default->BackInputAction = Back;
    Default->ScrollInputAction = Scroll;
    // Deliberately the opposite of what the menu does for the keyboard, so that hiding the cursor
    // and restoring it afterwards are both visible changes.
    PC()->bShowMouseCursor = true;
    ASSERT_NE(OpenMenu(), nullptr);

    EXPECT_TRUE(Menu->BackGlyph->IsVisible());
    EXPECT_EQ(Menu->BackGlyph->Brush.TintColor, FLinearColor::Red) << "the key's icon";
    // The icon is 40 x 20, twice as wide as high. At the glyph's height of 16 that makes 32 x 16;
    // the layout's width of 10 is not used.
    EXPECT_EQ(Menu->BackGlyph->Brush.ImageSize, FVector2D(32.0, 16.0)) << "the glyph's height, the image's aspect";
    EXPECT_FALSE(Menu->bScrollGlyphAvailable) << "J has no image row";
    Frames(1);
    EXPECT_FALSE(Menu->ScrollGlyph->IsVisible());
    EXPECT_FALSE(PC()->bShowMouseCursor) << "the keyboard hides the cursor";
    EXPECT_EQ(PC()->CurrentMouseCursor, EMouseCursor::None);
    EXPECT_EQ(FSlateApplication::Get().GetCurrentCursor(), EMouseCursor::None) << "the application took it";

    UUINavPCComponent* Navigation = PC()->FindComponentByClass<UUINavPCComponent>();
    ASSERT_NE(Navigation, nullptr);
    // A gamepad button changes the input type but must not bring the cursor back.
    Navigation->NotifyKeyPressed(EKeys::Gamepad_FaceButton_Bottom);
    EXPECT_EQ(World.Game->GetPlayerInputType(), EPlayerInputType::Gamepad);
    EXPECT_FALSE(PC()->bShowMouseCursor);
    Navigation->NotifyMouseMoved();
    EXPECT_TRUE(PC()->bShowMouseCursor) << "only the mouse shows the cursor";
    EXPECT_EQ(PC()->CurrentMouseCursor, PC()->DefaultMouseCursor);
    EXPECT_EQ(FSlateApplication::Get().GetCurrentCursor(), EMouseCursor::Default);
    EXPECT_EQ(World.Game->GetPlayerInputType(), EPlayerInputType::Keyboard) << "the mouse counts as keyboard";
    Navigation->NotifyKeyPressed(EKeys::J);
    EXPECT_FALSE(PC()->bShowMouseCursor);

    // Uses a different default to show that the menu takes the controller's own cursor and not a
    // fixed arrow. It is put back before the menu is removed.
    PC()->DefaultMouseCursor = EMouseCursor::Hand;
    Navigation->NotifyMouseMoved();
    EXPECT_EQ(PC()->CurrentMouseCursor, EMouseCursor::Hand) << "the controller's default cursor";
    PC()->DefaultMouseCursor = EMouseCursor::Default;
    Navigation->NotifyKeyPressed(EKeys::J);

    Menu->RemoveFromParent();
    EXPECT_TRUE(PC()->bShowMouseCursor) << "the cursor as it was before the menu";
    EXPECT_EQ(PC()->CurrentMouseCursor, EMouseCursor::Default);
    EXPECT_EQ(FSlateApplication::Get().GetCurrentCursor(), EMouseCursor::Default);
    // After the menu has gone, the mouse and then a key are reported once more. A menu still
    // listening would hide the cursor on the key press.
    Navigation->NotifyMouseMoved();
    Navigation->NotifyKeyPressed(EKeys::J);
    EXPECT_TRUE(PC()->bShowMouseCursor) << "a gone menu no longer follows the device";
    PC()->bShowMouseCursor = false;
}

TEST_F(StageShopMenu, ALostFocusReturnsToTheRowWithinAQuarterSecondAndGoesToAnOpenPopup)
{
    // Wallet 10 and 50 banked against the price of 30, so the hold later in this test opens the
    // exchange popup instead of buying.
    SetFunds(10, 50);
    ASSERT_NE(OpenMenu(), nullptr);
    UWidget::ClearKeyboardFocus();
    // A little longer than the quarter second within which the menu looks after a lost focus.
    Seconds(0.3);
    ASSERT_NE(Menu->GetCurrentComponent(), nullptr);
    EXPECT_TRUE(Menu->GetCurrentComponent()->HasKeyboardFocus()) << "the navigated row has the keyboard again";

    UStageShopExchangeWidget* Popup = HoldIntoExchange();
    ASSERT_NE(Popup, nullptr);
    // Pulls the keyboard back to the shop's row while the popup is open. The popup must have it
    // again after a single frame, otherwise keys would act on the shop behind it.
    Menu->GetCurrentComponent()->SetKeyboardFocus();
    Frames(1);
    EXPECT_TRUE(Popup->HasKeyboardFocus()) << "the open popup takes the keyboard";
    EXPECT_FALSE(Menu->GetCurrentComponent()->HasKeyboardFocus());
}

namespace
{
// The shop with its two buy boxes placed on the screen, pressed with the mouse.
class StageShopMenuMouse : public StageShopMenu
{
protected:
    // Gives the boxes fixed screen rectangles, since mouse hits are decided by geometry: permanent
    // covers y 0 to 50 and temporary y 100 to 150, both x 0 to 100. Call it after OpenMenu, as it
    // uses Menu.
    void PlaceBoxes()
    {
        Menu->PermanentBuyBox->SetCachedGeometry(FGeometry(FVector2D(0.0, 0.0), FVector2D(100.0, 50.0)));
        Menu->TemporaryBuyBox->SetCachedGeometry(FGeometry(FVector2D(0.0, 100.0), FVector2D(100.0, 50.0)));
    }
    // Goes through the application like a real press, so hit testing, capture and any waiting
    // popup take part. The result says whether something handled it.
    static bool Press(const FVector2D& At)
    {
        return FSlateApplication::Get().ProcessMouseButtonDownEvent(FPointerEvent(At, EKeys::LeftMouseButton));
    }
    static bool Release(const FVector2D& At)
    {
        return FSlateApplication::Get().ProcessMouseButtonUpEvent(FPointerEvent(At, EKeys::LeftMouseButton));
    }
    static void Move(const FVector2D& To)
    {
        FSlateApplication& Application = FSlateApplication::Get();
        // Passes the last cursor position along with the new one, so that leaving a box or popup
        // can be recognised from the movement.
        Application.ProcessMouseMoveEvent(FPointerEvent(To, Application.GetCursorPos()));
    }
    void TearDown() override
    {
        // The cursor position lives in the shared application. Moving it off every box keeps the
        // next test from starting with the cursor over one.
        Move(FVector2D(-1.0, -1.0));
        StageShopMenu::TearDown();
    }
    // The first two points lie inside the rectangles set by PlaceBoxes and the third lies outside
    // both. Change them together.
    const FVector2D OnPermanent = FVector2D(50.0, 20.0);
    const FVector2D OnTemporary = FVector2D(50.0, 120.0);
    const FVector2D OffBoxes = FVector2D(500.0, 500.0);
};
} // namespace

TEST_F(StageShopMenuMouse, APressOnABuyBoxHoldsItLeavingTheBoxOrAnEarlyReleaseCancels)
{
    ASSERT_NE(OpenMenu(), nullptr);
    PlaceBoxes();
    ASSERT_TRUE(Menu->TemporaryBuyBox->IsVisible());

    // Pressed on the temporary box and dragged off it: cancelled, the capture kept until the release.
    EXPECT_TRUE(Press(OnTemporary));
    EXPECT_EQ(Events(), TEXT("hold temporary"));
    EXPECT_TRUE(Menu->HasMouseCapture());
    Seconds(0.2);
    // Still inside the temporary box, whose y range is 100 to 150, so the movement alone must not
    // cancel.
    Move(FVector2D(50.0, 130.0));
    EXPECT_TRUE(Menu->IsHolding()) << "moving within the box keeps the hold";
    Move(OffBoxes);
    EXPECT_EQ(Events(), TEXT("hold temporary, cancelled temporary"));
    EXPECT_FLOAT_EQ(Menu->TemporaryBuyProgress->Percent, 0.0f);
    // Handled although the cursor is over neither box, because the menu keeps the capture after
    // the hold was cancelled. The release then ends it.
    EXPECT_TRUE(Release(OffBoxes));
    EXPECT_FALSE(Menu->HasMouseCapture()) << "the release ends the capture";

    // Released on the box before the hold's time: cancelled, nothing bought.
    Frames(1);
    GRowEvents.Reset();
    Press(OnTemporary);
    Seconds(0.3);
    Release(OnTemporary);
    EXPECT_EQ(Events(), TEXT("hold temporary, cancelled temporary"));
    EXPECT_EQ(StageRun->GetRunState().RunXPWallet, 1000);

    // Held to the end: bought for the run; the release afterwards cancels nothing.
    Frames(1);
    GRowEvents.Reset();
    Press(OnTemporary);
    Seconds(1.0);
    // The purchase has already ended the hold. This release must not add a "cancelled" event
    // behind it.
    Release(OnTemporary);
    EXPECT_EQ(Events(), TEXT("hold temporary, bought temporary ") + Menu->EntryViews[0].Label.ToString());
    EXPECT_EQ(StageRun->GetRunState().RunXPWallet, 970);

    // A double-click on the permanent box holds it too; a press beside the boxes holds nothing.
    Frames(1);
    GRowEvents.Reset();
    // Slate sends the second of two quick presses as a double-click and not as a press. Without
    // handling it, a quick second press on a box would do nothing.
    EXPECT_TRUE(FSlateApplication::Get().ProcessMouseButtonDoubleClickEvent(
        FPointerEvent(OnPermanent, EKeys::LeftMouseButton)));
    EXPECT_EQ(Events(), TEXT("hold permanent"));
    Release(OnPermanent);
    Frames(1);
    GRowEvents.Reset();
    Press(OffBoxes);
    EXPECT_FALSE(Menu->IsHolding());
    EXPECT_FALSE(Menu->HasMouseCapture());
    Release(OffBoxes);

    // A hidden box takes no press.
    Menu->TemporaryBuyBox->SetVisibility(ESlateVisibility::Collapsed);
    Frames(1);
    Press(OnTemporary);
    EXPECT_FALSE(Menu->IsHolding());
    Release(OnTemporary);
}

TEST_F(StageShopMenuMouse, TheRowsOwnButtonHoldsOnlyForTheKeyboardAndByTheFlag)
{
    ASSERT_NE(OpenMenu(), nullptr);
    UUINavPCComponent* Navigation = PC()->FindComponentByClass<UUINavPCComponent>();
    ASSERT_NE(Navigation, nullptr);
    Seconds(0.5);
    // Makes the mouse the last device used. Mouse purchases go through the buy boxes, so a click
    // on a row must not start a hold.
    Navigation->NotifyMouseMoved();
    Menu->OnEntryButtonPressed();
    EXPECT_FALSE(Menu->IsHolding()) << "with the mouse the row's button buys nothing";

    struct FCase
    {
        bool bHoldsTemporary;
        EStageShopAction Expected;
    };
    const FCase Cases[] = {{true, EStageShopAction::Temporary}, {false, EStageShopAction::Permanent}};
    UStageRunSettings* Settings = GetMutableDefault<UStageRunSettings>();
    // The settings object is shared by the whole process, so the value found here is remembered
    // and put back at the end.
    const bool bBefore = Settings->bShopConfirmHoldsTemporary;
    Navigation->NotifyKeyPressed(EKeys::J);
    for (const FCase& Case : Cases)
    {
        Settings->bShopConfirmHoldsTemporary = Case.bHoldsTemporary;
        // Only one hold can start in a frame, so each case gets a frame of its own.
        Frames(1);
        Menu->OnEntryButtonPressed();
        ASSERT_TRUE(Menu->IsHolding());
        EXPECT_EQ(Menu->GetHoldAction(), Case.Expected);
        Menu->OnEntryButtonReleased();
        EXPECT_FALSE(Menu->IsHolding()) << "the release cancels the row's own hold";
    }
    Settings->bShopConfirmHoldsTemporary = bBefore;
}

TEST_F(StageShopMenuMouse, ThePopupConfirmsOnAPressAndAReleaseOverOneButton)
{
    SetFunds(10, 50);
    ASSERT_NE(OpenMenu(), nullptr);
    PlaceBoxes();
    Press(OnTemporary);
    Seconds(1.0);
    UStageShopExchangeWidget* Popup = Menu->GetExchangePopup();
    ASSERT_NE(Popup, nullptr);
    // The hold was made with the mouse, so the key the popup waits for is the left button. Its
    // release belongs to the hold and must not count as a click on the popup.
    EXPECT_TRUE(Popup->IsWaitingForKeyRelease()) << "the button that completed the hold is still down";
    Release(OnTemporary);
    EXPECT_FALSE(Popup->IsWaitingForKeyRelease()) << "its release ends the wait";
    EXPECT_FALSE(Menu->HasMouseCapture());
    // Gets past the guard that follows the release, so the presses below are judged only by where
    // they land.
    Frames(2);

    // The popup covers x 600 to 1000 and y 300 to 600, with confirm on the left and cancel on the
    // right inside it. The points below fall in the middle parts of the two buttons.
    Popup->SetCachedGeometry(FGeometry(FVector2D(600.0, 300.0), FVector2D(400.0, 300.0)));
    Popup->ConfirmButton->SetCachedGeometry(FGeometry(FVector2D(620.0, 500.0), FVector2D(100.0, 50.0)));
    Popup->CancelButton->SetCachedGeometry(FGeometry(FVector2D(880.0, 500.0), FVector2D(100.0, 50.0)));
    const FVector2D OnConfirm(650.0, 520.0);
    const FVector2D OnCancel(900.0, 520.0);
    // Pressed on confirm, released on cancel: nothing.
    Press(OnConfirm);
    EXPECT_EQ(Popup->GetCurrentComponent(), Popup->ConfirmButton) << "the pressed button is focused";
    Release(OnCancel);
    EXPECT_TRUE(Menu->bExchangePending);
    // Pressed on confirm, the cursor leaves the popup: the press is forgotten.
    Press(OnConfirm);
    // Outside the popup. Coming back and releasing over confirm does not revive the press, so a
    // confirm needs press and release without leaving in between.
    Move(FVector2D(100.0, 100.0));
    Move(OnConfirm);
    Release(OnConfirm);
    EXPECT_TRUE(Menu->bExchangePending);
    // Pressed and released on confirm: bought with 10 from the run and 20 banked.
    Press(OnConfirm);
    Release(OnConfirm);
    EXPECT_FALSE(Menu->bExchangePending);
    // 10 from the wallet and 20 of the 50 banked pay the 30, as with the key in the exchange test,
    // so the mouse path spends the same amounts.
    EXPECT_EQ(StageRun->GetRunState().RunXPWallet, 0);
    EXPECT_EQ(Banked(), 30);
}
