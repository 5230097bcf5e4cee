// UniqueRandomIndex: a bag of the indices 0..Size-1 handed out in a shuffled order, each once per
// cycle; an empty bag refills (and reshuffles) itself. The game's one rule for random draws
// without repetition: dialogue lines, voiced lines, sound sets and montage variations.
//
// Rules a caller must know:
// - The owner keeps one bag per list it draws from and, before each draw, compares GetSize with
//   the list's length and calls SetSize when they differ (a new cycle starts); a bag whose size
//   matches keeps its cycle across calls.
// - The first index of a new cycle may equal the last one of the previous cycle.
// - A bag of size 0 answers INDEX_NONE.
// - The shuffle draws from the process-wide generator (FMath::Rand), so it follows whatever seeded
//   or replaced it. Game thread only.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

struct PRODUCTION_API UniqueRandomIndex
{
    DECLARE_STRUCT(UniqueRandomIndex)

    // The next index of the cycle (refilling first when the cycle is used up).
    int32 GetNextIndex();
    // Sets the number of candidates (a size below 0 counts as 0) and starts a new cycle.
    void SetSize(int32 NewSize);
    // Starts a new cycle with the current size.
    void Refill();
    int32 GetSize() const { return Size; }
    // Indices still to come in this cycle (Size - 1 right after the first draw of a cycle).
    int32 GetRemainingCount() const { return Indices.Num(); }
    // With sequence mode set, a refill keeps the natural order 0, 1, ..., Size-1 instead of
    // shuffling; the change shows from the next refill.
    void SetSequenceMode(bool bInSequenceMode) { bSequenceMode = bInSequenceMode; }

private:
    // The indices not yet handed out in this cycle, next first.
    TArray<int32> Indices;
    int32 Size = 0;
    bool bSequenceMode = false;
};
