// How a roguelike run goes, announced to whoever listens from outside the run (the gameplay event
// log): the run started and ended, its slot written and deleted, chunks placed and ready, acts
// started, rooms entered and completed, doors drawn and committed, rewards granted, offered and
// picked, and the run's heals. The notice names what it is about; the listener reads the rest of
// the run (its state, seed, slot, door choices) from the subsystem.
//
// Rules a caller must know: listening only; a handler must not change the run. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"

class URoguelikeSubsystem;

enum class ERoguelikeRunNotice : uint8
{
    RunStarted,  // Name: the run identifier
    SlotWritten, // Name: the run slot
    SlotDeleted, // Name: the run slot
    ChunkPlaced, // Name: the chunk, Other: the sub-chunk, Exit: the exit it attached to, Value: its type
    ChunksReady,
    ActStarted,         // Name: the act's node, Value: its seed
    RoomEntered,        // Name: the room's node
    RoomCompleted,      // Name: the room's node
    DoorChoices,        // the subsystem's door choices
    ChoiceCommitted,    // Value: the door's index
    RewardGranted,      // Value: the reward kind, Count: how many times (or picks)
    RewardChoiceOpened, // the run state's pending options
    RewardPicked,       // Name: the option picked
    RunHealed,          // Value: hit points added, Count: qi added
    RunEnded,           // the subsystem's end-screen figures
};

struct PRODUCTION_API FRoguelikeRunNotice
{
    ERoguelikeRunNotice Kind = ERoguelikeRunNotice::RunStarted;
    FName Name;
    FName Other;
    FName Exit;
    int32 Value = 0;
    int32 Count = 0;
    float Seconds = 0.0f;
};

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyRoguelikeRunNotice, const URoguelikeSubsystem* /*Run*/,
                                     const FRoguelikeRunNotice& /*Notice*/);

struct PRODUCTION_API FRoguelikeRunEvents
{
    static FOnAnyRoguelikeRunNotice& OnAnyNotice();
    static void Broadcast(const URoguelikeSubsystem* Run, const FRoguelikeRunNotice& Notice)
    {
        OnAnyNotice().Broadcast(Run, Notice);
    }
    static void Broadcast(const URoguelikeSubsystem* Run, ERoguelikeRunNotice Kind, FName Name = NAME_None,
                          int32 Value = 0, int32 Count = 0)
    {
        FRoguelikeRunNotice Notice;
        Notice.Kind = Kind;
        Notice.Name = Name;
        Notice.Value = Value;
        Notice.Count = Count;
        OnAnyNotice().Broadcast(Run, Notice);
    }
};
