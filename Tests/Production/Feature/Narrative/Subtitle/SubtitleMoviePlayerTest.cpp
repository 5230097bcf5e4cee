// The movie subtitle player: a movie's time-code windows go into the queue as Cutscene lines once
// playback reaches them, several in one tick, again after a rewind, not while the world is paused,
// and a window playback has already passed is missed without holding back the ones after it.
#include "Feature/Narrative/Subtitle/SubtitleMoviePlayerSubsystem.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/Narrative/Subtitle/SubtitleMovieTimeCodeDataAsset.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "Kismet/GameplayStatics.h"
#include "Media/MediaPlayer.h"
#include "Media/MediaSource.h"
#include "Templates/Function.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The speaker and the priority number are the same for every window, so a case differs only in its
// times and its text. The speaker is left out of the log, so no expected entry shows it.
SubtitleMovieTimeCodeData Window(const FTimecode& Start, const FTimecode& End, const TCHAR* Text)
{
    SubtitleMovieTimeCodeData Data;
    Data.TimeCodeStart = Start;
    Data.TimeCodeEnd = End;
    Data.Name = FText::FromString(TEXT("Narrator"));
    Data.Text = FText::FromString(Text);
    Data.Priority = 1;
    return Data;
}

// Non-drop-frame time code with hours and minutes at zero. At 24 frames per second At(3, 12) is 3
// + 12/24 = 3.5 s and At(0, 6) is 0.25 s, so frame counts that are multiples of 6 land exactly on
// the quarter-second ticks.
FTimecode At(int32 Seconds, int32 Frames)
{
    return FTimecode(0, 0, Seconds, Frames, false);
}

// A movie of 10 s at 24 frames per second playing under the movie subtitle player. Time goes in
// quarter seconds; each tick's queue is written to the log as "t=<playback>: text/priority/seconds".
class FMovieScript
{
public:
    // Builds the objects but connects nothing: the movie player gets its media player and asset in
    // Start or in the case's own script, so a case can choose that order itself. If the subtitle
    // subsystem is not found, Movie stays null and IsReady must be checked before Start, which
    // dereferences it.
    explicit FMovieScript(TArray<SubtitleMovieTimeCodeData> Windows)
    {
        Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(Game.World());
        Movie = Subtitles ? Subtitles->GetSubtitleMoviePlayerSubsystem() : nullptr;
        Asset = NewObject<USubtitleMovieTimeCodeDataAsset>(Game.GameInstance());
        Asset->SubtitleMovieTimeCodeData = MoveTemp(Windows);
        Player = NewObject<UMediaPlayer>(Game.GameInstance());
        Source = NewObject<UMediaSource>(Game.GameInstance());
        Source->Url = TEXT("./Movies/Intro.mp4");
        // Longer than the latest window end in the cases, 4 s, so no script runs into the end of
        // the movie.
        Source->Duration = 10.0f;
    }

    bool IsReady() const { return Movie != nullptr; }

    // The player and the asset are set before the source is opened, because the movie player has
    // to be bound already to hear that the media opened. The last case reverses this order and
    // gets no line.
    void Start()
    {
        Movie->SetMediaPlayer(Player);
        Movie->SetSubtitleMovieTimeCodeDataAsset(Asset);
        Player->OpenSource(Source);
        Player->Play();
    }

    // One log entry per quarter second: Advance(1.5f) makes 6 ticks and 6 entries. A time that is
    // no multiple of 0.25 is rounded to the nearest step.
    void Advance(float Seconds)
    {
        for (int32 Step = 0; Step < FMath::RoundToInt(Seconds * 4.0f); ++Step)
        {
            Game.Tick(0.25);
            LogQueue();
        }
    }

    // Writes the queue in its own order. Duration is the time a line has left, so it shrinks from
    // entry to entry; an empty queue gives "t=0.25: " with the trailing space.
    void LogQueue()
    {
        TArray<FString> Lines;
        for (const SubtitleData& Line : Subtitles->GetSubtitles())
        {
            Lines.Add(FString::Printf(
                TEXT("%s/%s/%.2f"), *Line.Text.ToString(),
                *UEnum::GetValueAsString(Line.Priority).Replace(TEXT("ESubtitlePriority::"), TEXT("")),
                Line.Duration));
        }
        // The time comes from the media player and not from the world, so it runs on while the
        // world is paused and reads 0.00 once the media is closed.
        Game.Events().Add(FString::Printf(TEXT("t=%.2f: %s"), Player->GetTime().GetTotalSeconds(),
                                          *FString::Join(Lines, TEXT(","))));
    }

    // Declared first, so the game is running before the constructor body looks up the subsystem,
    // and it is destroyed after the pointers below, which refer to objects living in it.
    FEngineTestFixture Game;
    USubtitleSubsystem* Subtitles = nullptr;
    USubtitleMoviePlayerSubsystem* Movie = nullptr;
    USubtitleMovieTimeCodeDataAsset* Asset = nullptr;
    UMediaPlayer* Player = nullptr;
    UMediaSource* Source = nullptr;
};

struct FMovieCase
{
    const char* Name;
    TArray<SubtitleMovieTimeCodeData> Windows;
    TFunction<void(FMovieScript&)> Script;
    // The whole log in order, not a selection: an extra or missing tick fails the case just as a
    // wrong line does.
    TArray<FString> Expected;
};
} // namespace

TEST(SubtitleMoviePlayer, QueuesEachWindowAsACutsceneLineWhenPlaybackReachesIt)
{
    const FMovieCase Cases[] = {
        {"a window from 1 s to 3.5 s is a 2.5 s Cutscene line from 1 s on, queued once",
         {Window(At(1, 0), At(3, 12), TEXT("a"))},
         [](FMovieScript& Movie)
         {
             // The window runs from 1.0 s to 3 + 12/24 = 3.5 s. The tick that queues the line
             // takes nothing off it, so t=1.00 shows the full 2.50 and t=1.25 shows 2.25.
             Movie.Start();
             Movie.Advance(1.5f);
         },
         {TEXT("t=0.25: "), TEXT("t=0.50: "), TEXT("t=0.75: "), TEXT("t=1.00: a/Cutscene/2.50"),
          TEXT("t=1.25: a/Cutscene/2.25"), TEXT("t=1.50: a/Cutscene/2.00")}},
        {"two windows reached in one tick are both queued; an empty text is passed silently",
         {Window(At(0, 6), At(1, 0), TEXT("a")), Window(At(0, 6), At(0, 12), TEXT("")),
          Window(At(0, 12), At(2, 0), TEXT("b"))},
         [](FMovieScript& Movie)
         {
             Movie.Start();
             // A single half-second tick, since Advance would reach the starts at 0.25 s and 0.5 s
             // in separate ticks. Line a gets its full window length, 1.0 - 0.25 = 0.75, although
             // playback is already 0.25 s past its start.
             Movie.Game.Tick(0.5);
             Movie.LogQueue();
         },
         {TEXT("t=0.50: a/Cutscene/0.75,b/Cutscene/1.50")}},
        {"setting the asset again rewinds to the first window",
         {Window(At(0, 0), At(2, 0), TEXT("a"))},
         [](FMovieScript& Movie)
         {
             Movie.Start();
             Movie.Advance(0.25f);
             // The line already queued stays and counts on to 1.75, while the rewound window is
             // queued a second time with its full 2.00 s.
             Movie.Movie->SetSubtitleMovieTimeCodeDataAsset(Movie.Asset);
             Movie.Advance(0.25f);
         },
         {TEXT("t=0.25: a/Cutscene/2.00"), TEXT("t=0.50: a/Cutscene/1.75,a/Cutscene/2.00")}},
        {"a window playback has passed is missed, and the next still comes",
         {Window(At(1, 0), At(2, 0), TEXT("a")), Window(At(3, 0), At(4, 0), TEXT("b"))},
         [](FMovieScript& Movie)
         {
             Movie.Start();
             // 2.75 s lies after the end of a and one tick before the start of b, so the first
             // tick reaches b exactly at 3.00.
             Movie.Player->Seek(FTimespan::FromSeconds(2.75));
             Movie.Advance(0.5f);
         },
         {TEXT("t=3.00: b/Cutscene/1.00"), TEXT("t=3.25: b/Cutscene/0.75")}},
        {"while the world is paused nothing counts down or comes; a window passed meanwhile is missed",
         {Window(At(0, 6), At(1, 0), TEXT("a")), Window(At(1, 0), At(1, 12), TEXT("b")),
          Window(At(2, 0), At(3, 0), TEXT("c"))},
         [](FMovieScript& Movie)
         {
             Movie.Start();
             Movie.Advance(0.5f);
             // Playback goes on from 0.50 to 1.50 while a stays at 0.50 s left. That span covers
             // the whole window of b, so at 1.75 b is already over; at 2.00 a runs out in the same
             // tick that queues c.
             UGameplayStatics::SetGamePaused(Movie.Game.World(), true);
             Movie.Advance(1.0f);
             UGameplayStatics::SetGamePaused(Movie.Game.World(), false);
             Movie.Advance(0.5f);
         },
         {TEXT("t=0.25: a/Cutscene/0.75"), TEXT("t=0.50: a/Cutscene/0.50"), TEXT("t=0.75: a/Cutscene/0.50"),
          TEXT("t=1.00: a/Cutscene/0.50"), TEXT("t=1.25: a/Cutscene/0.50"), TEXT("t=1.50: a/Cutscene/0.50"),
          TEXT("t=1.75: a/Cutscene/0.25"), TEXT("t=2.00: c/Cutscene/1.00")}},
        {"nothing comes before the media is announced open, nor after it closed",
         {Window(At(0, 0), At(2, 0), TEXT("a"))},
         [](FMovieScript& Movie)
         {
             // Opened before the movie player is bound, so the announcement is missed. The window
             // starts at 0 s and would otherwise show up in the first tick.
             Movie.Player->OpenSource(Movie.Source);
             Movie.Player->Play();
             Movie.Movie->SetMediaPlayer(Movie.Player);
             Movie.Movie->SetSubtitleMovieTimeCodeDataAsset(Movie.Asset);
             Movie.Advance(0.25f);
             Movie.Player->OpenSource(Movie.Source);
             Movie.Player->Play();
             // Closed before any tick has run, so although the player is bound by now, the window
             // gets no tick with open media.
             Movie.Player->Close();
             Movie.Advance(0.25f);
         },
         {TEXT("t=0.25: "), TEXT("t=0.00: ")}},
    };
    for (const FMovieCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FMovieScript Movie(Case.Windows);
        // A failed ASSERT leaves the test function, so the remaining cases are not run either.
        ASSERT_TRUE(Movie.IsReady());
        // Drops whatever was logged while the game started, so the comparison begins with the
        // script's first entry.
        Movie.Game.Events().Reset();
        Case.Script(Movie);
        // Joined into one text with a line per tick, so that a mismatch is reported as a readable
        // difference of lines.
        EXPECT_EQ(std::string(*FString::Join(Movie.Game.Events().Events, TEXT("\n"))),
                  std::string(*FString::Join(Case.Expected, TEXT("\n"))));
    }
}

TEST(SubtitleMoviePlayer, AnotherMediaPlayerTakesTheBindingsAndTheOwnerReleasesThePlayer)
{
    FEngineTestFixture Game;
    USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(Game.World());
    ASSERT_NE(Subtitles, nullptr);
    USubtitleMoviePlayerSubsystem* Movie = Subtitles->GetSubtitleMoviePlayerSubsystem();
    ASSERT_NE(Movie, nullptr);
    EXPECT_EQ(Movie->GetOuter(), Subtitles);
    UMediaPlayer* First = NewObject<UMediaPlayer>(Game.GameInstance());
    UMediaPlayer* Second = NewObject<UMediaPlayer>(Game.GameInstance());
    UMediaSource* Source = NewObject<UMediaSource>(Game.GameInstance());
    Source->Url = TEXT("./Movies/Intro.mp4");

    // The second call must replace the first player's bindings, not add to them. The checks below
    // need no tick, because opening and closing change IsMediaOpen at once.
    Movie->SetMediaPlayer(First);
    Movie->SetMediaPlayer(Second);
    First->OpenSource(Source);
    EXPECT_FALSE(Movie->IsMediaOpen()) << "the first player is no longer heard";
    Second->OpenSource(Source);
    EXPECT_TRUE(Movie->IsMediaOpen());
    // Closed while the second player is open: a close binding left on the first player would turn
    // IsMediaOpen false here.
    First->Close();
    EXPECT_TRUE(Movie->IsMediaOpen());
    Second->Close();
    EXPECT_FALSE(Movie->IsMediaOpen());

    // The game instance's shutdown releases the movie player.
    const TWeakObjectPtr<USubtitleMoviePlayerSubsystem> Released = Movie;
    // Exit runs the shutdown while Game is still in scope. The weak pointer does not keep the
    // movie player alive, so it can tell that it went; the raw Movie and Subtitles must not be
    // used after this.
    Game.GetLoop().Exit();
    EXPECT_FALSE(Released.IsValid());
}
