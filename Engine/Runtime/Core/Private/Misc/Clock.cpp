#include "Misc/Clock.h"

#include "Misc/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace
{
struct FSystemReading
{
    int64 UtcTicks = 0;
    int64 LocalOffsetTicks = 0;
};

// The program's only look at the wall clock.
FSystemReading ReadSystemClock()
{
    using FTickDuration = std::chrono::duration<int64, std::ratio<1, ETimespan::TicksPerSecond>>;
    const auto Now = std::chrono::system_clock::now();
    const int64 SinceUnixEpoch = std::chrono::duration_cast<FTickDuration>(Now.time_since_epoch()).count();

    FSystemReading Reading;
    Reading.UtcTicks = FDateTime::FromUnixTimestamp(0).GetTicks() + SinceUnixEpoch;
    const std::time_t Seconds = std::chrono::system_clock::to_time_t(Now);
    std::tm Local{};
    if (localtime_r(&Seconds, &Local))
    {
        Reading.LocalOffsetTicks = static_cast<int64>(Local.tm_gmtoff) * ETimespan::TicksPerSecond;
    }
    return Reading;
}
} // namespace

FClock& FClock::Get()
{
    static FClock Clock;
    return Clock;
}

FClock::FClock()
{
    const FSystemReading Reading = ReadSystemClock();
    UtcStartTicks = Reading.UtcTicks;
    LocalOffsetTicks = Reading.LocalOffsetTicks;
}

FClock::FClock(int64 InUtcStartTicks, int64 InLocalOffsetTicks)
    : UtcStartTicks(InUtcStartTicks), LocalOffsetTicks(InLocalOffsetTicks)
{
}

void FClock::Reset()
{
    RealTimeSeconds.store(0.0, std::memory_order_relaxed);
    DeltaSeconds.store(0.0, std::memory_order_relaxed);
    FrameCounter.store(0, std::memory_order_relaxed);
}

void FClock::Advance(double Delta)
{
    const double Step = std::isfinite(Delta) && Delta > 0.0 ? Delta : 0.0;
    DeltaSeconds.store(Step, std::memory_order_relaxed);
    RealTimeSeconds.store(GetRealTimeSeconds() + Step, std::memory_order_relaxed);
    FrameCounter.store(GetFrameCounter() + 1, std::memory_order_relaxed);
}

int64 FClock::GetUtcNowTicks() const
{
    // Real time only grows from zero by finite steps, so the conversion is a rounding of a
    // non-negative number below 2^63 ticks: adding a half and truncating rounds as
    // FTimespan::FromSeconds does, without its general range handling (asked at every stamp).
    const double Ticks = GetRealTimeSeconds() * static_cast<double>(ETimespan::TicksPerSecond);
    if (!(Ticks >= 0.0 && Ticks < 9.2e18))
    {
        return GetUtcStartTicks() + FTimespan::FromSeconds(GetRealTimeSeconds()).GetTicks();
    }
    return GetUtcStartTicks() + static_cast<int64>(Ticks + 0.5);
}
