// UStageRunSaveGame: the state of a stage run in progress, kept in the side slot
// "<main slot>_StageRun" of its main slot. The save migration loads, rewrites or deletes it
// together with its main save. Only StateVersion CurrentStateVersion is written and accepted.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/StageRunTypes.h"
#include "SaveGame/SaveGame.h"

class PRODUCTION_API UStageRunSaveGame : public USaveGame
{
    DECLARE_CLASS(UStageRunSaveGame, USaveGame)
public:
    static constexpr int32 CurrentStateVersion = 6;

    ::StageRunState State;
    int32 StateVersion = 0;
};
