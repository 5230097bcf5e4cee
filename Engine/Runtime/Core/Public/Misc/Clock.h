// FClock: the one owner of real time and of the frame step. The engine loop calls Advance once
// per frame with the real delta; everything that asks "what time is it" (FPlatformTime,
// FDateTime::Now/UtcNow, timers measuring durations) reads this object, so a test drives time
// exactly by advancing the clock it owns.
//
// Rules a caller must know:
// - Real time starts at 0 and moves only through Advance; nothing here sleeps or reads the
//   system clock again.
// - The UTC start is read once from the system clock when the clock is made (the only wall-clock
//   read in the program), or set with SetUtcStartTicks. UTC now is that start plus real time.
// - Advance runs on the game thread. The readers may be called from any thread.
#pragma once

#include "CoreTypes.h"

#include <atomic>

class CORE_API FClock
{
public:
    // The process-wide clock the engine loop advances.
    static FClock& Get();

    // Reads the system clock for the UTC start and the local time zone's offset.
    FClock();
    // A clock that never looks at the system: for tests.
    FClock(int64 InUtcStartTicks, int64 InLocalOffsetTicks);
    FClock(const FClock&) = delete;
    FClock& operator=(const FClock&) = delete;

    // Real time, delta and frame counter back to zero; the UTC start and offset stay.
    void Reset();
    // One frame: adds Delta to real time (a negative or non-finite delta counts as 0) and counts
    // the frame.
    void Advance(double DeltaSeconds);

    // Seconds since the start (or the last Reset).
    double GetRealTimeSeconds() const { return RealTimeSeconds.load(std::memory_order_relaxed); }
    // The delta of the last Advance.
    double GetDeltaSeconds() const { return DeltaSeconds.load(std::memory_order_relaxed); }
    // Number of Advance calls.
    uint64 GetFrameCounter() const { return FrameCounter.load(std::memory_order_relaxed); }

    // Times of day in FDateTime ticks (100 ns since 0001-01-01).
    int64 GetUtcStartTicks() const { return UtcStartTicks.load(std::memory_order_relaxed); }
    void SetUtcStartTicks(int64 Ticks) { UtcStartTicks.store(Ticks, std::memory_order_relaxed); }
    int64 GetUtcNowTicks() const;
    // Local time minus UTC.
    int64 GetLocalOffsetTicks() const { return LocalOffsetTicks.load(std::memory_order_relaxed); }
    void SetLocalOffsetTicks(int64 Ticks) { LocalOffsetTicks.store(Ticks, std::memory_order_relaxed); }
    int64 GetLocalNowTicks() const { return GetUtcNowTicks() + GetLocalOffsetTicks(); }

private:
    std::atomic<double> RealTimeSeconds{0.0};
    std::atomic<double> DeltaSeconds{0.0};
    std::atomic<uint64> FrameCounter{0};
    std::atomic<int64> UtcStartTicks{0};
    std::atomic<int64> LocalOffsetTicks{0};
};
