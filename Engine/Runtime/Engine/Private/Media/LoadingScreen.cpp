/*
 * Keeps the loading screen's state in file-level flags and ties its end to the movie player's
 * finished event. SetShowOnMapLoad subscribes ShowLoadingScreen to the map load event, and the
 * stored delegate handle doubles as the record of whether that is on.
 */
#include "Media/LoadingScreen.h"

#include "Engine/World.h"
#include "Media/MoviePlayer.h"

namespace
{
bool GLoadingScreenShown = false;
bool GWaitingForPSOPrecache = false;
FDelegateHandle GPreLoadMapHandle;
} // namespace

bool FLoadingScreen::IsLoadingScreenShown()
{
    return GLoadingScreenShown;
}

bool FLoadingScreen::IsWaitingForPSOPrecache()
{
    return GLoadingScreenShown && GWaitingForPSOPrecache;
}

void FLoadingScreen::ShowLoadingScreen()
{
    GLoadingScreenShown = true;
}

void FLoadingScreen::StopLoadingScreen()
{
    // Remembered before the flags are cleared, so a second stop sends no event; listeners already
    // see the screen as down.
    const bool bWasShown = GLoadingScreenShown;
    GLoadingScreenShown = false;
    GWaitingForPSOPrecache = false;
    if (!bWasShown)
    {
        return;
    }
    IGameMoviePlayer* MoviePlayer = GetMoviePlayer();
    if (MoviePlayer->IsMovieCurrentlyPlaying())
    {
        // StopMovie broadcasts the finished event itself, so returning here keeps listeners from
        // hearing it twice.
        MoviePlayer->StopMovie();
        return;
    }
    MoviePlayer->OnMoviePlaybackFinished().Broadcast();
}

void FLoadingScreen::SetWaitingForPSOPrecache(bool bWaiting)
{
    GWaitingForPSOPrecache = bWaiting;
}

void FLoadingScreen::SetShowOnMapLoad(bool bShow)
{
    // Already in the wanted state; a second subscription would lose the first handle.
    if (bShow == GPreLoadMapHandle.IsValid())
    {
        return;
    }
    if (bShow)
    {
        GPreLoadMapHandle = FWorldDelegates::PreLoadMap.AddLambda([](const FString&)
                                                                  { FLoadingScreen::ShowLoadingScreen(); });
        return;
    }
    FWorldDelegates::PreLoadMap.Remove(GPreLoadMapHandle);
    GPreLoadMapHandle.Reset();
}
