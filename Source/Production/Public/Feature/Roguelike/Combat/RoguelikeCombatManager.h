// URoguelikeCombatManager: the roguelike's side of its combat rooms. It binds the first combat
// room of the placed chunks' loaded levels, fills its waves from the run's combat configuration
// (budgeted difficulty waves or the run's fixed first-room wave, then an elite or stalker stamp
// wave with its cutscenes) and tells the room's end as OnCombatRoomEnded. Owned by the roguelike
// subsystem; its stream is reseeded from the first placed chunk's seed whenever chunks are ready.
#pragma once

#include "CoreMinimal.h"
#include "Math/RandomStream.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACombatRoom;
class URoguelikeCombatConfig;
struct PlacedChunk;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnRoguelikeCombatRoomEnded);

class PRODUCTION_API URoguelikeCombatManager : public UObject
{
    DECLARE_CLASS(URoguelikeCombatManager, UObject)
public:
    FOnRoguelikeCombatRoomEnded OnCombatRoomEnded;
    URoguelikeCombatConfig* CombatConfig = nullptr;
    FRandomStream RandomStream;
    TWeakObjectPtr<ACombatRoom> BoundCombatRoom;
    // The first-room enemies were asked for and not built.
    bool bFirstRoomPending = false;

    // The stream starts again from Seed.
    void Reseed(int32 Seed) { RandomStream.Initialize(Seed); }
    // The first combat room in the loaded levels of the chunks, bound (the old one released).
    // Without one (a combat chunk whose map holds none) nothing is bound and a warning names the
    // chunks and their maps: the room could never end.
    void BindCombatRoom(const TArray<PlacedChunk>& PlacedChunks);
    // Lets go of the bound room.
    void UnbindCombatRoom();
    // Bound to the room's end.
    void OnBoundCombatRoomEnded();
    // Replaces the bound room's waves: one per difficulty level (or the first-room wave), then
    // the stamp wave; true when any wave spawns someone. False without a room or configuration.
    bool BuildRoomWaves(const TArray<int32>& DifficultyLevels, bool bStalkerRoom, bool bFirstRoom,
                        bool bEliteRoom);

    UWorld* GetWorld() const override;
};
