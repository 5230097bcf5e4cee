/*
 * Registers the costume record's index and mesh path as properties that Blueprints can reach.
 */
#include "Feature/Costume/CostumeSaveGame.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCostumeSaveGame, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CostumeIndex, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CostumeMeshPath, CPF_Edit | CPF_BlueprintVisible);
}
