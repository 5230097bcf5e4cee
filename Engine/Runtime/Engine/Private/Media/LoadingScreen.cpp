#include "Media/LoadingScreen.h"

namespace
{
bool GLoadingScreenShown = false;
bool GWaitingForPSOPrecache = false;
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
    GLoadingScreenShown = false;
    GWaitingForPSOPrecache = false;
}

void FLoadingScreen::SetWaitingForPSOPrecache(bool bWaiting)
{
    GWaitingForPSOPrecache = bWaiting;
}
