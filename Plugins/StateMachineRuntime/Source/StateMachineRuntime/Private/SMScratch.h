// TSMScratch: reusable buffers for the run-time paths that must not allocate once warm (the
// processing pass, transition scans, notifications). Each nesting depth of a use site gets its
// own buffer, so a handler that re-enters the same path does not clobber the outer call's data.
// Use one thread_local instance per site:
//
//   static thread_local TSMScratch<TArray<FSMTransition*>> Scratch;
//   TSMScratch<TArray<FSMTransition*>>::FScope Reached(Scratch);
//   Reached->Reset();
#pragma once

#include "Containers/Array.h"
#include "Templates/UniquePtr.h"

template <class T> class TSMScratch
{
public:
    class FScope
    {
    public:
        explicit FScope(TSMScratch& InOwner) : Owner(InOwner), Value(&InOwner.Acquire()) {}
        ~FScope() { --Owner.Depth; }
        FScope(const FScope&) = delete;
        FScope& operator=(const FScope&) = delete;

        T& operator*() const { return *Value; }
        T* operator->() const { return Value; }

    private:
        TSMScratch& Owner;
        T* Value;
    };

private:
    T& Acquire()
    {
        if (Depth == Pool.Num())
        {
            Pool.Add(MakeUnique<T>());
        }
        return *Pool[Depth++];
    }

    TArray<TUniquePtr<T>> Pool;
    int32 Depth = 0;
};
