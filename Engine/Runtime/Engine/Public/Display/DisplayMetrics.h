// The machine's monitors and the monitor the game window sits on. Headless: the host has one
// primary monitor unless it (or a test) describes others with SetMonitors.
//
// Rules a caller must know:
// - RebuildDisplayMetrics copies the current description; monitors keep their order (the
//   engine's monitor order), which is what monitor indices count.
// - SetMonitors also puts the game window on the primary monitor (index 0 without one);
//   ResetMonitors returns to the single headless monitor.
// - Game thread only.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreMinimal.h"

struct ENGINE_API FMonitorInfo
{
    // Shown to the player ("Generic PnP Monitor").
    FString Name;
    // The platform's identifier of the monitor, stable across runs.
    FString ID;
    int32 NativeWidth = 0;
    int32 NativeHeight = 0;
    bool bIsPrimary = false;
    int32 DPI = 96;
};

struct ENGINE_API FDisplayMetrics
{
    TArray<FMonitorInfo> MonitorInfo;
    int32 PrimaryDisplayWidth = 0;
    int32 PrimaryDisplayHeight = 0;

    static void RebuildDisplayMetrics(FDisplayMetrics& OutDisplayMetrics);

    static void SetMonitors(const TArray<FMonitorInfo>& Monitors);
    static void ResetMonitors();
    // Index of the monitor the game window is on (-1 when there is no monitor).
    static int32 GetGameWindowMonitorIndex();
    // Moves the game window; an index outside the monitors is refused (false).
    static bool SetGameWindowMonitorIndex(int32 MonitorIndex);
};
