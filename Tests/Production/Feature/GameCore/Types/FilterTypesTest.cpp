/*
 * Checks how an integer value is filtered through a channel of requests, and what makes two
 * requests equal. A variable holds a plain value and a map from tag to request list; asking for a
 * tag runs the value through that list from first to last and returns an integer. A tag without a
 * list, or a list without requests, leaves the value as it is. The tests build their requests
 * through small helpers and set only the fields that matter.
 */
#include "Feature/GameCore/Types/FilterTypes.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "GameFramework/Actor.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Requester and override mode keep their defaults, as the arithmetic tests do not depend on them.
FilterRequest Request(EMathOperation Operation, float Value)
{
    FilterRequest Result;
    Result.Filter.MathOperation = Operation;
    Result.Filter.Value = Value;
    return Result;
}

// Serves only as a map key here; the tag's own meaning plays no part.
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
    // Each case starts from 10. Order matters: (10 + 5) * 2 = 30, but 10 * 2 + 5 = 25. Then (10 -
    // 4) / 4 = 1.5 gives 1, and 10 - 13.5 = -3.5 gives -3, where rounding down would give -4.
    // Division by zero is skipped without ending the list: (10 + 2) * 3 = 36.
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
        // A new variable per case, so no channel carries over.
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
    // The empty tag has no channel. Had the request of the other channel been applied, the result
    // would be 12.
    EXPECT_EQ(Variable.GetFilteredValue(FGameplayTag()), 7);
}

TEST(FilterTypes, DefaultRequestAddsNothingAndReplacesItsChannel)
{
    // Adding zero changes no value, so a request left at its defaults has no effect on the number.
    const FilterRequest Request;
    EXPECT_FALSE(Request.Requester.IsValid());
    EXPECT_EQ(Request.Filter.Value, 0.f);
    EXPECT_EQ(Request.Filter.MathOperation, EMathOperation::Additive);
    EXPECT_EQ(Request.Filter.OverrideMode, EFilterOverrideMode::ForceOverride);
}

TEST(FilterTypes, RequestEqualityIgnoresTheOverrideMode)
{
    // Two actors are needed only as different identities for the requester.
    AActor* First = NewObject<AActor>();
    AActor* Second = NewObject<AActor>();
    const auto Make = [](AActor* Requester, float Value, EMathOperation Operation, EFilterOverrideMode Mode)
    {
        FilterRequest Request;
        Request.Requester = Requester;
        Request.Filter.Value = Value;
        Request.Filter.MathOperation = Operation;
        Request.Filter.OverrideMode = Mode;
        return Request;
    };
    // Each case below differs from this request in exactly one field, so a failure names the field
    // that the comparison treats wrongly.
    const FilterRequest Base = Make(First, 2.f, EMathOperation::Multiplicative, EFilterOverrideMode::None);
    struct Case
    {
        const char* Name;
        FilterRequest Other;
        bool bEqual;
    };
    const Case Cases[] = {
        {"other override mode",
         Make(First, 2.f, EMathOperation::Multiplicative, EFilterOverrideMode::ForceOverride), true},
        {"other requester", Make(Second, 2.f, EMathOperation::Multiplicative, EFilterOverrideMode::None),
         false},
        {"other value", Make(First, 2.5f, EMathOperation::Multiplicative, EFilterOverrideMode::None), false},
        {"other operation", Make(First, 2.f, EMathOperation::Divisive, EFilterOverrideMode::None), false},
    };
    for (const Case& Each : Cases)
    {
        EXPECT_EQ(Base == Each.Other, Each.bEqual) << Each.Name;
    }
    // These actors belong to no world, so the test gives them up itself.
    First->MarkAsGarbage();
    Second->MarkAsGarbage();
    CollectGarbage();
}
