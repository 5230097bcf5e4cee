/*
 * Checks how reflected properties compare, identify, edit and convert values whose C++ type the
 * caller does not name. The tests take a type table from GetPropertyTypeOps or a property found by
 * name on a class, hand it raw addresses of ordinary C++ values, and check the outcome through the
 * typed values. Pairs in the case tables are tried in both orders, so a comparison that depends on
 * which side comes first fails. The text tests share the helpers TextProperty, TextsIdentical and
 * FormatWithCount.
 */
#include "TestTypes.h"

#include "Serialization/PropertyJson.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <concepts>

namespace
{
// A struct without operator==, and one that holds an array of it and defaults its ==, which is
// therefore deleted: reflection must compare both property by property.
struct FTestNoEquality
{
    DECLARE_STRUCT(FTestNoEquality)

    int32 Value = 0;
};

struct FTestHoldsUncomparable
{
    DECLARE_STRUCT(FTestHoldsUncomparable)

    TArray<FTestNoEquality> Items;
    FString Label;
    bool operator==(const FTestHoldsUncomparable&) const = default;
};
} // namespace

IMPLEMENT_STRUCT(FTestNoEquality, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Struct, Value);
}

IMPLEMENT_STRUCT(FTestHoldsUncomparable, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Struct, Items);
    REFLECT_PROPERTY(Struct, Label);
}

// Guards the premise of the next test: if the struct became comparable, the field-by-field path
// would no longer be exercised.
static_assert(!std::equality_comparable<FTestHoldsUncomparable>);

TEST(PropertyTypes, StructsWithoutUsableEqualityCompareFieldByField)
{
    const UScriptStruct* Struct = FTestHoldsUncomparable::StaticStruct();
    // A null Equal says there is no native comparison to call, so CompareScriptStruct has to go
    // through the properties.
    EXPECT_EQ(Struct->StructOps->Equal, nullptr);
    // The lack carries over to the array: without a comparison for its elements it has none
    // either.
    EXPECT_EQ(GetPropertyTypeOps<TArray<FTestNoEquality>>()->Equal, nullptr);

    FTestHoldsUncomparable A;
    A.Items.AddDefaulted_GetRef().Value = 3;
    A.Label = TEXT("a");
    FTestHoldsUncomparable B = A;
    EXPECT_TRUE(Struct->CompareScriptStruct(&A, &B));
    // The change sits inside an array element, 4 against 3, so the comparison must descend through
    // Items to see it.
    B.Items[0].Value = 4;
    EXPECT_FALSE(Struct->CompareScriptStruct(&A, &B));
    B = A;
    // B now holds 3 and 0 against A's single 3. The shared first element matches, so the lengths
    // must be compared too.
    B.Items.AddDefaulted();
    EXPECT_FALSE(Struct->CompareScriptStruct(&A, &B));
}

// Each module holds a table of its own for a type it handles, so a property made in one module
// and a type named in another meet through tables at different addresses.
TEST(PropertyTypes, TablesOfOneTypeMatchWhereverTheyLie)
{
    const FPropertyTypeOps* Name = GetPropertyTypeOps<FName>();
    // A copy has the same content at another address, which is what a second module's table looks
    // like.
    const FPropertyTypeOps OtherModulesName = *Name;
    const FPropertyTypeOps OtherModulesStruct = *GetPropertyTypeOps<FTestNoEquality>();
    // Identical to the FName table but for the cleared Type, so a match here would mean something
    // other than the type was compared.
    FPropertyTypeOps Untyped = *Name;
    Untyped.Type = nullptr;
    struct FCase
    {
        const char* What;
        const FPropertyTypeOps* A;
        const FPropertyTypeOps* B;
        bool bSame;
    };
    // Two cases rule out shortcuts: int32 and float are both four bytes, so size is not enough,
    // and two null pointers are equal yet must not count as the same type.
    const FCase Cases[] = {
        {"one table", Name, Name, true},
        {"a copy elsewhere", Name, &OtherModulesName, true},
        {"a file-local struct's copy", GetPropertyTypeOps<FTestNoEquality>(), &OtherModulesStruct, true},
        {"cv-qualified names the same type", GetPropertyTypeOps<const FName>(), &OtherModulesName, true},
        {"another type", Name, GetPropertyTypeOps<int32>(), false},
        {"same size, another type", GetPropertyTypeOps<int32>(), GetPropertyTypeOps<float>(), false},
        {"a table without its type", Name, &Untyped, false},
        {"null", Name, nullptr, false},
        {"both null", nullptr, nullptr, false},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(FPropertyTypeOps::IsSameType(Case.A, Case.B), Case.bSame) << Case.What;
        // The answer must not depend on the order, least of all where one side is null.
        EXPECT_EQ(FPropertyTypeOps::IsSameType(Case.B, Case.A), Case.bSame) << Case.What << " (swapped)";
    }
}

// A script array appends a default element in place, keeping the elements before it, and room
// reserved once holds every later append; a script map or set takes a moved pair or element as its
// Add does (an equal key keeps its slot and takes the new pair), leaving the source usable.
TEST(PropertyTypes, ScriptContainersAppendInPlaceReserveAndTakeMovedValues)
{
    const UClass* Class = UTestObject::StaticClass();
    const FArrayProperty* Inners = CastField<FArrayProperty>(Class->FindPropertyByName(TEXT("Inners")));
    const FArrayProperty* Names = CastField<FArrayProperty>(Class->FindPropertyByName(TEXT("Names")));
    const FMapProperty* ModeToInner = CastField<FMapProperty>(Class->FindPropertyByName(TEXT("ModeToInner")));
    const FSetProperty* IntSet = CastField<FSetProperty>(Class->FindPropertyByName(TEXT("IntSet")));
    // CastField gives null for a property of another kind, so this catches a missing name and a
    // wrong kind before the pointers are used.
    ASSERT_TRUE(Inners && Names && ModeToInner && IntSet);

    TArray<FTestInner> Array;
    Array.AddDefaulted_GetRef().Label = TEXT("kept");
    // Room for 40 covers the element already there and the 39 appended below.
    Inners->Reserve(&Array, 40);
    // Taken after Reserve, which may itself move the storage; from here on the address must not
    // change.
    const FTestInner* const Room = Array.GetData();
    // Starts at 1 because the "kept" element has index 0, so Added is also the index of the new
    // element.
    for (int32 Added = 1; Added < 40; ++Added)
    {
        FTestInner* Element = static_cast<FTestInner*>(Inners->AddDefaultedElement(&Array));
        ASSERT_EQ(Element, &Array[Added]);
        // A new element must be constructed, not just zeroed: the defaults are BaseValue 1 and
        // Label "inner".
        EXPECT_EQ(*Element, FTestInner());
        // Marks the element after the check, so the last one can be recognised by its 39 once the
        // loop is done.
        Element->BaseValue = Added;
    }
    EXPECT_EQ(Array.GetData(), Room) << "the reserved room held every append";
    EXPECT_EQ(Array[0].Label, FString(TEXT("kept")));
    EXPECT_EQ(Array[39].BaseValue, 39);

    // Without reserved room the array grows as it goes, moving what it holds along.
    TArray<FName> NameArray;
    // The number an FName stores is one more than the suffix it shows, as zero means no suffix.
    // Added 0 stores 1 and reads Flag_0; Added 99 stores 100 and reads Flag_99.
    for (int32 Added = 0; Added < 100; ++Added)
    {
        *static_cast<FName*>(Names->AddDefaultedElement(&NameArray)) = FName(FName(TEXT("Flag")), Added + 1);
    }
    ASSERT_EQ(NameArray.Num(), 100);
    EXPECT_EQ(NameArray[0], FName(TEXT("Flag_0")));
    EXPECT_EQ(NameArray[99], FName(TEXT("Flag_99")));

    FTestModeToInner Map;
    ModeToInner->MapOps->Reserve(&Map, 2);
    ETestMode Key = ETestMode::Running;
    FTestInner Value;
    // The long label and the numbers give the value storage of its own, so the move has something
    // to hand over.
    Value.Label = TEXT("a label longer than a short string");
    Value.Numbers = {1, 2};
    ModeToInner->AddPairMoved(&Map, &Key, &Value);
    Key = ETestMode::Stopped;
    // The moved-from content is unspecified, so Value is given a fresh state before it is reused.
    Value = FTestInner();
    Value.Label = TEXT("b");
    ModeToInner->AddPairMoved(&Map, &Key, &Value);
    // The first key again, with another value: this must replace the pair in place, not add a
    // third.
    Key = ETestMode::Running;
    Value = FTestInner();
    Value.BaseValue = 9;
    ModeToInner->AddPairMoved(&Map, &Key, &Value);
    TArray<ETestMode> Keys;
    for (const auto& [PairKey, PairValue] : Map)
    {
        Keys.Add(PairKey);
    }
    // Running still comes first, so replacing its value did not move the key to the end.
    EXPECT_EQ(Keys, (TArray<ETestMode>{ETestMode::Running, ETestMode::Stopped}));
    FTestInner Replaced;
    Replaced.BaseValue = 9;
    // Compares the whole value: the long label and the numbers of the first pair must be gone,
    // leaving defaults with BaseValue 9.
    EXPECT_EQ(*Map.Find(ETestMode::Running), Replaced);
    EXPECT_EQ(Map.Find(ETestMode::Stopped)->Label, FString(TEXT("b")));
    Value = FTestInner();
    EXPECT_EQ(Value, FTestInner()) << "the moved-from value is usable";

    TSet<int32> Set;
    IntSet->SetOps->Reserve(&Set, 3);
    // Element is a copy made for each pass, so it may be moved from. The second 4 is a duplicate
    // and leaves the set at 4, 3.
    for (int32 Element : {4, 3, 4})
    {
        IntSet->AddElementMoved(&Set, &Element);
    }
    EXPECT_EQ(Set.Array(), (TArray<int32>{4, 3}));
}

namespace
{
// The property is looked up on the class, so the tests use the comparison and conversions a
// reflected FText field gets.
const FProperty* TextProperty()
{
    return UTestObject::StaticClass()->FindPropertyByName(TEXT("TextValue"));
}

// Identical reads the values through raw addresses, so both must point at FText objects.
bool TextsIdentical(const FText& A, const FText& B)
{
    return TextProperty()->Identical(&A, &B);
}

// Makes a text generated from a pattern and an argument: a count of 3 displays "3 left".
FText FormatWithCount(int32 Count)
{
    return FText::Format(NSLOCTEXT("Tests", "Count", "{0} left"), Count);
}
} // namespace

TEST(PropertyTypes, TextsAreIdenticalByIdentityOrByWhatTheyDisplay)
{
    struct FCase
    {
        const char* What;
        FText A;
        FText B;
        bool bIdentical;
    };
    // Texts with an identity, a localisation key or a string-table entry, match by it, so "Source"
    // with a key differs from the plain string "Source". Those without one match by display, case
    // included: the formatted "3 left" equals the string "3 left", while "Plain" and "plain"
    // differ.
    const FCase Cases[] = {
        {"same localised text made twice", NSLOCTEXT("Ns", "Key", "Source"), NSLOCTEXT("Ns", "Key", "Source"),
         true},
        {"localised, other source", NSLOCTEXT("Ns", "Key", "Source"), NSLOCTEXT("Ns", "Key", "Changed"),
         false},
        {"localised, other key", NSLOCTEXT("Ns", "Key", "Source"), NSLOCTEXT("Ns", "Other", "Source"), false},
        {"localised, other namespace", NSLOCTEXT("Ns", "Key", "Source"), NSLOCTEXT("Other", "Key", "Source"),
         false},
        {"localised against its display string", NSLOCTEXT("Ns", "Key", "Source"),
         FText::FromString("Source"), false},
        {"same string-table entry", FText::FromStringTable("ST_Tests", "Title"),
         FText::FromStringTable("ST_Tests", "Title"), true},
        {"other string-table entry", FText::FromStringTable("ST_Tests", "Title"),
         FText::FromStringTable("ST_Tests", "Body"), false},
        {"from strings", FText::FromString("Plain"), FText::FromString("Plain"), true},
        {"from string and culture invariant", FText::FromString("Plain"), FText::AsCultureInvariant("Plain"),
         true},
        {"strings differing in case", FText::FromString("Plain"), FText::FromString("plain"), false},
        {"empty and empty string", FText(), FText::FromString(""), true},
        {"generated and its display string", FormatWithCount(3), FText::FromString("3 left"), true},
        {"generated with other arguments", FormatWithCount(3), FormatWithCount(4), false},
        {"number and its display string", FText::AsNumber(42), FText::AsCultureInvariant("42"), true},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(TextsIdentical(Case.A, Case.B), Case.bIdentical) << Case.What;
        EXPECT_EQ(TextsIdentical(Case.B, Case.A), Case.bIdentical) << Case.What << " (swapped)";
    }
}

TEST(PropertyTypes, TextsStayIdenticalThroughJsonAndTextRoundTrips)
{
    // One text for each way of making it that the table above uses. The quote and comma are there
    // because they can clash with the delimiters of an exported value.
    const FText Texts[] = {
        NSLOCTEXT("Ns", "Key", "Source"),
        FText::FromStringTable("ST_Tests", "Title"),
        FText::FromString("quote \" and, comma"),
        FText::AsCultureInvariant("Invariant"),
        FormatWithCount(7),
        FText::AsNumber(1234),
        FText(),
    };
    const FProperty* Property = TextProperty();
    for (const FText& Text : Texts)
    {
        nlohmann::json Json;
        ASSERT_TRUE(FPropertyJson::PropertyToJson(Property, &Text, Json));
        // Starts empty, so an import that reports success but writes nothing fails the comparison
        // for each text that displays something.
        FText FromJson;
        ASSERT_TRUE(FPropertyJson::JsonToProperty(Json, Property, &FromJson)) << Json.dump();
        // The comparison uses the property's own rule, so a localised text that came back as its
        // bare display string would fail.
        EXPECT_TRUE(TextsIdentical(Text, FromJson)) << Json.dump();

        // The second round trip starts from the original text again, so a fault in the JSON path
        // cannot affect it.
        const FString Exported = Property->ExportText(&Text);
        FText FromText;
        ASSERT_TRUE(Property->ImportTextWhole(Exported, &FromText)) << *Exported;
        EXPECT_TRUE(TextsIdentical(Text, FromText)) << *Exported;
    }
}
