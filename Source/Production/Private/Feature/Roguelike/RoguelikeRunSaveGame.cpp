#include "Feature/Roguelike/RoguelikeRunSaveGame.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(URoguelikeRunSaveGame, "/Script/Production") {}
