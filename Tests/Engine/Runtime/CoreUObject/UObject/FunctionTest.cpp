/*
 * Checks calls to reflected functions in three forms: ProcessEvent with a raw parameter block,
 * typed calls by name, and console text that is parsed into arguments. Each form finds the
 * function by name on the object or its class. Refused calls must leave the object untouched and
 * report why, so those tests compare its state and the captured log afterwards.
 */
#include "TestTypes.h"

#include "Logging/LogCapture.h"
#include "UObject/ConsoleUsage.h"

#include <gtest/gtest.h>

namespace
{
// Gives each test a fresh object, so Int32Value starts at 32 every time; several tests use that
// number as proof that nothing ran.
class Functions : public ::testing::Test
{
protected:
    void SetUp() override { Object = NewObject<UTestObject>(); }
    void TearDown() override
    {
        Object->MarkAsGarbage();
        CollectGarbage();
    }
    UTestObject* Object = nullptr;
};
} // namespace

TEST_F(Functions, RegisteredFunctionDescribesItsParameters)
{
    const UFunction* Function = Object->FindFunction(TEXT("Describe"));
    ASSERT_NE(Function, nullptr);
    EXPECT_EQ(Function->NumParms, 2);
    EXPECT_EQ(Function->ReturnProperty, nullptr);
    EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_Native | FUNC_Const | FUNC_HasOutParms));
    const TArray<FProperty*>& Parameters = Function->GetOwnProperties();
    EXPECT_EQ(Parameters[0]->GetName(), FString(TEXT("Prefix")));
    EXPECT_TRUE(Parameters[0]->HasAnyPropertyFlags(CPF_ConstParm));
    EXPECT_TRUE(Parameters[1]->HasAllPropertyFlags(CPF_Parm | CPF_OutParm));

    // The result is kept apart as ReturnProperty, under the fixed name "ReturnValue"; for
    // Describe, which returns nothing, it is null.
    const UFunction* Add = Object->FindFunction(TEXT("Add"));
    ASSERT_NE(Add, nullptr);
    ASSERT_NE(Add->ReturnProperty, nullptr);
    EXPECT_EQ(Add->ReturnProperty->GetName(), FString(TEXT("ReturnValue")));
    EXPECT_EQ(Add->GetOwnerClass(), UTestObject::StaticClass());
    EXPECT_EQ(Object->FindFunction(TEXT("NoSuchFunction")), nullptr);
}

TEST_F(Functions, InvokeByNameWithAParameterBlock)
{
    UFunction* Function = Object->FindFunction(TEXT("Add"));
    // Mirrors the function's parameters in order, with the result last. ProcessEvent reads and
    // writes this memory directly, so the layout has to agree exactly.
    struct FParms
    {
        int32 A;
        int32 B;
        int32 ReturnValue;
    } Parms{20, 22, 0};
    // Must come before the call: with a block of another size, the call could write outside Parms.
    ASSERT_EQ(Function->GetParmsSize(), static_cast<int32>(sizeof(FParms)));
    Object->ProcessEvent(Function, &Parms);
    EXPECT_EQ(Parms.ReturnValue, 42);
}

TEST_F(Functions, TypedCallsPassArgumentsAndReceiveOutParametersAndResults)
{
    int32 Sum = 0;
    EXPECT_TRUE(CallFunctionByNameWithResult(Object, TEXT("Add"), Sum, 2, 3));
    EXPECT_EQ(Sum, 5);

    FString Text;
    // The argument is wrapped in FString because types have to match the parameter. Text is an out
    // parameter and receives the result.
    EXPECT_TRUE(CallFunctionByName(Object, TEXT("Describe"), FString(TEXT("Say ")), Text));
    EXPECT_EQ(Text, FString(TEXT("Say String")));

    EXPECT_TRUE(CallFunctionByName(Object, TEXT("SetCount"), 9));
    EXPECT_EQ(Object->Int32Value, 9);
}

TEST_F(Functions, MismatchedArgumentsAreRefusedWithoutCalling)
{
    FScopedLogCapture Capture;
    // A float is not converted to the int32 parameter; the call is refused.
    EXPECT_FALSE(CallFunctionByName(Object, TEXT("SetCount"), 1.5f));
    EXPECT_FALSE(CallFunctionByName(Object, TEXT("SetCount"), 1, 2));
    // The arguments fit Add here, but its int32 result does not fit a float variable.
    float Wrong = 0.0f;
    EXPECT_FALSE(CallFunctionByNameWithResult(Object, TEXT("Add"), Wrong, 1, 2));
    EXPECT_FALSE(CallFunctionByName(Object, TEXT("Missing")));
    EXPECT_EQ(Object->Int32Value, 32);
    EXPECT_TRUE(Capture.Contains(TEXT("argument types differ")));
    EXPECT_TRUE(Capture.Contains(TEXT("wrong number of arguments")));
    EXPECT_TRUE(Capture.Contains(TEXT("return type differs")));
}

TEST_F(Functions, ProcessEventRefusesFunctionsOfAnotherClassAndMissingBlocks)
{
    FScopedLogCapture Capture;
    UTestOwner* Owner = NewObject<UTestOwner>();
    float Damage = 5.0f;
    // The function is real but belongs to UTestOwner, so running it on a UTestObject would treat
    // the object as the wrong type.
    Object->ProcessEvent(Owner->FindFunction(TEXT("ReceiveHit")), &Damage);
    // Right class this time, but ReceiveHit takes a parameter and there is no block to read it
    // from.
    Owner->ProcessEvent(Owner->FindFunction(TEXT("ReceiveHit")), nullptr);
    EXPECT_TRUE(Owner->Calls.empty());
    EXPECT_TRUE(Capture.Contains(TEXT("is not a function of")));
    EXPECT_TRUE(Capture.Contains(TEXT("needs a parameter block")));
    Owner->MarkAsGarbage();
}

TEST_F(Functions, ConsoleStyleCallsParseTheirArgumentsFromText)
{
    struct FCase
    {
        const TCHAR* Command;
        bool bForce;
        bool bExpected;
        int32 ExpectedCount;
    };
    // An argument may be a bare value or Name=Value, and case and extra spaces do not matter. A
    // bad value or one argument too many refuses the call. bForce lets a function through that is
    // not open to the console, as the two HandleQuery rows show.
    const FCase Cases[] = {
        {TEXT("SetCount 17"), false, true, 17},    {TEXT("SetCount NewCount=23"), false, true, 23},
        {TEXT("setcount   5  "), false, true, 5},  {TEXT("SetCount banana"), false, false, 32},
        {TEXT("SetCount 1 2"), false, false, 32},  {TEXT("NoSuchFunction 1"), false, false, 32},
        {TEXT("HandleQuery 4"), false, false, 32}, // not a console function
        {TEXT("HandleQuery 4"), true, true, 32},   {TEXT(""), false, false, 32},
    };
    for (const FCase& Case : Cases)
    {
        // Reset for each row, so a count of 32 afterwards means SetCount did not run.
        Object->Int32Value = 32;
        FString Error;
        EXPECT_EQ(Object->CallFunctionByNameWithArguments(Case.Command, Case.bForce, &Error), Case.bExpected)
            << Case.Command << " " << *Error;
        EXPECT_EQ(Object->Int32Value, Case.ExpectedCount) << Case.Command;
    }
}

TEST_F(Functions, ConsoleUsageNamesEachArgumentWithItsTypeAndAFailureTakenByTheCallerIsNotLogged)
{
    const UFunction* SetCount = Object->FindFunction(TEXT("SetCount"));
    ASSERT_NE(SetCount, nullptr);
    // The usage text is the function name followed by <name:type> for each argument.
    EXPECT_EQ(GetConsoleUsage(*SetCount), FString(TEXT("SetCount <NewCount:int32>")));
    EXPECT_TRUE(TakesConsoleArguments(*SetCount));
    EXPECT_TRUE(GetConsoleUsages(*Object->GetClass()).Contains(TEXT("SetCount <NewCount:int32>")));
    for (const FString& Usage : GetConsoleUsages(*Object->GetClass()))
    {
        EXPECT_FALSE(Usage.StartsWith(TEXT("HandleQuery"))) << "only console functions";
    }

    // Starts after the usage checks, so it counts only what the two failing calls log.
    FScopedLogCapture Capture;
    FString Error;
    EXPECT_FALSE(Object->CallFunctionByNameWithArguments(TEXT("SetCount banana"), false, &Error));
    EXPECT_TRUE(Error.Contains(TEXT("bad argument NewCount"))) << *Error;
    EXPECT_EQ(Capture.Num(), 0) << "the caller reports it, once";
    EXPECT_FALSE(Object->CallFunctionByNameWithArguments(TEXT("SetCount banana")));
    // The count runs over both calls: 0 after the first, which handed its message to Error, and 1
    // after the second.
    EXPECT_EQ(Capture.Num(), 1) << "without an error out, the failure is logged";
}
