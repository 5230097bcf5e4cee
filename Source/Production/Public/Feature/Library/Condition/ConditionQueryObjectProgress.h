// UConditionQueryObjectProgress: every tag of ObjectProgressTags is among the character
// progression's progress tags, by exact tag (parents and children do not match).
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/ConditionQueryBase.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UConditionQueryObjectProgress : public UConditionQueryBase
{
    DECLARE_CLASS(UConditionQueryObjectProgress, UConditionQueryBase)
public:
    FGameplayTagContainer ObjectProgressTags;

protected:
    bool EvaluateQuery() override;
};
