// The subtitle widgets: what they write into the queue when put on screen, the one binding each
// holds until it leaves, what the single-line and multi-line layouts are handed, the line limit's
// clamp, and the movie widget's picture size.
#include "Blueprint/UserWidget.h"
#include "Components/Image.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "Feature/Narrative/Subtitle/Widget/WidgetSubtitleMovie.h"
#include "Feature/Narrative/Subtitle/Widget/WidgetSubtitleMultiline.h"
#include "Feature/Narrative/Subtitle/Widget/WidgetSubtitleSingleline.h"
#include "Media/MediaPlayer.h"
#include "Media/MediaSource.h"
#include "Media/MediaTexture.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/TestScope.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Finds the log through the running test's scope and not through a fixture, because the layout
// classes below outlive the test that first built them.
void Log(const FString& Event)
{
    FTestScope::Get().Events().Add(Event);
}

// Content's layouts: they record what they are handed.
UClass* SinglelineLayout()
{
    // Built at the first call and shared by all later tests in the process. For that reason the
    // override captures nothing: a captured fixture would be gone in the next test.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UWidgetSubtitleSingleline::StaticClass(),
                                       TEXT("WBP_TestSubtitleLine_C"));
        // Writes "line Guard:one". When there is no current line, both texts are empty and the
        // entry is "line :".
        Builder.Override(TEXT("OnEventSubtitleTextChanged"),
                         [](UWidgetSubtitleSingleline*, const FText& Name, const FText& Text)
                         { Log(TEXT("line ") + Name.ToString() + TEXT(":") + Text.ToString()); });
        UClass* Made = Builder.Finish();
        // The static pointer is not a reference the garbage collector sees, so the class is rooted
        // to survive from one test to the next.
        Made->AddToRoot();
        return Made;
    }();
    return Class;
}

// Built once and rooted like the single-line layout, but it records the whole queue it is handed,
// in queue order, as "lines one,two".
UClass* MultilineLayout()
{
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UWidgetSubtitleMultiline::StaticClass(),
                                       TEXT("WBP_TestSubtitleLines_C"));
        Builder.Override(TEXT("OnEventSubtitleDataChanged"),
                         [](UWidgetSubtitleMultiline*, const TArray<SubtitleData>& Subtitles)
                         {
                             TArray<FString> Texts;
                             for (const SubtitleData& Line : Subtitles)
                             {
                                 Texts.Add(Line.Text.ToString());
                             }
                             Log(TEXT("lines ") + FString::Join(Texts, TEXT(",")));
                         });
        UClass* Made = Builder.Finish();
        Made->AddToRoot();
        return Made;
    }();
    return Class;
}

// Overrides nothing, because the movie test reads the image's brush directly instead of the log.
UClass* MovieLayout()
{
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UWidgetSubtitleMovie::StaticClass(), TEXT("WBP_TestSubtitleMovie_C"));
        UClass* Made = Builder.Finish();
        Made->AddToRoot();
        return Made;
    }();
    return Class;
}

class SubtitleWidgets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(Game.World());
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // Subtitles without checking it.
        ASSERT_NE(Subtitles, nullptr);
        Game.Events().Reset();
    }

    // The two flags must be set between creation and AddToViewport, since the widget writes them
    // into the subsystem when it goes on screen. Called without flags, it turns sorting off, so
    // most tests here see the lines in the order they were added.
    template <class T> T* Show(UClass* Class, bool bFromFront = false, bool bSort = false)
    {
        T* Widget = CreateWidget<T>(Game.GameInstance(), Class);
        EXPECT_NE(Widget, nullptr);
        Widget->bShouldAddNewSubtitleDataFromFirst = bFromFront;
        Widget->bShouldSortSubtitlesByPriorityAndWeight = bSort;
        Widget->AddToViewport();
        return Widget;
    }

    // Weight 0 and a length of 2 s. No test here ticks the game, so the lines do not run out while
    // a test is looking at them.
    SubtitleHandle Line(const TCHAR* Text, ESubtitlePriority Priority = ESubtitlePriority::Gameplay)
    {
        return Subtitles->ShowSubtitle(FText::FromString(TEXT("Guard")), FText::FromString(Text), Priority, 0,
                                       2.0f);
    }

    // The framework creates a new fixture object for each test, so queue settings and lines do not
    // carry over from one test to the next.
    FEngineTestFixture Game;
    USubtitleSubsystem* Subtitles = nullptr;
};
} // namespace

TEST_F(SubtitleWidgets, EachWidgetWritesItsQueueSettingsWhenShownAndTheLastOneShownDecides)
{
    // The subsystem's own defaults: append at the back, and sort. The first widget then shows the
    // opposite of both, so that each write is visible.
    EXPECT_FALSE(Subtitles->ShouldAddSubtitleFromFront());
    EXPECT_TRUE(Subtitles->ShouldSortSubtitles());
    Show<UWidgetSubtitleSingleline>(SinglelineLayout(), true, false);
    EXPECT_TRUE(Subtitles->ShouldAddSubtitleFromFront());
    EXPECT_FALSE(Subtitles->ShouldSortSubtitles());
    // The first widget is still on screen, yet the settings follow the one shown last.
    Show<UWidgetSubtitleMultiline>(MultilineLayout(), false, true);
    EXPECT_FALSE(Subtitles->ShouldAddSubtitleFromFront());
    EXPECT_TRUE(Subtitles->ShouldSortSubtitles());
    CreateWidget<UWidgetSubtitleSingleline>(Game.GameInstance(), SinglelineLayout());
    EXPECT_TRUE(Subtitles->ShouldSortSubtitles()) << "a widget never shown writes nothing";
}

TEST_F(SubtitleWidgets, AWidgetHoldsOneBindingWhileOnScreenAndNoneAfter)
{
    // Shown first, yet the log has "lines one" ahead of "line Guard:one": the subsystem broadcasts
    // the whole queue before the current line, whichever widget bound first.
    UWidgetSubtitleSingleline* Single = Show<UWidgetSubtitleSingleline>(SinglelineLayout());
    UWidgetSubtitleMultiline* Multi = Show<UWidgetSubtitleMultiline>(MultilineLayout());
    Line(TEXT("one"));
    // Leaving and coming back must not add up bindings: with one left over, the single-line entry
    // after "two" would appear twice. That entry still reads "one", because the older line stays
    // current. Going on screen writes no entry by itself.
    Single->RemoveFromParent();
    Single->AddToViewport();
    Line(TEXT("two"));
    Single->RemoveFromParent();
    Multi->RemoveFromParent();
    // Neither widget is on screen any more, so this line leaves no entry in the log.
    Line(TEXT("three"));
    EXPECT_EQ(Game.Events().Events, TArray<FString>({TEXT("lines one"), TEXT("line Guard:one"),
                                                     TEXT("lines one,two"), TEXT("line Guard:one")}));
    // The silence after "three" could also come from a binding that does nothing; this shows that
    // the delegates are really empty.
    EXPECT_FALSE(Subtitles->OnSubtitleTextChanged.IsBound());
    EXPECT_FALSE(Subtitles->OnSubtitleDataChanged.IsBound());
}

TEST_F(SubtitleWidgets, TheMultilineLayoutGetsLinesOfDisabledPrioritiesTheSingleLineDoesNot)
{
    Show<UWidgetSubtitleSingleline>(SinglelineLayout());
    Show<UWidgetSubtitleMultiline>(MultilineLayout());
    // Disabled before any line is added. The multi-line layout still gets "murmur", while the
    // single-line one is handed empty texts, logged as "line :".
    Subtitles->SetEnableSubtitlePriority(ESubtitlePriority::Ambient, false);
    Line(TEXT("murmur"), ESubtitlePriority::Ambient);
    // Queued behind "murmur", since the widgets turned sorting off, and still current: the search
    // for the current line passes over the disabled priority at the front.
    Line(TEXT("call"), ESubtitlePriority::Gameplay);
    EXPECT_EQ(Game.Events().Events, TArray<FString>({TEXT("lines murmur"), TEXT("line :"),
                                                     TEXT("lines murmur,call"), TEXT("line Guard:call")}));
}

TEST_F(SubtitleWidgets, TheLineLimitStaysWithinOneToTen)
{
    UWidgetSubtitleMultiline* Multi = Show<UWidgetSubtitleMultiline>(MultilineLayout());
    EXPECT_EQ(Multi->GetMaxSubtitleLines(), 3);
    // Pairs of the value set and the value read back. 0 and -4 go up to 1, 25 comes down to 10,
    // and the limits 1 and 10 themselves pass unchanged.
    const TPair<int32, int32> Cases[] = {{0, 1}, {25, 10}, {-4, 1}, {1, 1}, {10, 10}, {6, 6}};
    for (const TPair<int32, int32>& Case : Cases)
    {
        Multi->SetMaxSubtitleLines(Case.Key);
        EXPECT_EQ(Multi->GetMaxSubtitleLines(), Case.Value) << Case.Key;
    }
}

TEST_F(SubtitleWidgets, TheMovieWidgetSizesThePictureToTheTextureWhileTheMoviePlays)
{
    UWidgetSubtitleMovie* Movie = Show<UWidgetSubtitleMovie>(MovieLayout());
    ASSERT_NE(Movie, nullptr);
    // The image, the player and the texture are filled in by hand, as TickWidget needs all three.
    Movie->ImageMediaTexture = NewObject<UImage>(Movie);
    Movie->MediaPlayer = NewObject<UMediaPlayer>(Movie);
    Movie->MediaTexture = NewObject<UMediaTexture>(Movie);
    UMediaSource* Source = NewObject<UMediaSource>(Movie);
    Source->Url = TEXT("./Movies/Intro.mp4");
    // Reads the brush anew at each call, so one helper serves for the state before and after each
    // tick.
    const auto Size = [Movie] { return Movie->ImageMediaTexture->Brush.ImageSize; };
    const FVector2D Before = Size();

    // The texture has a size before playback starts, so an unchanged picture after the first tick
    // is due to the player not playing and not to a missing size.
    Movie->MediaTexture->SetSize(1920, 1080);
    Movie->TickWidget(0.1f);
    EXPECT_EQ(Size(), Before) << "not playing: nothing applied";
    Movie->MediaPlayer->OpenSource(Source);
    Movie->MediaPlayer->Play();
    Movie->TickWidget(0.1f);
    EXPECT_EQ(Size(), FVector2D(1920.0, 1080.0));
    // 8 x 8 serves as a marker: were the widget to apply 1920 x 1080 at every tick, the marker
    // would be overwritten. It survives, so the widget acts when the texture's size changes and
    // not on the picture's own size.
    Movie->ImageMediaTexture->SetDesiredSizeOverride(FVector2D(8.0, 8.0));
    Movie->TickWidget(0.1f);
    EXPECT_EQ(Size(), FVector2D(8.0, 8.0)) << "the same size is not applied again";
    // A new texture size during playback is applied at the next tick, replacing the marker.
    Movie->MediaTexture->SetSize(1280, 720);
    Movie->TickWidget(0.1f);
    EXPECT_EQ(Size(), FVector2D(1280.0, 720.0));
}
