// The tutorial guide pop-up and the topic list on the level test map: pages and their buttons,
// the page indicator, the OK lock on the loop's clock, the video steps on a media player, the
// pause, and guides with pages that are not there.
#include "Feature/Player/Controller/Widget/WidgetTutorialDetail.h"

#include "../../../Level/LevelTestSupport.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/CanvasPanel.h"
#include "Components/HorizontalBox.h"
#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Components/TextBlock.h"
#include "Components/WrapBox.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/MenuBase/CarouselWidget.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Media/MediaPlayer.h"
#include "Media/MediaSource.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Shared by the widget classes below and the fixture, so events from the pop-up and its indicator
// end up in one ordered list. It outlives a test, which is why SetUp and TearDown both reset it.
TArray<FString> GLog;
constexpr const TCHAR* GuardMoviePath = TEXT("/Game/Movies/Guard.Guard");
constexpr const TCHAR* DodgeMoviePath = TEXT("/Game/Movies/Dodge.Dodge");
// SetUp registers a data table under this path, so it leads to an existing object of the wrong
// type.
constexpr const TCHAR* NotAMoviePath = TEXT("/Game/Movies/NotAMovie.NotAMovie");
constexpr const TCHAR* TopicTablePath = TEXT("/Game/Data/DT_TopicListTest.DT_TopicListTest");
// The media player the topic list's layout names.
UMediaPlayer* GListPlayer = nullptr;
} // namespace

class UTestCarouselItem : public UUserWidget
{
    // An item without content, since the tests only count how many the indicator holds.
    DECLARE_CLASS(UTestCarouselItem, UUserWidget)
};
IMPLEMENT_CLASS(UTestCarouselItem, "/Script/ProductionTests") {}

// The page indicator: a wrap box of items; records the page it is told to show.
class UTestCarousel : public UCarouselWidget
{
    DECLARE_CLASS(UTestCarousel, UCarouselWidget)
public:
    // Replaces the base behaviour with a log line, so a page change is seen as the index handed to
    // the indicator.
    void Show_Implementation(int32 Index) override { GLog.Add(FString::Printf(TEXT("Show %d"), Index)); }

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // The name matches the CarouselBox field, whose children a test counts after the pop-up is
        // closed.
        Tree.RootWidget = Tree.ConstructWidget<UWrapBox>(UWrapBox::StaticClass(), TEXT("CarouselBox"));
        // Set while the tree is built, so the item class is known before any page asks for items.
        CarouselItemClass = UTestCarouselItem::StaticClass();
    }
};
IMPLEMENT_CLASS(UTestCarousel, "/Script/ProductionTests") {}

// The pop-up with every child its layout binds; records its content events.
class UTestGuidePopup : public UWidgetTutorialDetail
{
    DECLARE_CLASS(UTestGuidePopup, UWidgetTutorialDetail)
public:
    // Only logs and does not call the base, so clicking OK leaves this pop-up on screen. Tests
    // using it remove it themselves.
    void ClosePopup_Implementation() override { GLog.Add(TEXT("ClosePopup")); }
    void OnTutorialDetailChanged_Implementation(const FText& Topic, const FText& Detail) override
    {
        GLog.Add(FString::Printf(TEXT("Detail %s: %s"), *Topic.ToString(), *Detail.ToString()));
    }

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        auto* Root = Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
        Tree.RootWidget = Root;
        // These names have to match the pop-up's fields, because the tests read the texts,
        // buttons, video and indicator through them.
        Root->AddChild(
            Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), TEXT("TopicTextBlock")));
        Root->AddChild(
            Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), TEXT("DetailTextBlock")));
        for (const TCHAR* Button : {TEXT("OKButton"), TEXT("PrevButton"), TEXT("NextButton")})
        {
            Root->AddChild(Tree.ConstructWidget<UUINavComponent>(UUINavComponent::StaticClass(), Button));
        }
        Root->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), TEXT("Video")));
        Root->AddChild(Tree.ConstructWidget<UBorder>(UBorder::StaticClass(), TEXT("LoadingBorder")));
        auto* Box = Tree.ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass(), TEXT("CarouselsBox"));
        Root->AddChild(Box);
        Box->AddChild(
            Tree.ConstructWidget<UTestCarousel>(UTestCarousel::StaticClass(), TEXT("CarouselsWidget")));
        NumberOfSections = 1;
    }
};
IMPLEMENT_CLASS(UTestGuidePopup, "/Script/ProductionTests") {}

// A topic list of two entries, Guard and Jump (a topic the table lacks).
class UTestTopicList : public UWidgetTutorialComboList
{
    DECLARE_CLASS(UTestTopicList, UWidgetTutorialComboList)
public:
    UWidgetTutorialComboButton* Guard = nullptr;
    UWidgetTutorialComboButton* Jump = nullptr;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        auto* Root = Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
        Tree.RootWidget = Root;
        Root->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("TopicTextBlock")));
        Root->AddChild(
            Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), TEXT("DetailTextBlock")));
        Root->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), TEXT("Video")));
        Root->AddChild(Tree.ConstructWidget<UBorder>(UBorder::StaticClass(), TEXT("LoadingBorder")));
        Guard = Tree.ConstructWidget<UWidgetTutorialComboButton>(UWidgetTutorialComboButton::StaticClass(),
                                                                 TEXT("Guard"));
        // The ID is the row name looked up in the topic table. SetUp adds a row for Guard but none
        // for Jump.
        Guard->TutorialID = FName(TEXT("Guard"));
        Jump = Tree.ConstructWidget<UWidgetTutorialComboButton>(UWidgetTutorialComboButton::StaticClass(),
                                                                TEXT("Jump"));
        Jump->TutorialID = FName(TEXT("Jump"));
        Root->AddChild(Guard);
        Root->AddChild(Jump);
        NumberOfSections = 1;
        // The player comes from a global because the tree is built while the widget is being
        // created, before the test has a pointer to set the field on.
        MediaPlayer = GListPlayer;
        // The table is named by path only, so it has to be registered under that path before the
        // list needs it.
        TutorialData = TSoftObjectPtr<UDataTable>(FSoftObjectPath(TopicTablePath));
    }
};
IMPLEMENT_CLASS(UTestTopicList, "/Script/ProductionTests") {}

namespace
{
class TutorialGuideTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GLog.Reset();
        // The maps must be registered before the start, which opens one of them by name.
        LevelTestMaps::Register();
        ASSERT_TRUE(Runs.Start(nullptr, LevelTestMaps::Main));
        Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        Player = NewObject<UMediaPlayer>(Runs.World());
        GuardMovie = Movie(GuardMoviePath, TEXT("/Game/Movies/Guard.mp4"));
        DodgeMovie = Movie(DodgeMoviePath, TEXT("/Game/Movies/Dodge.mp4"));
        NotAMovie = NewObject<UDataTable>(Runs.World());
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(NotAMoviePath), NotAMovie);
        Table = NewObject<UDataTable>(Runs.World());
        // The row struct has to be set before rows are added, since a data table stores its rows
        // in that struct's layout.
        Table->SetRowStruct(TutorialDescription::StaticStruct());
        Table->AddRow(FName(TEXT("Guard")), Topic(TEXT("Guard"), TEXT("Hold <Key>Guard</>"), GuardMoviePath));
        Table->AddRow(FName(TEXT("Dodge")), Topic(TEXT("Dodge"), TEXT("Roll away"), DodgeMoviePath));
        // This row exists but its video path leads to the data table registered above, so the
        // topic is found and its video is not.
        Table->AddRow(FName(TEXT("Parry")), Topic(TEXT("Parry"), TEXT("Guard late"), NotAMoviePath));
    }
    void TearDown() override
    {
        // The registry is shared by the whole process, so an entry left behind would reach the
        // next test. The topic table's path is always in the list, although just one test
        // registers it.
        Runs.Stop();
        for (const TCHAR* Path : {GuardMoviePath, DodgeMoviePath, NotAMoviePath, TopicTablePath})
        {
            FAssetRegistry::Get().Unregister(FSoftObjectPath(Path));
        }
        GLog.Reset();
    }

    // The asset path is what rows and pages refer to. The URL is what the media player reports, so
    // tests compare that one.
    UMediaSource* Movie(const TCHAR* Path, const TCHAR* Url)
    {
        UMediaSource* Source = NewObject<UMediaSource>(Runs.World());
        Source->Url = Url;
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(Path), Source);
        return Source;
    }
    static TutorialDescription Topic(const TCHAR* Title, const TCHAR* Description, const TCHAR* MoviePath)
    {
        TutorialDescription Row;
        Row.Topic = FText::FromString(Title);
        Row.Description = FText::FromString(Description);
        Row.MediaSource = TSoftObjectPtr<UMediaSource>(FSoftObjectPath(MoviePath));
        return Row;
    }
    // Carries only an ID, so its texts and video come from the table row of that name.
    static TutorialGuideData Page(const TCHAR* TutorialID)
    {
        TutorialGuideData Page;
        Page.TutorialID = FName(TutorialID);
        return Page;
    }
    // Carries its own texts instead of a table row's. A null MoviePath leaves the media source
    // empty, which makes a page without a video.
    static TutorialGuideData OwnPage(const TCHAR* Title, const TCHAR* MoviePath)
    {
        TutorialGuideData Page;
        Page.bOverrideData = true;
        Page.Topic = FText::FromString(Title);
        Page.Detail = FText::FromString(FString(Title) + TEXT(" text"));
        if (MoviePath)
        {
            Page.MediaSource = TSoftObjectPtr<UMediaSource>(FSoftObjectPath(MoviePath));
        }
        return Page;
    }

    // The pop-up shown as the controller shows it, with the test's media player.
    UTestGuidePopup* Open(float CanCloseDelayTime = 0.5f)
    {
        auto* Popup = CreateWidget<UTestGuidePopup>(Controller, UTestGuidePopup::StaticClass());
        EXPECT_NE(Popup, nullptr);
        // The player and the delay are set before the pop-up is shown, so it already uses the
        // test's values when it appears.
        Popup->MediaPlayer = Player;
        Popup->CanCloseDelayTime = CanCloseDelayTime;
        EXPECT_NE(Controller->GoToBuiltWidget(Popup, false, false, 2), nullptr);
        // Logged beside the pop-up's own events, so a test can check that the guide reports its
        // close after ClosePopup.
        Popup->OnGuideClosed.AddLambda([] { GLog.Add(TEXT("GuideClosed")); });
        return Popup;
    }
    // Where the pop-up is: "topic | prev next | video url | items".
    static FString State(const UWidgetTutorialDetail* Popup)
    {
        auto Button = [](const UUINavComponent* B)
        {
            // Collapsed is checked first, so a hidden button reads "hidden" whether or not it is
            // enabled.
            if (B->GetVisibility() == ESlateVisibility::Collapsed)
            {
                return TEXT("hidden");
            }
            return B->GetIsEnabled() ? TEXT("on") : TEXT("off");
        };
        // A first page of three gives "0 Guard | off on | video /Game/Movies/Guard.mp4 | 3 items
        // 1", where the last number is the indicator's opacity. The media source is dereferenced,
        // so call this only after a page with a video has been shown.
        return FString::Printf(
            TEXT("%d %s | %s %s | %s %s | %d items %.0f"), Popup->CurrentPage,
            *Popup->TopicTextBlock->GetText().ToString(), Button(Popup->PrevButton),
            Button(Popup->NextButton),
            Popup->Video->GetVisibility() == ESlateVisibility::Collapsed ? TEXT("no video") : TEXT("video"),
            *Popup->CurrentMediaSource.Get()->GetUrl(), Popup->CarouselsWidget->Carousels.Num(),
            Popup->CarouselsBox->GetRenderOpacity());
    }
    // The whole time passes in a single tick, so Advance(0.3) is one long frame and not many short
    // ones.
    void Advance(double Seconds) { Runs.GetLoop().Tick(Seconds); }

    FGameRuns Runs;
    AControllerPlayerBase* Controller = nullptr;
    UMediaPlayer* Player = nullptr;
    UMediaSource* GuardMovie = nullptr;
    UMediaSource* DodgeMovie = nullptr;
    UDataTable* NotAMovie = nullptr;
    UDataTable* Table = nullptr;
};
} // namespace

TEST_F(TutorialGuideTest, OnePageHidesThePageButtonsAndTheIndicator)
{
    UTestGuidePopup* Popup = Open();
    EXPECT_TRUE(Popup->IsShown());
    Popup->SetTutorialPages(Table, {Page(TEXT("Guard"))});
    // With a single page both buttons are collapsed. The indicator still gets its one item but is
    // made fully transparent.
    EXPECT_EQ(State(Popup), TEXT("0 Guard | hidden hidden | video /Game/Movies/Guard.mp4 | 1 items 0"));
    EXPECT_EQ(Popup->DetailTextBlock->GetText().ToString(), TEXT("Hold <Key>Guard</>"));
    EXPECT_EQ(Popup->DetailTextBlock->GetLayoutRefreshCount(), 1);
    // The texts are announced before the indicator is told the page.
    EXPECT_EQ(GLog, (TArray<FString>{TEXT("Detail Guard: Hold <Key>Guard</>"), TEXT("Show 0")}));
}

TEST_F(TutorialGuideTest, ThreePagesStepWithinTheirEnds)
{
    UTestGuidePopup* Popup = Open();
    Popup->SetTutorialPages(Table,
                            {Page(TEXT("Guard")), Page(TEXT("Dodge")), OwnPage(TEXT("Combo"), nullptr)});
    EXPECT_EQ(State(Popup), TEXT("0 Guard | off on | video /Game/Movies/Guard.mp4 | 3 items 1"));
    // On the first page this does nothing, and it must not tell the indicator to show page 0
    // again. The log compared at the end would reveal that.
    Popup->GoToPreviousPage();
    EXPECT_EQ(Popup->CurrentPage, 0);

    // Some steps go through the buttons' click events and others through the methods, which checks
    // the wiring as well as the paging.
    Popup->NextButton->OnClicked.Broadcast();
    EXPECT_EQ(State(Popup), TEXT("1 Dodge | on on | video /Game/Movies/Dodge.mp4 | 3 items 1"));
    Popup->GoToNextPage();
    // This page has no video, so the image collapses, but the current source is left as it was.
    // That is why the Dodge URL still appears beside "no video".
    EXPECT_EQ(State(Popup), TEXT("2 Combo | on off | no video /Game/Movies/Dodge.mp4 | 3 items 1"));
    Popup->GoToNextPage();
    EXPECT_EQ(Popup->CurrentPage, 2);
    Popup->PrevButton->OnClicked.Broadcast();
    EXPECT_EQ(State(Popup), TEXT("1 Dodge | on on | video /Game/Movies/Dodge.mp4 | 3 items 1"));
    // Six moves leave four lines, because the step before the first page and the one past the last
    // page are both ignored.
    EXPECT_EQ(GLog.FilterByPredicate([](const FString& Line) { return Line.StartsWith(TEXT("Show")); }),
              (TArray<FString>{TEXT("Show 0"), TEXT("Show 1"), TEXT("Show 2"), TEXT("Show 1")}));
}

TEST_F(TutorialGuideTest, OwnPagesAndTopicsTheTableLacks)
{
    UTestGuidePopup* Popup = Open();
    Popup->SetTutorialPages(Table, {OwnPage(TEXT("Stance"), nullptr), OwnPage(TEXT("Swing"), GuardMoviePath),
                                    Page(TEXT("Jump")), Page(TEXT("Parry"))});
    EXPECT_EQ(Popup->Video->GetVisibility(), ESlateVisibility::Collapsed);
    // No source has been set at this point, so the fields are checked one by one instead of
    // through State, which needs one.
    EXPECT_FALSE(Popup->CurrentMediaSource.IsValid());
    Popup->GoToNextPage();
    EXPECT_EQ(Popup->Video->GetVisibility(), ESlateVisibility::Visible);
    EXPECT_EQ(Popup->TopicTextBlock->GetText().ToString(), TEXT("Swing"));
    // A topic the table lacks keeps what the page before showed.
    Popup->GoToNextPage();
    // The page number moves on to 2 even though the topic is still Swing, so paging continues past
    // a missing topic.
    EXPECT_EQ(State(Popup), TEXT("2 Swing | on on | video /Game/Movies/Guard.mp4 | 4 items 1"));
    // A video that is not a media source counts as none.
    Popup->GoToNextPage();
    // The row was found, so the text changes. Only the video is dropped.
    EXPECT_EQ(Popup->TopicTextBlock->GetText().ToString(), TEXT("Parry"));
    EXPECT_EQ(Popup->Video->GetVisibility(), ESlateVisibility::Collapsed);
}

TEST_F(TutorialGuideTest, TheVideoShowsAsItOpensAndLoops)
{
    UTestGuidePopup* Popup = Open();
    Popup->SetTutorialPages(Table, {OwnPage(TEXT("Stance"), nullptr), Page(TEXT("Dodge"))});
    EXPECT_FALSE(Player->IsPlaying());
    Popup->GoToNextPage();
    // No tick is run between the step and these checks, so opening, rewinding and starting the
    // video all happen within GoToNextPage.
    EXPECT_EQ(Player->GetUrl(), TEXT("/Game/Movies/Dodge.mp4"));
    EXPECT_EQ(Player->GetRewindCount(), 1);
    EXPECT_TRUE(Player->IsLooping());
    EXPECT_TRUE(Player->IsPlaying());
    EXPECT_EQ(Popup->LoadingBorder->GetVisibility(), ESlateVisibility::Collapsed);

    // Taken off screen, the pop-up closes its player and hears no more of it; the indicator's
    // items go.
    Popup->RemoveFromParent();
    EXPECT_FALSE(Popup->IsShown());
    EXPECT_TRUE(Popup->CarouselsWidget->Carousels.IsEmpty());
    EXPECT_EQ(Popup->CarouselsWidget->CarouselBox->GetChildrenCount(), 0);
    EXPECT_TRUE(Player->GetUrl().IsEmpty());
    // Shown by hand so that a handler still listening would give itself away: opening a video on
    // the same player would collapse the border again.
    Popup->LoadingBorder->SetVisibility(ESlateVisibility::Visible);
    Player->OpenSource(GuardMovie);
    EXPECT_EQ(Popup->LoadingBorder->GetVisibility(), ESlateVisibility::Visible);
}

TEST_F(TutorialGuideTest, OKUnlocksAfterItsDelayOnTheLoopsClock)
{
    const struct
    {
        float Delay;
        double FirstTick;
        bool bUnlockedAfterFirstTick;
    } Cases[] = {{0.0f, 0.01, true}, {0.5f, 0.3, false}};
    // A delay of 0 still unlocks on the first tick and not while the pages are being set. With
    // 0.5, the lock holds at 0.3 s and is open at 0.6 s.
    for (const auto& Case : Cases)
    {
        GLog.Reset();
        UTestGuidePopup* Popup = Open(Case.Delay);
        Popup->SetTutorialPages(Table, {Page(TEXT("Guard"))});
        // Setting the pages logged its own lines. They are cleared so that the empty log below
        // speaks only for the early click.
        GLog.Reset();
        EXPECT_FALSE(Popup->OKButton->GetIsEnabled());
        Popup->OKButton->OnClicked.Broadcast();
        EXPECT_TRUE(GLog.IsEmpty()) << "a click before OK unlocks does nothing";

        Advance(Case.FirstTick);
        EXPECT_EQ(Popup->bCanClose, Case.bUnlockedAfterFirstTick) << Case.Delay;
        Advance(0.3);
        EXPECT_TRUE(Popup->bCanClose) << Case.Delay;
        EXPECT_TRUE(Popup->OKButton->GetIsEnabled());
        Popup->OKButton->OnClicked.Broadcast();
        // The content's close event has to come before the report to whoever opened the guide.
        EXPECT_EQ(GLog, (TArray<FString>{TEXT("ClosePopup"), TEXT("GuideClosed")})) << Case.Delay;
        // The test class only logs its closing, so the pop-up is taken off screen here before the
        // next case opens another.
        Popup->RemoveFromParent();
    }
}

TEST_F(TutorialGuideTest, WithoutContentItsOwnOKClosesItToItsParentAndItShowsAgain)
{
    // The native class is used without a content layout, so the controls checked next come from
    // the class itself, and OK runs the real closing instead of a logged one.
    UWidgetTutorialDetail* Popup =
        CreateWidget<UWidgetTutorialDetail>(Controller, UWidgetTutorialDetail::StaticClass());
    ASSERT_NE(Popup, nullptr);
    ASSERT_NE(Popup->TopicTextBlock, nullptr);
    ASSERT_NE(Popup->DetailTextBlock, nullptr);
    ASSERT_NE(Popup->OKButton, nullptr);
    Popup->CanCloseDelayTime = 1.0f;
    ASSERT_NE(Controller->GoToBuiltWidget(Popup, false, false, 2), nullptr);
    EXPECT_EQ(Popup->GetInitialFocusComponent(), Popup->OKButton) << "OK is its first component";
    Popup->SetTutorialDetail(FText::FromString(TEXT("Guard")), FText::FromString(TEXT("Hold")), nullptr);
    EXPECT_EQ(Popup->TopicTextBlock->GetText().ToString(), TEXT("Guard"));
    int32 Closed = 0;
    Popup->OnGuideClosed.AddLambda([&Closed] { ++Closed; });

    // With a delay of 1.0, the first click at 0.5 s is refused and the second at 1.1 s closes the
    // pop-up.
    Advance(0.5);
    Popup->OKButton->OnClicked.Broadcast();
    EXPECT_TRUE(Popup->IsInViewport()) << "OK is still locked";
    Advance(0.6);
    Popup->OKButton->OnClicked.Broadcast();
    EXPECT_EQ(Closed, 1);
    EXPECT_FALSE(Popup->IsInViewport());
    EXPECT_FALSE(Popup->IsVisible()) << "closed, it reads as not shown";
    EXPECT_FALSE(Popup->IsShown());

    // The same widget is shown again, so nothing left from its closing may keep it hidden.
    ASSERT_NE(Controller->GoToBuiltWidget(Popup, false, false, 2), nullptr);
    EXPECT_TRUE(Popup->IsInViewport());
    EXPECT_TRUE(Popup->IsVisible()) << "put on screen again, it shows";
    EXPECT_TRUE(Popup->IsShown());
    Popup->RemoveFromParent();
}

TEST_F(TutorialGuideTest, ShownByTopicAloneTheLockRunsOncePerWidget)
{
    UTestGuidePopup* Popup = Open(0.5f);
    // No pages are set here, so the lock has to start without them. It holds at 0.3 s and opens by
    // 0.6 s.
    Popup->SetTutorialDetail(FText::FromString(TEXT("Guard")), FText::FromString(TEXT("Hold")), nullptr);
    Advance(0.3);
    EXPECT_FALSE(Popup->bCanClose);
    Advance(0.3);
    EXPECT_TRUE(Popup->bCanClose);
    // If this second call restarted the lock, the flag would drop back to false at once.
    Popup->SetTutorialDetail(FText::FromString(TEXT("Dodge")), FText::FromString(TEXT("Roll")), DodgeMovie);
    EXPECT_TRUE(Popup->bCanClose) << "showing another topic leaves OK unlocked";
    EXPECT_EQ(Popup->TopicTextBlock->GetText().ToString(), TEXT("Dodge"));
}

TEST_F(TutorialGuideTest, PausingHidesThePopupAndInputSwitchesRefreshTheIcons)
{
    UTestGuidePopup* Popup = Open();
    Popup->SetTutorialPages(Table, {Page(TEXT("Guard"))});
    Controller->GamePausedDelegate.Broadcast(true);
    EXPECT_EQ(Popup->GetVisibility(), ESlateVisibility::Collapsed);
    Controller->GamePausedDelegate.Broadcast(false);
    // In this state the pop-up is drawn and its children can still be clicked, which the buttons
    // need after the pause.
    EXPECT_EQ(Popup->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);

    const int32 Refreshes = Popup->DetailTextBlock->GetLayoutRefreshCount();
    // The detail text has to be laid out again when the input device changes, exactly once per
    // switch.
    Runs.GameInstance()->BroadcastInputTypeUpdated(EPlayerInputType::Gamepad);
    EXPECT_EQ(Popup->DetailTextBlock->GetLayoutRefreshCount(), Refreshes + 1);
    Popup->RemoveFromParent();
    Runs.GameInstance()->BroadcastInputTypeUpdated(EPlayerInputType::Keyboard);
    // Off screen, the pop-up must have stopped listening to both sources. Otherwise this pause
    // would collapse it and the switch above would raise the refresh count.
    Controller->GamePausedDelegate.Broadcast(true);
    EXPECT_EQ(Popup->DetailTextBlock->GetLayoutRefreshCount(), Refreshes + 1);
    EXPECT_EQ(Popup->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
}

TEST_F(TutorialGuideTest, PagesThatAreNotThereChangeNothing)
{
    UTestGuidePopup* Popup = Open(0.0f);
    Popup->SetTutorialPages(Table, {Page(TEXT("Guard")), Page(TEXT("Dodge"))});
    const FString Before = State(Popup);
    // Cleared so that the count below covers only the two refused calls.
    Runs.Log().Clear();
    // With two pages the valid indexes are 0 and 1, so these are the nearest ones outside at
    // either end. Each refused call logs one "no page" line.
    for (const int32 Index : {-1, 2})
    {
        Popup->GoToPage(Index);
        EXPECT_EQ(State(Popup), Before) << Index;
    }
    EXPECT_EQ(Runs.Log().Count(TEXT("no page")), 2) << *Runs.Log().Text();

    // A guide without a page shows empty texts and no page controls; OK unlocks as usual.
    UTestGuidePopup* Empty = Open(0.0f);
    // An empty list is accepted and must still start the lock. Otherwise a guide without pages
    // could not be closed with OK.
    Empty->SetTutorialPages(Table, {});
    EXPECT_TRUE(Empty->TopicTextBlock->GetText().IsEmpty());
    EXPECT_EQ(Empty->Video->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Empty->NextButton->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Empty->PrevButton->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Empty->CarouselsBox->GetRenderOpacity(), 0.0f);
    EXPECT_TRUE(Empty->CarouselsWidget->Carousels.IsEmpty());
    Advance(0.01);
    EXPECT_TRUE(Empty->bCanClose);
}

TEST_F(TutorialGuideTest, TheTopicListShowsTheEntryReachedAndPlaysAfterItsDelay)
{
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(TopicTablePath), Table);
    // Set only while the list is being created and cleared straight after, so no later list picks
    // up a player that belongs to this test's world.
    GListPlayer = Player;
    auto* List = CreateWidget<UTestTopicList>(Controller, UTestTopicList::StaticClass());
    GListPlayer = nullptr;
    ASSERT_NE(List, nullptr);
    ASSERT_NE(Controller->GoToBuiltWidget(List, false, false, 2), nullptr);

    // Nothing was shown before, so a missing topic leaves the text empty and opens no video.
    List->NavigateTo(List->Jump);
    EXPECT_TRUE(List->TopicTextBlock->GetText().IsEmpty());
    EXPECT_TRUE(Player->GetUrl().IsEmpty());
    List->NavigateTo(List->Guard);
    EXPECT_EQ(List->TopicTextBlock->GetText().ToString(), TEXT("Guard"));
    // Reaching an entry opens its video at once but does not play it yet. The loading border stays
    // up until playback starts, somewhere between 0.3 s and 0.6 s later.
    EXPECT_EQ(Player->GetUrl(), TEXT("/Game/Movies/Guard.mp4"));
    EXPECT_TRUE(Player->IsLooping());
    EXPECT_FALSE(Player->IsPlaying());
    EXPECT_EQ(List->LoadingBorder->GetVisibility(), ESlateVisibility::Visible);
    Advance(0.3);
    EXPECT_FALSE(Player->IsPlaying());
    Advance(0.3);
    EXPECT_TRUE(Player->IsPlaying());
    EXPECT_EQ(List->LoadingBorder->GetVisibility(), ESlateVisibility::Collapsed);

    // An entry the table lacks leaves the previous entry's texts and video.
    List->NavigateTo(List->Jump);
    EXPECT_EQ(List->TopicTextBlock->GetText().ToString(), TEXT("Guard"));
    EXPECT_EQ(Player->GetUrl(), TEXT("/Game/Movies/Guard.mp4"));
    // Moving to a missing topic must not stop the running video either.
    EXPECT_TRUE(Player->IsPlaying());

    List->RemoveFromParent();
    // Leaving the screen closes the player, so the video does not go on without the list.
    EXPECT_TRUE(Player->GetUrl().IsEmpty());
}
