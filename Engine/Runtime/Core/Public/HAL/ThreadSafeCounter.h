// Atomic counters and flags in the engine's spelling. Increment/Decrement return the new value,
// Add/Subtract/Set return the old one.
#pragma once

#include "CoreTypes.h"

#include <atomic>

// Each method is one sequentially consistent atomic operation, but a pair of calls is not: another
// thread can change the value between GetValue and Set.
template <typename IntType> class TThreadSafeCounter
{
public:
    TThreadSafeCounter() = default;
    explicit TThreadSafeCounter(IntType InValue) : Value(InValue) {}
    // Written out because std::atomic cannot be copied; the new counter starts from one load of
    // Other and is independent afterwards.
    TThreadSafeCounter(const TThreadSafeCounter& Other) : Value(Other.GetValue()) {}
    TThreadSafeCounter& operator=(const TThreadSafeCounter&) = delete;

    IntType Increment() { return ++Value; }
    IntType Decrement() { return --Value; }
    IntType Add(IntType Amount) { return Value.fetch_add(Amount); }
    // With the value at 1, Subtract(1) returns 1 while Decrement returns 0, so a test for reaching
    // zero differs between them.
    IntType Subtract(IntType Amount) { return Value.fetch_sub(Amount); }
    IntType Set(IntType NewValue) { return Value.exchange(NewValue); }
    IntType Reset() { return Value.exchange(0); }
    IntType GetValue() const { return Value.load(); }

private:
    std::atomic<IntType> Value{0};
};

using FThreadSafeCounter = TThreadSafeCounter<int32>;
using FThreadSafeCounter64 = TThreadSafeCounter<int64>;

class CORE_API FThreadSafeBool
{
public:
    FThreadSafeBool(bool bInValue = false) : bValue(bInValue) {}
    FThreadSafeBool(const FThreadSafeBool&) = delete;
    // Assigning one flag to another selects this deleted overload; convert the source to bool
    // first.
    FThreadSafeBool& operator=(const FThreadSafeBool&) = delete;

    operator bool() const { return bValue.load(); }
    FThreadSafeBool& operator=(bool bNewValue)
    {
        // The old value is lost here, so threads competing to claim the flag need AtomicSet, where
        // one exchange both reads and writes.
        bValue.store(bNewValue);
        return *this;
    }
    // Sets the flag and returns the value it had.
    bool AtomicSet(bool bNewValue) { return bValue.exchange(bNewValue); }

private:
    std::atomic<bool> bValue;
};
