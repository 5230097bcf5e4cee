// Locks in the engine's spelling.
// - FCriticalSection: a recursive mutex (the owning thread may lock it again; every Lock needs
//   its Unlock). Made with a spin count, Lock first tries that many times without blocking,
//   which pays for locks held only for a few instructions.
// - FScopeLock: holds a critical section for a scope.
// - FRWLock with FReadScopeLock / FWriteScopeLock: many readers or one writer; not recursive.
#pragma once

#include "CoreTypes.h"

#include <mutex>
#include <shared_mutex>

class CORE_API FCriticalSection
{
public:
    FCriticalSection() = default;
    explicit FCriticalSection(int32 InSpinCount) : SpinCount(InSpinCount > 0 ? InSpinCount : 0) {}
    FCriticalSection(const FCriticalSection&) = delete;
    FCriticalSection& operator=(const FCriticalSection&) = delete;

    void Lock();
    bool TryLock() { return Mutex.try_lock(); }
    void Unlock() { Mutex.unlock(); }

private:
    std::recursive_mutex Mutex;
    int32 SpinCount = 0;
};

class CORE_API FScopeLock
{
public:
    explicit FScopeLock(FCriticalSection* InSection) : Section(InSection)
    {
        if (Section)
        {
            Section->Lock();
        }
    }
    explicit FScopeLock(FCriticalSection& InSection) : FScopeLock(&InSection) {}
    ~FScopeLock() { Unlock(); }
    FScopeLock(const FScopeLock&) = delete;
    FScopeLock& operator=(const FScopeLock&) = delete;

    // Releases early; the destructor then does nothing.
    void Unlock()
    {
        if (Section)
        {
            Section->Unlock();
            Section = nullptr;
        }
    }

private:
    FCriticalSection* Section;
};

class CORE_API FRWLock
{
public:
    FRWLock() = default;
    FRWLock(const FRWLock&) = delete;
    FRWLock& operator=(const FRWLock&) = delete;

    void ReadLock() { Mutex.lock_shared(); }
    void ReadUnlock() { Mutex.unlock_shared(); }
    bool TryReadLock() { return Mutex.try_lock_shared(); }
    void WriteLock() { Mutex.lock(); }
    void WriteUnlock() { Mutex.unlock(); }
    bool TryWriteLock() { return Mutex.try_lock(); }

private:
    std::shared_mutex Mutex;
};

class CORE_API FReadScopeLock
{
public:
    explicit FReadScopeLock(FRWLock& InLock) : Lock(InLock) { Lock.ReadLock(); }
    ~FReadScopeLock() { Lock.ReadUnlock(); }
    FReadScopeLock(const FReadScopeLock&) = delete;
    FReadScopeLock& operator=(const FReadScopeLock&) = delete;

private:
    FRWLock& Lock;
};

class CORE_API FWriteScopeLock
{
public:
    explicit FWriteScopeLock(FRWLock& InLock) : Lock(InLock) { Lock.WriteLock(); }
    ~FWriteScopeLock() { Lock.WriteUnlock(); }
    FWriteScopeLock(const FWriteScopeLock&) = delete;
    FWriteScopeLock& operator=(const FWriteScopeLock&) = delete;

private:
    FRWLock& Lock;
};
