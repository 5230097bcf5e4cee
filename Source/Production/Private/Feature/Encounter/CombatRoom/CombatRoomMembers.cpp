// The combat room's members beyond registration: the pre-placed members (placing, retrying, the
// all-or-nothing placement of a pre-placed first wave), commands to the members, the fight areas,
// the towers of the area, and the presentation calls a new member makes.
#include "Animation/AnimMontage.h"
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/CombatRoom/MemberIntroLookup.h"
#include "Feature/Encounter/CombatRoom/SpawnWaveCombat.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Encounter/Pool/SpawnInstanceCharacter.h"
#include "Feature/Encounter/Tower/Tower.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Narrative/Cutscene/MemberIntroCutsceneComponent.h"

DEFINE_LOG_CATEGORY_STATIC(LogCombatRoomMembers, Log, All);

namespace
{
// Failed spawns per entry: the first and second put it back in the retry list, the third drops it.
constexpr int32 MaxMemberSpawnFailures = 3;

// Stores the room's pass state and the given summon flag under the room's UniqueID, then saves
// level progress at once. Does nothing for a room that opts out of saving, or without a game
// instance.
void SaveRoomRecord(ACombatRoom& Room, bool bSummonCacheMonster)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (Room.bDontSaveCombtRoom || !GameInstance)
    {
        return;
    }
    ::CombatRoomSaveData Record;
    Record.bIsPass = Room.bIsPassed;
    Record.bSummonCacheMonster = bSummonCacheMonster;
    GameInstance->SetCurrentCombatZoneData(Room.UniqueID, Record);
    GameInstance->SaveCurrentLevelProgressionSaveData();
}
} // namespace

// Fills the room in two steps: the optional first wave goes in as pre-placed members, then
// whatever is still pending is spawned. After a successful first step the second finds nothing
// left to do.
void ACombatRoom::LoadCombatRoom()
{
    if (bPrePlaceFirstWave && !bManualInitialWave)
    {
        PrePlaceFirstWave();
    }
    SpawnPendingMembers(nullptr, 0, nullptr);
}

// Turns the first wave into pre-placed members, all or none. Refuses while the room is in
// progress, when the first wave has no entries, or when members are already listed, so a second
// call after a success returns false and places nothing.
bool ACombatRoom::PrePlaceFirstWave()
{
    if (IsInProgress() || CombatRoomData.WaveList.IsEmpty() ||
        CombatRoomData.WaveList[0].SpawnParameters.IsEmpty() || !CombatMemberInWorld.IsEmpty())
    {
        return false;
    }
    // A copy: the placement empties the first wave's own list.
    const TArray<::SpawnParameter> FirstWave = CombatRoomData.WaveList[0].SpawnParameters;
    TArray<::SpawnParameter> Entries;
    int32 LastIndex = -1;
    for (const ::SpawnParameter& Entry : FirstWave)
    {
        // SpawnMemberAt makes one character per entry, so the amount is unrolled, each copy with
        // its own location draw: amount 3 gives three entries, and 0 or a negative amount still
        // gives one.
        for (int32 Copy = 0; Copy < FMath::Max(1, Entry.SpawnAmount); ++Copy)
        {
            AppendResolvedSpawnParameter(Entry, LastIndex, Entries);
        }
    }
    PlaceMembersInWorld(Entries);
    // PlaceMembersInWorld empties this list only on success, so its emptiness tells the outcome.
    return CombatRoomData.WaveList[0].SpawnParameters.IsEmpty();
}

// Appends a copy of Entry with its world transform settled. A fitting spawn point actor comes
// first; otherwise a transform from the room's own lists is used, by row when SpawnLocationID
// parses as an index and by ID when it does not.
void ACombatRoom::AppendResolvedSpawnParameter(const ::SpawnParameter& Entry, int32& LastIndex,
                                               TArray<::SpawnParameter>& OutEntries)
{
    ::SpawnParameter& Resolved = OutEntries[OutEntries.Add(Entry)];
    FTransform Transform;
    if (!GetSpawnPointTransformForEntry(Entry, Transform))
    {
        FTransform Relative = FTransform::Identity;
        int32 Row = 0;
        int32 Drawn = -1;
        // No name counts as the first list.
        if (Entry.SpawnLocationID.IsNone() || ParseCombatRoomListIndex(Entry.SpawnLocationID, Row))
        {
            CombatRoomData.GetSpawnTransformByIndex(Entry.SpawnLocationID.IsNone() ? 0 : Row, Relative,
                                                    Drawn);
        }
        else
        {
            CombatRoomData.GetSpawnTransformByID(Entry, Relative, Drawn);
        }
        LastIndex = Drawn;
        // List transforms are relative to the room root, so they are composed with it; a spawn
        // point's transform is already in world space.
        Transform = Relative * GetRoomRootTransform();
    }
    // Scale on a spawn point, a list transform or the room root must not resize the character, so
    // only location and rotation are kept.
    Transform.SetScale3D(FVector::OneVector);
    Resolved.StartInGameTransform = Transform;
}

// Appends the entries and spawns them as one unit. Either all of them count as placed and the
// first wave's own lists are emptied, or the room's member bookkeeping is rolled back and the
// entries are dropped. The values the rollback needs are taken before the append.
bool ACombatRoom::PlaceMembersInWorld(const TArray<::SpawnParameter>& Entries)
{
    const int32 First = CombatMemberInWorld.Num();
    const int32 MembersBefore = SpawnedMembers.Num();
    const bool bPlacedBefore = bMembersPlaced;
    CombatMemberInWorld.Append(Entries);
    TArray<ACharacterAIBase*> Spawned;
    int32 Count = 0;
    // First limits the report to the new entries; older pending ones may spawn in the same call
    // but do not count here. Without a pool Count stays 0 and the rollback runs.
    SpawnPendingMembers(&Spawned, First, &Count);
    if (Count < Entries.Num())
    {
        UE_LOG(LogCombatRoomMembers, Warning,
               TEXT("%s: %d of %d pre-placed members could be placed; the placement is rolled back"),
               *UniqueID.ToString(), Count, Entries.Num());
        for (ACharacterAIBase* Member : Spawned)
        {
            if (Member)
            {
                Member->SetAIControlEnabled(false);
            }
        }
        // Members are added at the end, so cutting to the old length removes those added by this
        // call. Min keeps a list that has shrunk meanwhile from being padded with empty entries.
        SpawnedMembers.SetNum(FMath::Min(SpawnedMembers.Num(), MembersBefore));
        bHasMembers = MembersBefore > 0;
        CombatMemberInWorld.SetNum(First);
        // Indices from First on name entries that were just removed; left here, or as keys in
        // MemberSpawnFailures, they would be applied to whatever is appended in those places next.
        RetryMemberIndices.RemoveAll([First](int32 Index) { return Index >= First; });
        // Keys are gathered first because the map must not change during its own ranged loop.
        TArray<int32> Dropped;
        for (const auto& Pair : MemberSpawnFailures)
        {
            if (Pair.Key >= First)
            {
                Dropped.Add(Pair.Key);
            }
        }
        for (int32 Index : Dropped)
        {
            MemberSpawnFailures.Remove(Index);
        }
        bMembersPlaced = bPlacedBefore;
        // Spawning moved this to the end of the longer list; stepping back lets entries appended
        // later at First be picked up.
        NextMemberToPlace = FMath::Min(NextMemberToPlace, First);
        // SpawnPendingMembers may already have saved the record with the summon flag set, so it is
        // written again with the restored value.
        SaveRoomRecord(*this, bMembersPlaced);
        return false;
    }
    // The first wave is held both in the wave object and in the room data; clearing both means
    // neither still lists enemies that now stand in the room.
    if (!SpawnWaves.IsEmpty() && SpawnWaves[0])
    {
        SpawnWaves[0]->Wave.SpawnParameters.Reset();
    }
    if (!CombatRoomData.WaveList.IsEmpty())
    {
        CombatRoomData.WaveList[0].SpawnParameters.Reset();
    }
    return true;
}

// Spawns the entries waiting for a retry, then those not yet tried. Only members at MinIndex or
// above are reported through the optional outputs; lower ones are spawned all the same. Without a
// pool nothing is changed, so a later call finds the same work.
void ACombatRoom::SpawnPendingMembers(TArray<ACharacterAIBase*>* OutSpawned, int32 MinIndex, int32* OutCount)
{
    if (bMembersPlaced && NextMemberToPlace >= CombatMemberInWorld.Num() && RetryMemberIndices.IsEmpty())
    {
        return;
    }
    ACharacterPoolActor* Pool = PoolCharacter.Get();
    if (!Pool)
    {
        return;
    }
    // The retry list is taken over and emptied before spawning because SpawnMemberAt adds failed
    // entries to it; those wait for the next call. With retries {1}, NextMemberToPlace 4 and six
    // entries, Indices becomes {1, 4, 5}.
    TArray<int32> Indices = MoveTemp(RetryMemberIndices);
    RetryMemberIndices.Reset();
    for (int32 Index = NextMemberToPlace; Index < CombatMemberInWorld.Num(); ++Index)
    {
        Indices.Add(Index);
    }
    NextMemberToPlace = CombatMemberInWorld.Num();
    for (int32 Index : Indices)
    {
        ACharacterAIBase* Member = nullptr;
        if (SpawnMemberAt(Index, Pool, Member) && Index >= MinIndex)
        {
            if (OutSpawned)
            {
                OutSpawned->Add(Member);
            }
            if (OutCount)
            {
                *OutCount += 1;
            }
        }
    }
    bMembersPlaced = true;
    SaveRoomRecord(*this, true);
}

// Spawns one entry and enters the character as a room member. True means a character was made,
// even one that is already dead; false covers a bad index, an entry barred by the save data and a
// failed spawn, and only the last can be queued for a retry.
bool ACombatRoom::SpawnMemberAt(int32 Index, ACharacterPoolActor* Pool, ACharacterAIBase*& OutMember)
{
    OutMember = nullptr;
    if (!CombatMemberInWorld.IsValidIndex(Index))
    {
        return false;
    }
    const ::SpawnParameter& Entry = CombatMemberInWorld[Index];
    // An entry with an ID spawns only if save data is at hand and does not list it as killed; with
    // no save data it is held back. Entries without an ID skip this check.
    if (!Entry.UniqueID.IsNone())
    {
        IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
        if (!GameInstance || !GameInstance->GetCurrentSaveGameData() ||
            GameInstance->GetCurrentLevelProgressionSaveData().KilledCharacterID.Contains(Entry.UniqueID))
        {
            return false;
        }
    }
    ACharacterAIBase* Member =
        Entry.Spawner
            ? Cast<ACharacterAIBase>(Entry.Spawner->SpawnCharacter(Pool, Entry.StartInGameTransform))
            : nullptr;
    if (!Member)
    {
        int32& Failures = MemberSpawnFailures.FindOrAdd(Index, 0);
        Failures += 1;
        if (Failures < MaxMemberSpawnFailures)
        {
            RetryMemberIndices.Add(Index);
        }
        else
        {
            UE_LOG(LogCombatRoomMembers, Warning,
                   TEXT("%s: pre-placed member %d failed %d times; it is given up"), *UniqueID.ToString(),
                   Index, Failures);
        }
        return false;
    }
    OutMember = Member;
    MemberSpawnFailures.Remove(Index);
    Member->OnInitialCombatRoomMember(this);
    // A dead character counts as placed but stays out of SpawnedMembers, so it gets no commands,
    // no fight area events and no intro record.
    if (Member->IsDead())
    {
        return true;
    }
    if (CombatRoomData.bIsOverrideIsEnableAgentCheck)
    {
        Member->SetIsEnableAgentCheck(CombatRoomData.bIsEnableAgentCheck);
    }
    SpawnedMembers.Add(Member);
    bHasMembers = true;
    // Only an intro set on the entry is recorded here; one on the character's own component is
    // found through MemberIntroLookup::Find.
    if (!Entry.IntroLevelSequence.IsNull())
    {
        MemberIntroRecord Record;
        Record.Intro.LevelSequence = Entry.IntroLevelSequence;
        Record.Intro.PlaybackSettings = Entry.IntroSequenceSettings;
        Record.Intro.bRelativeToActor = Entry.bIntroSequenceRelativeToActor;
        Record.SpawnMontage = Entry.SpawnAnimMontage;
        MemberIntros.Add(Member, Record);
    }
    return true;
}

ACharacterBase* ACombatRoom::GetAttackingTargetCharacter() const
{
    return AttackingCharacter.Get();
}

void ACombatRoom::ReturnMembersToPool()
{
    for (int32 Index = SpawnedMembers.Num() - 1; Index >= 0; --Index)
    {
        if (ACharacterAIBase* Member = SpawnedMembers[Index].Get())
        {
            Member->SetAIControlEnabled(false);
        }
    }
}

// Rebuilds the tower list from the actors overlapping the room's area; without a world the old
// list is kept.
void ACombatRoom::GatherTowers()
{
    if (!GetWorld())
    {
        return;
    }
    Towers.Reset();
    for (AActor* Actor : GetActorsInCombatRoomArea(false))
    {
        if (ATower* Tower = Cast<ATower>(Actor))
        {
            Towers.AddUnique(Tower);
        }
    }
}

// Broadcasts Command to the living members except the sender and the excluded ones. A null Sender
// leaves nobody out.
void ACombatRoom::SendCommandToMembers(ACharacterAIBase* Sender, UCommandBase* Command,
                                       const TArray<ACharacterAIBase*>& ExcludedMembers)
{
    // A command may change the list: walk a copy.
    const TArray<TWeakObjectPtr<ACharacterAIBase>> Members = SpawnedMembers;
    for (const TWeakObjectPtr<ACharacterAIBase>& Entry : Members)
    {
        ACharacterAIBase* Member = Entry.Get();
        if (!Member || ExcludedMembers.Contains(Member) || Member == Sender || Member->IsDead())
        {
            continue;
        }
        Member->OnExecuteCommand.Broadcast(Command);
    }
}

// Passes the event on only when the actor is one of this room's members; other actors in the area
// are ignored.
void ACombatRoom::OnInsideFightArea(AActor* OverlappedActor, AActor* AIActor)
{
    ACharacterAIBase* Member = Cast<ACharacterAIBase>(AIActor);
    if (Member && SpawnedMembers.Contains(TWeakObjectPtr<ACharacterAIBase>(Member)))
    {
        Member->OnInsideFightArea(OverlappedActor);
    }
}

void ACombatRoom::OnOutsideFightArea(AActor* OverlappedActor, AActor* AIActor)
{
    ACharacterAIBase* Member = Cast<ACharacterAIBase>(AIActor);
    if (Member && SpawnedMembers.Contains(TWeakObjectPtr<ACharacterAIBase>(Member)))
    {
        Member->OnOutsideFightArea(OverlappedActor);
    }
}

// An intro on the spawn entry takes precedence over one on the character's component. Member may
// be null, which leaves only the entry to look at, and OutIntro is written only when the result is
// true.
bool MemberIntroLookup::Find(const ACharacterAIBase* Member, const ::SpawnParameter& Entry,
                             ::MemberIntroCutscene& OutIntro)
{
    if (!Entry.IntroLevelSequence.IsNull())
    {
        OutIntro.LevelSequence = Entry.IntroLevelSequence;
        OutIntro.PlaybackSettings = Entry.IntroSequenceSettings;
        OutIntro.bRelativeToActor = Entry.bIntroSequenceRelativeToActor;
        return true;
    }
    const UMemberIntroCutsceneComponent* Component =
        Member ? Member->FindComponentByClass<UMemberIntroCutsceneComponent>() : nullptr;
    if (Component && Component->HasIntroCutscene())
    {
        OutIntro = Component->IntroCutscene;
        return true;
    }
    return false;
}

bool ACombatRoom::GetMemberIntroCutscene(const ACharacterAIBase* Member, const ::SpawnParameter& Entry,
                                         ::MemberIntroCutscene& OutIntro) const
{
    return MemberIntroLookup::Find(Member, Entry, OutIntro);
}
