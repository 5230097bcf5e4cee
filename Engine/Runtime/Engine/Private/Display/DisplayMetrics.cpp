/*
 * Keeps a process-wide list of monitors and the index of the one showing the game window, and
 * fills display metrics from it. The list starts with a single made-up 1920 by 1080 monitor until
 * SetMonitors replaces it.
 */
#include "Display/DisplayMetrics.h"

namespace
{
struct FDisplayState
{
    TArray<FMonitorInfo> Monitors;
    // An index into Monitors, or INDEX_NONE once an empty list has been set.
    int32 WindowMonitorIndex = 0;
};

TArray<FMonitorInfo> MakeHeadlessMonitors()
{
    FMonitorInfo Monitor;
    Monitor.Name = TEXT("Headless Display");
    Monitor.ID = TEXT("HEADLESS0");
    Monitor.NativeWidth = 1920;
    Monitor.NativeHeight = 1080;
    Monitor.bIsPrimary = true;
    return {Monitor};
}

int32 FindPrimaryIndex(const TArray<FMonitorInfo>& Monitors)
{
    for (int32 Index = 0; Index < Monitors.Num(); ++Index)
    {
        if (Monitors[Index].bIsPrimary)
        {
            return Index;
        }
    }
    // With no monitor marked primary the first one stands in; INDEX_NONE is kept for an empty
    // list.
    return Monitors.IsEmpty() ? INDEX_NONE : 0;
}

FDisplayState& GetState()
{
    // Built on the first call, so callers need no setup step.
    static FDisplayState State{MakeHeadlessMonitors(), 0};
    return State;
}
} // namespace

void FDisplayMetrics::RebuildDisplayMetrics(FDisplayMetrics& OutDisplayMetrics)
{
    const FDisplayState& State = GetState();
    OutDisplayMetrics.MonitorInfo = State.Monitors;
    // Zeroed first because an empty list leaves the size unset below.
    OutDisplayMetrics.PrimaryDisplayWidth = 0;
    OutDisplayMetrics.PrimaryDisplayHeight = 0;
    const int32 PrimaryIndex = FindPrimaryIndex(State.Monitors);
    if (PrimaryIndex != INDEX_NONE)
    {
        OutDisplayMetrics.PrimaryDisplayWidth = State.Monitors[PrimaryIndex].NativeWidth;
        OutDisplayMetrics.PrimaryDisplayHeight = State.Monitors[PrimaryIndex].NativeHeight;
    }
}

void FDisplayMetrics::SetMonitors(const TArray<FMonitorInfo>& Monitors)
{
    FDisplayState& State = GetState();
    State.Monitors = Monitors;
    // The old index may not exist in the new list, so the window goes back to the primary monitor.
    State.WindowMonitorIndex = FindPrimaryIndex(Monitors);
}

void FDisplayMetrics::ResetMonitors()
{
    SetMonitors(MakeHeadlessMonitors());
}

int32 FDisplayMetrics::GetGameWindowMonitorIndex()
{
    return GetState().WindowMonitorIndex;
}

bool FDisplayMetrics::SetGameWindowMonitorIndex(int32 MonitorIndex)
{
    FDisplayState& State = GetState();
    if (!State.Monitors.IsValidIndex(MonitorIndex))
    {
        return false;
    }
    State.WindowMonitorIndex = MonitorIndex;
    return true;
}
