// URoguelikeRunSaveGame: the state of a roguelike run in progress, kept in the side slot
// "<main slot>_Run" of its main slot. The save migration loads, rewrites or deletes it together
// with its main save.
#pragma once

#include "CoreMinimal.h"
#include "SaveGame/SaveGame.h"

class PRODUCTION_API URoguelikeRunSaveGame : public USaveGame
{
    DECLARE_CLASS(URoguelikeRunSaveGame, USaveGame)
};
