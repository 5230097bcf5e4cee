/*
 * Registers the save object that holds a run's state and its version number.
 */
#include "Feature/StageRun/StageRunSaveGame.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStageRunSaveGame, "/Script/Production")
{
    REFLECT_PROPERTY(Class, State, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StateVersion, CPF_Edit | CPF_BlueprintVisible);
}
