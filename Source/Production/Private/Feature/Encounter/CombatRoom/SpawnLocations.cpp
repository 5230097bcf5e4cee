// The spawn-transform lists of a room: the shuffled bag of each list and the draws by position and
// by name.
#include "Feature/Encounter/CombatRoom/CombatRoomTypes.h"
#include "Math/UnrealMathUtility.h"

#include <limits>

int32 AISpawnPoints::DrawRandomSpawnTransformIndex()
{
    const int32 Count = SpawnTransform.Num();
    if (Count == 0)
    {
        return -1;
    }
    const bool bStale = IndexBag.ContainsByPredicate([Count](int32 Index) { return Index >= Count; });
    if (IndexBag.IsEmpty() || bStale)
    {
        IndexBag.Reset();
        for (int32 Index = 0; Index < Count; ++Index)
        {
            IndexBag.Add(Index);
        }
        for (int32 Index = Count - 1; Index > 0; --Index)
        {
            const int32 Other = FMath::RandHelper(Index + 1);
            if (Other != Index)
            {
                IndexBag.Swap(Index, Other);
            }
        }
    }
    // The first draw of a new cycle never repeats the last draw of the previous one.
    if (IndexBag.Num() > 1 && IndexBag.Last() == LastDrawnIndex)
    {
        IndexBag.Swap(IndexBag.Num() - 1, FMath::RandRange(0, IndexBag.Num() - 2));
    }
    LastDrawnIndex = IndexBag.Pop();
    return LastDrawnIndex;
}

bool AISpawnPoints::DrawSpawnTransform(FTransform& OutTransform, int32& OutIndex)
{
    OutIndex = DrawRandomSpawnTransformIndex();
    if (OutIndex < 0)
    {
        return false;
    }
    OutTransform = SpawnTransform[OutIndex];
    if (SpawnRandomRadius > 0.0f)
    {
        const FVector2D Offset = FMath::RandPointInCircle(SpawnRandomRadius);
        OutTransform.AddToTranslation(FVector(Offset.X, Offset.Y, 0.0));
    }
    return true;
}

namespace
{
bool DrawFromList(AISpawnPoints* List, FTransform& OutTransform, int32& OutIndex)
{
    OutTransform = FTransform::Identity;
    OutIndex = -1;
    if (!List || !List->DrawSpawnTransform(OutTransform, OutIndex))
    {
        OutTransform = FTransform::Identity;
        OutIndex = -1;
        return false;
    }
    return true;
}
} // namespace

bool CombatRoomData::GetSpawnTransformByIndex(int32 Row, FTransform& OutTransform, int32& OutIndex)
{
    return DrawFromList(SpawnTransforms.IsValidIndex(Row) ? &SpawnTransforms[Row] : nullptr, OutTransform,
                        OutIndex);
}

bool CombatRoomData::GetSpawnTransformByID(const ::SpawnParameter& InSpawnParameter, FTransform& OutTransform,
                                           int32& OutIndex)
{
    AISpawnPoints* Found = SpawnTransforms.FindByPredicate(
        [&InSpawnParameter](const AISpawnPoints& List)
        { return List.ID == InSpawnParameter.SpawnLocationID && !List.SpawnTransform.IsEmpty(); });
    return DrawFromList(Found, OutTransform, OutIndex);
}

bool ParseCombatRoomListIndex(FName Name, int32& OutRow)
{
    // None reads "None": it is looked up by ID like any other name.
    const FString Text = Name.ToString();
    if (!Text.IsNumeric())
    {
        return false;
    }
    // A number too large for a row is clamped: it addresses no list either way.
    const int64 Value = FCString::Atoi64(*Text);
    OutRow = int32(
        FMath::Clamp<int64>(Value, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
    return true;
}
