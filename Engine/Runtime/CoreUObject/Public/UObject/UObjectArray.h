// The object array: one slot per live object, holding the object pointer, a serial number unique
// to that allocation and the object's internal flags.
//
// Rules a caller must know:
// - Slots live in fixed chunks that never move, so a slot may be read from any thread without a
//   lock (weak pointers do). Allocating and freeing slots is done by the object system under its
//   lock; nothing else writes the object pointer or the serial number.
// - A freed slot is reused by a later object, which gets a new serial number; serial numbers are
//   never 0 for a live object.
// - Each slot also links its object into the list of inners of its outer, so that a collection
//   finds what is inside a freed object without walking the whole array. The links are written
//   under the object system's lock and read by the collection.
// - The array also keeps a dense list of the live objects that may hold references (every new
//   object until a collection finds its class holds none), so that the collection's reference
//   walk touches neither free slots nor objects without references. Written under the object
//   system's lock; the list's order changes as objects leave it.
#pragma once

#include "CoreTypes.h"
#include "UObject/ObjectMacros.h"

#include <atomic>

class UClass;
class UObject;

struct COREUOBJECT_API FUObjectItem
{
    std::atomic<UObject*> Object{nullptr};
    std::atomic<int32> SerialNumber{0};
    std::atomic<uint32> Flags{0};
    // The outer's slot and this object's place among the outer's inners (INDEX_NONE: none).
    int32 OuterIndex = INDEX_NONE;
    int32 FirstInner = INDEX_NONE;
    int32 NextSibling = INDEX_NONE;
    int32 PrevSibling = INDEX_NONE;
    // The object's place in the list of reference holders, or INDEX_NONE once a collection found
    // its class holds no references (or the object is being freed).
    int32 HolderIndex = INDEX_NONE;

    bool HasAnyFlags(EInternalObjectFlags In) const
    {
        return (Flags.load(std::memory_order_acquire) & static_cast<uint32>(In)) != 0;
    }
    void SetFlags(EInternalObjectFlags In)
    {
        Flags.fetch_or(static_cast<uint32>(In), std::memory_order_acq_rel);
    }
    void ClearFlags(EInternalObjectFlags In)
    {
        Flags.fetch_and(~static_cast<uint32>(In), std::memory_order_acq_rel);
    }
    bool IsGarbage() const { return HasAnyFlags(EInternalObjectFlags::Garbage); }
};

// Told of every slot handed out, under the object system's lock, before the object is
// constructed: a listener records the slot (its index; its serial number is set) and must not
// touch the object, make or free objects, or take a lock that an object maker may hold.
class COREUOBJECT_API FUObjectCreateListener
{
public:
    virtual ~FUObjectCreateListener() = default;
    virtual void NotifyUObjectCreated(const UObject* Object, int32 Index) = 0;
};

class COREUOBJECT_API FUObjectArray
{
public:
    static constexpr int32 MaxCreateListeners = 8;
    static constexpr int32 ChunkSize = 64 * 1024;
    static constexpr int32 MaxChunks = 1024;

    // Constant-initialised, so that the process-wide array exists before any static constructor.
    constexpr FUObjectArray() = default;
    ~FUObjectArray() = default;
    FUObjectArray(const FUObjectArray&) = delete;
    FUObjectArray& operator=(const FUObjectArray&) = delete;

    // The slot of an index, or null for an index that was never handed out.
    FUObjectItem* IndexToObject(int32 Index) const
    {
        if (Index < 0 || Index >= NumSlots.load(std::memory_order_acquire))
        {
            return nullptr;
        }
        FUObjectItem* Chunk = Chunks[Index / ChunkSize].load(std::memory_order_acquire);
        return Chunk ? &Chunk[Index % ChunkSize] : nullptr;
    }

    // Number of slots ever handed out (live and free); iterate 0..GetObjectArrayNum()-1.
    int32 GetObjectArrayNum() const { return NumSlots.load(std::memory_order_acquire); }
    int32 GetObjectArrayNumLive() const { return NumLive.load(std::memory_order_acquire); }

    // Listeners of slot allocation (at most MaxCreateListeners at a time); both take the object
    // system's lock. Removing one that is not listening does nothing.
    void AddUObjectCreateListener(FUObjectCreateListener* Listener);
    void RemoveUObjectCreateListener(FUObjectCreateListener* Listener);

    // Used by the object system only (under its lock).
    int32 AllocateSlot(UObject* Object);
    void FreeSlot(int32 Index);
    // Puts the object of slot Index into the inner list of slot OuterIndex (leaving any earlier
    // list first); UnlinkFromOuter takes it out. Used by the object system only (under its lock).
    void LinkToOuter(int32 Index, int32 OuterIndex);
    void UnlinkFromOuter(int32 Index);

    // The live objects that may hold references, with their slots, in no particular order. Class
    // is null until the collection first reads the object's class (an object's class never
    // changes once set), so that later walks need not read the object's header.
    struct FReferenceHolder
    {
        UObject* Object;
        const UClass* Class;
        int32 Index;
    };
    FReferenceHolder* GetReferenceHolders() const { return Holders; }
    int32 GetNumReferenceHolders() const { return NumHolders; }
    // Takes the object of slot Index out of the list (the last entry takes its place); nothing if
    // it is not listed. Used by the object system only (under its lock).
    void RemoveReferenceHolder(int32 Index);

private:
    std::atomic<FUObjectItem*> Chunks[MaxChunks] = {};
    std::atomic<int32> NumSlots{0};
    std::atomic<int32> NumLive{0};
    std::atomic<int32> NextSerial{1};
    int32* FreeList = nullptr;
    int32 NumFree = 0;
    int32 FreeCapacity = 0;
    FReferenceHolder* Holders = nullptr;
    int32 NumHolders = 0;
    int32 HolderCapacity = 0;
    FUObjectCreateListener* CreateListeners[MaxCreateListeners] = {};
    int32 NumCreateListeners = 0;
};

// The process-wide object array. Never destroyed before the process ends: its chunks stay, as
// weak pointers may read them until then.
extern COREUOBJECT_API FUObjectArray GUObjectArrayInstance;
inline FUObjectArray& GetUObjectArray()
{
    return GUObjectArrayInstance;
}
#define GUObjectArray (GetUObjectArray())
