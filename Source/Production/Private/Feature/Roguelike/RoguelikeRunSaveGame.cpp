/*
 * Registers the save object that carries RunState with reflection.
 */
#include "Feature/Roguelike/RoguelikeRunSaveGame.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(URoguelikeRunSaveGame, "/Script/Production")
{
    REFLECT_PROPERTY(Class, RunState, CPF_Edit | CPF_BlueprintVisible);
}
