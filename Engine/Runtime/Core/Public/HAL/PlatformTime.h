// FPlatformTime: the engine's spelling for reading time, answered from FClock. Seconds() is the
// clock's real time, so durations measured with it follow the engine loop (and are exact in
// tests); it never reads the system clock. Cycles count clock ticks of 100 ns.
#pragma once

#include "CoreTypes.h"
#include "Misc/Clock.h"

struct CORE_API FPlatformTime
{
    static double Seconds() { return FClock::Get().GetRealTimeSeconds(); }

    static uint64 Cycles64() { return static_cast<uint64>(Seconds() * CyclesPerSecond + 0.5); }
    static uint32 Cycles() { return static_cast<uint32>(Cycles64()); }
    static double GetSecondsPerCycle64() { return 1.0 / CyclesPerSecond; }
    static double GetSecondsPerCycle() { return 1.0 / CyclesPerSecond; }
    static double ToSeconds64(uint64 Cycles) { return static_cast<double>(Cycles) / CyclesPerSecond; }
    static double ToMilliseconds64(uint64 Cycles) { return ToSeconds64(Cycles) * 1000.0; }
    static float ToSeconds(uint32 Cycles) { return static_cast<float>(ToSeconds64(Cycles)); }
    static float ToMilliseconds(uint32 Cycles) { return static_cast<float>(ToMilliseconds64(Cycles)); }

private:
    static constexpr double CyclesPerSecond = 10000000.0;
};
