/*
 * Passes when the progression save data of the current level holds every listed object ID; the
 * first missing one ends the check.
 */
#include "Feature/Library/Condition/ConditionQueryCurrentLevelObjectID.h"

#include "Feature/GameInstance/ProductionGameInstance.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UConditionQueryCurrentLevelObjectID, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ObjectIDs, CPF_Edit | CPF_BlueprintVisible);
}

bool UConditionQueryCurrentLevelObjectID::EvaluateQuery()
{
    // An empty list sets no requirement, so it passes even without a game instance.
    if (ObjectIDs.IsEmpty())
    {
        return true;
    }
    const UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    if (!GameInstance)
    {
        return false;
    }
    for (const FName ObjectID : ObjectIDs)
    {
        if (!GameInstance->HasObjectInCurrentLevelProgressionSaveData(ObjectID))
        {
            return false;
        }
    }
    return true;
}
