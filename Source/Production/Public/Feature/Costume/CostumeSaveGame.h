// UCostumeSaveGame: the costume the player chose, in its own slot "CostumeSave" (user index 0),
// independent of the main saves.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "SaveGame/SaveGame.h"
#include "UObject/SoftObjectPath.h"

class PRODUCTION_API UCostumeSaveGame : public USaveGame
{
    DECLARE_CLASS(UCostumeSaveGame, USaveGame)
public:
    static constexpr const TCHAR* SlotName = TEXT("CostumeSave");
    static constexpr int32 UserIndex = FProductionSaveSlots::UserIndex;

    // Index of the chosen costume in the changer's list.
    int32 CostumeIndex = 0;
    // The costume's skeletal mesh; empty for the player's own mesh.
    FSoftObjectPath CostumeMeshPath;
};
