// UConditionQueryCurrentLevelObjectID: every listed identifier is saved in the current level's
// record (true for an empty list, even without a game instance).
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/ConditionQueryBase.h"

class PRODUCTION_API UConditionQueryCurrentLevelObjectID : public UConditionQueryBase
{
    DECLARE_CLASS(UConditionQueryCurrentLevelObjectID, UConditionQueryBase)
public:
    TArray<FName> ObjectIDs;

protected:
    bool EvaluateQuery() override;
};
