// The loading screen shown over map loads (the loading-screen plug-in's screen). Headless: the
// host and tests show and stop it; nothing is drawn. Code that must not change the display while
// it is up asks IsLoadingScreenShown.
//
// Rules a caller must know:
// - Game thread only. While it waits for pipeline-state precaching (SetWaitingForPSOPrecache)
//   the loading gate leaves it up.
// - Stopping a shown screen ends its movie: the movie player reports playback finished (after
//   the screen is down), as it does for every loading movie.
// - With SetShowOnMapLoad(true) the screen comes up before every map load, as the plug-in's
//   does; off by default.
#pragma once

#include "CoreTypes.h"

struct ENGINE_API FLoadingScreen
{
    static bool IsLoadingScreenShown();
    static bool IsWaitingForPSOPrecache();
    static void ShowLoadingScreen();
    static void StopLoadingScreen();
    static void SetWaitingForPSOPrecache(bool bWaiting);
    static void SetShowOnMapLoad(bool bShow);
};
