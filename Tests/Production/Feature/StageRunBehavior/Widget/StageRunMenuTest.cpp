// The stage run's list menus: the menu and row bases (list building, first focus, the scroll, one
// close), the boss-charm reward menu (rarity filter and order, hold to claim, back ignored, the
// close matched to the open animation) and the boss select (views, hold rules, the chosen stage's
// fade-out and close).
#include "../StageRunTestWorld.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/Overlay.h"
#include "Components/ScrollBox.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "Feature/GameCore/StageDataAsset.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/MenuBase/UISoundSubsystem.h"
#include "Feature/StageRunBehavior/Widget/StageBossSelectWidget.h"
#include "Feature/StageRunBehavior/Widget/StageRewardCharmWidget.h"
#include "Feature/StageRunBehavior/Widget/StageRunListEntryWidget.h"
#include "Feature/StageRunBehavior/Widget/StageRunMenuWidget.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// A row as content makes it; bWithLabel false leaves LabelText unbound.
class UTestStageRunEntry : public UStageRunListEntryWidget
{
    // A class of its own lets the fixture register a layout for these rows, and one test remove
    // it, without affecting the reward or boss rows.
    DECLARE_CLASS(UTestStageRunEntry, UStageRunListEntryWidget)
};
IMPLEMENT_CLASS(UTestStageRunEntry, "/Script/ProductionTests") {}

// A menu whose list is the rows named in GRows (disabled when GDisableRows).
class UTestStageRunMenu : public UStageRunMenuWidget
{
    // Supplies only the list contents; focus, scrolling, sounds and closing under test all come
    // from UStageRunMenuWidget.
    DECLARE_CLASS(UTestStageRunMenu, UStageRunMenuWidget)
protected:
    // Defined further down because it reads globals that are declared after this class.
    void PopulateEntries() override;
};
IMPLEMENT_CLASS(UTestStageRunMenu, "/Script/ProductionTests") {}

namespace
{
// Row labels in display order. Read when a menu opens, so a change affects the next menu and not
// one already on screen.
TArray<FString> GRows;
// Applies to the rows named in GRows only; the back row stays enabled.
bool GDisableRows = false;
bool GNoBackEntry = false;
// Read by BuildEntryLayout for each row as it is created, so it has to be set before Open.
bool GWithLabel = true;

// Takes any panel as parent, so that a widget can be nested, as the entry list is inside the
// scroll box.
template <class T> T* AddNamed(UWidgetTree& Tree, UPanelWidget* Parent, const TCHAR* Name)
{
    T* Widget = Tree.ConstructWidget<T>(T::StaticClass(), FName(Name));
    Parent->AddChild(Widget);
    return Widget;
}

// The menus' layout: title, info and the entry list inside a scroll box, plus the details texts
// the boss select binds.
void BuildMenuLayout(UUserWidget&, UWidgetTree& Tree)
{
    UVerticalBox* Root = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), TEXT("Root"));
    Tree.RootWidget = Root;
    AddNamed<UTextBlock>(Tree, Root, TEXT("TitleText"));
    AddNamed<UTextBlock>(Tree, Root, TEXT("InfoText"));
    // The list must be a descendant of the scroll box, or focusing a row would have nothing to
    // scroll. The box is not reached through a menu field: the scroll test looks it up by this
    // name.
    UScrollBox* Scroll = AddNamed<UScrollBox>(Tree, Root, TEXT("Scroll"));
    AddNamed<UVerticalBox>(Tree, Scroll, TEXT("EntryList"));
    // One layout serves the three menu classes. These texts sit beside the scroll box, not in it,
    // so they are not part of the scrolled list.
    for (const TCHAR* Name : {TEXT("StatusText"), TEXT("BossNameText"), TEXT("BossNicknameText"),
                              TEXT("ClearTimeText"), TEXT("CharmsGainedText"), TEXT("RequirementText"),
                              TEXT("ClearCountText"), TEXT("DescriptionText")})
    {
        AddNamed<UTextBlock>(Tree, Root, Name);
    }
}

void BuildEntryLayout(UUserWidget&, UWidgetTree& Tree)
{
    UOverlay* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), TEXT("Root"));
    Tree.RootWidget = Root;
    // The button is what the navigation clicks and focuses; the texts and the frame only show the
    // row's state.
    AddNamed<UButton>(Tree, Root, TEXT("NavButton"));
    if (GWithLabel)
    {
        AddNamed<UTextBlock>(Tree, Root, TEXT("LabelText"));
    }
    AddNamed<UTextBlock>(Tree, Root, TEXT("DetailText"));
    AddNamed<UOverlay>(Tree, Root, TEXT("FocusFrame"));
}

// Returns one element per matching sound, so Num counts how often that kind was played, regardless
// of other sounds in between.
TArray<EUISound> PlayedOf(UUISoundSubsystem* Sounds, EUISound Kind)
{
    TArray<EUISound> Out;
    for (const EUISound Sound : Sounds->GetPlayedSounds())
    {
        if (Sound == Kind)
        {
            Out.Add(Sound);
        }
    }
    return Out;
}
} // namespace

void UTestStageRunMenu::PopulateEntries()
{
    // Set on each call, before any row is added; the base adds its own back row after this method,
    // which is why that row comes last.
    bAddBackEntry = !GNoBackEntry;
    for (const FString& Row : GRows)
    {
        // A row that could not be created is skipped and the rest of the list is still built.
        if (UStageRunListEntryWidget* Entry = AddEntry(EntryWidgetClass, FText::FromString(Row), FText::GetEmpty()))
        {
            Entry->SetIsEnabled(!GDisableRows);
        }
    }
}

namespace
{
// Opens menus through the real navigation component of a started world and counts closes in
// Closed. It changes class defaults and global registrations, which outlive a test, so whatever
// SetUp or a test changes there has to be put back in TearDown.
class StageRunMenus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GRows.Reset();
        GDisableRows = false;
        GNoBackEntry = false;
        GWithLabel = true;
        for (UClass* Class : MenuClasses())
        {
            UUserWidget::RegisterLayout(Class, BuildMenuLayout);
        }
        for (UClass* Class : EntryClasses())
        {
            UUserWidget::RegisterLayout(Class, BuildEntryLayout);
        }
        // New widgets take their values from the class default object, so sounds and row classes
        // are set there, before a menu exists.
        for (UStageRunMenuWidget* Default : Defaults())
        {
            Default->bPlayUISounds = true;
        }
        // Each menu creates its rows from this class, so the pairing decides which row type the
        // casts in later tests find.
        GetMutableDefault<UTestStageRunMenu>()->EntryWidgetClass = UTestStageRunEntry::StaticClass();
        GetMutableDefault<UStageRewardCharmWidget>()->EntryWidgetClass = UStageRewardCharmEntryWidget::StaticClass();
        GetMutableDefault<UStageBossSelectWidget>()->EntryWidgetClass = UStageBossEntryWidget::StaticClass();
        // Read before a test can change it, so that TearDown restores the real setting.
        SavedHoldDuration = GetDefault<UStageRunSettings>()->BossSelectHoldDuration;
        ASSERT_TRUE(World.Start());
        Sounds = UUISoundSubsystem::Get(World.Game);
        ASSERT_NE(Sounds, nullptr);
        // Nearly every step goes through this component, so its absence ends the test here instead
        // of at a null call later.
        ASSERT_NE(Navigation(), nullptr);
    }

    void TearDown() override
    {
        // The world goes down first, while the defaults and layouts its menus were built from are
        // still in place.
        World.Stop();
        GetMutableDefault<UStageRunSettings>()->BossSelectHoldDuration = SavedHoldDuration;
        for (UStageRunMenuWidget* Default : Defaults())
        {
            Default->bPlayUISounds = false;
            Default->EntryWidgetClass = nullptr;
        }
        // Only the fade-out test sets a delay; left in the default object it would postpone the
        // choice in later boss select tests.
        GetMutableDefault<UStageBossSelectWidget>()->FadeOutDelay = 0.0f;
        for (UClass* Class : MenuClasses())
        {
            UUserWidget::UnregisterLayout(Class);
        }
        for (UClass* Class : EntryClasses())
        {
            UUserWidget::UnregisterLayout(Class);
        }
        GRows.Reset();
    }

    // SetUp and TearDown both walk this list, so a menu class added here is registered and
    // unregistered together.
    static TArray<UClass*> MenuClasses()
    {
        return {UTestStageRunMenu::StaticClass(), UStageRewardCharmWidget::StaticClass(),
                UStageBossSelectWidget::StaticClass()};
    }
    // Kept apart from the menu classes because rows use a different layout function.
    static TArray<UClass*> EntryClasses()
    {
        return {UTestStageRunEntry::StaticClass(), UStageRewardCharmEntryWidget::StaticClass(),
                UStageBossEntryWidget::StaticClass()};
    }
    // Returns the default objects through their common base, whose sound flag and row class the
    // fixture sets.
    static TArray<UStageRunMenuWidget*> Defaults()
    {
        return {GetMutableDefault<UTestStageRunMenu>(), GetMutableDefault<UStageRewardCharmWidget>(),
                GetMutableDefault<UStageBossSelectWidget>()};
    }

    // Looked up on each call instead of being stored, so no pointer to the component outlives its
    // controller.
    UUINavPCComponent* Navigation() const
    {
        return World.Game->GetFirstLocalPlayerController()->FindComponentByClass<UUINavPCComponent>();
    }

    // Opens a menu of the class as the active menu; OnMenuClosed counts into Closed.
    template <class T> T* Open()
    {
        // Owned by the local player's controller, the same one that carries the navigation
        // component used below.
        T* Menu = CreateWidget<T>(World.Game->GetFirstLocalPlayerController(), T::StaticClass());
        EXPECT_NE(Menu, nullptr);
        if (!Menu)
        {
            return nullptr;
        }
        // Subscribed before the menu becomes active, so even an immediate close would be counted.
        // Closed is not reset here: a test that opens several menus and counts the closes of each
        // must reset it.
        Menu->OnMenuClosed.AddLambda([this] { ++Closed; });
        EXPECT_EQ(Navigation()->GoToBuiltWidget(Menu), Menu);
        return Menu;
    }

    // Counts frames, for steps where the number of updates matters; Seconds below is for steps
    // where the time passed matters.
    void Frames(int32 Count) { World.Runs.GetLoop().TickFrames(Count); }
    void Seconds(double Time) { World.Runs.GetLoop().AdvanceSeconds(Time); }

    FStageRunTestWorld World;
    UUISoundSubsystem* Sounds = nullptr;
    int32 Closed = 0;
    float SavedHoldDuration = 0.6f;
};
} // namespace

// ---- Menu and row bases -------------------------------------------------------------------------

TEST_F(StageRunMenus, ABackOnlyListClosesOnceWithOneBackSoundHoweverItIsAskedTo)
{
    // Each way makes two close requests, so passing needs both a working close and a guard against
    // the second one.
    enum class EWay
    {
        ConfirmTheBackEntry,
        BackTwice,
        BackThenCloseMenu,
    };
    for (const EWay Way : {EWay::ConfirmTheBackEntry, EWay::BackTwice, EWay::BackThenCloseMenu})
    {
        // The three ways share one fixture, so the counter and the sound record from the previous
        // way must go first.
        Closed = 0;
        Sounds->ClearPlayedSounds();
        UTestStageRunMenu* Menu = Open<UTestStageRunMenu>();
        ASSERT_NE(Menu, nullptr);
        // GRows is empty, so the list holds just the back row, at index 0.
        ASSERT_EQ(Menu->EntryWidgets.Num(), 1);
        EXPECT_EQ(Menu->BackEntryIndex, 0);
        EXPECT_EQ(Menu->EntryWidgets[0]->LabelText->Text.ToString(), TEXT("Back"));
        EXPECT_EQ(Menu->GetCurrentComponent(), Menu->EntryWidgets[0]);
        switch (Way)
        {
        case EWay::ConfirmTheBackEntry:
            // The second select arrives after the first has closed the menu and must cause neither
            // another close nor another sound.
            Navigation()->MenuSelect();
            Navigation()->MenuSelect();
            break;
        case EWay::BackTwice:
            Navigation()->MenuReturn();
            // Called on the menu itself, because the navigation component no longer has it as the
            // active widget after the first return.
            Menu->OnReturn();
            break;
        case EWay::BackThenCloseMenu:
            Navigation()->MenuReturn();
            Menu->CloseMenu();
            break;
        }
        EXPECT_EQ(Closed, 1) << static_cast<int>(Way);
        EXPECT_EQ(PlayedOf(Sounds, EUISound::Back).Num(), 1) << static_cast<int>(Way);
        EXPECT_TRUE(PlayedOf(Sounds, EUISound::Confirm).IsEmpty()) << "selecting a row plays no generic sound";
        EXPECT_FALSE(Menu->IsInViewport());
        EXPECT_EQ(Navigation()->GetActiveWidget(), nullptr);
    }
}

// Opens one menu after another with different switches. Each but the last is closed with
// ReturnToParent, so the next one opens without a parent menu.
TEST_F(StageRunMenus, RowsComeInOrderWithTheBackRowLastAndFocusStartsOnTheFirstEnabledRow)
{
    GRows = {TEXT("One"), TEXT("Two")};
    UTestStageRunMenu* Menu = Open<UTestStageRunMenu>();
    ASSERT_NE(Menu, nullptr);
    // Two named rows plus the back row make three, which puts the back row at index 2.
    ASSERT_EQ(Menu->EntryWidgets.Num(), 3);
    EXPECT_EQ(Menu->BackEntryIndex, 2);
    EXPECT_EQ(Menu->GetCurrentComponent(), Menu->EntryWidgets[0]);
    EXPECT_EQ(Menu->EntryWidgets[0]->DetailText->GetVisibility(), ESlateVisibility::Collapsed)
        << "an empty detail hides the detail line";
    // SetEntry may be called again on a live row; the detail line reappears as soon as its text is
    // no longer empty.
    Menu->EntryWidgets[1]->SetEntry(FText::FromString(TEXT("Two")), FText::FromString(TEXT("more")));
    EXPECT_EQ(Menu->EntryWidgets[1]->DetailText->GetVisibility(), ESlateVisibility::HitTestInvisible);
    Menu->ReturnToParent();

    // Disabled rows are passed over; with every row disabled the navigable widget's own choice
    // (its first component) is focused.
    GDisableRows = true;
    UTestStageRunMenu* Skipped = Open<UTestStageRunMenu>();
    ASSERT_NE(Skipped, nullptr);
    // Rows 0 and 1 are disabled, so the search for an enabled row ends at index 2.
    EXPECT_EQ(Skipped->GetCurrentComponent(), Skipped->EntryWidgets[2]) << "the enabled back row";
    Skipped->ReturnToParent();
    GNoBackEntry = true;
    UTestStageRunMenu* Disabled = Open<UTestStageRunMenu>();
    ASSERT_NE(Disabled, nullptr);
    ASSERT_EQ(Disabled->EntryWidgets.Num(), 2);
    // With neither an enabled row nor a back row the menu still has to focus something, or key
    // input would have no target.
    EXPECT_EQ(Disabled->GetCurrentComponent(), Disabled->GetNavComponents()[0]);
    Disabled->ReturnToParent();
    GNoBackEntry = false;

    // Without a label block the label is the component's own text.
    GDisableRows = false;
    GWithLabel = false;
    UTestStageRunMenu* Unbound = Open<UTestStageRunMenu>();
    ASSERT_NE(Unbound, nullptr);
    // A missing label block is allowed: the pointer stays null and the text is kept in
    // ComponentText instead.
    EXPECT_EQ(Unbound->EntryWidgets[0]->LabelText, nullptr);
    EXPECT_EQ(Unbound->EntryWidgets[0]->ComponentText.ToString(), TEXT("One"));
}

// Without content's layout (the host's menus) a menu and its rows build their own: the rows land in
// EntryList inside a scroll box, each with its button and label, and the first one is focused.
TEST_F(StageRunMenus, WithoutALayoutTheMenuAndItsRowsBuildTheirOwn)
{
    // Both layouts have to go. With only the menu's removed, the rows would still come from the
    // registered entry layout.
    UUserWidget::UnregisterLayout(UTestStageRunMenu::StaticClass());
    UUserWidget::UnregisterLayout(UTestStageRunEntry::StaticClass());
    GRows = {TEXT("One")};
    UTestStageRunMenu* Menu = Open<UTestStageRunMenu>();
    ASSERT_NE(Menu, nullptr);
    ASSERT_NE(Menu->EntryList, nullptr);
    EXPECT_NE(Menu->TitleText, nullptr);
    EXPECT_NE(Menu->InfoText, nullptr);
    // The parent is checked as well as the list, since scrolling to the focus needs the list
    // inside a scroll box.
    EXPECT_TRUE(Menu->EntryList->GetParent() && Menu->EntryList->GetParent()->IsA<UScrollBox>());
    ASSERT_EQ(Menu->EntryWidgets.Num(), 2);
    // Covers the back row too, which the base adds itself and which must be built like the others.
    for (UStageRunListEntryWidget* Entry : Menu->EntryWidgets)
    {
        EXPECT_EQ(Entry->GetParent(), Menu->EntryList);
        EXPECT_NE(Entry->NavButton, nullptr);
        ASSERT_NE(Entry->LabelText, nullptr);
    }
    EXPECT_EQ(Menu->EntryWidgets[0]->LabelText->Text.ToString(), TEXT("One"));
    EXPECT_EQ(Menu->EntryWidgets[1]->LabelText->Text.ToString(), TEXT("Back"));
    EXPECT_EQ(Menu->GetCurrentComponent(), Menu->EntryWidgets[0]);
}

// Tells apart the three scrolls a menu makes: at once on opening, once more on the following
// frame, and animated on a later move. The scroll box's record of its last request shows which one
// happened.
TEST_F(StageRunMenus, TheFirstFocusIsScrolledInstantlyAndAgainNextFrameLaterMovesAnimated)
{
    GRows = {TEXT("One"), TEXT("Two")};
    UTestStageRunMenu* Menu = Open<UTestStageRunMenu>();
    ASSERT_NE(Menu, nullptr);
    UScrollBox* Scroll = Cast<UScrollBox>(Menu->GetWidgetFromName(TEXT("Scroll")));
    ASSERT_NE(Scroll, nullptr);
    EXPECT_EQ(Scroll->GetLastScrolledIntoView(), Menu->EntryWidgets[0]);
    EXPECT_FALSE(Scroll->WasLastScrollAnimated());
    EXPECT_EQ(Scroll->GetLastScrollPadding(), 48.0f);
    EXPECT_EQ(Scroll->GetLastScrollDestination(), EDescendantScrollDestination::IntoView);

    // Something else scrolled meanwhile: the next frame scrolls the focused row back into view.
    Scroll->ScrollWidgetIntoView(Menu->EntryWidgets[2], true, EDescendantScrollDestination::Center, 0.0f);
    Frames(1);
    EXPECT_EQ(Scroll->GetLastScrolledIntoView(), Menu->EntryWidgets[0]);
    EXPECT_FALSE(Scroll->WasLastScrollAnimated());
    // Lets any remaining repeat run out before the list is scrolled away again.
    Frames(2);
    Scroll->ScrollWidgetIntoView(Menu->EntryWidgets[2], true, EDescendantScrollDestination::Center, 0.0f);
    Frames(1);
    EXPECT_EQ(Scroll->GetLastScrolledIntoView(), Menu->EntryWidgets[2]) << "the repeat runs once";

    Navigation()->MenuNavigate(EUINavigation::Down);
    // Down moves the focus from row 0 to row 1, and this move is animated, unlike the opening
    // scroll.
    EXPECT_EQ(Scroll->GetLastScrolledIntoView(), Menu->EntryWidgets[1]);
    EXPECT_TRUE(Scroll->WasLastScrollAnimated());
}

// ---- Boss-charm reward menu ---------------------------------------------------------------------

TEST(StageRewardCharmFilter, TheClearCountAllowsRaritiesAndTheBestComeFirst)
{
    const FGameplayTag Common = StageRunTestTags::PickA();
    const FGameplayTag Rare = StageRunTestTags::PickB();
    const FGameplayTag Epic = StageRunTestTags::PickC();
    const FGameplayTag Common2 = StageRunTestTags::PickD();
    const FGameplayTag Unknown = StageRunTestTags::Extra();
    // Returning false means that no rarity is known; Out is left as it was and the filter must not
    // read it.
    auto RarityOf = [&](FGameplayTag Tag, ECharmRarity& Out)
    {
        if (Tag == Unknown)
        {
            return false;
        }
        // Anything that is neither Rare nor Epic counts as Common, which gives PickA and PickD the
        // same rarity and lets the cases check the order among equals.
        Out = Tag == Rare ? ECharmRarity::Rare : (Tag == Epic ? ECharmRarity::Epic : ECharmRarity::Common);
        return true;
    };
    struct FCase
    {
        const char* Name;
        TArray<FGameplayTag> Pool;
        int32 Clears;
        TArray<FGameplayTag> Shown;
    };
    // The count opens rarities step by step: Common at 2, Rare at 3, Epic at 4. Equal rarities
    // keep their pool order, so Common stays ahead of Common2. If nothing passes, the whole pool
    // is kept, duplicates included, so that a choice remains. In the last case Unknown passes, so
    // that fallback does not apply and Epic is dropped.
    const FCase Cases[] = {
        {"clear 2: Common only", {Common, Rare, Epic, Common2}, 2, {Common, Common2}},
        {"clear 3: Rare then Common", {Common, Rare, Epic, Common2}, 3, {Rare, Common, Common2}},
        {"clear 4: every rarity, best first", {Common, Rare, Epic, Common2}, 4, {Epic, Rare, Common, Common2}},
        {"all Rare at clear 1: nothing passes, all kept", {Rare, Rare}, 1, {Rare, Rare}},
        {"no rarity information always passes", {Unknown, Epic}, 0, {Unknown}},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(UStageRewardCharmWidget::FilterAndOrderRewardCharms(Case.Pool, Case.Clears, RarityOf), Case.Shown)
            << Case.Name;
    }
}

// Checks the time at which the close animation must start when a menu closes before it has fully
// opened, so that its opacity does not jump.
TEST(StageRewardCharmClose, TheCloseStartsWhereItsOpacityMatchesTheOpenAnimation)
{
    UWidgetAnimation* OpenAnim = NewObject<UWidgetAnimation>();
    UWidgetAnimation* CloseAnim = NewObject<UWidgetAnimation>();
    // Different lengths on purpose: with equal ones, a result that forgot to scale by the close's
    // own length could still pass.
    OpenAnim->EndTime = 1.0f;
    CloseAnim->EndTime = 2.0f;
    // Opacity rises evenly from 0 to 1 in one second on opening and falls evenly from 1 to 0 in
    // two seconds on closing.
    FWidgetAnimationFloatTrack& OpenTrack = OpenAnim->AddFloatTrack(NAME_None, TEXT("RenderOpacity"));
    OpenTrack.Curve.AddKey(0.0f, 0.0f);
    OpenTrack.Curve.AddKey(1.0f, 1.0f);
    FWidgetAnimationFloatTrack& CloseTrack = CloseAnim->AddFloatTrack(NAME_None, TEXT("RenderOpacity"));
    CloseTrack.Curve.AddKey(0.0f, 1.0f);
    CloseTrack.Curve.AddKey(2.0f, 0.0f);

    // Half the open opacity: the close is at half its fade, one second in.
    const float Step = 2.0f / 65536.0f;
    // The start time is found to within a small step, not exactly: the tolerance is the two-second
    // close divided by 65536, about 0.00003 s.
    EXPECT_NEAR(UStageRewardCharmWidget::ComputeCloseStartTime(*OpenAnim, 0.5f, *CloseAnim), 1.0f, Step);
    // At 0.25 s the opening has reached opacity 0.25. The close has opacity 1 - t / 2, which
    // equals 0.25 at t = 1.5.
    EXPECT_NEAR(UStageRewardCharmWidget::ComputeCloseStartTime(*OpenAnim, 0.25f, *CloseAnim), 1.5f, Step);
    EXPECT_EQ(UStageRewardCharmWidget::ComputeCloseStartTime(*OpenAnim, 1.0f, *CloseAnim), 0.0f)
        << "fully open: the close starts at its beginning";

    // Without an opacity track in the open animation: the remaining fraction of the close.
    UWidgetAnimation* Plain = NewObject<UWidgetAnimation>();
    Plain->EndTime = 1.0f;
    // A quarter of the opening has played, so three quarters remain, and 0.75 of the two-second
    // close is 1.5.
    EXPECT_FLOAT_EQ(UStageRewardCharmWidget::ComputeCloseStartTime(*Plain, 0.25f, *CloseAnim), 1.5f);
    Plain->EndTime = 0.0f;
    // A zero length cannot be divided by. Treating it as fully open leaves no remaining fraction,
    // so the close plays from 0.
    EXPECT_FLOAT_EQ(UStageRewardCharmWidget::ComputeCloseStartTime(*Plain, 0.25f, *CloseAnim), 0.0f)
        << "an open animation without length counts as finished";
}

namespace
{
// Adds an owed reward to the base fixture: one cleared stage with three charms in its pool, a
// display name and bonus XP.
class StageRewardCharmMenu : public StageRunMenus
{
protected:
    void SetUp() override
    {
        // The base comes first because it starts the world whose catalogue and progression are
        // changed below.
        StageRunMenus::SetUp();
        // A reference into the catalogue's array, so the edits reach the stage the menu reads. It
        // must not be kept across an added stage, which could move the array.
        StageDefinition& Main = World.Catalogue->Stages[0];
        Main.PermanentCharmPool = {StageRunTestTags::PickA(), StageRunTestTags::PickB(), StageRunTestTags::PickC()};
        Main.DisplayName = FText::FromString(TEXT("Warden"));
        Main.BossBonusXP = 30;
        World.Progression().PendingCharmRewardStages = {StageRunTestTags::Main()};
        // Four clears let every rarity through, so the menu lists the full pool; the title shows
        // the same count as x4.
        World.Progression().StageProgress.FindOrAdd(StageRunTestTags::Main()).ClearCount = 4;
    }

    UStageRewardCharmEntryWidget* Row(UStageRewardCharmWidget* Menu, int32 Index) const
    {
        // The index must be valid, since the array is read without a check here; a row of another
        // type would give null.
        return Cast<UStageRewardCharmEntryWidget>(Menu->EntryWidgets[Index]);
    }
};
} // namespace

// Runs through every way a hold can end on one open menu: released early, interrupted by a focus
// move, and completed. The order matters, because the completed hold closes the menu.
TEST_F(StageRewardCharmMenu, TheMenuListsThePendingStagesCharmsAndClaimsOneByHolding)
{
    UStageRewardCharmWidget* Menu = Open<UStageRewardCharmWidget>();
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(Menu->TitleText->Text.ToString(), TEXT("Warden cleared x4: choose a permanent charm"));
    EXPECT_EQ(Menu->InfoText->Text.ToString(), TEXT("+30 XP banked"));
    ASSERT_EQ(Menu->EntryWidgets.Num(), 3) << "no back entry";
    EXPECT_EQ(Menu->BackEntryIndex, INDEX_NONE);
    // The pool lists A, B, C and the menu shows C, B, A: rows are ordered by rarity, not by pool
    // position. Row 1 is therefore PickB, the charm claimed at the end.
    EXPECT_EQ(Menu->EntryCharmTags, TArray<FGameplayTag>({StageRunTestTags::PickC(), StageRunTestTags::PickB(),
                                                          StageRunTestTags::PickA()}));
    // The threshold is read from the subsystem, so changing that setting does not break this text.
    EXPECT_EQ(Row(Menu, 0)->View.Detail.ToString(), TEXT("Run picks 0/") +
                                                        FString::FromInt(World.StageRun->GetPermanentPickThreshold()));
    EXPECT_EQ(Row(Menu, 0)->FocusFrame->GetVisibility(), ESlateVisibility::HitTestInvisible);

    // Back never closes it.
    Navigation()->MenuReturn();
    EXPECT_TRUE(Menu->IsInViewport());

    // A release before the hold time cancels silently.
    Navigation()->MenuStartSelect();
    EXPECT_TRUE(Row(Menu, 0)->bHolding);
    // 0.5 s is too short to claim. The further second after the release brings the total to 1.5 s,
    // more than the 1.1 s that completes a hold below, so a timer still running would close the
    // menu.
    Seconds(0.5);
    Navigation()->MenuStopSelect();
    EXPECT_FALSE(Row(Menu, 0)->bHolding);
    Seconds(1.0);
    EXPECT_EQ(Closed, 0);

    // Moving the focus while holding cancels too.
    Navigation()->MenuStartSelect();
    // The focus is now on row 1 and stays there, which decides the charm claimed by the full hold.
    Navigation()->MenuNavigate(EUINavigation::Down);
    EXPECT_FALSE(Row(Menu, 0)->bHolding);
    Seconds(1.5);
    EXPECT_EQ(Closed, 0);
    EXPECT_TRUE(World.Progression().PendingCharmRewardStages.Contains(StageRunTestTags::Main()));

    // A full hold on the focused row claims its charm and closes the menu.
    Sounds->ClearPlayedSounds();
    // Claiming removes the stage from the pending list and adds the charm to the permanent tags;
    // both are checked, as is a single start and completion sound.
    Navigation()->MenuStartSelect();
    Seconds(1.1);
    EXPECT_EQ(Closed, 1);
    EXPECT_FALSE(World.Progression().PendingCharmRewardStages.Contains(StageRunTestTags::Main()));
    EXPECT_TRUE(World.StageRun->GetPermanentSkillTags().HasTagExact(StageRunTestTags::PickB()));
    EXPECT_EQ(PlayedOf(Sounds, EUISound::HoldStart).Num(), 1);
    EXPECT_EQ(PlayedOf(Sounds, EUISound::HoldComplete).Num(), 1);
    EXPECT_FALSE(Menu->IsInViewport());
}

// Covers the same hold through raw key events instead of the select calls, because a key press
// also clicks the focused row's button along the way.
TEST_F(StageRewardCharmMenu, TheSelectKeyHeldThroughTheNavigationControllerClaimsTheFocusedCharm)
{
    UStageRewardCharmWidget* Menu = Open<UStageRewardCharmWidget>();
    ASSERT_NE(Menu, nullptr);
    ASSERT_FALSE(Menu->EntryWidgets.IsEmpty());
    // The key's press also clicks the row's inner button: its release must not end the hold.
    Navigation()->HandleMenuKey(EKeys::Enter);
    EXPECT_TRUE(Row(Menu, 0)->bHolding);
    Seconds(0.5);
    Navigation()->HandleMenuKeyReleased(EKeys::Enter);
    EXPECT_FALSE(Row(Menu, 0)->bHolding) << "the key let go early";
    EXPECT_EQ(Closed, 0);

    Navigation()->HandleMenuKey(EKeys::Enter);
    Seconds(1.1);
    // This release arrives after the claim has closed the menu and must not count as another
    // close.
    Navigation()->HandleMenuKeyReleased(EKeys::Enter);
    EXPECT_EQ(Closed, 1);
    // The focus never moved, so row 0 is claimed, the charm listed first.
    EXPECT_TRUE(World.StageRun->GetPermanentSkillTags().HasTagExact(StageRunTestTags::PickC()));
}

// The hold itself succeeds here; it is the claim behind it that is turned down.
TEST_F(StageRewardCharmMenu, ARefusedClaimKeepsTheMenuOpen)
{
    UStageRewardCharmWidget* Menu = Open<UStageRewardCharmWidget>();
    ASSERT_NE(Menu, nullptr);
    ASSERT_FALSE(Menu->EntryWidgets.IsEmpty());
    // The reward is no longer owed when the hold completes.
    World.Progression().PendingCharmRewardStages.Reset();
    Navigation()->MenuStartSelect();
    Seconds(1.1);
    EXPECT_EQ(Closed, 0);
    EXPECT_TRUE(Menu->IsInViewport());
    // The closing flag must not stay set after a refusal, since nothing is closing.
    EXPECT_FALSE(Menu->bClosing);
}

// Clears the pending list before opening, so the menu is built without a stage; it must show a
// title instead of failing.
TEST_F(StageRewardCharmMenu, WithoutAPendingRewardTheMenuSaysSoAndHasNoRows)
{
    World.Progression().PendingCharmRewardStages.Reset();
    UStageRewardCharmWidget* Menu = Open<UStageRewardCharmWidget>();
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(Menu->TitleText->Text.ToString(), TEXT("No boss charm to pick"));
    EXPECT_TRUE(Menu->EntryWidgets.IsEmpty());
}

// ---- Boss select --------------------------------------------------------------------------------

TEST(StageBossSelectTexts, LabelsSplitAtTheFirstSeparatorAndBestTimesShowWholeSeconds)
{
    struct FSplit
    {
        const TCHAR* Label;
        const TCHAR* Boss;
        const TCHAR* Nick;
    };
    // Only the first " - " splits and both halves are trimmed, so later separators stay in the
    // nickname. A label that begins with the separator has no boss part and is kept whole,
    // untrimmed.
    const FSplit Splits[] = {
        {TEXT("Boss - Nick"), TEXT("Boss"), TEXT("Nick")},
        {TEXT("  Boss  -  Nick - More "), TEXT("Boss"), TEXT("Nick - More")},
        {TEXT(" - Nick"), TEXT(" - Nick"), TEXT("")},
        {TEXT("Plain"), TEXT("Plain"), TEXT("")},
    };
    for (const FSplit& Case : Splits)
    {
        FText Boss;
        FText Nick;
        UStageBossSelectWidget::SplitStageLabel(FText::FromString(Case.Label), Boss, Nick);
        EXPECT_EQ(Boss.ToString(), Case.Boss) << Case.Label;
        EXPECT_EQ(Nick.ToString(), Case.Nick) << Case.Label;
    }
    // 3725.9 s is 1 h, 2 min and 5.9 s; the fraction is cut off, not rounded, so 59.99 stays at
    // 59. Zero, negative, infinite and NaN times are no real records and show dashes.
    const TPair<float, const TCHAR*> Times[] = {{3725.9f, TEXT("01:02:05")},
                                                {59.99f, TEXT("00:00:59")},
                                                {0.0f, TEXT("--")},
                                                {-3.0f, TEXT("--")},
                                                {std::numeric_limits<float>::infinity(), TEXT("--")},
                                                {std::numeric_limits<float>::quiet_NaN(), TEXT("--")}};
    for (const auto& [Time, Shown] : Times)
    {
        EXPECT_EQ(UStageBossSelectWidget::FormatBestTime(Time).ToString(), Shown);
    }
}

namespace
{
// Sets up an open stage and one locked behind it, records choices in Chosen, and can send real
// pointer events to rows placed at known positions.
class StageBossSelectMenu : public StageRunMenus
{
protected:
    void SetUp() override
    {
        StageRunMenus::SetUp();
        // Main is open; Second needs Main, and a stage outside the stage data.
        World.Catalogue->Stages[0].DisplayName = FText::FromString(TEXT("A - X"));
        // Main has no recorded clear in this fixture, so this prerequisite locks the second stage.
        World.Catalogue->Stages[1].PrereqStages.AddTag(StageRunTestTags::Main());
        World.Catalogue->Stages[1].DisplayName = FText::FromString(TEXT("Second"));
        Frames(1);
        // Without a cooldown, two moves in the same frame, such as Down then Up, both take effect.
        Navigation()->NavigationCooldownTime = 0.0f;
    }

    void TearDown() override
    {
        // Away from every widget: the hovered rows end with the test.
        Mouse(EMouse::Move, FVector2D(-1.0, -1.0));
        StageRunMenus::TearDown();
    }

    UStageBossSelectWidget* OpenSelect()
    {
        UStageBossSelectWidget* Menu = Open<UStageBossSelectWidget>();
        if (Menu)
        {
            // A choice needs a hold over at least one frame, so subscribing after the menu has
            // opened misses nothing.
            Menu->OnStageChosen.AddLambda([this](FGameplayTag StageId) { Chosen.Add(StageId); });
        }
        return Menu;
    }

    // The stage rows on the screen, one below the other (row i at RowAt(i)), and the menu's texts
    // in a column on the right.
    static void PlaceRows(const UStageBossSelectWidget& Menu)
    {
        for (int32 Index = 0; Index < Menu.EntryWidgets.Num(); ++Index)
        {
            // RowAt lies 50 across and 20 down inside its row. Row 0 starts at (100, 130) and
            // covers y 130 to 210; row 1 starts at y 230, so a 20-unit gap keeps the rows from
            // overlapping.
            Menu.EntryWidgets[Index]->SetCachedGeometry(FGeometry(RowAt(Index) - FVector2D(50.0, 20.0), FVector2D(400.0, 80.0)));
        }
        int32 Line = 0;
        for (UTextBlock* Text : {Menu.TitleText, Menu.InfoText, Menu.StatusText, Menu.BossNameText,
                                 Menu.BossNicknameText, Menu.ClearTimeText, Menu.CharmsGainedText,
                                 Menu.RequirementText, Menu.ClearCountText, Menu.DescriptionText})
        {
            ASSERT_NE(Text, nullptr);
            // The column starts at x 1200, well right of the rows, which end at x 500. Lines are
            // 40 high and stacked from y 0, so no text covers a row and takes its mouse events.
            Text->SetCachedGeometry(FGeometry(FVector2D(1200.0, 40.0 * Line++), FVector2D(600.0, 40.0)));
        }
    }
    // Row spacing of 100 has to stay above the row height of 80 set in PlaceRows.
    static FVector2D RowAt(int32 Index) { return FVector2D(150.0, 150.0 + 100.0 * Index); }

    enum class EMouse
    {
        Move,
        Press,
        DoubleClick,
        Release,
    };
    static void Mouse(EMouse Action, const FVector2D& At)
    {
        FSlateApplication& Application = FSlateApplication::Get();
        switch (Action)
        {
        case EMouse::Move:
            // A move event carries the previous cursor position as well, which tells the row being
            // left from the row being entered.
            Application.ProcessMouseMoveEvent(FPointerEvent(At, Application.GetCursorPos()));
            break;
        case EMouse::Press:
            Application.ProcessMouseButtonDownEvent(FPointerEvent(At, EKeys::LeftMouseButton));
            break;
        case EMouse::DoubleClick:
            // Sent as an event of its own, without a Press before it, so a row has to handle it
            // separately to start a hold.
            Application.ProcessMouseButtonDoubleClickEvent(FPointerEvent(At, EKeys::LeftMouseButton));
            break;
        case EMouse::Release:
            Application.ProcessMouseButtonUpEvent(FPointerEvent(At, EKeys::LeftMouseButton));
            break;
        }
    }

    // Grows by one for each OnStageChosen broadcast, so tests can check both the stage and that it
    // was sent once.
    TArray<FGameplayTag> Chosen;
};
} // namespace

// Checks the data built for each row first, then how the details panel follows the focus onto a
// locked stage and back.
TEST_F(StageBossSelectMenu, RowsShowEachStageAndALockedStageNamesItsMissingBosses)
{
    UStageBossSelectWidget* Menu = OpenSelect();
    ASSERT_NE(Menu, nullptr);
    ASSERT_EQ(Menu->EntryViews.Num(), 2);
    EXPECT_EQ(Menu->EntryWidgets.Num(), 2) << "no back entry when there are stages";
    EXPECT_EQ(Menu->TitleText->Text.ToString(), TEXT("Level Select"));
    const StageBossEntryView& First = Menu->EntryViews[0];
    EXPECT_TRUE(First.bAvailable);
    EXPECT_EQ(First.BossName.ToString(), TEXT("A"));
    EXPECT_EQ(First.Nickname.ToString(), TEXT("X"));
    EXPECT_EQ(First.StatusText.ToString(), TEXT("NOT CLEARED"));
    EXPECT_EQ(First.BestTimeText.ToString(), TEXT("--"));
    const StageBossEntryView& Locked = Menu->EntryViews[1];
    EXPECT_FALSE(Locked.bAvailable);
    EXPECT_EQ(Locked.StatusText.ToString(), TEXT("LOCKED"));
    // The requirement uses the boss half of "A - X", not the full label.
    EXPECT_EQ(Locked.RequirementText.ToString(), TEXT("Defeat A to unlock"));
    EXPECT_EQ(Menu->BossNameText->Text.ToString(), TEXT("A")) << "the first view is shown";

    // Moving to the locked row shows its requirement in the description, in the locked colour
    // with each text's own alpha; moving back restores the colours first seen.
    Menu->ClearTimeText->SetColorAndOpacity(FLinearColor(1.0f, 0.5f, 0.0f, 0.5f));
    // The colour was changed after the menu had remembered the original one. Forgetting that entry
    // makes the next recolouring take the new colour as the base to return to.
    Menu->DetailBaseColors.Remove(Menu->ClearTimeText);
    Navigation()->MenuNavigate(EUINavigation::Down);
    EXPECT_EQ(Menu->DescriptionText->Text.ToString(), TEXT("Defeat A to unlock"));
    // The description already carries the requirement for a locked stage, so the separate line is
    // hidden to avoid showing it twice.
    EXPECT_EQ(Menu->RequirementText->GetVisibility(), ESlateVisibility::Collapsed);
    // Red, green and blue are replaced, while the text's own alpha of 0.5 is kept.
    EXPECT_EQ(Menu->ClearTimeText->ColorAndOpacity, FLinearColor(0.35f, 0.35f, 0.35f, 0.5f));
    Navigation()->MenuNavigate(EUINavigation::Up);
    EXPECT_EQ(Menu->ClearTimeText->ColorAndOpacity, FLinearColor(1.0f, 0.5f, 0.0f, 0.5f));
}

// Builds the view directly with the static function, so no menu has to be open.
TEST_F(StageBossSelectMenu, RequirementsJoinEveryMissingBossLeftToRight)
{
    StageDefinition Third;
    Third.StageId = StageRunTestTags::Extra();
    Third.PrereqStages.AddTag(StageRunTestTags::Main());
    Third.PrereqStages.AddTag(StageRunTestTags::Second());
    // PickA is a charm tag with no stage behind it, which leaves no display name to look up.
    Third.PrereqStages.AddTag(StageRunTestTags::PickA());
    World.Catalogue->Stages.Add(Third);
    const StageBossEntryView View = UStageBossSelectWidget::BuildEntryView(*World.StageRun, Third);
    // None of the three has been cleared, so all count as missing, in the order in which they were
    // added.
    ASSERT_EQ(View.MissingPrereqNames.Num(), 3);
    EXPECT_EQ(View.MissingPrereqNames[2].ToString(), StageRunTestTags::PickA().GetTagName().ToString())
        << "a stage outside the stage data is named by its tag";
    EXPECT_EQ(View.RequirementText.ToString(),
              TEXT("Defeat A and Second and ") + StageRunTestTags::PickA().GetTagName().ToString() +
                  TEXT(" to unlock"));
}

// Uses single long ticks to show that a stalled frame cannot complete a hold by itself.
TEST_F(StageBossSelectMenu, AHoldAdvancesAtMostATenthASecondPerFrameAndStartsTheStage)
{
    // Set before the hold starts; TearDown puts the saved value back.
    GetMutableDefault<UStageRunSettings>()->BossSelectHoldDuration = 0.25f;
    UStageBossSelectWidget* Menu = OpenSelect();
    ASSERT_NE(Menu, nullptr);
    Navigation()->MenuStartSelect();
    EXPECT_TRUE(Menu->bHoldActive);
    World.Runs.GetLoop().Tick(0.5);
    EXPECT_NEAR(Menu->HoldElapsed, 0.1f, 1e-5f) << "a long frame counts a tenth of a second";
    // With 0.1 s counted per frame the hold stands at 0.2 after two ticks, still below 0.25. The
    // third brings 0.3 and starts the stage.
    World.Runs.GetLoop().Tick(0.5);
    EXPECT_TRUE(Chosen.IsEmpty());
    World.Runs.GetLoop().Tick(0.5);
    EXPECT_EQ(Chosen, TArray<FGameplayTag>({StageRunTestTags::Main()}));
    EXPECT_TRUE(Menu->bStageChosen);
    EXPECT_EQ(Closed, 1) << "no travel pending: closed at once";
    EXPECT_EQ(PlayedOf(Sounds, EUISound::StartGame).Num(), 1);
}

// Enter held on a row through the UI framework: its press selects too, and the navigation kit then
// clicks the row's button (a press and a release at once); the hold lives on until the key is let
// go, so holding the key long enough starts the stage and letting it go early starts nothing.
TEST_F(StageBossSelectMenu, AHeldConfirmKeyHoldsToTheEndAndItsReleaseCancels)
{
    GetMutableDefault<UStageRunSettings>()->BossSelectHoldDuration = 0.25f;
    UStageBossSelectWidget* Menu = OpenSelect();
    ASSERT_NE(Menu, nullptr);
    FSlateApplication& Application = FSlateApplication::Get();
    Application.ProcessKeyDownEvent(FKeyEvent(EKeys::Enter));
    EXPECT_TRUE(Menu->bHoldActive) << "the kit's click of the row's button does not cancel it";
    // Counts 0.1 s of the required 0.25, so the release that follows comes too early.
    World.Runs.GetLoop().Tick(0.1);
    Application.ProcessKeyUpEvent(FKeyEvent(EKeys::Enter));
    EXPECT_FALSE(Menu->bHoldActive) << "letting the key go cancels";
    World.Runs.GetLoop().Tick(0.5);
    EXPECT_TRUE(Chosen.IsEmpty());

    Application.ProcessKeyDownEvent(FKeyEvent(EKeys::Enter));
    // Three frames of 0.1 s make 0.3 s, past the 0.25 s needed. The earlier 0.1 s does not carry
    // over: the cancelled hold started again from zero.
    for (int32 Frame = 0; Frame < 3; ++Frame)
    {
        World.Runs.GetLoop().Tick(0.1);
    }
    EXPECT_EQ(Chosen, TArray<FGameplayTag>({StageRunTestTags::Main()}));
    Application.ProcessKeyUpEvent(FKeyEvent(EKeys::Enter));
}

// Tries three ways to cancel, then three presses that find a locked stage, the wrong device and
// finally an allowed start.
TEST_F(StageBossSelectMenu, ReleaseFocusMovesAndDeactivationCancelAndALockedStageRefuses)
{
    // With a zero hold time any hold still active completes on the next frame, so a cancel that
    // failed would show up in Chosen at once.
    GetMutableDefault<UStageRunSettings>()->BossSelectHoldDuration = 0.0f;
    UStageBossSelectWidget* Menu = OpenSelect();
    ASSERT_NE(Menu, nullptr);
    for (int32 Way = 0; Way < 3; ++Way)
    {
        Navigation()->MenuStartSelect();
        ASSERT_TRUE(Menu->bHoldActive) << Way;
        switch (Way)
        {
        case 0:
            Navigation()->MenuStopSelect();
            break;
        case 1:
            // The application is activated again straight away; the hold must stay cancelled and
            // not resume.
            FSlateApplication::Get().ProcessApplicationActivationEvent(false);
            FSlateApplication::Get().ProcessApplicationActivationEvent(true);
            break;
        case 2:
            // Comes last on purpose, because it leaves the focus on the locked stage that the next
            // part needs.
            Navigation()->MenuNavigate(EUINavigation::Down);
            break;
        }
        EXPECT_FALSE(Menu->bHoldActive) << Way;
        Frames(1);
        EXPECT_TRUE(Chosen.IsEmpty()) << Way;
    }
    // Focus is on the locked stage now.
    Sounds->ClearPlayedSounds();
    Navigation()->MenuStartSelect();
    // A refused press starts no hold and plays the denied sound once, so the player gets an
    // answer.
    EXPECT_FALSE(Menu->bHoldActive);
    EXPECT_EQ(PlayedOf(Sounds, EUISound::Denied).Num(), 1);

    // With the mouse as the device a keyboard-style press starts nothing.
    Navigation()->MenuNavigate(EUINavigation::Up);
    Navigation()->CurrentInputType = EInputType::Mouse;
    Navigation()->MenuStartSelect();
    EXPECT_FALSE(Menu->bHoldActive);
    Navigation()->CurrentInputType = EInputType::Keyboard;

    // A zero hold time completes on the first frame.
    Navigation()->MenuStartSelect();
    Frames(1);
    EXPECT_EQ(Chosen.Num(), 1);
    // Back after the menu has closed must not close it a second time, so the count stays at 1.
    Navigation()->MenuReturn();
    EXPECT_EQ(Closed, 1);
}

// Separates three moments that otherwise fall together: the choice, its announcement after the
// delay, and the close when the travel happens.
TEST_F(StageBossSelectMenu, TheFadeOutDelayRunsWhileTheGameIsPausedAndTheMenuClosesAtTheTravel)
{
    GetMutableDefault<UStageRunSettings>()->BossSelectHoldDuration = 0.0f;
    // Written to the default object, so it must come before the menu is created.
    GetMutableDefault<UStageBossSelectWidget>()->FadeOutDelay = 0.5f;
    UStageBossSelectWidget* Menu = OpenSelect();
    ASSERT_NE(Menu, nullptr);
    // The station starts the run, which travels to the stage.
    Menu->OnStageChosen.AddLambda([this](FGameplayTag StageId) { World.StageRun->StartRun(StageId); });
    Navigation()->MenuStartSelect();
    // One frame completes the zero-length hold. The stage is chosen now, but OnStageChosen waits
    // for the delay.
    Frames(1);
    EXPECT_TRUE(Menu->bStageChosen);
    UGameplayStatics::SetGamePaused(World.Runs.World(), true);
    EXPECT_FALSE(Navigation()->IsSelectInputAllowed()) << "menu input is off once chosen";
    // 0.3 s is short of the 0.5 s delay; the second 0.3 s brings 0.6 and passes it, although the
    // game is paused throughout.
    Seconds(0.3);
    EXPECT_TRUE(Chosen.IsEmpty());
    Seconds(0.3);
    EXPECT_EQ(Chosen, TArray<FGameplayTag>({StageRunTestTags::Main()})) << "the delay ran while paused";
    // Called on the menu directly, since the navigation component no longer accepts menu input at
    // this point.
    Menu->OnReturn();
    EXPECT_EQ(Closed, 0) << "back does nothing after the choice; the menu waits for the level";
    UGameplayStatics::SetGamePaused(World.Runs.World(), false);
    // With the game running again the pending travel can proceed, and it is the travel that closes
    // the menu.
    Seconds(3.0);
    EXPECT_EQ(Closed, 1) << "closed when the stage level was about to open";
}

// The mouse on the rows: a left press on an unfocused row only focuses it; on the focused row it
// holds like the confirm key until the button is let go or the cursor leaves the row, and a double
// click there holds too.
TEST_F(StageBossSelectMenu, TheMouseHoldsOnTheFocusedRowUntilReleasedOrTheCursorLeaves)
{
    GetMutableDefault<UStageRunSettings>()->BossSelectHoldDuration = 0.25f;
    UStageBossSelectWidget* Menu = OpenSelect();
    ASSERT_NE(Menu, nullptr);
    // Pointer events find their row by its geometry, so the rows need positions before the first
    // mouse event.
    PlaceRows(*Menu);
    auto* First = Cast<UStageBossEntryWidget>(Menu->EntryWidgets[0]);
    auto* Locked = Cast<UStageBossEntryWidget>(Menu->EntryWidgets[1]);
    ASSERT_TRUE(First && Locked);
    ASSERT_EQ(Menu->GetCurrentComponent(), First);

    // Clicking the locked row focuses it: no hold, no refusal.
    Sounds->ClearPlayedSounds();
    Mouse(EMouse::Move, RowAt(1));
    // The hold is judged by the focus before the press. The row was not focused yet, so the press
    // only moves the focus and the lock is not even asked about.
    Mouse(EMouse::Press, RowAt(1));
    EXPECT_EQ(Menu->GetCurrentComponent(), Locked);
    EXPECT_FALSE(Menu->bHoldActive);
    EXPECT_FALSE(Locked->bMouseHolding);
    EXPECT_TRUE(PlayedOf(Sounds, EUISound::Denied).IsEmpty());
    EXPECT_EQ(Menu->BossNameText->Text.ToString(), TEXT("Second")) << "the details follow the focus";
    Mouse(EMouse::Release, RowAt(1));
    // A press on the focused locked row asks for the hold, which it refuses.
    Mouse(EMouse::Press, RowAt(1));
    EXPECT_FALSE(Menu->bHoldActive);
    EXPECT_EQ(PlayedOf(Sounds, EUISound::Denied).Num(), 1);
    Mouse(EMouse::Release, RowAt(1));
    Mouse(EMouse::Move, RowAt(0));
    Mouse(EMouse::Press, RowAt(0));
    EXPECT_EQ(Menu->GetCurrentComponent(), First);
    EXPECT_FALSE(Menu->bHoldActive) << "the press that focuses does not hold";
    Mouse(EMouse::Release, RowAt(0));

    // An early release, the cursor leaving the row, a double click released early: cancelled.
    struct FCase
    {
        const TCHAR* Name;
        EMouse Start;
        EMouse End;
        FVector2D EndAt;
    };
    // The leave case ends at (1000, 900), to the right of the rows and left of the text column, so
    // the cursor is over neither.
    for (const FCase& Case : {FCase{TEXT("release"), EMouse::Press, EMouse::Release, RowAt(0)},
                              FCase{TEXT("leave"), EMouse::Press, EMouse::Move, FVector2D(1000.0, 900.0)},
                              FCase{TEXT("double click"), EMouse::DoubleClick, EMouse::Release, RowAt(0)}})
    {
        SCOPED_TRACE(Case.Name);
        Mouse(EMouse::Move, RowAt(0));
        Mouse(Case.Start, RowAt(0));
        ASSERT_TRUE(Menu->bHoldActive);
        // The row tracks the mouse hold itself, apart from the menu's own flag, and both have to
        // be cleared when the hold ends.
        EXPECT_TRUE(First->bMouseHolding);
        World.Runs.GetLoop().Tick(0.1);
        Mouse(Case.End, Case.EndAt);
        EXPECT_FALSE(Menu->bHoldActive);
        EXPECT_FALSE(First->bMouseHolding);
        // Lets the button go in the leave case, where it is still down. In the other two cases
        // this is a second release, which must do nothing.
        Mouse(EMouse::Release, Case.EndAt);
        World.Runs.GetLoop().Tick(0.5);
        EXPECT_TRUE(Chosen.IsEmpty());
        // A cancelled hold keeps the focus on the row, so the next case can start holding without
        // another focusing click.
        EXPECT_EQ(Menu->GetCurrentComponent(), First);
    }

    // Held long enough, the stage starts; the late release changes nothing.
    Mouse(EMouse::Move, RowAt(0));
    Mouse(EMouse::Press, RowAt(0));
    // 3 frames of 0.1 s pass the 0.25 s hold time while the button is still down.
    for (int32 Frame = 0; Frame < 3; ++Frame)
    {
        World.Runs.GetLoop().Tick(0.1);
    }
    EXPECT_EQ(Chosen, TArray<FGameplayTag>({StageRunTestTags::Main()}));
    // The release comes after the stage was chosen and the menu closed; neither count may change.
    Mouse(EMouse::Release, RowAt(0));
    EXPECT_EQ(Chosen.Num(), 1);
    EXPECT_EQ(Closed, 1);
}
