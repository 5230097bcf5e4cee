/*
 * Defines the save game log category and registers the USaveGame class.
 */
#include "SaveGame/SaveGame.h"

#include "SaveGame/SaveGameTypes.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY(LogSaveGame);

IMPLEMENT_CLASS(USaveGame, "/Script/Engine") {}
