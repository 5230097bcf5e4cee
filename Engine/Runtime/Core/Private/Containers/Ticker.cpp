/*
 * Calls registered functions repeatedly, each after its own delay, on a clock that advances only
 * by the deltas given to Tick. New entries wait in Added and join Elements when the next Tick
 * starts, so Elements keeps its size while callbacks run unlocked. Removal during a Tick only
 * flags an element, and the end of that Tick compacts it out. Functions that leave are moved to
 * side lists, so that their captures are destroyed with no lock held.
 */
#include "Containers/Ticker.h"

#include <algorithm>

namespace
{
// Absorbs the rounding of summed float deltas so that, say, thirty steps of 1/60 s reach a
// delay of 0.5 s.
constexpr double FireTimeTolerance = 1e-6;

// Every live ticker, so that a handle can be removed without knowing its ticker. Locked before
// any ticker's own lock.
struct FTickerRegistry
{
    std::mutex Mutex;
    std::vector<FTSTicker*> Tickers;
};

FTickerRegistry& GetRegistry()
{
    static FTickerRegistry Registry;
    return Registry;
}
} // namespace

FTSTicker& FTSTicker::GetCoreTicker()
{
    static FTSTicker CoreTicker;
    return CoreTicker;
}

FTSTicker::FTSTicker()
{
    // Using the registry inside the constructor completes it before any static ticker is complete,
    // so it is destroyed later and the ticker's destructor can still lock it.
    FTickerRegistry& Registry = GetRegistry();
    std::lock_guard Lock(Registry.Mutex);
    Registry.Tickers.push_back(this);
}

FTSTicker::~FTSTicker()
{
    FTickerRegistry& Registry = GetRegistry();
    std::lock_guard Lock(Registry.Mutex);
    std::erase(Registry.Tickers, this);
}

FTSTicker::FDelegateHandle FTSTicker::AddTicker(TFunction<bool(float)> Function, float InDelay)
{
    if (!Function.IsSet())
    {
        return FDelegateHandle();
    }
    FElement Element;
    Element.Handle = FDelegateHandle(FDelegateHandle::GenerateNewHandle);
    Element.Function = std::move(Function);
    // Negative and NaN delays become zero, which fires on every Tick.
    Element.DelayTime = InDelay > 0.0f ? InDelay : 0.0;
    const FDelegateHandle Handle = Element.Handle;
    std::lock_guard Lock(Mutex);
    // The delay counts from the ticker's clock at registration: added at 2.0 s with a delay of 0.5
    // s, the function is first due at 2.5 s.
    Element.LastFireTime = CurrentTime;
    Added.push_back(std::move(Element));
    return Handle;
}

FTSTicker::FDelegateHandle FTSTicker::AddTicker(const FTickerDelegate& Delegate, float InDelay)
{
    if (!Delegate.IsBound())
    {
        return FDelegateHandle();
    }
    // If the copied delegate is no longer bound when it fires, the wrapper returns false and the
    // ticker is dropped.
    return AddTicker(
        [Delegate](float DeltaTime) { return Delegate.IsBound() && Delegate.Execute(DeltaTime); }, InDelay);
}

FTSTicker::FDelegateHandle FTSTicker::AddTicker(const TCHAR* /*InName*/, float InDelay,
                                                TFunction<bool(float)> Function)
{
    return AddTicker(std::move(Function), InDelay);
}

void FTSTicker::RemoveTicker(FDelegateHandle Handle)
{
    if (!Handle.IsValid())
    {
        return;
    }
    // Destroyed after both locks are released: a callback's captures may remove tickers too.
    std::vector<TFunction<bool(float)>> DroppedHere;
    FTickerRegistry& Registry = GetRegistry();
    // Held for the whole search, so no ticker can be destroyed during the loop: the destructor
    // needs this lock too.
    std::lock_guard RegistryLock(Registry.Mutex);
    for (FTSTicker* Ticker : Registry.Tickers)
    {
        std::lock_guard Lock(Ticker->Mutex);
        if (Ticker->RemoveLocked(Handle, DroppedHere))
        {
            break;
        }
    }
}

// Drops every entry. From inside a callback it can only flag the elements, because the running
// Tick still indexes them and will compact them itself. DroppedHere is declared before the lock so
// that it is destroyed after the unlock.
void FTSTicker::Reset()
{
    std::vector<TFunction<bool(float)>> DroppedHere;
    std::lock_guard Lock(Mutex);
    for (FElement& Element : Added)
    {
        DroppedHere.push_back(std::move(Element.Function));
    }
    Added.clear();
    for (FElement& Element : Elements)
    {
        Element.bRemoved = true;
    }
    if (bInTick)
    {
        return;
    }
    CompactLocked();
    for (TFunction<bool(float)>& Function : Dropped)
    {
        DroppedHere.push_back(std::move(Function));
    }
    Dropped.clear();
}

// The caller must hold Mutex. An entry in Added is erased at once, while one in Elements may be
// executing and is erased only outside a Tick. A handle that is already flagged counts as not
// found.
bool FTSTicker::RemoveLocked(FDelegateHandle Handle, std::vector<TFunction<bool(float)>>& OutDropped)
{
    const auto Matches = [Handle](const FElement& Element) { return Element.Handle == Handle; };
    const auto InAdded = std::find_if(Added.begin(), Added.end(), Matches);
    if (InAdded != Added.end())
    {
        OutDropped.push_back(std::move(InAdded->Function));
        Added.erase(InAdded);
        return true;
    }
    const auto InElements = std::find_if(Elements.begin(), Elements.end(), Matches);
    if (InElements == Elements.end() || InElements->bRemoved)
    {
        return false;
    }
    // While a Tick walks the list only the flag may change; the Tick drops the element at its end.
    InElements->bRemoved = true;
    if (!bInTick)
    {
        OutDropped.push_back(std::move(InElements->Function));
        Elements.erase(InElements);
    }
    return true;
}

void FTSTicker::Tick(float DeltaTime)
{
    int32 NumToVisit = 0;
    {
        std::lock_guard Lock(Mutex);
        // A nested or concurrent Tick returns here, and its delta is not added to the clock.
        if (bInTick)
        {
            return;
        }
        bInTick = true;
        CurrentTime += DeltaTime > 0.0f ? DeltaTime : 0.0f;
        // Growing Elements may reallocate it, so this has to happen before any callback runs from
        // inside it.
        MergeAddedLocked();
        NumToVisit = static_cast<int32>(Elements.size());
    }
    for (int32 Index = 0; Index < NumToVisit; ++Index)
    {
        FireElement(Index);
    }
    {
        std::lock_guard Lock(Mutex);
        CompactLocked();
        DroppedByTick.swap(Dropped);
        bInTick = false;
    }
    DroppedByTick.clear();
}

// Elapsed is the whole time since the last firing, not the delay: with a delay of 0.5 s and steps
// of 0.3 s, the call comes at about 0.6 s and receives 0.6. The next period starts there, so the
// overshoot is not carried over, and one long step gives one call.
void FTSTicker::FireElement(int32 Index)
{
    float Elapsed = 0.0f;
    {
        std::lock_guard Lock(Mutex);
        const FElement& Element = Elements[Index];
        const double SinceLastFire = CurrentTime - Element.LastFireTime;
        if (Element.bRemoved || SinceLastFire + FireTimeTolerance < Element.DelayTime)
        {
            return;
        }
        Elapsed = static_cast<float>(SinceLastFire);
    }
    // Elements does not change size during the Tick and nobody else touches the function, so the
    // call runs without the lock: the callback may add and remove tickers.
    const bool bKeep = Elements[Index].Function(Elapsed);
    std::lock_guard Lock(Mutex);
    FElement& Element = Elements[Index];
    Element.LastFireTime = CurrentTime;
    // Combined with the old flag, so a callback that removes its own ticker and then returns true
    // stays removed.
    Element.bRemoved = Element.bRemoved || !bKeep;
}

void FTSTicker::MergeAddedLocked()
{
    for (FElement& Element : Added)
    {
        Elements.push_back(std::move(Element));
    }
    Added.clear();
}

void FTSTicker::CompactLocked()
{
    // The functions are moved out first, as the erase would otherwise destroy them under the lock.
    for (FElement& Element : Elements)
    {
        if (Element.bRemoved)
        {
            Dropped.push_back(std::move(Element.Function));
        }
    }
    std::erase_if(Elements, [](const FElement& Element) { return Element.bRemoved; });
}

bool FTSTicker::HasTicker(FDelegateHandle Handle) const
{
    if (!Handle.IsValid())
    {
        return false;
    }
    std::lock_guard Lock(Mutex);
    const auto Matches = [Handle](const FElement& Element)
    { return Element.Handle == Handle && !Element.bRemoved; };
    return std::any_of(Added.begin(), Added.end(), Matches) ||
           std::any_of(Elements.begin(), Elements.end(), Matches);
}

int32 FTSTicker::GetNumTickers() const
{
    std::lock_guard Lock(Mutex);
    // Entries in Added need no such filter: removal erases them there instead of flagging them.
    const auto Live =
        std::count_if(Elements.begin(), Elements.end(), [](const FElement& E) { return !E.bRemoved; });
    return static_cast<int32>(Added.size() + Live);
}
