// The two reads the narrative sets (voiced lines, death quotes) share: copy the entry at an index,
// or one drawn uniformly with the engine's integer random range. Both answer false and leave the
// output as it was when there is nothing to copy.
#pragma once

#include "Containers/Array.h"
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
} // namespace SetAssetEntries
