// The combat-room console command: print every combat room of the world in one line (its fight's
// state, wave, members, kill count, pass flag and the record the level's save holds for it).
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"

namespace
{
using GameConsoleVariables::Answer;

// Looks the room up by its UniqueID in the current level's progression data. The result is what
// the save holds, which can differ from the live bIsPassed that DescribeRoom prints in the same
// line.
FString DescribeRecord(const ACombatRoom& Room)
{
    // With no game instance the lookup is skipped, and the text is the same "no record" as for a
    // room that the map has no entry for.
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    const CombatRoomSaveData* Record =
        GameInstance ? GameInstance->GetCurrentLevelProgressionSaveData().CombatZoneData.Find(Room.UniqueID) : nullptr;
    return Record ? FString::Printf(TEXT("record {bIsPass %s, bSummonCacheMonster %s}"),
                                    Record->bIsPass ? TEXT("true") : TEXT("false"),
                                    Record->bSummonCacheMonster ? TEXT("true") : TEXT("false"))
                  : FString(TEXT("no record"));
}

FString DescribeRoom(const ACombatRoom& Room)
{
    TArray<FString> Members;
    // The members are held by weak pointers, so an enemy that has been destroyed is left out and
    // the list can be shorter than SpawnedMembers.
    for (const TWeakObjectPtr<ACharacterAIBase>& Member : Room.SpawnedMembers)
    {
        if (const ACharacterAIBase* Character = Member.Get())
        {
            Members.Add(Character->GetName());
        }
    }
    // The order decides: a passed room reads "passed" even if IsInProgress is also true, and
    // "waiting" is left for a room that is neither.
    const TCHAR* State = Room.bIsPassed ? TEXT("passed") : Room.IsInProgress() ? TEXT("fighting") : TEXT("waiting");
    // The wave index is printed as stored, with nothing added: index 0 in a room with three waves
    // gives "wave 0 of 3". The temporary strings behind the * operators live until Printf returns,
    // so their pointers must not be kept beyond this statement.
    return FString::Printf(TEXT("%s (%s) %s, wave %d of %d, members: %s, kills %d, passed %s, %s"), *Room.GetName(),
                           *Room.UniqueID.ToString(), State, Room.CurrentWaveIndex, Room.SpawnWaves.Num(),
                           Members.IsEmpty() ? TEXT("none") : *FString::Join(Members, TEXT(", ")),
                           Room.PlayerKillCount, Room.bIsPassed ? TEXT("yes") : TEXT("no"), *DescribeRecord(Room));
}

void DumpCommand(const TArray<FString>& Args, UWorld* World)
{
    (void)Args;
    constexpr const TCHAR* Name = TEXT("CombatRoom.Dump");
    TArray<FString> Rooms;
    for (const ACombatRoom* Room : TActorRange<ACombatRoom>(World))
    {
        if (IsValid(Room))
        {
            Rooms.Add(DescribeRoom(*Room));
        }
    }
    Answer(Name, Rooms.IsEmpty() ? FString(TEXT("this level has no combat room")) : FString::Join(Rooms, TEXT(" | ")));
}

struct FCombatRoomCommands : GameConsoleVariables::FWorldCommandSet
{
    FCombatRoomCommands()
    {
        // The name here has to match the one DumpCommand passes to Answer, as the two literals are
        // written separately.
        Add(TEXT("CombatRoom.Dump"),
            TEXT("CombatRoom.Dump - print each combat room: its state, wave, members, kill count, pass flag "
                 "and its save record"),
            &DumpCommand);
    }
};

// Constructing this global is what runs Add, during static initialisation; without it the command
// would not be registered from here.
FCombatRoomCommands GCombatRoomCommands;
} // namespace
