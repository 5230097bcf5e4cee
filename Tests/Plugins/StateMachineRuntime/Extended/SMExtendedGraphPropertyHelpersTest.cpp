// Text graph properties and their helpers.
#include "SMExtendedGraphPropertyHelpers.h"
#include "SMTextGraphProperty.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// Describe and DescribeWith both raise Calls, so a test can tell a function that was never run
// from one that ran and gave back an empty text.
class USMTextSource : public UObject
{
    DECLARE_CLASS(USMTextSource, UObject)

public:
    FText Describe()
    {
        ++Calls;
        return FText::FromString(FString("Guarding"));
    }
    FText DescribeWith(int32 Count)
    {
        ++Calls;
        return FText::FromString(FString::FromInt(Count));
    }
    int32 Calls = 0;
};

IMPLEMENT_CLASS(USMTextSource, "/Script/StateMachineRuntimeTests")
{
    // Both functions are registered by name because ObjectToText receives only an FName.
    // DescribeWith also lists its Count parameter, which makes it the function that exists but
    // must not be called.
    REFLECT_FUNCTION(Class, Describe, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, DescribeWith, {TEXT("Count")}, FUNC_BlueprintCallable);
}

TEST(SMExtendedGraphPropertyHelpers, ObjectToTextCallsOnlyAFunctionWhoseOnlyParameterIsItsText)
{
    USMTextSource* Source = NewObject<USMTextSource>();
    struct FCase
    {
        UObject* Object;
        const char* Function;
        const char* Expected;
        int32 ExpectedCalls;
    };
    const FCase Cases[] = {
        {Source, "Describe", "Guarding", 1},
        {nullptr, "Describe", "", 0},
        {Source, "NoSuchFunction", "", 0},
        {Source, "DescribeWith", "", 0},
    };
    for (const FCase& Case : Cases)
    {
        // One Source serves all rows, so the count starts again at zero; otherwise the call made
        // for the Describe row would still be counted in the rows that expect 0.
        Source->Calls = 0;
        const FText Text = USMExtendedGraphPropertyHelpers::ObjectToText(Case.Object, FName(Case.Function));
        EXPECT_EQ(Text.ToString(), FString(Case.Expected)) << Case.Function;
        EXPECT_EQ(Source->Calls, Case.ExpectedCalls) << Case.Function;
    }
    Source->MarkAsGarbage();
}

TEST(SMExtendedGraphPropertyHelpers, TheResultOfATextPropertyIsWhatBreakingItReturns)
{
    FSMTextGraphProperty Property;
    FText Evaluated = FText::FromString(FString("Parry!"));
    // The result crosses this interface as a bare uint8 pointer with no type check, so the address
    // must be that of a real FText. GetResult is cast back the same way below.
    Property.SetResult(reinterpret_cast<uint8*>(&Evaluated));
    FText Broken;
    USMExtendedGraphPropertyHelpers::BreakTextGraphProperty(Property, Broken);
    EXPECT_EQ(Broken.ToString(), FString("Parry!"));
    EXPECT_EQ(reinterpret_cast<FText*>(Property.GetResult())->ToString(), FString("Parry!"));
    EXPECT_EQ(Property.GetResultPropertyName(), FName("Result"));
    Property.VariableName = FName("Line");
    EXPECT_FALSE(Property.ShouldGenerateGuidFromVariable());
    EXPECT_EQ(FSMTextGraphProperty_Runtime().GetResultPropertyName(), NAME_None);

    FSMTextSerializer A;
    A.ToTextDynamicFunctionName = FName("ToText");
    FSMTextSerializer B = A;
    // B now differs from A by one list entry alone, so the hash must cover the list as well as the
    // dynamic name. The expected value combines the dynamic name's hash first and the entry's
    // second.
    B.ToTextFunctionNames.Add(FName("Describe"));
    EXPECT_NE(GetTypeHash(A), GetTypeHash(B));
    EXPECT_EQ(GetTypeHash(B), HashCombine(GetTypeHash(FName("ToText")), GetTypeHash(FName("Describe"))));
}
