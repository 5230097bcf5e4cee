/*
 * Checks the filter request as a plain value, without an owner or a channel. One test fixes what a
 * request holds before anything is set, the other which of its fields take part in comparison.
 */
#include "Feature/GameCore/FilterTypes.h"

#include "GameFramework/Actor.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// The default mode matters to callers: a request whose mode is left alone replaces what its
// channel holds, so one that should be appended has to set None.
TEST(FilterTypes, DefaultRequestAddsNothingAndForcesTheOverride)
{
    const FilterRequest Request;
    EXPECT_FALSE(Request.Requester.IsValid());
    EXPECT_EQ(Request.Filter.Value, 0.f);
    EXPECT_EQ(Request.Filter.MathOperation, EMathOperation::Additive);
    EXPECT_EQ(Request.Filter.OverrideMode, EFilterOverrideMode::ForceOverride);
}

TEST(FilterTypes, RequestEqualityIgnoresTheOverrideMode)
{
    AActor* First = NewObject<AActor>();
    AActor* Second = NewObject<AActor>();
    // Sets all four fields, so that no case leans on a default.
    const auto Make = [](AActor* Requester, float Value, EMathOperation Operation, EFilterOverrideMode Mode)
    {
        FilterRequest Request;
        Request.Requester = Requester;
        Request.Filter.Value = Value;
        Request.Filter.MathOperation = Operation;
        Request.Filter.OverrideMode = Mode;
        return Request;
    };
    // Each case differs from this one in a single field, so a wrong answer points to the field
    // that caused it. Only the override mode may differ and still compare equal.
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
    // The test has no fixture to tidy up after it, so it gives up its two actors itself.
    First->MarkAsGarbage();
    Second->MarkAsGarbage();
    CollectGarbage();
}
