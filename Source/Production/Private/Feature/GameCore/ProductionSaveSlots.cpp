/*
 * Builds the names of the two run side slots from a main slot name, decides which names may serve
 * as a main slot, and forwards slot access to FSaveGameSlots under one shared UserIndex. The load,
 * write and delete wrappers do not repeat the tests of CheckSlotName, so a new main slot name
 * should go through it first.
 */
#include "Feature/GameCore/ProductionSaveSlots.h"

#include "Feature/GameCore/ModuleConstants.h"
#include "SaveGame/SaveGameSlots.h"

FString FProductionSaveSlots::GetStageRunSlotName(const FString& MainSlotName)
{
    return MainSlotName + StageRunSuffix;
}

FString FProductionSaveSlots::GetRoguelikeRunSlotName(const FString& MainSlotName)
{
    return MainSlotName + RoguelikeRunSuffix;
}

bool FProductionSaveSlots::IsReservedSlotName(const FString& SlotName)
{
    for (const FString& Reserved : {FString(OptionSettingSlotName), ProductionConstants::GameSettingsSlotName,
                                    ProductionConstants::CostumeSaveSlotName.ToString()})
    {
        if (SlotName.Equals(Reserved, ESearchCase::IgnoreCase))
        {
            return true;
        }
    }
    return false;
}

bool FProductionSaveSlots::CheckSlotName(FName SlotName, FString& OutReason)
{
    OutReason.Reset();
    // None is refused with the reason left empty, so a caller that shows OutReason must cope with
    // blank text.
    if (SlotName.IsNone())
    {
        return false;
    }
    const FString Name = SlotName.ToString();
    if (IsReservedSlotName(Name))
    {
        OutReason = TEXT("the game keeps its own settings in this slot");
        return false;
    }
    if (FSaveGameSlots::IsDamagedCopyName(Name))
    {
        OutReason = TEXT("the slot is the kept copy of a damaged save");
        return false;
    }
    for (const FString& Suffix : {FString(StageRunSuffix), FString(RoguelikeRunSuffix)})
    {
        // The strict length test lets a name that is only the suffix through, since no main name
        // would remain to report. With a 4-character suffix, a 10-character name is reported by
        // its first 6.
        if (Name.Len() > Suffix.Len() && Name.EndsWith(Suffix.View(), ESearchCase::IgnoreCase))
        {
            OutReason =
                FString::Printf(TEXT("the slot is a run side slot of \"%s\""), *Name.LeftChop(Suffix.Len()));
            return false;
        }
    }
    // The side slot names are built from this name later, so they are checked now: a name valid by
    // itself may fail once a suffix is added.
    for (const FString& Candidate : {Name, GetStageRunSlotName(Name), GetRoguelikeRunSlotName(Name)})
    {
        if (!FSaveGameSlots::IsValidSlotName(Candidate, &OutReason))
        {
            return false;
        }
    }
    return true;
}

bool FProductionSaveSlots::DoesSlotExist(const FString& SlotName)
{
    return FSaveGameSlots::DoesSaveGameExist(SlotName, UserIndex);
}

USaveGame* FProductionSaveSlots::LoadSlot(const FString& SlotName)
{
    return FSaveGameSlots::LoadGameFromSlot(SlotName, UserIndex);
}

bool FProductionSaveSlots::WriteSlot(const USaveGame* Save, const FString& SlotName)
{
    return FSaveGameSlots::SaveGameToSlot(Save, SlotName, UserIndex);
}

bool FProductionSaveSlots::DeleteSlot(const FString& SlotName)
{
    return FSaveGameSlots::DeleteGameInSlot(SlotName, UserIndex);
}
