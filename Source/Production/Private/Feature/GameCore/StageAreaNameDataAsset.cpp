/*
 * Registers AreaNames with reflection for editing on the asset and use in Blueprints.
 */
#include "Feature/GameCore/StageAreaNameDataAsset.h"

#include "Engine/World.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStageAreaNameDataAsset, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AreaNames, CPF_Edit | CPF_BlueprintVisible);
}
