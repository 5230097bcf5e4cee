/*
 * Base for tests that filter and score the items of a query. RunTest first binds the parameters,
 * then collects a value per item through ComputeItemValues, dropping items that fail the filter. A
 * second pass finds the range of the remaining values, and a third adds the scaled scores. The
 * range must be complete before scoring starts, because each score depends on the lowest and
 * highest surviving value.
 */
#include "EnvironmentQuery/EnvQueryTest.h"

#include "UObject/Reflection.h"

#include <cfloat>

IMPLEMENT_CLASS(UEnvQueryTest, "/Script/AIModule", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, TestPurpose);
    REFLECT_PROPERTY(Class, FilterType);
    REFLECT_PROPERTY(Class, ScoringEquation);
    REFLECT_PROPERTY(Class, MultipleContextScoreOp);
    REFLECT_PROPERTY(Class, FloatValueMin);
    REFLECT_PROPERTY(Class, FloatValueMax);
    REFLECT_PROPERTY(Class, BoolValue);
    REFLECT_PROPERTY(Class, ScoringFactor);
}

// The base gives no values, so RunTest leaves every item as it was.
void UEnvQueryTest::ComputeItemValues(FEnvQueryInstance&, TArray<float>&) const {}

void UEnvQueryTest::BindDataProviders(FEnvQueryInstance& QueryInstance) const
{
    // Tests are const during a query, but the bound values are kept in the test itself. They are
    // overwritten at the next bind, so RunTest binds again on every run.
    auto* Self = const_cast<UEnvQueryTest*>(this);
    Self->FloatValueMin.BindData(QueryInstance);
    Self->FloatValueMax.BindData(QueryInstance);
    Self->BoolValue.BindData(QueryInstance);
    Self->ScoringFactor.BindData(QueryInstance);
}

bool UEnvQueryTest::PassesFilter(float Value) const
{
    // A test that only scores keeps every item, whatever its filter settings.
    if (TestPurpose == EEnvTestPurpose::Score)
    {
        return true;
    }
    switch (FilterType)
    {
    case EEnvTestFilterType::Minimum:
        return Value >= FloatValueMin.GetValue();
    case EEnvTestFilterType::Maximum:
        return Value <= FloatValueMax.GetValue();
    case EEnvTestFilterType::Range:
        return Value >= FloatValueMin.GetValue() && Value <= FloatValueMax.GetValue();
    case EEnvTestFilterType::Match:
        // Any nonzero value counts as true, so 1 passes when BoolValue is true and 0 passes when
        // it is false.
        return (Value != 0.0f) == BoolValue.GetValue();
    }
    return true;
}

float UEnvQueryTest::CombineValues(const TArray<float>& Values) const
{
    // Values must not be empty. RunTest skips items without values before calling this.
    float Result = Values[0];
    float Sum = 0.0f;
    for (float Value : Values)
    {
        // Sum is kept for AverageScore. For values 2 and 4 the average is 3, the minimum 2, the
        // maximum 4 and the product 8.
        Sum += Value;
        switch (MultipleContextScoreOp)
        {
        case EEnvTestScoreOperator::MinScore:
            Result = FMath::Min(Result, Value);
            break;
        case EEnvTestScoreOperator::MaxScore:
            Result = FMath::Max(Result, Value);
            break;
        case EEnvTestScoreOperator::Multiply:
            break;
        case EEnvTestScoreOperator::AverageScore:
            break;
        }
    }
    if (MultipleContextScoreOp == EEnvTestScoreOperator::AverageScore)
    {
        Result = Sum / float(Values.Num());
    }
    else if (MultipleContextScoreOp == EEnvTestScoreOperator::Multiply)
    {
        Result = 1.0f;
        for (float Value : Values)
        {
            Result *= Value;
        }
    }
    return Result;
}

void UEnvQueryTest::RunTest(FEnvQueryInstance& QueryInstance) const
{
    BindDataProviders(QueryInstance);
    TArray<float> ItemValues;
    ItemValues.SetNum(QueryInstance.Items.Num());
    TArray<bool> HasValue;
    // Tells items that were measured apart from those that were skipped, whose entry in ItemValues
    // means nothing.
    HasValue.Init(false, QueryInstance.Items.Num());
    TArray<float> ContextValues;
    for (int32 Index = 0; Index < QueryInstance.Items.Num(); ++Index)
    {
        FEnvQueryItem& Item = QueryInstance.Items[Index];
        if (!Item.bIsValid)
        {
            continue;
        }
        // Lets ComputeItemValues and the item context know which item is being tested.
        QueryInstance.CurrentItem = Index;
        ContextValues.Reset();
        ComputeItemValues(QueryInstance, ContextValues);
        // With no values the item is neither filtered nor scored by this test, and stays valid.
        if (ContextValues.IsEmpty())
        {
            continue;
        }
        // With several contexts a filter needs every value to pass.
        for (float Value : ContextValues)
        {
            Item.bIsValid = Item.bIsValid && PassesFilter(Value);
        }
        ItemValues[Index] = CombineValues(ContextValues);
        HasValue[Index] = true;
    }
    // Cleared so that a context evaluated after the loop does not see the last item as current.
    QueryInstance.CurrentItem = INDEX_NONE;
    if (TestPurpose == EEnvTestPurpose::Filter)
    {
        return;
    }
    // Starting from opposite extremes lets the first value set both ends. If no item qualifies,
    // the scoring loop below skips them all.
    float MinValue = FLT_MAX;
    float MaxValue = -FLT_MAX;
    for (int32 Index = 0; Index < QueryInstance.Items.Num(); ++Index)
    {
        if (HasValue[Index] && QueryInstance.Items[Index].bIsValid)
        {
            MinValue = FMath::Min(MinValue, ItemValues[Index]);
            MaxValue = FMath::Max(MaxValue, ItemValues[Index]);
        }
    }
    const float Factor = ScoringFactor.GetValue();
    for (int32 Index = 0; Index < QueryInstance.Items.Num(); ++Index)
    {
        FEnvQueryItem& Item = QueryInstance.Items[Index];
        if (!HasValue[Index] || !Item.bIsValid)
        {
            continue;
        }
        // Values 100, 200 and 300 become 0, 0.5 and 1. If all values are equal, each becomes 1 and
        // the division by zero is avoided.
        float Normalized =
            MaxValue > MinValue ? (ItemValues[Index] - MinValue) / (MaxValue - MinValue) : 1.0f;
        if (IsBoolTest())
        {
            // Boolean tests ignore the range and score by whether the value matches BoolValue.
            Normalized = (ItemValues[Index] != 0.0f) == BoolValue.GetValue() ? 1.0f : 0.0f;
        }
        switch (ScoringEquation)
        {
        case EEnvTestScoreEquation::Linear:
            break;
        case EEnvTestScoreEquation::Square:
            Normalized *= Normalized;
            break;
        // Favours low values: the smallest value in the range scores 1 and the largest 0.
        case EEnvTestScoreEquation::InverseLinear:
            Normalized = 1.0f - Normalized;
            break;
        case EEnvTestScoreEquation::SquareRoot:
            Normalized = FMath::Sqrt(Normalized);
            break;
        case EEnvTestScoreEquation::Constant:
            Normalized = 1.0f;
            break;
        }
        // Scores add up across the tests of an option. A normalized 0.5 with Square and a factor
        // of 2 adds 0.5.
        Item.Score += Normalized * Factor;
    }
}
