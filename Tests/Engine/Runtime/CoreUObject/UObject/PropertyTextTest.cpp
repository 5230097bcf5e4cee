/*
 * Checks the text form of property values in both directions, and that malformed text is refused
 * with an error. Most cases name a property of UTestObject, which PropertyOf looks up, and hold
 * the value in an FPropertyValueBuffer, so no object is needed. Structs are also read and written
 * directly through their StaticStruct.
 */
#include "TestTypes.h"

#include "Misc/ConfigCacheIni.h"

#include <gtest/gtest.h>

namespace
{
const FProperty* PropertyOf(const TCHAR* Name)
{
    return UTestObject::StaticClass()->FindPropertyByName(Name);
}
} // namespace

TEST(PropertyText, StructsExportInTheEngineForm)
{
    FTestInner Inner;
    // Quotes inside the value must be escaped on export, or the reader would take the first one
    // for the end of the string.
    Inner.Label = TEXT("a \"b\"");
    Inner.Numbers = {1, 2};
    FString Text;
    FTestInner::StaticStruct()->ExportText(Text, &Inner);
    // BaseValue and Position were not set above, so fields left at their defaults are written too.
    EXPECT_EQ(Text,
              FString(TEXT("(BaseValue=1,Label=\"a \\\"b\\\"\",Position=(X=1,Y=2,Z=3),Numbers=(1,2))")));

    FTestInner Read;
    FString Error;
    ASSERT_NE(FTestInner::StaticStruct()->ImportText(*Text, &Read, PPF_None, &Error), nullptr) << *Error;
    EXPECT_EQ(Read, Inner);
}

TEST(PropertyText, ValuesImportFromTheirTextForm)
{
    struct FCase
    {
        const TCHAR* Property;
        const TCHAR* Text;
        const TCHAR* Expected; // the value exported again
    };
    // Text and Expected differ where import accepts more than export writes: the number 5 comes
    // back as Stopped, the set (3,3,4) loses its duplicate, and a struct given in part returns
    // with its other fields at their defaults.
    const FCase Cases[] = {
        {TEXT("bFlag"), TEXT("True"), TEXT("True")},
        {TEXT("bFlag"), TEXT("false"), TEXT("False")},
        {TEXT("Int8Value"), TEXT("-100"), TEXT("-100")},
        {TEXT("UInt64Value"), TEXT("18446744073709551615"), TEXT("18446744073709551615")},
        {TEXT("FloatValue"), TEXT("2.5"), TEXT("2.5")},
        {TEXT("DoubleValue"), TEXT("0.1"), TEXT("0.1")},
        {TEXT("Mode"), TEXT("Running"), TEXT("Running")},
        {TEXT("Mode"), TEXT("ETestMode::Stopped"), TEXT("Stopped")},
        {TEXT("Mode"), TEXT("5"), TEXT("Stopped")},
        {TEXT("NameValue"), TEXT("Hello"), TEXT("Hello")},
        {TEXT("StringValue"), TEXT("plain text, with comma"), TEXT("plain text, with comma")},
        {TEXT("GuidValue"), TEXT("0000000A0000000B0000000C0000000D"),
         TEXT("0000000A0000000B0000000C0000000D")},
        {TEXT("Inner"), TEXT("( Label = \"x\" , Position=(X=4,Y=5,Z=6) )"),
         TEXT("(BaseValue=1,Label=\"x\",Position=(X=4,Y=5,Z=6),Numbers=())")},
        {TEXT("Names"), TEXT("(A,\"B C\",D)"), TEXT("(A,\"B C\",D)")},
        {TEXT("IntSet"), TEXT("(3,3,4)"), TEXT("(3,4)")},
        {TEXT("NameToFloat"), TEXT("((A,1.5),(\"B\",2))"), TEXT("((A,1.5),(B,2))")},
        {TEXT("ComponentClass"), TEXT("/Script/CoreUObjectTests.TestSpecialComponent"),
         TEXT("/Script/CoreUObjectTests.TestSpecialComponent")},
        {TEXT("SoftRef"), TEXT("/Game/Data/Thing.Thing"), TEXT("/Game/Data/Thing.Thing")},
        {TEXT("ObjectRef"), TEXT("None"), TEXT("None")},
    };
    for (const FCase& Case : Cases)
    {
        const FProperty* Property = PropertyOf(Case.Property);
        ASSERT_NE(Property, nullptr) << Case.Property;
        // A fresh buffer for each case, so that no value left from the one before can make the
        // comparison pass.
        FPropertyValueBuffer Value(Property);
        FString Error;
        ASSERT_TRUE(Property->ImportTextWhole(Case.Text, Value.Get(), &Error)) << Case.Text << ": " << *Error;
        EXPECT_EQ(Property->ExportText(Value.Get()), FString(Case.Expected)) << Case.Text;
    }
}

TEST(PropertyText, MalformedTextIsRejected)
{
    struct FCase
    {
        const TCHAR* Property;
        const TCHAR* Text;
    };
    // Some of these are near misses: 128 is one more than an int8 holds, 2 names no mode although
    // 5 does, and ((A)) is a map entry without a value.
    const FCase Cases[] = {
        {TEXT("Int8Value"), TEXT("128")},
        {TEXT("ByteValue"), TEXT("-1")},
        {TEXT("Int32Value"), TEXT("12abc")},
        {TEXT("bFlag"), TEXT("maybe")},
        {TEXT("Mode"), TEXT("Flying")},
        {TEXT("Mode"), TEXT("2")},
        {TEXT("Inner"), TEXT("(Label=\"unterminated)")},
        {TEXT("Inner"), TEXT("Label=x")},
        {TEXT("Inner"), TEXT("(Label=x")},
        {TEXT("Names"), TEXT("(A,B")},
        {TEXT("ComponentClass"), TEXT("/Script/CoreUObjectTests.TestOwner")},
        {TEXT("GuidValue"), TEXT("xyz")},
        {TEXT("NameToFloat"), TEXT("((A))")},
        {TEXT("Int32Value"), TEXT("1 2")},
    };
    for (const FCase& Case : Cases)
    {
        const FProperty* Property = PropertyOf(Case.Property);
        FPropertyValueBuffer Value(Property);
        FString Error;
        // The whole text has to be used up: "12abc" and "1 2" begin with a valid number and are
        // refused for what follows it.
        EXPECT_FALSE(Property->ImportTextWhole(Case.Text, Value.Get(), &Error)) << Case.Text;
        EXPECT_FALSE(Error.IsEmpty()) << Case.Text;
    }

    // Deep nesting stops with an error instead of exhausting the stack.
    FString Deep = TEXT("Label=");
    // Each pass wraps the text once more, so it ends up with 10000 opening brackets. A reader that
    // recursed without a limit would go that deep.
    for (int32 Index = 0; Index < 10000; ++Index)
    {
        Deep = TEXT("(Numbers=") + Deep;
    }
    FPropertyValueBuffer Value(PropertyOf(TEXT("Inner")));
    EXPECT_FALSE(PropertyOf(TEXT("Inner"))->ImportTextWhole(Deep, Value.Get()));
}

TEST(PropertyText, UnknownStructFieldsAreSkipped)
{
    FTestInner Inner;
    FString Error;
    // Gone is not a field of the struct. Its value holds nested brackets and a comma, so the skip
    // must track the depth to find where Label begins.
    EXPECT_NE(FTestInner::StaticStruct()->ImportText(TEXT("(Gone=(1,(2)),Label=\"kept\")"), &Inner, PPF_None,
                                                     &Error),
              nullptr)
        << *Error;
    EXPECT_EQ(Inner.Label, FString(TEXT("kept")));
}
