// The reads the narrative sets (voiced lines, sounds, death quotes) share: copy the entry at an index, one
// drawn uniformly with the engine's integer random range, or one drawn from the caller's bag
// without repetition. Each answers false and leaves the output as it was when there is nothing to
// copy.
#pragma once

#include "Containers/Array.h"
#include "Feature/Narrative/Dialogue/UniqueRandomIndex.h"
#include "Math/UnrealMathUtility.h"

namespace SetAssetEntries
{
template <class T> bool Copy(const TArray<T>& Entries, int32 Index, T& OutEntry)
{
    if (!Entries.IsValidIndex(Index))
    {
        return false;
    }
    OutEntry = Entries[Index];
    return true;
}

template <class T> bool CopyRandom(const TArray<T>& Entries, T& OutEntry)
{
    if (Entries.Num() == 0)
    {
        return false;
    }
    return Copy(Entries, FMath::RandRange(0, Entries.Num() - 1), OutEntry);
}

// The next index of the caller's bag for a set of Num entries, INDEX_NONE (the bag untouched) for
// an empty set. The bag follows the set's length: a bag of another size is resized first (a new
// cycle starts).
inline int32 NextUniqueIndex(int32 Num, UniqueRandomIndex& Bag)
{
    if (Num <= 0)
    {
        return INDEX_NONE;
    }
    if (Bag.GetSize() != Num)
    {
        Bag.SetSize(Num);
    }
    return Bag.GetNextIndex();
}

template <class T> bool CopyUnique(const TArray<T>& Entries, UniqueRandomIndex& Bag, T& OutEntry)
{
    return Copy(Entries, NextUniqueIndex(Entries.Num(), Bag), OutEntry);
}
} // namespace SetAssetEntries
