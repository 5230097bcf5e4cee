// Helpers for tests that drive a thread pool deterministically: a gate that holds a worker until
// the test releases it, and an event log that pool threads may append to.
#pragma once

#include "HAL/Event.h"
#include "HAL/ThreadPool.h"

#include <mutex>
#include <string>
#include <vector>

namespace ThreadPoolTestSupport
{
using FLog = std::vector<std::string>;

class FSharedLog
{
public:
    void Add(std::string Entry)
    {
        std::lock_guard Lock(Mutex);
        Entries.push_back(std::move(Entry));
    }

    FLog Get()
    {
        std::lock_guard Lock(Mutex);
        return Entries;
    }

private:
    std::mutex Mutex;
    FLog Entries;
};

// Holds its worker until released, so that work queued behind it stays queued.
class FGateWork final : public IQueuedWork
{
public:
    void DoThreadedWork() override
    {
        Started.Trigger();
        Released.Wait();
    }
    void Abandon() override {}

    FEvent Started{true};
    FEvent Released{true};
};

// A pool with one worker that a gate holds from the start of the test until Open.
class FGatedPool
{
public:
    FGatedPool()
    {
        Pool.Create(1);
        Pool.AddQueuedWork(&Gate);
        Gate.Started.Wait();
    }
    ~FGatedPool()
    {
        Open();
        Pool.Destroy();
    }

    void Open() { Gate.Released.Trigger(); }

    FGateWork Gate;
    FQueuedThreadPool Pool;
};
} // namespace ThreadPoolTestSupport
