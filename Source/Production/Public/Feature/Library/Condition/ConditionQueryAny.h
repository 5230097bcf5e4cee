// UConditionQueryAny: a combinator over its inline child queries: true when a child is true (false for none).
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/ConditionQueryBase.h"

class PRODUCTION_API UConditionQueryAny : public UConditionQueryBase
{
    DECLARE_CLASS(UConditionQueryAny, UConditionQueryBase)
public:
    TArray<UConditionQueryBase*> ConditionQueries;

protected:
    bool EvaluateQuery() override;
};
