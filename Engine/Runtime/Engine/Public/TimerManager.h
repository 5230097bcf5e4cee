// FTimerManager: timers of one world (or of the game instance), on that world's game time: they
// advance by the dilated delta and stop while the world is paused. For real-time waits use the
// core ticker (FTSTicker::GetCoreTicker()).
//
// Rules a caller must know:
// - SetTimer(Handle, ..., Rate, bLoop, FirstDelay): the first call comes FirstDelay seconds
//   later (Rate when FirstDelay < 0), then every Rate seconds while looping. A Rate of 0 or
//   less clears the timer of Handle. Setting a timer on a handle that holds one replaces it.
// - A looping timer that missed several periods in one frame is called once per period.
// - Timers fire in the order of their due times (setting order for equal times). A timer set
//   inside a timer callback first counts from the next tick (it never fires in the same one).
// - ClearTimer, PauseTimer and the queries are safe from anywhere, including the timer's own
//   callback. A handle whose timer is gone is harmless: the queries answer "no such timer".
// - A timer whose delegate's object is gone is dropped when it comes due, without a call.
// - SetTimerForNextTick calls once at the manager's next tick.
// - Ticking allocates nothing once the timer storage has grown to its working size.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/TimerHandle.h"
#include "Templates/Function.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DELEGATE(FTimerDelegate);
DECLARE_DYNAMIC_DELEGATE(FTimerDynamicDelegate);

enum class ETimerStatus : uint8
{
    Pending,
    Active,
    Paused,
    Executing,
    ActivePendingRemoval,
};

class ENGINE_API FTimerManager
{
public:
    FTimerManager();
    ~FTimerManager();
    FTimerManager(const FTimerManager&) = delete;
    FTimerManager& operator=(const FTimerManager&) = delete;

    // ---- Setting ------------------------------------------------------------------------------
    template <class UserClass>
    void SetTimer(FTimerHandle& InOutHandle, UserClass* InObj, void (UserClass::*InTimerMethod)(),
                  float InRate, bool InbLoop = false, float InFirstDelay = -1.0f)
    {
        SetTimer(InOutHandle, FTimerDelegate::CreateUObject(InObj, InTimerMethod), InRate, InbLoop,
                 InFirstDelay);
    }
    template <class UserClass>
    void SetTimer(FTimerHandle& InOutHandle, UserClass* InObj, void (UserClass::*InTimerMethod)() const,
                  float InRate, bool InbLoop = false, float InFirstDelay = -1.0f)
    {
        SetTimer(InOutHandle, FTimerDelegate::CreateUObject(InObj, InTimerMethod), InRate, InbLoop,
                 InFirstDelay);
    }
    void SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, bool InbLoop,
                  float InFirstDelay = -1.0f);
    void SetTimer(FTimerHandle& InOutHandle, const FTimerDynamicDelegate& InDynDelegate, float InRate,
                  bool InbLoop, float InFirstDelay = -1.0f);
    void SetTimer(FTimerHandle& InOutHandle, TFunction<void()>&& Callback, float InRate, bool InbLoop,
                  float InFirstDelay = -1.0f);
    // A timer that only exists to be queried (no callback).
    void SetTimer(FTimerHandle& InOutHandle, float InRate, bool InbLoop, float InFirstDelay = -1.0f);

    template <class UserClass>
    FTimerHandle SetTimerForNextTick(UserClass* InObj, void (UserClass::*InTimerMethod)())
    {
        return SetTimerForNextTick(FTimerDelegate::CreateUObject(InObj, InTimerMethod));
    }
    FTimerHandle SetTimerForNextTick(const FTimerDelegate& InDelegate);
    FTimerHandle SetTimerForNextTick(const FTimerDynamicDelegate& InDynDelegate);
    FTimerHandle SetTimerForNextTick(TFunction<void()>&& Callback);

    // ---- Clearing -----------------------------------------------------------------------------
    // Removes the timer and invalidates the handle.
    void ClearTimer(FTimerHandle& InHandle);
    // Removes every timer whose callback is bound to Object.
    void ClearAllTimersForObject(const void* Object);
    // Removes every timer.
    void ClearAllTimers();

    // ---- Pausing ------------------------------------------------------------------------------
    void PauseTimer(FTimerHandle InHandle);
    void UnPauseTimer(FTimerHandle InHandle);

    // ---- Queries ------------------------------------------------------------------------------
    float GetTimerRate(FTimerHandle InHandle) const;
    bool IsTimerActive(FTimerHandle InHandle) const;
    bool IsTimerPaused(FTimerHandle InHandle) const;
    bool IsTimerPending(FTimerHandle InHandle) const;
    bool TimerExists(FTimerHandle InHandle) const;
    // Seconds since the last call (or since it was set); -1 when there is no such timer.
    float GetTimerElapsed(FTimerHandle InHandle) const;
    // Seconds until the next call; -1 when there is no such timer.
    float GetTimerRemaining(FTimerHandle InHandle) const;
    // Whether Tick already ran in the current engine frame.
    bool HasBeenTickedThisFrame() const;
    int32 GetNumTimers() const { return NumTimers; }

    // ---- Frame --------------------------------------------------------------------------------
    void Tick(double DeltaTime);
    double GetInternalTime() const { return InternalTime; }

private:
    struct FTimerData;

    FTimerData* FindTimer(FTimerHandle InHandle) const;
    FTimerHandle AddTimer(FTimerData&& TimerData);
    void RemoveTimer(int32 Index);
    void InternalSetTimer(FTimerHandle& InOutHandle, FTimerData&& TimerData, float InRate, bool InbLoop,
                          float InFirstDelay);
    void HeapPush(int32 TimerIndex);
    void HeapRemoveAt(int32 HeapPosition);
    void HeapSiftUp(int32 HeapPosition);
    void HeapSiftDown(int32 HeapPosition);
    void HeapSwap(int32 A, int32 B);
    bool HeapLess(int32 A, int32 B) const;
    void Activate(int32 TimerIndex);
    void ExecuteTimer(int32 TimerIndex);
    bool IsCallbackAlive(const FTimerData& Timer) const;
    void ClearTimerAtIndex(int32 TimerIndex);

    TArray<FTimerData> Timers;
    TArray<int32> FreeIndices;
    // Indices of active timers, ordered as a binary heap by due time.
    TArray<int32> ActiveHeap;
    // Indices of timers waiting for the next tick.
    TArray<int32> PendingTimers;
    double InternalTime = 0.0;
    uint64 NextSerial = 1;
    uint64 NextSetOrder = 1;
    int32 NumTimers = 0;
    int32 ExecutingIndex = INDEX_NONE;
    uint64 LastTickedFrame = ~uint64(0);
    bool bInTick = false;
};
