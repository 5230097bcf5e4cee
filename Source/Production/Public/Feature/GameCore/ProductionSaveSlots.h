// FProductionSaveSlots: the one owner of the game's save slots: their names (a main slot, its two
// run side slots, the slots the game reserves for its settings), the user index every slot is
// written under, and the slot reads, writes and deletes. Every other piece of the game asks it.
//
// Rules a caller must know:
// - Slot names that come from outside (console, save contents) become file names: CheckSlotName
//   refuses none, the game's reserved slots, a side slot's name ("<slot>_StageRun", "<slot>_Run"),
//   the kept copy of a damaged slot, and a name that the engine's slot-name check refuses for the
//   slot itself or for one of its side slots, so that a main save never lands in a slot of
//   another kind.
// - Reads, writes and deletes go through the engine's save slots (FSaveGameSlots) under UserIndex.
#pragma once

#include "CoreMinimal.h"

class USaveGame;

struct PRODUCTION_API FProductionSaveSlots
{
    // The user index of every slot of the game.
    static constexpr int32 UserIndex = 0;
    // The slot of the option record.
    static constexpr const TCHAR* OptionSettingSlotName = TEXT("OptionSetting");

    // The side slots of a main slot: the stage run's ("<slot>_StageRun") and the roguelike run's
    // ("<slot>_Run").
    static constexpr const TCHAR* StageRunSuffix = TEXT("_StageRun");
    static constexpr const TCHAR* RoguelikeRunSuffix = TEXT("_Run");
    static FString GetStageRunSlotName(const FString& MainSlotName);
    static FString GetRoguelikeRunSlotName(const FString& MainSlotName);
    // One of the slots the game keeps its own settings in (option record, game settings,
    // costumes), any case.
    static bool IsReservedSlotName(const FString& SlotName);
    // True when the name may name a main slot; otherwise false with the reason (empty for none).
    static bool CheckSlotName(FName SlotName, FString& OutReason);

    static bool DoesSlotExist(const FString& SlotName);
    static USaveGame* LoadSlot(const FString& SlotName);
    // The one write of a slot: false when the save is null or the write fails.
    static bool WriteSlot(const USaveGame* Save, const FString& SlotName);
    static bool DeleteSlot(const FString& SlotName);
};
