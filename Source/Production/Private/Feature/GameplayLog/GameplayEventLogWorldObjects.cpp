// The event log's lines of doors and chests.
#include "Feature/GameplayLog/GameplayEventLog.h"

#include "Feature/WorldObject/Chest.h"
#include "Feature/WorldObject/ChestInstancedBase.h"
#include "Feature/WorldObject/Door.h"

#include <nlohmann/json.hpp>

// The handles are stored in the order of the bindings, and UnbindWorldObjectEvents finds them
// again by position. A new event goes at the end, with its own Remove and a higher count there.
// Bind again only after an unbind, because the positions count from an empty array.
void UGameplayEventLog::BindWorldObjectEvents()
{
    WorldObjectHandles.Add(ADoor::OnAnyDoorOpened().AddWeakLambda(
        this,
        [this](const ADoor& Door)
        {
            Write(&Door, "DoorOpened",
                  nlohmann::ordered_json{{"door", std::string(*Door.UniqueID.ToString())},
                                         {"front", Door.bIsFrontDoor},
                                         {"locked", Door.bIsLocking}});
        }));
    WorldObjectHandles.Add(ADoor::OnAnyDoorPassageSaved().AddWeakLambda(
        this,
        [this](const ADoor& Door)
        {
            // The field is the inverse of bWasOpened: a door with bWasOpened true is logged with
            // closed false.
            Write(&Door, "DoorPassageSaved",
                  nlohmann::ordered_json{{"door", std::string(*Door.UniqueID.ToString())},
                                         {"front", Door.bIsFrontDoor},
                                         {"closed", !Door.bWasOpened}});
        }));
    WorldObjectHandles.Add(AChest::OnAnyChestPayload().AddWeakLambda(
        this,
        [this](const AChest& Chest, const UChestInstancedBase& Payload)
        {
            Write(&Chest, "ChestPayload",
                  nlohmann::ordered_json{{"chest", std::string(*Chest.UniqueID.ToString())},
                                         {"payload", std::string(Payload.GetPayloadKindName())}});
        }));
    WorldObjectHandles.Add(AChest::OnAnyChestOpened().AddWeakLambda(
        this,
        [this](const AChest& Chest)
        { Write(&Chest, "ChestOpened", nlohmann::ordered_json{{"chest", std::string(*Chest.UniqueID.ToString())}}); }));
}

void UGameplayEventLog::UnbindWorldObjectEvents()
{
    // Indexing is allowed only when all four handles are present; with an empty array, as after an
    // earlier unbind, the block is skipped.
    if (WorldObjectHandles.Num() == 4)
    {
        ADoor::OnAnyDoorOpened().Remove(WorldObjectHandles[0]);
        ADoor::OnAnyDoorPassageSaved().Remove(WorldObjectHandles[1]);
        AChest::OnAnyChestPayload().Remove(WorldObjectHandles[2]);
        AChest::OnAnyChestOpened().Remove(WorldObjectHandles[3]);
    }
    // Emptying the array lets the next bind start again at index 0.
    WorldObjectHandles.Reset();
}
