// FTSTicker: callbacks run from the engine loop on real time. The engine loop ticks the core
// ticker (GetCoreTicker) once per frame with the real delta; it is never paused or dilated.
// Tests make their own tickers and tick them with the deltas they choose.
//
// Rules a caller must know:
// - A callback fires once its delay has passed since it was added or last fired (delay 0: every
//   tick). It receives the time since then, not the frame delta, and returns true to keep
//   ticking, false to be removed.
// - Callbacks fire in the order they were added. One added during a Tick first runs in the next
//   Tick.
// - RemoveTicker may be called from anywhere, including from inside a callback (its own or
//   another's, which then does not fire in this Tick). A removed callback is never called again;
//   a removal from another thread does not wait for a call that is running at that moment.
// - Add and Remove may be called from any thread; Tick runs on one thread (the game thread for
//   the core ticker).
#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"
#include "Templates/Function.h"

#include <mutex>
#include <vector>

DECLARE_DELEGATE_RetVal_OneParam(bool, FTickerDelegate, float);

class CORE_API FTSTicker
{
public:
    using FDelegateHandle = ::FDelegateHandle;

    static FTSTicker& GetCoreTicker();

    FTSTicker();
    ~FTSTicker();
    FTSTicker(const FTSTicker&) = delete;
    FTSTicker& operator=(const FTSTicker&) = delete;

    // An unset function or unbound delegate adds nothing and returns an invalid handle. A
    // delegate whose bound object is gone stops ticking.
    FDelegateHandle AddTicker(TFunction<bool(float)> Function, float InDelay = 0.0f);
    FDelegateHandle AddTicker(const FTickerDelegate& Delegate, float InDelay = 0.0f);
    FDelegateHandle AddTicker(const TCHAR* InName, float InDelay, TFunction<bool(float)> Function);

    // Removes the callback from whichever ticker holds it; an unknown or invalid handle does nothing.
    static void RemoveTicker(FDelegateHandle Handle);
    // Removes every callback of this ticker.
    void Reset();

    void Tick(float DeltaTime);

    bool HasTicker(FDelegateHandle Handle) const;
    int32 GetNumTickers() const;

private:
    struct FElement
    {
        FDelegateHandle Handle;
        TFunction<bool(float)> Function;
        double DelayTime = 0.0;
        // Ticker time when the callback was added or last fired.
        double LastFireTime = 0.0;
        bool bRemoved = false;
    };

    bool RemoveLocked(FDelegateHandle Handle, std::vector<TFunction<bool(float)>>& OutDropped);
    void MergeAddedLocked();
    void CompactLocked();
    void FireElement(int32 Index);

    mutable std::mutex Mutex;
    // Changed in size only under the lock while no Tick walks it.
    std::vector<FElement> Elements;
    // Added since the last Tick started; merged into Elements at the start of the next one.
    std::vector<FElement> Added;
    // Functions of removed callbacks, collected under the lock and destroyed outside it; the
    // second vector is the ticking thread's own, so that neither allocates once grown.
    std::vector<TFunction<bool(float)>> Dropped;
    std::vector<TFunction<bool(float)>> DroppedByTick;
    double CurrentTime = 0.0;
    bool bInTick = false;
};
