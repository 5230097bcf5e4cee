#include "Feature/GameCore/FilterTypes.h"
#include "Feature/GameCore/ProductionGameplayTags.h"

#include <gtest/gtest.h>

namespace
{
FilterRequest Request(EMathOperation Operation, float Value)
{
    FilterRequest Result;
    Result.Filter.MathOperation = Operation;
    Result.Filter.Value = Value;
    return Result;
}

FGameplayTag DamageChannel()
{
    return TAG_Character_Type_Fire;
}
} // namespace

TEST(FilterIntegerVariable, ChannelRequestsApplyInTheOrderTheyWereAdded)
{
    struct FCase
    {
        const char* Name;
        TArray<FilterRequest> Requests;
        int32 Expected;
    };
    const FCase Cases[] = {
        {"AddThenMultiply",
         {Request(EMathOperation::Additive, 5), Request(EMathOperation::Multiplicative, 2)},
         30},
        {"MultiplyThenAdd",
         {Request(EMathOperation::Multiplicative, 2), Request(EMathOperation::Additive, 5)},
         25},
        {"SubtractThenDivide",
         {Request(EMathOperation::Subtractive, 4), Request(EMathOperation::Divisive, 4)},
         1},
        {"TruncatesTowardZero", {Request(EMathOperation::Subtractive, 13.5f)}, -3},
        {"DivisionByZeroPassesTheValue", {Request(EMathOperation::Divisive, 0)}, 10},
        {"DivisionByZeroBetweenOthers",
         {Request(EMathOperation::Additive, 2), Request(EMathOperation::Divisive, 0),
          Request(EMathOperation::Multiplicative, 3)},
         36},
        {"EmptyChannel", {}, 10},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FilterIntegerVariable Variable;
        Variable.Value = 10;
        Variable.FilterChannelMap.Add(DamageChannel(), FilterList{Case.Requests});
        EXPECT_EQ(Variable.GetFilteredValue(DamageChannel()), Case.Expected);
    }
}

TEST(FilterIntegerVariable, TagWithoutChannelGivesThePlainValue)
{
    FilterIntegerVariable Variable;
    Variable.Value = 7;
    Variable.FilterChannelMap.Add(DamageChannel(), FilterList{{Request(EMathOperation::Additive, 5)}});
    EXPECT_EQ(Variable.GetFilteredValue(FGameplayTag()), 7);
}
