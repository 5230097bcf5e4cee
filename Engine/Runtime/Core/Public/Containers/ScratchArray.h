// TScratchArray<T>: the work list of code that runs every frame (overlap updates, moves, input
// evaluation). It borrows an array from the calling thread's pool for its scope and hands it back
// emptied but with its room, so that once the pool's arrays have grown a steady frame allocates
// nothing for them. Scopes may nest (an overlap event that moves another component runs the same
// code again): each level borrows its own array, and the arrays are handed back in the reverse
// order. Keep one on the stack only; it cannot be copied or moved.
//
//     TScratchArray<UPrimitiveComponent*> Current;
//     Current->Add(Other);
//     for (UPrimitiveComponent* Component : *Current) { ... }
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"

#include <memory>
#include <vector>

template <typename ElementType> class TScratchArray
{
public:
    TScratchArray() : Pool(ThreadPool()), Array(Pool.Borrow()) {}
    ~TScratchArray() { Pool.GiveBack(); }

    TScratchArray(const TScratchArray&) = delete;
    TScratchArray& operator=(const TScratchArray&) = delete;

    TArray<ElementType>& operator*() const { return *Array; }
    TArray<ElementType>* operator->() const { return Array; }

private:
    struct FPool
    {
        // Owned one by one, so that borrowed arrays stay where they are while the pool grows.
        std::vector<std::unique_ptr<TArray<ElementType>>> Arrays;
        size_t NumBorrowed = 0;

        TArray<ElementType>* Borrow()
        {
            if (NumBorrowed == Arrays.size())
            {
                Arrays.push_back(std::make_unique<TArray<ElementType>>());
            }
            return Arrays[NumBorrowed++].get();
        }

        void GiveBack() { Arrays[--NumBorrowed]->Reset(); }
    };

    static FPool& ThreadPool()
    {
        thread_local FPool Pool;
        return Pool;
    }

    FPool& Pool;
    TArray<ElementType>* Array;
};
