#include "Feature/Narrative/Dialogue/UniqueRandomIndex.h"

#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(UniqueRandomIndex, "/Script/Production") {}

namespace
{
// A draw from the 15 low bits of the generator, scaled to 0..Count-1 in single precision.
int32 DrawPosition(int32 Count)
{
    const float Raw = static_cast<float>(FMath::Rand() & 0x7FFF);
    const int32 Position = static_cast<int32>((Raw * static_cast<float>(Count)) * (1.0f / 32767.0f));
    return FMath::Min(Position, Count - 1);
}
} // namespace

void UniqueRandomIndex::Refill()
{
    Indices.Reset(Size);
    for (int32 Index = 0; Index < Size; ++Index)
    {
        Indices.Add(Index);
    }
    if (bSequenceMode)
    {
        return;
    }
    // Every position swaps with one drawn over the whole array (not only the positions after it).
    const int32 Count = Indices.Num();
    for (int32 Position = 0; Position < Count; ++Position)
    {
        Indices.Swap(Position, DrawPosition(Count));
    }
}

void UniqueRandomIndex::SetSize(int32 NewSize)
{
    Size = FMath::Max(NewSize, 0);
    Refill();
}

int32 UniqueRandomIndex::GetNextIndex()
{
    if (Indices.IsEmpty())
    {
        Refill();
    }
    if (Indices.IsEmpty())
    {
        return INDEX_NONE;
    }
    const int32 Next = Indices[0];
    // The rest keeps its order; the allocation stays for the next cycle.
    Indices.RemoveAt(0, 1, false);
    return Next;
}
