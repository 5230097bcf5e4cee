/*
 * Keeps a list of hit handlers that may be changed while it is being called. Handlers run from the
 * newest to the oldest, and removal marks a slot first; Compact erases marked slots once no
 * broadcast is running.
 */
#include "Feature/Character/OnCharacterGetHit.h"

FDelegateHandle FOnCharacterGetHit::Add(const FDelegate& Delegate)
{
    // An unbound delegate is not stored and gets an invalid handle.
    if (!Delegate.IsBound())
    {
        return FDelegateHandle();
    }
    FSlot Slot;
    Slot.Handle = FDelegateHandle(FDelegateHandle::GenerateNewHandle);
    Slot.Delegate = Delegate;
    Slots.Add(Slot);
    return Slot.Handle;
}

bool FOnCharacterGetHit::Remove(FDelegateHandle Handle)
{
    for (FSlot& Slot : Slots)
    {
        if (!Slot.bRemoved && Slot.Handle == Handle)
        {
            Slot.bRemoved = true;
            Compact();
            return true;
        }
    }
    return false;
}

bool FOnCharacterGetHit::IsBound() const
{
    return Slots.ContainsByPredicate([](const FSlot& Slot) { return !Slot.bRemoved; });
}

void FOnCharacterGetHit::Broadcast(const FHitResult& HitResult, const DamageProperty& Damage,
                                   DamageResult& Result) const
{
    ++BroadcastDepth;
    // Handlers bound by the handlers land past this count and wait for the next broadcast.
    for (int32 Index = Slots.Num() - 1; Index >= 0; --Index)
    {
        if (Slots[Index].bRemoved)
        {
            continue;
        }
        // A copy: a handler that binds may move the list.
        const FDelegate Delegate = Slots[Index].Delegate;
        if (!Delegate.ExecuteIfBound(HitResult, Damage, Result))
        {
            Slots[Index].bRemoved = true;
        }
    }
    --BroadcastDepth;
    Compact();
}

void FOnCharacterGetHit::Compact() const
{
    // A handler may start a broadcast of its own. The depth then goes from 1 to 2 and back to 1,
    // and erasing waits for 0, as the outer loop still uses its indices.
    if (BroadcastDepth == 0)
    {
        Slots.RemoveAll([](const FSlot& Slot) { return Slot.bRemoved; });
    }
}
