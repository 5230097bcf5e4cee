// UConditionQueryAll: a combinator over its inline child queries: true when every child is true (true for
// none).
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/ConditionQueryBase.h"

class PRODUCTION_API UConditionQueryAll : public UConditionQueryBase
{
    DECLARE_CLASS(UConditionQueryAll, UConditionQueryBase)
public:
    TArray<UConditionQueryBase*> ConditionQueries;

protected:
    bool EvaluateQuery() override;
};
