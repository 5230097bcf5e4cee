// UStageRunSaveGame: the state of a stage run in progress, kept in the side slot
// "<main slot>_StageRun" of its main slot. The save migration loads, rewrites or deletes it
// together with its main save.
#pragma once

#include "CoreMinimal.h"
#include "SaveGame/SaveGame.h"

class PRODUCTION_API UStageRunSaveGame : public USaveGame
{
    DECLARE_CLASS(UStageRunSaveGame, USaveGame)
};
