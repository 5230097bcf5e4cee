// FUniqueRandomIndex: a shuffle bag of the indices 0..Size-1. Each index comes once, in random
// order, before any comes again; an empty bag refills itself.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

struct PRODUCTION_API FUniqueRandomIndex
{
    DECLARE_STRUCT(FUniqueRandomIndex)

    // Resizes the bag and refills it; a size below 0 counts as 0.
    void SetSize(int32 InSize);
    int32 GetSize() const { return Size; }
    // Indices still to come in this cycle (Size - 1 right after the first pick of a cycle).
    int32 GetRemainingCount() const { return Remaining.Num(); }
    // The next index of the bag; INDEX_NONE for a bag of size 0.
    int32 GetNextIndex();

private:
    int32 Size = 0;
    TArray<int32> Remaining;
};
