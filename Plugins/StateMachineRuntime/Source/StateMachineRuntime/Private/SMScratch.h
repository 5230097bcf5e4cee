// TSMScratch: reusable buffers for the run-time paths that must not allocate once warm (the
// processing pass, transition scans). Each nesting depth of a use site gets its own buffer, so a
// handler that re-enters the same path does not clobber the outer call's data. The buffers live
// with the instance (FSMRunScratch, USMInstance::GetRunScratch): no thread-local look-up.
//
//   TSMScratch<TArray<FSMTransition*>>::FScope Reached(SMRunScratchOf(Node, &FSMRunScratch::Reached));
//   Reached->Reset();
//
// A node without an owning instance gets a buffer of its own for the call.
#pragma once

#include "Containers/Array.h"
#include "Instance/SMInstance.h"
#include "Nodes/SMState_Base.h"
#include "Templates/UniquePtr.h"

template <class T> class TSMScratch
{
public:
    class FScope
    {
    public:
        explicit FScope(TSMScratch* InOwner) : Owner(InOwner)
        {
            if (InOwner)
            {
                Value = &InOwner->Acquire();
            }
            else
            {
                Local = MakeUnique<T>();
                Value = Local.Get();
            }
        }
        ~FScope()
        {
            if (Owner)
            {
                --Owner->Depth;
            }
        }
        FScope(const FScope&) = delete;
        FScope& operator=(const FScope&) = delete;

        T& operator*() const { return *Value; }
        T* operator->() const { return Value; }

    private:
        TSMScratch* Owner;
        TUniquePtr<T> Local;
        T* Value = nullptr;
    };

private:
    T& Acquire()
    {
        if (Depth == Pool.Num())
        {
            Pool.Add(MakeUnique<T>());
        }
        // Depth < Num here: read without a range check.
        return *Pool.GetData()[Depth++];
    }

    TArray<TUniquePtr<T>> Pool;
    int32 Depth = 0;
};

// One queued state of a processing pass with what identifies its start: a state restarted while
// it waits is dropped.
struct FSMQueuedState
{
    FSMState_Base* State;
    FDateTime StartTime;
    FDateTime ServerStartTime;
    uint32 StartCount;
};

// What one processing pass works with.
struct FSMPassScratch
{
    TArray<FSMQueuedState> Queue;
    TArray<FSMState_Base*> Updated;
    FSMTransitionChains Chains;
};

struct FSMRunScratch
{
    TSMScratch<FSMPassScratch> Passes;
    // The transitions a state's initialise or shut-down step reaches through conduits.
    TSMScratch<TArray<FSMTransition*>> Reached;
    // The chains a conduit evaluated with transitions yields.
    TSMScratch<FSMTransitionChains> ConduitChains;
};

// The pool of the node's owning instance, or null (the scope then uses a buffer of its own).
template <class T> TSMScratch<T>* SMRunScratchOf(const FSMNode_Base& Node, TSMScratch<T> FSMRunScratch::*Pool)
{
    USMInstance* Instance = Node.GetOwningInstance();
    return Instance ? &(Instance->GetRunScratch().*Pool) : nullptr;
}
