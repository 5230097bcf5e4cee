/*
 * Checks when, and how often, the loading movie, the loading screen and the media player announce
 * their changes. The movie player comes from a global accessor and the loading screen is static,
 * so their state outlives a test, and the tests that use them stop what they start and remove
 * their handlers. Taking down the loading screen also announces the end of the loading movie,
 * which ties the two together. Media players are objects created for one test and given up at its
 * end.
 */
#include "Media/MoviePlayer.h"

#include "Engine/World.h"
#include "Media/LoadingScreen.h"
#include "Media/MediaPlayer.h"
#include "Media/MediaSource.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

TEST(MoviePlayer, StoppingTheLoadingMovieAnnouncesTheEndOnce)
{
    IGameMoviePlayer* Player = GetMoviePlayer();
    ASSERT_NE(Player, nullptr);
    int32 NumFinished = 0;
    // The lambda refers to a local counter while the player lives on after the test, so the handle
    // is kept to remove it at the end.
    FDelegateHandle Handle = Player->OnMoviePlaybackFinished().AddLambda([&NumFinished] { ++NumFinished; });

    EXPECT_TRUE(Player->IsLoadingFinished());
    EXPECT_TRUE(Player->PlayMovie());
    // A movie is already running, so a second start is refused.
    EXPECT_FALSE(Player->PlayMovie());
    EXPECT_TRUE(Player->IsMovieCurrentlyPlaying());
    EXPECT_FALSE(Player->IsLoadingFinished());
    Player->StopMovie();
    // Nothing plays any more at the second stop, so it must not announce another end.
    Player->StopMovie();
    EXPECT_EQ(NumFinished, 1);
    EXPECT_TRUE(Player->IsLoadingFinished());
    Player->OnMoviePlaybackFinished().Remove(Handle);
}

TEST(MoviePlayer, HandlerMayUnsubscribeItself)
{
    IGameMoviePlayer* Player = GetMoviePlayer();
    int32 NumCalls = 0;
    // Declared ahead of the binding so that the lambda can capture it by reference; it is filled
    // in once AddLambda returns, before any movie ends.
    FDelegateHandle Handle;
    Handle = Player->OnMoviePlaybackFinished().AddLambda(
        [&]
        {
            ++NumCalls;
            // Removes the handler while the broadcast is still calling it, so the delegate has to
            // cope with a change to its list at that point. The second round of play and stop
            // shows that it stays removed.
            Player->OnMoviePlaybackFinished().Remove(Handle);
        });
    Player->PlayMovie();
    Player->StopMovie();
    Player->PlayMovie();
    Player->StopMovie();
    EXPECT_EQ(NumCalls, 1);
}

TEST(LoadingScreen, WaitsForPrecachingOnlyWhileShown)
{
    FLoadingScreen::ShowLoadingScreen();
    FLoadingScreen::SetWaitingForPSOPrecache(true);
    EXPECT_TRUE(FLoadingScreen::IsLoadingScreenShown());
    EXPECT_TRUE(FLoadingScreen::IsWaitingForPSOPrecache());
    // Nothing sets the wait back to false, yet it must no longer read as true once the screen is
    // down.
    FLoadingScreen::StopLoadingScreen();
    EXPECT_FALSE(FLoadingScreen::IsLoadingScreenShown());
    EXPECT_FALSE(FLoadingScreen::IsWaitingForPSOPrecache());
}

TEST(MediaPlayer, PlaysAnOpenedUrlAndAnnouncesItsEnd)
{
    UMediaPlayer* Player = NewObject<UMediaPlayer>();
    int32 NumEnds = 0;
    Player->OnEndReached.AddLambda([&NumEnds] { ++NumEnds; });
    // There is nothing to play before a url is opened, and an empty url does not count as one.
    EXPECT_FALSE(Player->Play());
    EXPECT_FALSE(Player->OpenUrl(FString()));
    ASSERT_TRUE(Player->OpenUrl(TEXT("/Game/Movies/Intro.mp4")));
    EXPECT_TRUE(Player->Play());
    Player->NotifyEndReached();
    EXPECT_FALSE(Player->IsPlaying());
    // The player has already stopped, so a repeated notice is not announced again.
    Player->NotifyEndReached();
    EXPECT_EQ(NumEnds, 1);

    Player->Play();
    // Closing during playback is announced as an end too, which brings the count from 1 to 2.
    Player->Close();
    EXPECT_EQ(NumEnds, 2);
    EXPECT_TRUE(Player->GetUrl().IsEmpty());
    Player->MarkAsGarbage();
}

TEST(LoadingScreen, StoppingAShownScreenEndsItsMovieOnce)
{
    IGameMoviePlayer* Player = GetMoviePlayer();
    struct FCase
    {
        const char* Name;
        bool bMoviePlaying;
    };
    // With a movie running, both the movie and the screen come to an end, and listeners must still
    // hear of it only once. Without a movie they must hear of it all the same.
    const FCase Cases[] = {{"screen without a movie", false}, {"screen over a loading movie", true}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        int32 NumFinished = 0;
        bool bScreenDownWhenTold = false;
        const FDelegateHandle Handle = Player->OnMoviePlaybackFinished().AddLambda(
            [&]
            {
                ++NumFinished;
                // Read inside the handler, because a listener that reacts to the end must already
                // find the screen down. The flag starts as false, so a handler that is not called
                // fails the test as well.
                bScreenDownWhenTold = !FLoadingScreen::IsLoadingScreenShown();
            });
        if (Case.bMoviePlaying)
        {
            ASSERT_TRUE(Player->PlayMovie());
        }
        FLoadingScreen::ShowLoadingScreen();
        FLoadingScreen::StopLoadingScreen();
        FLoadingScreen::StopLoadingScreen();
        EXPECT_EQ(NumFinished, 1);
        EXPECT_TRUE(bScreenDownWhenTold);
        EXPECT_TRUE(Player->IsLoadingFinished());
        // The handler refers to variables of this pass of the loop, so it has to go before they
        // do.
        Player->OnMoviePlaybackFinished().Remove(Handle);
    }
}

TEST(LoadingScreen, ShownOverMapLoadsOnlyWhenAskedTo)
{
    FLoadingScreen::SetShowOnMapLoad(true);
    // Broadcasting the delegate by hand takes the place of a real map load, so the map does not
    // need to exist.
    FWorldDelegates::PreLoadMap.Broadcast(TEXT("/Game/Maps/Any"));
    EXPECT_TRUE(FLoadingScreen::IsLoadingScreenShown());
    FLoadingScreen::StopLoadingScreen();
    // Needed for the second half, and it also leaves the static setting off for later tests.
    FLoadingScreen::SetShowOnMapLoad(false);
    FWorldDelegates::PreLoadMap.Broadcast(TEXT("/Game/Maps/Any"));
    EXPECT_FALSE(FLoadingScreen::IsLoadingScreenShown());
}

class UMediaOpenedRecorder : public UObject
{
    DECLARE_CLASS(UMediaOpenedRecorder, UObject)
public:
    void HandleOpened(FString OpenedUrl) { Opened.Add(OpenedUrl); }
    TArray<FString> Opened;
};
IMPLEMENT_CLASS(UMediaOpenedRecorder, "/Script/EngineTests")
{
    // A dynamic delegate calls its target by function name, so HandleOpened has to be reflected
    // here before AddDynamic can bind it.
    REFLECT_FUNCTION(Class, HandleOpened, {"OpenedUrl"});
}

TEST(MediaPlayer, OpensASourceWithItsDurationAndAnnouncesIt)
{
    UMediaPlayer* Player = NewObject<UMediaPlayer>();
    UMediaOpenedRecorder* Recorder = NewObject<UMediaOpenedRecorder>();
    Player->OnMediaOpened.AddDynamic(Recorder, &UMediaOpenedRecorder::HandleOpened);
    UMediaSource* Source = NewObject<UMediaSource>();
    EXPECT_FALSE(Player->OpenSource(nullptr));
    EXPECT_FALSE(Player->OpenSource(Source)) << "a source without a url";
    Source->Url = TEXT("/Game/Movies/Preview.mp4");
    Source->Duration = 2.5f;
    ASSERT_TRUE(Player->OpenSource(Source));
    // Exactly one entry: the two refused opens above must not have been announced.
    EXPECT_EQ(Recorder->Opened, TArray<FString>({TEXT("/Game/Movies/Preview.mp4")}));
    EXPECT_FLOAT_EQ(Player->GetDuration(), 2.5f);
    EXPECT_EQ(Player->GetRewindCount(), 0);
    EXPECT_TRUE(Player->Rewind());
    EXPECT_EQ(Player->GetRewindCount(), 1);
    Player->SetLooping(true);
    Player->Play();
    Player->NotifyEndReached();
    EXPECT_TRUE(Player->IsPlaying()) << "a looping player plays on";
    // Closing forgets the duration and stops even a looping player, and with nothing open a rewind
    // is refused.
    Player->Close();
    EXPECT_FLOAT_EQ(Player->GetDuration(), 0.0f);
    EXPECT_FALSE(Player->IsPlaying());
    EXPECT_FALSE(Player->Rewind()) << "nothing open to rewind";
    Player->MarkAsGarbage();
    Recorder->MarkAsGarbage();
    Source->MarkAsGarbage();
}
