// UEnvQueryTest: filters and scores a query's items.
//
// Rules a caller must know:
// - RunTest computes a value per item (per context: several contexts combine by
//   MultipleContextScoreOp) and hands it to SetScore; the test's purpose says whether the value
//   filters (Minimum: value >= FloatValueMin; Maximum: value <= FloatValueMax; Range: both;
//   Match: the bool value equals BoolValue), scores, or both.
// - Scores: values of the items that passed are normalised to [0, 1] over their smallest and
//   largest value (all 1 when they are equal), shaped by ScoringEquation and weighted by
//   ScoringFactor, then added to the item's score.
#pragma once

#include "EnvironmentQuery/EnvQueryNode.h"
#include "EnvironmentQuery/EnvQueryTypes.h"

class AIMODULE_API UEnvQueryTest : public UEnvQueryNode
{
    DECLARE_CLASS(UEnvQueryTest, UEnvQueryNode)
public:
    EEnvTestPurpose::Type TestPurpose = EEnvTestPurpose::FilterAndScore;
    EEnvTestFilterType::Type FilterType = EEnvTestFilterType::Range;
    EEnvTestScoreEquation::Type ScoringEquation = EEnvTestScoreEquation::Linear;
    EEnvTestScoreOperator::Type MultipleContextScoreOp = EEnvTestScoreOperator::AverageScore;
    FAIDataProviderFloatValue FloatValueMin{0.0f};
    FAIDataProviderFloatValue FloatValueMax{0.0f};
    FAIDataProviderBoolValue BoolValue{true};
    FAIDataProviderFloatValue ScoringFactor{1.0f};

    // Computes values, filters and scores. Called once per query by the runner.
    void RunTest(FEnvQueryInstance& QueryInstance) const;

protected:
    // Answers the value of the current item (QueryInstance.CurrentItem) for each context value:
    // fill OutValues; an empty result leaves the item as it is.
    virtual void ComputeItemValues(FEnvQueryInstance& QueryInstance, TArray<float>& OutValues) const;
    // Bool tests answer true / false here (1 / 0 for scoring).
    virtual bool IsBoolTest() const { return FilterType == EEnvTestFilterType::Match; }
    // Data providers of the test are bound before the values are computed.
    virtual void BindDataProviders(FEnvQueryInstance& QueryInstance) const;

private:
    bool PassesFilter(float Value) const;
    float CombineValues(const TArray<float>& Values) const;
};
