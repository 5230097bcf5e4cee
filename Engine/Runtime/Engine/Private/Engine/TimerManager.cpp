/*
 * Runs delayed and repeating callbacks against a clock that advances only in Tick. Timers live in
 * reusable slots named by handles of index and serial number; the active ones also sit in a
 * min-heap of slot indices ordered by due time. Tick takes due timers off the top, runs them, and
 * puts loops back with a later due time or frees the slot. Timers set or unpaused during a tick
 * wait in PendingTimers until the next one starts. Clearing or pausing a timer while it executes
 * is only noted, and Tick acts on it after the call.
 */
#include "TimerManager.h"

#include "EngineGlobals.h"
#include "EngineLogs.h"

namespace
{
// A due time this close to now counts as reached, so that sums of frame steps land on a rate.
constexpr double TimerTolerance = 1.0e-5;
} // namespace

// One timer slot. While it is in use, Status says where it is listed: Active in the heap, Pending
// in PendingTimers, the other states in neither. A freed slot keeps its old serial number, so
// bInUse must be checked as well.
struct FTimerManager::FTimerData
{
    enum class EKind : uint8
    {
        None,
        Native,
        Dynamic,
        Function,
    };

    FTimerDelegate Native;
    FTimerDynamicDelegate Dynamic;
    TFunction<void()> Function;
    // Selects which of the three callbacks counts; None calls nothing and only keeps time for the
    // queries.
    EKind Kind = EKind::None;
    // Absolute due time while active or executing; time left while pending or paused.
    double ExpireTime = 0.0;
    float Rate = 0.0f;
    bool bLoop = false;
    bool bInUse = false;
    bool bPauseAfterExecution = false;
    ETimerStatus Status = ETimerStatus::Active;
    uint64 SerialNumber = 0;
    // Breaks ties between equal due times: the timer set first runs first. A loop keeps its number
    // when it goes back into the heap.
    uint64 SetOrder = 0;
    // Position in ActiveHeap, or INDEX_NONE outside it. It lets a timer leave the middle of the
    // heap without a search, so each heap move must update it.
    int32 HeapIndex = INDEX_NONE;

    void ResetCallbacks()
    {
        Native = FTimerDelegate();
        Dynamic = FTimerDynamicDelegate();
        Function = nullptr;
        Kind = EKind::None;
    }
};

FTimerManager::FTimerManager() = default;
FTimerManager::~FTimerManager() = default;

bool FTimerManager::HasBeenTickedThisFrame() const
{
    return LastTickedFrame == GFrameCounter;
}

// ---- Storage --------------------------------------------------------------------------------------

FTimerManager::FTimerData* FTimerManager::FindTimer(FTimerHandle InHandle) const
{
    if (!InHandle.IsValid())
    {
        return nullptr;
    }
    const int32 Index = InHandle.GetIndex();
    if (!Timers.IsValidIndex(Index))
    {
        return nullptr;
    }
    FTimerData& Timer = const_cast<FTimerData&>(Timers[Index]);
    // The slot may have been reused since the handle was given out; the serial number tells the
    // two timers apart. A timer cleared while it executes counts as gone at once, though its slot
    // is still held.
    if (!Timer.bInUse || Timer.SerialNumber != InHandle.GetSerialNumber() ||
        Timer.Status == ETimerStatus::ActivePendingRemoval)
    {
        return nullptr;
    }
    return &Timer;
}

FTimerHandle FTimerManager::AddTimer(FTimerData&& TimerData)
{
    int32 Index = INDEX_NONE;
    if (!FreeIndices.IsEmpty())
    {
        Index = FreeIndices.Pop(false);
        Timers[Index] = static_cast<FTimerData&&>(TimerData);
    }
    else
    {
        Index = Timers.Add(static_cast<FTimerData&&>(TimerData));
    }
    FTimerData& Timer = Timers[Index];
    Timer.bInUse = true;
    Timer.SerialNumber = NextSerial++;
    Timer.SetOrder = NextSetOrder++;
    Timer.HeapIndex = INDEX_NONE;
    ++NumTimers;
    FTimerHandle Handle;
    Handle.SetIndexAndSerialNumber(Index, Timer.SerialNumber);
    return Handle;
}

void FTimerManager::RemoveTimer(int32 Index)
{
    FTimerData& Timer = Timers[Index];
    if (!Timer.bInUse)
    {
        return;
    }
    if (Timer.HeapIndex != INDEX_NONE)
    {
        HeapRemoveAt(Timer.HeapIndex);
    }
    if (Timer.Status == ETimerStatus::Pending)
    {
        PendingTimers.RemoveSingleSwap(Index, false);
    }
    Timer.ResetCallbacks();
    Timer.bInUse = false;
    Timer.bPauseAfterExecution = false;
    Timer.Status = ETimerStatus::Active;
    FreeIndices.Add(Index);
    --NumTimers;
}

// ---- Heap of active timers (least due time on top) ----------------------------------------------

bool FTimerManager::HeapLess(int32 A, int32 B) const
{
    const FTimerData& TimerA = Timers[ActiveHeap[A]];
    const FTimerData& TimerB = Timers[ActiveHeap[B]];
    if (TimerA.ExpireTime != TimerB.ExpireTime)
    {
        return TimerA.ExpireTime < TimerB.ExpireTime;
    }
    return TimerA.SetOrder < TimerB.SetOrder;
}

void FTimerManager::HeapSwap(int32 A, int32 B)
{
    const int32 Temp = ActiveHeap[A];
    ActiveHeap[A] = ActiveHeap[B];
    ActiveHeap[B] = Temp;
    Timers[ActiveHeap[A]].HeapIndex = A;
    Timers[ActiveHeap[B]].HeapIndex = B;
}

void FTimerManager::HeapSiftUp(int32 Position)
{
    while (Position > 0)
    {
        const int32 Parent = (Position - 1) / 2;
        if (!HeapLess(Position, Parent))
        {
            return;
        }
        HeapSwap(Position, Parent);
        Position = Parent;
    }
}

// Moves an entry down until neither child is less. It must swap with the lesser child, as that
// child then stands above its sibling. Position 1 has children 3 and 4.
void FTimerManager::HeapSiftDown(int32 Position)
{
    const int32 Num = ActiveHeap.Num();
    for (;;)
    {
        const int32 Left = Position * 2 + 1;
        const int32 Right = Left + 1;
        int32 Least = Position;
        if (Left < Num && HeapLess(Left, Least))
        {
            Least = Left;
        }
        if (Right < Num && HeapLess(Right, Least))
        {
            Least = Right;
        }
        if (Least == Position)
        {
            return;
        }
        HeapSwap(Position, Least);
        Position = Least;
    }
}

void FTimerManager::HeapPush(int32 TimerIndex)
{
    const int32 Position = ActiveHeap.Add(TimerIndex);
    Timers[TimerIndex].HeapIndex = Position;
    HeapSiftUp(Position);
}

void FTimerManager::HeapRemoveAt(int32 Position)
{
    const int32 Last = ActiveHeap.Num() - 1;
    Timers[ActiveHeap[Position]].HeapIndex = INDEX_NONE;
    if (Position != Last)
    {
        ActiveHeap[Position] = ActiveHeap[Last];
        Timers[ActiveHeap[Position]].HeapIndex = Position;
    }
    ActiveHeap.RemoveAt(Last, 1, false);
    if (Position < ActiveHeap.Num())
    {
        // The entry moved here may come from another branch, so it can be less than its new parent
        // or greater than its new children. At most one of the two calls moves anything: after a
        // move down, the entry now at Position already lay below the same parent.
        HeapSiftDown(Position);
        HeapSiftUp(Position);
    }
}

// ---- Setting --------------------------------------------------------------------------------------

void FTimerManager::InternalSetTimer(FTimerHandle& InOutHandle, FTimerData&& TimerData, float InRate,
                                     bool InbLoop, float InFirstDelay)
{
    // Setting through a live handle replaces that timer. The old one is cleared even when the new
    // rate is zero or negative, in which case no timer is set and the handle stays invalid.
    if (FindTimer(InOutHandle))
    {
        ClearTimer(InOutHandle);
    }
    InOutHandle.Invalidate();
    if (InRate <= 0.0f)
    {
        return;
    }
    TimerData.Rate = InRate;
    TimerData.bLoop = InbLoop;
    // Zero is a real delay, due at the next tick; a negative one means the first call comes after
    // one full rate.
    const double FirstDelay = InFirstDelay >= 0.0f ? InFirstDelay : InRate;
    InOutHandle = AddTimer(static_cast<FTimerData&&>(TimerData));
    FTimerData& Timer = Timers[InOutHandle.GetIndex()];
    // During a tick the delay stays relative and the next Tick adds the clock. Pushed at once, a
    // timer with no delay would run in this same tick, and a callback that sets such a timer each
    // time would never let the loop end.
    if (bInTick)
    {
        Timer.ExpireTime = FirstDelay;
        Timer.Status = ETimerStatus::Pending;
        PendingTimers.Add(InOutHandle.GetIndex());
        return;
    }
    Timer.ExpireTime = InternalTime + FirstDelay;
    Timer.Status = ETimerStatus::Active;
    HeapPush(InOutHandle.GetIndex());
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate,
                             bool InbLoop, float InFirstDelay)
{
    FTimerData Data;
    Data.Native = InDelegate;
    Data.Kind = FTimerData::EKind::Native;
    InternalSetTimer(InOutHandle, static_cast<FTimerData&&>(Data), InRate, InbLoop, InFirstDelay);
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDynamicDelegate& InDynDelegate,
                             float InRate, bool InbLoop, float InFirstDelay)
{
    FTimerData Data;
    Data.Dynamic = InDynDelegate;
    Data.Kind = FTimerData::EKind::Dynamic;
    InternalSetTimer(InOutHandle, static_cast<FTimerData&&>(Data), InRate, InbLoop, InFirstDelay);
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, TFunction<void()>&& Callback, float InRate,
                             bool InbLoop, float InFirstDelay)
{
    FTimerData Data;
    Data.Function = static_cast<TFunction<void()>&&>(Callback);
    Data.Kind = FTimerData::EKind::Function;
    InternalSetTimer(InOutHandle, static_cast<FTimerData&&>(Data), InRate, InbLoop, InFirstDelay);
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, float InRate, bool InbLoop, float InFirstDelay)
{
    InternalSetTimer(InOutHandle, FTimerData(), InRate, InbLoop, InFirstDelay);
}

FTimerHandle FTimerManager::SetTimerForNextTick(const FTimerDelegate& InDelegate)
{
    FTimerData Data;
    Data.Native = InDelegate;
    Data.Kind = FTimerData::EKind::Native;
    FTimerHandle Handle;
    // Any positive rate: the first (and only) call comes at the next tick.
    InternalSetTimer(Handle, static_cast<FTimerData&&>(Data), 1.0f, false, 0.0f);
    return Handle;
}

FTimerHandle FTimerManager::SetTimerForNextTick(const FTimerDynamicDelegate& InDynDelegate)
{
    FTimerData Data;
    Data.Dynamic = InDynDelegate;
    Data.Kind = FTimerData::EKind::Dynamic;
    FTimerHandle Handle;
    InternalSetTimer(Handle, static_cast<FTimerData&&>(Data), 1.0f, false, 0.0f);
    return Handle;
}

FTimerHandle FTimerManager::SetTimerForNextTick(TFunction<void()>&& Callback)
{
    FTimerData Data;
    Data.Function = static_cast<TFunction<void()>&&>(Callback);
    Data.Kind = FTimerData::EKind::Function;
    FTimerHandle Handle;
    InternalSetTimer(Handle, static_cast<FTimerData&&>(Data), 1.0f, false, 0.0f);
    return Handle;
}

// ---- Clearing -------------------------------------------------------------------------------------

void FTimerManager::ClearTimerAtIndex(int32 TimerIndex)
{
    FTimerData& Timer = Timers[TimerIndex];
    if (Timer.Status == ETimerStatus::Executing)
    {
        // Its callback is running: the slot goes once the call returns.
        Timer.Status = ETimerStatus::ActivePendingRemoval;
        // Tick still reads this slot after the call. Freed now, it could be handed to a timer the
        // callback sets, and Tick would take that one for its own.
        return;
    }
    RemoveTimer(TimerIndex);
}

void FTimerManager::ClearTimer(FTimerHandle& InHandle)
{
    if (FindTimer(InHandle))
    {
        ClearTimerAtIndex(InHandle.GetIndex());
    }
    InHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const void* Object)
{
    if (!Object)
    {
        return;
    }
    for (int32 Index = 0; Index < Timers.Num(); ++Index)
    {
        FTimerData& Timer = Timers[Index];
        if (!Timer.bInUse || Timer.Status == ETimerStatus::ActivePendingRemoval)
        {
            continue;
        }
        // Timers of kind Function name no object, so they are not found here and need ClearTimer
        // or ClearAllTimers. The true makes the weak pointer give an object already marked for
        // destruction, so its timers still match.
        const bool bBound =
            (Timer.Kind == FTimerData::EKind::Native && Timer.Native.IsBoundToObject(Object)) ||
            (Timer.Kind == FTimerData::EKind::Dynamic && Timer.Dynamic.GetUObjectWeak().Get(true) == Object);
        if (bBound)
        {
            ClearTimerAtIndex(Index);
        }
    }
}

void FTimerManager::ClearAllTimers()
{
    for (int32 Index = 0; Index < Timers.Num(); ++Index)
    {
        if (Timers[Index].bInUse && Timers[Index].Status != ETimerStatus::ActivePendingRemoval)
        {
            ClearTimerAtIndex(Index);
        }
    }
}

// ---- Pausing --------------------------------------------------------------------------------------

void FTimerManager::PauseTimer(FTimerHandle InHandle)
{
    FTimerData* Timer = FindTimer(InHandle);
    if (!Timer || Timer->Status == ETimerStatus::Paused)
    {
        return;
    }
    const int32 Index = InHandle.GetIndex();
    switch (Timer->Status)
    {
    case ETimerStatus::Executing:
        // A one-shot timer in its call is as good as done; a loop pauses after the call.
        Timer->bPauseAfterExecution = Timer->bLoop;
        return;
    case ETimerStatus::Active:
        HeapRemoveAt(Timer->HeapIndex);
        // From absolute due time to time left: due at 12.0 and paused at 10.5 leaves 1.5, and
        // unpausing at 20.0 makes it due at 21.5.
        Timer->ExpireTime -= InternalTime;
        break;
    case ETimerStatus::Pending:
        PendingTimers.RemoveSingleSwap(Index, false);
        break;
    default:
        break;
    }
    Timer->Status = ETimerStatus::Paused;
}

void FTimerManager::UnPauseTimer(FTimerHandle InHandle)
{
    FTimerData* Timer = FindTimer(InHandle);
    if (!Timer)
    {
        return;
    }
    if (Timer->Status == ETimerStatus::Executing)
    {
        Timer->bPauseAfterExecution = false;
        return;
    }
    if (Timer->Status != ETimerStatus::Paused)
    {
        return;
    }
    const int32 Index = InHandle.GetIndex();
    // A pending timer holds time left just as a paused one does, so ExpireTime needs no change
    // here; Activate adds the clock when the next tick starts.
    if (bInTick)
    {
        Timer->Status = ETimerStatus::Pending;
        PendingTimers.Add(Index);
        return;
    }
    Timer->ExpireTime += InternalTime;
    Timer->Status = ETimerStatus::Active;
    HeapPush(Index);
}

// ---- Queries --------------------------------------------------------------------------------------

float FTimerManager::GetTimerRate(FTimerHandle InHandle) const
{
    const FTimerData* Timer = FindTimer(InHandle);
    return Timer ? Timer->Rate : -1.0f;
}

// Pending and executing timers count as active too; paused and unknown ones do not.
bool FTimerManager::IsTimerActive(FTimerHandle InHandle) const
{
    const FTimerData* Timer = FindTimer(InHandle);
    return Timer && Timer->Status != ETimerStatus::Paused;
}

bool FTimerManager::IsTimerPaused(FTimerHandle InHandle) const
{
    const FTimerData* Timer = FindTimer(InHandle);
    return Timer && Timer->Status == ETimerStatus::Paused;
}

bool FTimerManager::IsTimerPending(FTimerHandle InHandle) const
{
    const FTimerData* Timer = FindTimer(InHandle);
    return Timer && Timer->Status == ETimerStatus::Pending;
}

bool FTimerManager::TimerExists(FTimerHandle InHandle) const
{
    return FindTimer(InHandle) != nullptr;
}

float FTimerManager::GetTimerElapsed(FTimerHandle InHandle) const
{
    const FTimerData* Timer = FindTimer(InHandle);
    if (!Timer)
    {
        return -1.0f;
    }
    // ExpireTime has two meanings, so the clock enters only for Active. With a rate of 2.0, a due
    // time of 10.0 and a clock of 8.5, 1.5 is left and 0.5 has elapsed; paused there, ExpireTime
    // is 1.5 and gives the same 0.5.
    switch (Timer->Status)
    {
    case ETimerStatus::Active:
        return static_cast<float>(Timer->Rate - (Timer->ExpireTime - InternalTime));
    case ETimerStatus::Executing:
        return Timer->Rate;
    default:
        return static_cast<float>(Timer->Rate - Timer->ExpireTime);
    }
}

float FTimerManager::GetTimerRemaining(FTimerHandle InHandle) const
{
    const FTimerData* Timer = FindTimer(InHandle);
    if (!Timer)
    {
        return -1.0f;
    }
    switch (Timer->Status)
    {
    case ETimerStatus::Active:
        return static_cast<float>(Timer->ExpireTime - InternalTime);
    case ETimerStatus::Executing:
        return 0.0f;
    default:
        return static_cast<float>(Timer->ExpireTime);
    }
}

// ---- Frame ----------------------------------------------------------------------------------------

bool FTimerManager::IsCallbackAlive(const FTimerData& Timer) const
{
    // Tick drops a timer for which this is false, so one whose delegate is no longer bound ends
    // without being cleared. Kind None has no callback to lose and reports true.
    switch (Timer.Kind)
    {
    case FTimerData::EKind::Native:
        return Timer.Native.IsBound();
    case FTimerData::EKind::Dynamic:
        return Timer.Dynamic.IsBound();
    case FTimerData::EKind::Function:
        return static_cast<bool>(Timer.Function);
    case FTimerData::EKind::None:
    default:
        return true;
    }
}

void FTimerManager::ExecuteTimer(int32 TimerIndex)
{
    // The callback may clear or re-set this timer, or add timers (growing the storage): it runs
    // from a local copy, which goes back only when the timer is still the one executing.
    const uint64 Serial = Timers[TimerIndex].SerialNumber;
    auto StillExecuting = [this, TimerIndex, Serial]()
    {
        const FTimerData& Timer = Timers[TimerIndex];
        return Timer.bInUse && Timer.SerialNumber == Serial && Timer.Status == ETimerStatus::Executing;
    };
    switch (Timers[TimerIndex].Kind)
    {
    case FTimerData::EKind::Native:
    {
        FTimerDelegate Callback = static_cast<FTimerDelegate&&>(Timers[TimerIndex].Native);
        Callback.ExecuteIfBound();
        if (StillExecuting())
        {
            // Without this a loop would find its delegate unbound and be dropped after one call.
            // If the timer was cleared meanwhile, the local copy simply ends with this scope.
            Timers[TimerIndex].Native = static_cast<FTimerDelegate&&>(Callback);
        }
        break;
    }
    case FTimerData::EKind::Dynamic:
    {
        // Copied, not moved, so the slot keeps its callback and nothing has to go back.
        const FTimerDynamicDelegate Callback = Timers[TimerIndex].Dynamic;
        Callback.ExecuteIfBound();
        break;
    }
    case FTimerData::EKind::Function:
    {
        TFunction<void()> Callback = static_cast<TFunction<void()>&&>(Timers[TimerIndex].Function);
        if (Callback)
        {
            Callback();
        }
        if (StillExecuting())
        {
            Timers[TimerIndex].Function = static_cast<TFunction<void()>&&>(Callback);
        }
        break;
    }
    case FTimerData::EKind::None:
    default:
        break;
    }
}

void FTimerManager::Activate(int32 TimerIndex)
{
    FTimerData& Timer = Timers[TimerIndex];
    Timer.ExpireTime += InternalTime;
    Timer.Status = ETimerStatus::Active;
    HeapPush(TimerIndex);
}

void FTimerManager::Tick(double DeltaTime)
{
    // A callback that calls Tick gets nothing: a nested tick would advance the clock under the
    // running loop.
    if (bInTick)
    {
        return;
    }
    LastTickedFrame = GFrameCounter;
    // Timers set during the last tick count from its end, which is now.
    for (const int32 Index : PendingTimers)
    {
        Activate(Index);
    }
    PendingTimers.Reset();
    // Must follow the activation above, or this frame's time would not count for those timers:
    // with the clock at 10.0 and a step of 0.1, a delay of 0.5 set during the last tick is due at
    // 10.5, not 10.6.
    InternalTime += DeltaTime;
    bInTick = true;
    while (!ActiveHeap.IsEmpty())
    {
        const int32 Index = ActiveHeap[0];
        if (Timers[Index].ExpireTime > InternalTime + TimerTolerance)
        {
            break;
        }
        HeapRemoveAt(0);
        if (!IsCallbackAlive(Timers[Index]))
        {
            RemoveTimer(Index);
            continue;
        }
        const FTimerData& Due = Timers[Index];
        // A loop makes up the calls a long frame skipped. With a rate of 0.1, a due time of 1.0
        // and a clock of 1.25, the quotient is about 2.5, cut to 2, plus 1: three calls, for 1.0,
        // 1.1 and 1.2.
        const int32 CallCount =
            Due.bLoop
                ? FMath::Max(
                      1, static_cast<int32>((InternalTime + TimerTolerance - Due.ExpireTime) / Due.Rate) + 1)
                : 1;
        // From here ClearTimer and PauseTimer only mark the timer, and the code after the calls
        // acts on the mark.
        Timers[Index].Status = ETimerStatus::Executing;
        ExecutingIndex = Index;
        for (int32 Call = 0; Call < CallCount; ++Call)
        {
            ExecuteTimer(Index);
            // Fetched again after each call, as the callback may add timers and move the storage.
            // A clear, a pause or a lost callback ends the remaining calls.
            const FTimerData& After = Timers[Index];
            if (After.Status != ETimerStatus::Executing || After.bPauseAfterExecution ||
                !IsCallbackAlive(After))
            {
                break;
            }
        }
        ExecutingIndex = INDEX_NONE;
        FTimerData& Timer = Timers[Index];
        if (Timer.Status == ETimerStatus::ActivePendingRemoval || !Timer.bLoop || !IsCallbackAlive(Timer))
        {
            RemoveTimer(Index);
            continue;
        }
        if (Timer.bPauseAfterExecution)
        {
            Timer.bPauseAfterExecution = false;
            // Paused timers hold time left, so a loop paused in its callback has one full rate to
            // go when it resumes.
            Timer.ExpireTime = Timer.Rate;
            Timer.Status = ETimerStatus::Paused;
            continue;
        }
        // Adds to the old due time and not to the clock, so late frames cause no drift: in the
        // example above, 1.0 plus three times 0.1 gives 1.3, which is past 1.25, so this tick does
        // not run it again.
        Timer.ExpireTime += CallCount * static_cast<double>(Timer.Rate);
        Timer.Status = ETimerStatus::Active;
        HeapPush(Index);
    }
    bInTick = false;
}
