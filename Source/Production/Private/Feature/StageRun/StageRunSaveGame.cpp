#include "Feature/StageRun/StageRunSaveGame.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStageRunSaveGame, "/Script/Production") {}
