#include "Feature/Narrative/Dialogue/UniqueRandomIndex.h"

#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FUniqueRandomIndex, "/Script/Production") {}

void FUniqueRandomIndex::SetSize(int32 InSize)
{
    Size = FMath::Max(InSize, 0);
    Remaining.Reset();
}

int32 FUniqueRandomIndex::GetNextIndex()
{
    if (Size <= 0)
    {
        return INDEX_NONE;
    }
    if (Remaining.IsEmpty())
    {
        for (int32 Index = 0; Index < Size; ++Index)
        {
            Remaining.Add(Index);
        }
    }
    const int32 Pick = FMath::RandHelper(Remaining.Num());
    const int32 Index = Remaining[Pick];
    Remaining.RemoveAtSwap(Pick);
    return Index;
}
