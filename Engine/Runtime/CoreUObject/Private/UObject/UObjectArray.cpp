/*
 * Keeps the table of all objects: a slot for each, found by index through chunks that never move.
 * AllocateSlot reuses a freed slot or opens a new one, and FreeSlot takes the object off its lists
 * and returns the slot. Slots also carry a doubly linked list of inners per outer, and a dense
 * array of reference holders with back links from the slots. The lists and counters are plain data
 * changed under the object system's ObjectLock, while slot contents are atomics published for
 * readers on other threads.
 */
#include "UObject/UObjectArray.h"

#include "ObjectSystem.h"

#include <cstdlib>
#include <cstring>
#include <new>

// Constant initialization makes the array usable from static constructors in any file, whatever
// order they run in.
constinit FUObjectArray GUObjectArrayInstance;

namespace
{
// Doubles a raw array's capacity (from 1024), keeping its first Num entries.
template <class T> void Grow(T*& Array, int32 Num, int32& Capacity)
{
    const int32 NewCapacity = Capacity ? Capacity * 2 : 1024;
    T* NewArray = new T[static_cast<SIZE_T>(NewCapacity)];
    if (Array)
    {
        // Entries are moved as raw bytes, so T must be trivially copyable.
        std::memcpy(NewArray, Array, sizeof(T) * static_cast<SIZE_T>(Num));
        delete[] Array;
    }
    Array = NewArray;
    Capacity = NewCapacity;
}
} // namespace

int32 FUObjectArray::AllocateSlot(UObject* Object)
{
    int32 Index = INDEX_NONE;
    if (NumFree > 0)
    {
        // The slot freed last is reused first.
        Index = FreeList[--NumFree];
    }
    else
    {
        Index = NumSlots.load(std::memory_order_relaxed);
        // Index / ChunkSize picks the chunk and Index % ChunkSize the place in it, so growing
        // never moves a slot that a reader may hold.
        const int32 ChunkIndex = Index / ChunkSize;
        check(ChunkIndex < MaxChunks);
        FUObjectItem* Chunk = Chunks[ChunkIndex].load(std::memory_order_relaxed);
        if (!Chunk)
        {
            // Chunks live for the whole process: weak pointers may read them from any thread.
            // Zeroed memory from the system, so that slots never handed out cost no page.
            Chunk = static_cast<FUObjectItem*>(std::calloc(ChunkSize, sizeof(FUObjectItem)));
            check(Chunk);
            Chunks[ChunkIndex].store(Chunk, std::memory_order_release);
        }
        // A slot is made when first handed out, before NumSlots lets readers see it.
        new (&Chunk[Index % ChunkSize]) FUObjectItem();
        NumSlots.store(Index + 1, std::memory_order_release);
    }
    FUObjectItem* Item = IndexToObject(Index);
    Item->OuterIndex = INDEX_NONE;
    Item->FirstInner = INDEX_NONE;
    Item->NextSibling = INDEX_NONE;
    Item->PrevSibling = INDEX_NONE;
    Item->Flags.store(0, std::memory_order_relaxed);
    // Each use of a slot gets a fresh serial number, which tells the new object from the former
    // one at the same index. It is stored before Object, so a reader that sees the pointer with
    // acquire also sees the number.
    Item->SerialNumber.store(NextSerial.fetch_add(1, std::memory_order_relaxed), std::memory_order_release);
    Item->Object.store(Object, std::memory_order_release);
    if (NumHolders == HolderCapacity)
    {
        Grow(Holders, NumHolders, HolderCapacity);
    }
    Item->HolderIndex = NumHolders;
    // Holders[N].Index and the slot's HolderIndex point at each other; RemoveReferenceHolder
    // relies on both.
    Holders[NumHolders++] = FReferenceHolder{Object, nullptr, Index};
    NumLive.fetch_add(1, std::memory_order_relaxed);
    for (int32 Listener = 0; Listener < NumCreateListeners; ++Listener)
    {
        // StaticConstructObject_Internal calls this before the constructor runs, so a listener
        // gets the address of zeroed memory and must not use it as a finished object.
        CreateListeners[Listener]->NotifyUObjectCreated(Object, Index);
    }
    return Index;
}

void FUObjectArray::AddUObjectCreateListener(FUObjectCreateListener* Listener)
{
    std::lock_guard<std::recursive_mutex> Lock(GetObjectSystem().ObjectLock);
    check(Listener && NumCreateListeners < MaxCreateListeners);
    CreateListeners[NumCreateListeners++] = Listener;
}

void FUObjectArray::RemoveUObjectCreateListener(FUObjectCreateListener* Listener)
{
    std::lock_guard<std::recursive_mutex> Lock(GetObjectSystem().ObjectLock);
    for (int32 At = 0; At < NumCreateListeners; ++At)
    {
        if (CreateListeners[At] == Listener)
        {
            // The later listeners move down one place, which keeps the order in which they are
            // notified.
            for (int32 Next = At + 1; Next < NumCreateListeners; ++Next)
            {
                CreateListeners[Next - 1] = CreateListeners[Next];
            }
            CreateListeners[--NumCreateListeners] = nullptr;
            return;
        }
    }
}

void FUObjectArray::FreeSlot(int32 Index)
{
    FUObjectItem* Item = IndexToObject(Index);
    check(Item);
    // Both removals read links stored in the slot, so they come before the slot is cleared and
    // offered for reuse.
    UnlinkFromOuter(Index);
    RemoveReferenceHolder(Index);
    // Inners still listed (none after a collection, which frees them too) lose their outer link.
    for (int32 Inner = Item->FirstInner; Inner != INDEX_NONE;)
    {
        FUObjectItem* InnerItem = IndexToObject(Inner);
        // The next inner is read before the link that leads to it is cleared.
        Inner = InnerItem->NextSibling;
        InnerItem->OuterIndex = INDEX_NONE;
        InnerItem->NextSibling = INDEX_NONE;
        InnerItem->PrevSibling = INDEX_NONE;
    }
    Item->FirstInner = INDEX_NONE;
    Item->Object.store(nullptr, std::memory_order_release);
    Item->SerialNumber.store(0, std::memory_order_release);
    Item->Flags.store(0, std::memory_order_release);
    if (NumFree == FreeCapacity)
    {
        Grow(FreeList, NumFree, FreeCapacity);
    }
    FreeList[NumFree++] = Index;
    NumLive.fetch_sub(1, std::memory_order_relaxed);
}

void FUObjectArray::LinkToOuter(int32 Index, int32 OuterIndex)
{
    // An object is on at most one outer's list, so the old link goes first. If the outer turns out
    // to be missing or the object itself, the object stays unlinked.
    UnlinkFromOuter(Index);
    FUObjectItem* Item = IndexToObject(Index);
    FUObjectItem* OuterItem = IndexToObject(OuterIndex);
    if (!Item || !OuterItem || Index == OuterIndex)
    {
        return;
    }
    Item->OuterIndex = OuterIndex;
    Item->PrevSibling = INDEX_NONE;
    // New inners go to the head, so linking takes constant time and the list runs from newest to
    // oldest.
    Item->NextSibling = OuterItem->FirstInner;
    if (OuterItem->FirstInner != INDEX_NONE)
    {
        IndexToObject(OuterItem->FirstInner)->PrevSibling = Index;
    }
    OuterItem->FirstInner = Index;
}

void FUObjectArray::UnlinkFromOuter(int32 Index)
{
    FUObjectItem* Item = IndexToObject(Index);
    if (!Item || Item->OuterIndex == INDEX_NONE)
    {
        return;
    }
    // An inner without a previous sibling is the head of the list, so the outer's FirstInner has
    // to move on instead.
    if (Item->PrevSibling != INDEX_NONE)
    {
        IndexToObject(Item->PrevSibling)->NextSibling = Item->NextSibling;
    }
    else if (FUObjectItem* OuterItem = IndexToObject(Item->OuterIndex))
    {
        OuterItem->FirstInner = Item->NextSibling;
    }
    if (Item->NextSibling != INDEX_NONE)
    {
        IndexToObject(Item->NextSibling)->PrevSibling = Item->PrevSibling;
    }
    Item->OuterIndex = INDEX_NONE;
    Item->NextSibling = INDEX_NONE;
    Item->PrevSibling = INDEX_NONE;
}

void FUObjectArray::RemoveReferenceHolder(int32 Index)
{
    FUObjectItem* Item = IndexToObject(Index);
    if (!Item || Item->HolderIndex == INDEX_NONE)
    {
        return;
    }
    const int32 Place = Item->HolderIndex;
    Item->HolderIndex = INDEX_NONE;
    // The last holder fills the gap, so removal needs no shifting. With five holders and Place 1,
    // the one at 4 moves to 1 and its slot's HolderIndex becomes 1. Calling this again for the
    // same index does nothing, as HolderIndex is already INDEX_NONE.
    const FReferenceHolder Last = Holders[--NumHolders];
    if (Place != NumHolders)
    {
        Holders[Place] = Last;
        IndexToObject(Last.Index)->HolderIndex = Place;
    }
}
