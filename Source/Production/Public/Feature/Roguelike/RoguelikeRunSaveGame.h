// URoguelikeRunSaveGame: the state of a roguelike run in progress, kept in the side slot
// "<main slot>_Run" of its main slot. The save migration loads, rewrites or deletes it together
// with its main save. Its state is serialized by property name, so fields may be added; the
// state's StateVersion guards incompatible changes.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "SaveGame/SaveGame.h"

class PRODUCTION_API URoguelikeRunSaveGame : public USaveGame
{
    DECLARE_CLASS(URoguelikeRunSaveGame, USaveGame)
public:
    ::RoguelikeRunState RunState;
};
