/*
 * Builds a shuffled array of NumTotal flags in which the smaller of NumSelect and NumTotal are
 * true.
 */
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Math/UnrealMathUtility.h"

TArray<bool> FGameCoreLibrary::GetRandomSelectorArray(int32 NumSelect, int32 NumTotal)
{
    NumSelect = FMath::Max(NumSelect, 0);
    NumTotal = FMath::Max(NumTotal, 0);
    const int32 Selected = FMath::Min(NumSelect, NumTotal);
    TArray<bool> Flags;
    Flags.Reserve(NumTotal);
    for (int32 Index = 0; Index < Selected; ++Index)
    {
        Flags.Add(true);
    }
    // Inside-out shuffle of the remaining false flags into the selection.
    for (int32 Index = Selected; Index < NumTotal; ++Index)
    {
        Flags.Add(false);
        // A draw of 1 would give Index + 1, so the Min keeps Swap within the array.
        const int32 Swap = FMath::Min(FMath::TruncToInt(FMath::FRand() * float(Index + 1)), Index);
        Flags[Index] = Flags[Swap];
        Flags[Swap] = false;
    }
    return Flags;
}
