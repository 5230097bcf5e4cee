/*
 * Checks the float and integer gauges, each a value kept between a minimum and a maximum that
 * broadcasts when it changes. One table of cases runs through both types: a case fills a fresh
 * gauge, binds a listener, applies one operation and compares the value, the maximum and the
 * broadcast text. The listener writes to a global log, which has to be emptied before each case.
 * Further tests cover NaN, integer sums at the ends of the range, and a gauge with no listener.
 */
#include "Feature/Character/IntegerVariable.h"
#include "Feature/GameCore/Types/FloatVariable.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Shared by both handlers and all cases, so whatever one case leaves here would count against the
// next.
FEventLog GGaugeEvents;

// Records every update broadcast as "(value, min, max)".
class UGaugeListener : public UObject
{
    DECLARE_CLASS(UGaugeListener, UObject)
public:
    void HandleFloat(float NewValue, float NewMinValue, float NewMaxValue)
    {
        // The %g format prints 100.0 as "100", which lets one expected text serve the float and
        // the integer handler.
        GGaugeEvents.Add(FString::Printf(TEXT("(%g, %g, %g)"), NewValue, NewMinValue, NewMaxValue));
    }
    void HandleInteger(int32 NewValue, int32 NewMinValue, int32 NewMaxValue)
    {
        GGaugeEvents.Add(FString::Printf(TEXT("(%d, %d, %d)"), NewValue, NewMinValue, NewMaxValue));
    }
};

// Names the operation as data, so a table row can be applied to either gauge type.
enum class EOp
{
    Set,
    Add,
    Subtract,
    SetMax,
    ResetToMax,
    ResetToMin,
};

struct FGaugeCase
{
    const char* Name;
    // Held as floats for both gauges and cast to the gauge's number type when a case runs.
    float Value, Min, Max;
    EOp Op;
    float Argument;
    float ExpectedValue, ExpectedMax;
    // One text at most, since an operation may broadcast once or not at all.
    const TCHAR* ExpectedBroadcast; // nullptr: none
};

template <class TVariable, class TNumber> void Apply(TVariable& Variable, EOp Op, TNumber Argument)
{
    switch (Op)
    {
    case EOp::Set:
        Variable.SetValue(Argument);
        break;
    case EOp::Add:
        Variable.AddValue(Argument);
        break;
    case EOp::Subtract:
        // The two gauges name this operation differently. The choice must be made at compile time,
        // as a plain if would need both methods on each type.
        if constexpr (std::is_same_v<TNumber, float>)
        {
            Variable.SubtractValue(Argument);
        }
        else
        {
            Variable.ConsumeValue(Argument);
        }
        break;
    case EOp::SetMax:
        Variable.SetMaxValue(Argument);
        break;
    case EOp::ResetToMax:
        // Resets take their goal from this flag and ignore the argument: true goes to the maximum,
        // false to the minimum.
        Variable.ResetValue(true);
        break;
    case EOp::ResetToMin:
        Variable.ResetValue(false);
        break;
    }
}

// The same rules hold for both gauges; integer arguments are the float ones truncated.
const FGaugeCase GaugeCases[] = {
    {"SetClampsToMax", 30, 0, 100, EOp::Set, 150, 100, 100, TEXT("(100, 0, 100)")},
    {"SetClampsToMin", 30, 0, 100, EOp::Set, -20, 0, 100, TEXT("(0, 0, 100)")},
    {"SetToCurrentIsSilent", 30, 0, 100, EOp::Set, 30, 30, 100, nullptr},
    {"MinWinsWhenAboveMax", 30, 50, 10, EOp::Set, 30, 50, 10, TEXT("(50, 50, 10)")},
    {"AddZeroIgnored", 30, 0, 100, EOp::Add, 0, 30, 100, nullptr},
    {"AddNegativeIgnored", 30, 0, 100, EOp::Add, -3, 30, 100, nullptr},
    {"AddClamps", 90, 0, 100, EOp::Add, 20, 100, 100, TEXT("(100, 0, 100)")},
    {"AddAtMaxIsSilent", 100, 0, 100, EOp::Add, 5, 100, 100, nullptr},
    {"SubtractBelowMinStopsAtMin", 30, 0, 100, EOp::Subtract, 500, 0, 100, TEXT("(0, 0, 100)")},
    {"SubtractNegativeIgnored", 30, 0, 100, EOp::Subtract, -5, 30, 100, nullptr},
    {"LowerMaxBelowValuePullsValue", 80, 0, 100, EOp::SetMax, 50, 50, 50, TEXT("(50, 0, 50)")},
    {"RaiseMaxIsSilent", 50, 0, 50, EOp::SetMax, 200, 50, 200, nullptr},
    {"LowerMaxAboveValueIsSilent", 30, 0, 100, EOp::SetMax, 60, 30, 60, nullptr},
    {"LowerMaxBelowMinKeepsMin", 30, 10, 100, EOp::SetMax, 5, 10, 5, TEXT("(10, 10, 5)")},
    {"SameMaxIsSilent", 30, 0, 100, EOp::SetMax, 100, 30, 100, nullptr},
    {"ResetToMax", 30, 0, 100, EOp::ResetToMax, 0, 100, 100, TEXT("(100, 0, 100)")},
    {"ResetToMaxAtMaxIsSilent", 100, 0, 100, EOp::ResetToMax, 0, 100, 100, nullptr},
    {"ResetToMin", 30, 0, 100, EOp::ResetToMin, 0, 0, 100, TEXT("(0, 0, 100)")},
};

template <class TVariable, class TNumber> void RunGaugeCases()
{
    // One listener serves all rows, while each row has its own gauge and so its own binding.
    UGaugeListener* Listener = NewObject<UGaugeListener>();
    for (const FGaugeCase& Case : GaugeCases)
    {
        SCOPED_TRACE(Case.Name);
        GGaugeEvents.Reset();
        TVariable Variable;
        // The fields are written directly, past the setters, so a row can start from a state such
        // as minimum 50 above maximum 10. Setting 30 there gives 50, because the minimum wins.
        Variable.Value = static_cast<TNumber>(Case.Value);
        Variable.MinValue = static_cast<TNumber>(Case.Min);
        Variable.MaxValue = static_cast<TNumber>(Case.Max);
        if constexpr (std::is_same_v<TNumber, float>)
        {
            Variable.OnEventVariableUpdate.AddDynamic(Listener, &UGaugeListener::HandleFloat);
        }
        else
        {
            Variable.OnEventVariableUpdate.AddDynamic(Listener, &UGaugeListener::HandleInteger);
        }
        Apply(Variable, Case.Op, static_cast<TNumber>(Case.Argument));
        EXPECT_EQ(Variable.Value, static_cast<TNumber>(Case.ExpectedValue));
        // A new maximum is stored even when nothing is broadcast: raising it from 50 to 200 leaves
        // the value at 50. Lowering it from 100 to 50 with the value at 80 pulls the value to 50,
        // and the broadcast already carries the new maximum.
        EXPECT_EQ(Variable.MaxValue, static_cast<TNumber>(Case.ExpectedMax));
        const TArray<FString> Expected =
            Case.ExpectedBroadcast ? TArray<FString>{FString(Case.ExpectedBroadcast)} : TArray<FString>{};
        // Comparing the whole list also catches a second broadcast of the same change.
        EXPECT_EQ(GGaugeEvents.Events, Expected) << *GGaugeEvents.Join();
    }
    // Leaves the listener to garbage collection.
    Listener->MarkAsGarbage();
    GGaugeEvents.Reset();
}
} // namespace

IMPLEMENT_CLASS(UGaugeListener, "/Script/ProductionTests")
{
    // Dynamic delegates call their target through reflection, so both handlers must be registered
    // before a gauge can bind them.
    REFLECT_FUNCTION(Class, HandleFloat, {"NewValue", "NewMinValue", "NewMaxValue"});
    REFLECT_FUNCTION(Class, HandleInteger, {"NewValue", "NewMinValue", "NewMaxValue"});
}

TEST(GaugeVariables, FloatVariableChangesAndBroadcastsOnlyOnRealChange)
{
    RunGaugeCases<FloatVariable, float>();
}

TEST(GaugeVariables, IntegerVariableFollowsTheSameRules)
{
    RunGaugeCases<IntegerVariable, int32>();
}

TEST(GaugeVariables, IntegerAmountsBelowOneAreIgnored)
{
    IntegerVariable Variable;
    Variable.Value = 5;
    Variable.MaxValue = 10;
    Variable.AddValue(0);
    Variable.ConsumeValue(0);
    EXPECT_EQ(Variable.Value, 5);
    // One is the smallest amount that counts, and it takes 5 to 4.
    Variable.ConsumeValue(1);
    EXPECT_EQ(Variable.Value, 4);
}

TEST(GaugeVariables, NaNIsNeverStoredAndIntegerSumsSaturate)
{
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    UGaugeListener* Listener = NewObject<UGaugeListener>();
    // Rows with a start value of 30 feed NaN in; rows that start from NaN check that an ordinary
    // set, add or reset leaves it as it is.
    struct FNaNCase
    {
        const char* Name;
        float Value;
        EOp Op;
        float Argument;
    };
    // Each leaves the value as it was and broadcasts nothing.
    const FNaNCase NaNCases[] = {
        {"SetNaN", 30, EOp::Set, NaN},
        {"AddNaN", 30, EOp::Add, NaN},
        {"SubtractNaN", 30, EOp::Subtract, NaN},
        {"SetMaxNaNAboveValue", 30, EOp::SetMax, NaN},
        {"SetOnNaNValue", NaN, EOp::Set, 40},
        {"AddOnNaNValue", NaN, EOp::Add, 5},
        {"ResetOnNaNValue", NaN, EOp::ResetToMax, 0},
    };
    for (const FNaNCase& Case : NaNCases)
    {
        SCOPED_TRACE(Case.Name);
        GGaugeEvents.Reset();
        FloatVariable Variable;
        Variable.Value = Case.Value;
        Variable.MaxValue = 100.0f;
        Variable.OnEventVariableUpdate.AddDynamic(Listener, &UGaugeListener::HandleFloat);
        Apply(Variable, Case.Op, Case.Argument);
        // NaN is unequal even to itself, so the state is compared through isnan and the number
        // only where there is one.
        EXPECT_EQ(std::isnan(Variable.Value), std::isnan(Case.Value));
        if (!std::isnan(Case.Value))
        {
            EXPECT_EQ(Variable.Value, Case.Value);
        }
        EXPECT_TRUE(GGaugeEvents.Events.IsEmpty()) << *GGaugeEvents.Join();
    }

    constexpr int32 Top = std::numeric_limits<int32>::max();
    constexpr int32 Bottom = std::numeric_limits<int32>::min();
    struct FSumCase
    {
        const char* Name;
        int32 Value, Min, Max;
        bool bAdd;
        int32 Amount;
        int32 Expected;
    };
    // Each row picks a sum that would wrap to the wrong end. In the second, Top - 5 plus Top would
    // wrap to -7 and clamp to 0 instead of Top - 2. In the third, Bottom + 1 less 10 would wrap to
    // a large positive number and clamp to 0 instead of Bottom.
    const FSumCase SumCases[] = {
        {"AddPastTheTopStopsAtMax", Top - 1, 0, Top, true, 10, Top},
        {"AddToALowValueNeverWrapsBelowMin", Top - 5, 0, Top - 2, true, Top, Top - 2},
        {"ConsumePastTheBottomStopsAtMin", Bottom + 1, Bottom, 0, false, 10, Bottom},
    };
    for (const FSumCase& Case : SumCases)
    {
        SCOPED_TRACE(Case.Name);
        GGaugeEvents.Reset();
        IntegerVariable Variable;
        Variable.Value = Case.Value;
        Variable.MinValue = Case.Min;
        Variable.MaxValue = Case.Max;
        Variable.OnEventVariableUpdate.AddDynamic(Listener, &UGaugeListener::HandleInteger);
        Case.bAdd ? Variable.AddValue(Case.Amount) : Variable.ConsumeValue(Case.Amount);
        EXPECT_EQ(Variable.Value, Case.Expected);
        // A sum cut off at the limit is still one change, so it broadcasts once.
        EXPECT_EQ(GGaugeEvents.Events.Num(), 1) << *GGaugeEvents.Join();
    }
    Listener->MarkAsGarbage();
    GGaugeEvents.Reset();
}

TEST(GaugeVariables, UnboundVariableChangesSilently)
{
    FloatVariable Variable;
    // Makes room for 40, so that the later cut of the maximum to 20 has something to pull down.
    Variable.MaxValue = 100.0f;
    Variable.SetValue(40.0f);
    Variable.SetMaxValue(20.0f);
    EXPECT_EQ(Variable.Value, 20.0f);
    EXPECT_FALSE(Variable.OnEventVariableUpdate.IsBound());
}
