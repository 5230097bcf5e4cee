// The combat room's spawn points: the queries that pick one of the points inside the room's area,
// and the point a spawn entry's enemy may use.
#include "Components/CapsuleComponent.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"
#include "Feature/Encounter/SpawnPoint/SpawnPointActor.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Logging/LogSafeText.h"
#include "Math/UnrealMathUtility.h"

DEFINE_LOG_CATEGORY_STATIC(LogCombatRoomSpawnPoints, Log, All);

namespace
{
// Lists the points that still exist and satisfy Accepts, in their given order. Points are held
// weakly, so a destroyed one is passed over.
template <class FPredicate>
TArray<const ASpawnPointActor*> CollectPoints(const TArray<TWeakObjectPtr<ASpawnPointActor>>& Points,
                                              FPredicate&& Accepts)
{
    TArray<const ASpawnPointActor*> Candidates;
    for (const TWeakObjectPtr<ASpawnPointActor>& Entry : Points)
    {
        const ASpawnPointActor* Point = Entry.Get();
        if (Point && Accepts(*Point))
        {
            Candidates.Add(Point);
        }
    }
    return Candidates;
}

// One of the candidates, drawn uniformly; none for no candidate.
const ASpawnPointActor* PickPoint(const TArray<const ASpawnPointActor*>& Candidates)
{
    // RandRange includes both ends, so the upper bound is the last index; the empty list is caught
    // first because it has no valid index to draw.
    return Candidates.IsEmpty() ? nullptr : Candidates[FMath::RandRange(0, Candidates.Num() - 1)];
}

// The point's transform moved by a random point of the disc of its RandomSpawnDistanceRange and
// raised by FeetHeight.
FTransform OffsetTransform(const ASpawnPointActor& Point, float FeetHeight)
{
    FTransform Transform = Point.GetActorTransform();
    const FVector2D Offset = FMath::RandPointInCircle(Point.GetRandomSpawnDistanceRange());
    // The offset is added along the world axes, so the point's rotation does not turn it. A
    // character's origin is its capsule centre: with a half height of 90, raising by 90 puts the
    // feet level with the point.
    Transform.AddToTranslation(FVector(Offset.X, Offset.Y, double(FeetHeight)));
    return Transform;
}

bool HasAnyFilter(const ASpawnPointActor& Point)
{
    return !Point.IsUnfiltered();
}
} // namespace

// Draws only from points without any filter, so a point reserved for certain enemies is not given
// to others. On false, OutTransform is left as it was.
bool ACombatRoom::GetRandomSpawnSpawnPointActorTransform(FTransform& OutTransform, float FeetHeight) const
{
    const ASpawnPointActor* Point = PickPoint(CollectPoints(
        SpawnPointActors, [](const ASpawnPointActor& Candidate) { return Candidate.IsUnfiltered(); }));
    if (!Point)
    {
        return false;
    }
    OutTransform = OffsetTransform(*Point, FeetHeight);
    return true;
}

// Considers only points that filter by character type and accept these types; an unfiltered point
// does not qualify. The result is the point's own transform, with no random offset and no height
// added.
bool ACombatRoom::GetRandomSpawnSpawnPointActorTransformByCharacterTypes(
    FTransform& OutTransform, const FGameplayTagContainer& CharacterTypes) const
{
    const ASpawnPointActor* Point = PickPoint(CollectPoints(
        SpawnPointActors, [&CharacterTypes](const ASpawnPointActor& Candidate)
        { return Candidate.IsFilterByCharacterTypes() && Candidate.CheckCharacterTypes(CharacterTypes); }));
    if (!Point)
    {
        return false;
    }
    OutTransform = Point->GetActorTransform();
    return true;
}

// Works like the character type query, but on the rank filter.
bool ACombatRoom::GetRandomSpawnSpawnPointActorTransformByEnemyRank(FTransform& OutTransform,
                                                                    EEnemyRank EnemyRank) const
{
    const ASpawnPointActor* Point = PickPoint(
        CollectPoints(SpawnPointActors, [EnemyRank](const ASpawnPointActor& Candidate)
                      { return Candidate.IsFilterByEnemyRank() && Candidate.CheckEnemyRank(EnemyRank); }));
    if (!Point)
    {
        return false;
    }
    OutTransform = Point->GetActorTransform();
    return true;
}

// Sorts the weapon-filtered points into full and half matches and draws from the half matches only
// when there is no full one. With one point fitting both hands and three fitting one hand, the
// first is chosen every time.
bool ACombatRoom::GetRandomSpawnSpawnPointActorTransformByWeaponType(FTransform& OutTransform,
                                                                     EAIWeaponType RightHandedWeapon,
                                                                     EAIWeaponType LeftHandedWeapon) const
{
    TArray<const ASpawnPointActor*> BothHands;
    TArray<const ASpawnPointActor*> OneHand;
    for (const TWeakObjectPtr<ASpawnPointActor>& Entry : SpawnPointActors)
    {
        const ASpawnPointActor* Point = Entry.Get();
        if (!Point || !Point->IsFilterByWeapon())
        {
            continue;
        }
        const bool bRight = Point->MatchesRightHand(RightHandedWeapon);
        const bool bLeft = Point->MatchesLeftHand(LeftHandedWeapon);
        if (bRight && bLeft)
        {
            BothHands.Add(Point);
        }
        else if (bRight || bLeft)
        {
            OneHand.Add(Point);
        }
    }
    const ASpawnPointActor* Point = PickPoint(BothHands.IsEmpty() ? OneHand : BothHands);
    if (!Point)
    {
        return false;
    }
    OutTransform = Point->GetActorTransform();
    return true;
}

// Draws from the points that have at least one filter and pass each filter they have: a point that
// filters by rank alone ignores weapons and character types. Unfiltered points are refused so that
// the caller can fall back on them separately.
bool ACombatRoom::GetRandomSpawnSpawnPointWithFilter(FTransform& OutTransform,
                                                     EAIWeaponType RightHandedWeapon,
                                                     EAIWeaponType LeftHandedWeapon,
                                                     const FGameplayTagContainer& CharacterTypes,
                                                     EEnemyRank EnemyRank, float FeetHeight) const
{
    const auto Accepts = [&](const ASpawnPointActor& Point)
    {
        if (!HasAnyFilter(Point))
        {
            return false;
        }
        // One fitting hand is enough, and a point fitting both gets no preference here, unlike in
        // the weapon type query.
        if (Point.IsFilterByWeapon() && !Point.MatchesRightHand(RightHandedWeapon) &&
            !Point.MatchesLeftHand(LeftHandedWeapon))
        {
            return false;
        }
        if (Point.IsFilterByCharacterTypes() && !Point.CheckCharacterTypes(CharacterTypes))
        {
            return false;
        }
        return !Point.IsFilterByEnemyRank() || Point.CheckEnemyRank(EnemyRank);
    };
    const ASpawnPointActor* Point = PickPoint(CollectPoints(SpawnPointActors, Accepts));
    if (!Point)
    {
        return false;
    }
    OutTransform = OffsetTransform(*Point, FeetHeight);
    return true;
}

// Judges the enemy before it exists, from its class defaults and the spawner's overrides. False
// means that the room does not use spawn point actors, that the class is unknown or that no point
// fits; AppendResolvedSpawnParameter then turns to the room's lists.
bool ACombatRoom::GetSpawnPointTransformForEntry(const SpawnParameter& Entry, FTransform& OutTransform) const
{
    const USpawnInstanceCharacterAI* Spawner = Cast<USpawnInstanceCharacterAI>(Entry.Spawner);
    const ACharacterAIBase* Defaults = Spawner ? Spawner->CharacterAIClass.GetDefaultObject() : nullptr;
    if (!CombatRoomData.bUseSpawnPointActor || !Defaults)
    {
        return false;
    }
    // One flag covers both hands, so an override replaces the pair and never mixes a spawner
    // weapon with a default one.
    const EAIWeaponType Right =
        Spawner->bOverrideWeaponType ? Spawner->WeaponTypeRightHanded : Defaults->WeaponTypeRightHanded;
    const EAIWeaponType Left =
        Spawner->bOverrideWeaponType ? Spawner->WeaponTypeLeftHanded : Defaults->WeaponTypeLeftHanded;
    const FGameplayTagContainer& Types =
        Spawner->bOverrideCharacterTypes ? Spawner->CharacterTypes : Defaults->CharacterTypes;
    const EEnemyRank Rank = Spawner->bOverrideEnemyRank ? Spawner->EnemyRank : Defaults->GetEnemyRank();
    const UCapsuleComponent* Capsule = Defaults->GetCapsuleComponent();
    const float FeetHeight = Capsule ? float(Capsule->GetScaledCapsuleHalfHeight()) : 0.0f;
    // A point whose filters fit the enemy wins; the unfiltered points are tried only when there is
    // none.
    return GetRandomSpawnSpawnPointWithFilter(OutTransform, Right, Left, Types, Rank, FeetHeight) ||
           GetRandomSpawnSpawnPointActorTransform(OutTransform, FeetHeight);
}

// Logs a warning for each wave entry whose location name leads to no usable list. Rooms set to use
// spawn point actors are not checked.
void ACombatRoom::WarnOfEntriesWithoutSpawnLocation() const
{
    if (CombatRoomData.bUseSpawnPointActor)
    {
        return;
    }
    const TArray<AISpawnPoints>& Lists = CombatRoomData.SpawnTransforms;
    // Follows the same split as AppendResolvedSpawnParameter: a name that parses as an index is
    // taken as a row and not compared with list IDs. A list without transforms counts as missing.
    // With two lists, a name parsed as row 2 is out of range, since the valid rows are 0 and 1.
    const auto HasList = [&Lists](FName ID)
    {
        int32 Row = 0;
        if (ParseCombatRoomListIndex(ID, Row))
        {
            return Lists.IsValidIndex(Row) && !Lists[Row].SpawnTransform.IsEmpty();
        }
        return Lists.ContainsByPredicate([ID](const AISpawnPoints& List)
                                         { return List.ID == ID && !List.SpawnTransform.IsEmpty(); });
    };
    for (int32 WaveIndex = 0; WaveIndex < CombatRoomData.WaveList.Num(); ++WaveIndex)
    {
        const TArray<SpawnParameter>& Entries = CombatRoomData.WaveList[WaveIndex].SpawnParameters;
        for (int32 EntryIndex = 0; EntryIndex < Entries.Num(); ++EntryIndex)
        {
            const FName ID = Entries[EntryIndex].SpawnLocationID;
            // An entry without a name is not reported, because it stands for the first list.
            if (ID.IsNone() || HasList(ID))
            {
                continue;
            }
            UE_LOG(
                LogCombatRoomSpawnPoints, Warning,
                TEXT("Combat room %s: CombatRoomData.WaveList[%d].SpawnParameters[%d].SpawnLocationID names "
                     "\"%s\", which no list of CombatRoomData.SpawnTransforms (%d) with a transform has: its "
                     "enemy has no place to spawn"),
                *GetPathName(), WaveIndex, EntryIndex, *LogSafeText::Escape(ID.ToString().View(), 64),
                Lists.Num());
        }
    }
}
