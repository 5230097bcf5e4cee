// Holders for the run-time links of node structures: the pointers and lists that graph
// construction fills (owner node, transition ends, a state's transitions, a machine's states).
//
// Rules a caller must know:
// - They read and write like the pointer, TArray or TMap they hold.
// - Copying a node copies its links empty: a node copied from an initialised one (a template, the
//   class default object) would otherwise point into the object it was copied from. The links
//   are rebuilt by graph construction for the copy's own instance.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "CoreTypes.h"

// A raw link to another node (or a record of the owning instance); null after a copy.
template <class T> class TSMGraphPtr
{
public:
    TSMGraphPtr() = default;
    TSMGraphPtr(T* InPointer) : Pointer(InPointer) {}
    TSMGraphPtr(const TSMGraphPtr&) {}
    TSMGraphPtr& operator=(const TSMGraphPtr&)
    {
        Pointer = nullptr;
        return *this;
    }
    TSMGraphPtr& operator=(T* InPointer)
    {
        Pointer = InPointer;
        return *this;
    }

    T* Get() const { return Pointer; }
    T* operator->() const { return Pointer; }
    T& operator*() const { return *Pointer; }
    operator T*() const { return Pointer; }

private:
    T* Pointer = nullptr;
};

// A list of links; empty after a copy.
template <class T> class TSMGraphArray : public TArray<T>
{
public:
    TSMGraphArray() = default;
    TSMGraphArray(const TSMGraphArray&) : TArray<T>() {}
    TSMGraphArray& operator=(const TSMGraphArray&)
    {
        this->Empty();
        return *this;
    }
    // Plain lists (results of queries, lists built elsewhere) are assigned as they are.
    TSMGraphArray& operator=(const TArray<T>& Other)
    {
        TArray<T>::operator=(Other);
        return *this;
    }
};

// A map of links; empty after a copy.
template <class K, class V> class TSMGraphMap : public TMap<K, V>
{
public:
    TSMGraphMap() = default;
    TSMGraphMap(const TSMGraphMap&) : TMap<K, V>() {}
    TSMGraphMap& operator=(const TSMGraphMap&)
    {
        this->Empty();
        return *this;
    }
};
