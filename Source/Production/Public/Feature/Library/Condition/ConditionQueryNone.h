// UConditionQueryNone: a combinator over its inline child queries: true when no child is true (true for
// none).
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/ConditionQueryBase.h"

class PRODUCTION_API UConditionQueryNone : public UConditionQueryBase
{
    DECLARE_CLASS(UConditionQueryNone, UConditionQueryBase)
public:
    TArray<UConditionQueryBase*> ConditionQueries;

protected:
    bool EvaluateQuery() override;
};
