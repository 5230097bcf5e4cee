/*
 * Checks that reflected objects and structs can be written as JSON and read back, both through a
 * parsed document (ObjectToJson, JsonToObject) and as text handled directly (AppendObjectJsonText,
 * JsonTextToObject). The document route often serves as the reference: the same input goes down
 * both, and the resulting values or error messages must agree. Small reflected types declared
 * first add shapes such as a struct with its own JSON form, caches rebuilt after reading, long
 * member names and save-like records. The PropertyJson fixture makes and fills the objects and
 * collects them after each test. Other tests pin the exact bytes written, the limits on size and
 * depth, and the reasons given for refused input.
 */
#include "../UObject/TestTypes.h"

#include "Serialization/PropertyJson.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using nlohmann::json;

namespace
{
// Written in JSON as the array of its values; its sum is a cache rebuilt after every read.
struct FTestTally
{
    DECLARE_STRUCT(FTestTally)

    TArray<int32> Values;
    // Not reflected, so no written form carries it; it is right only once RebuildSum has run after
    // a read.
    int32 CachedSum = 0;

    // Stands in for the member-by-member form once registered with JsonForm. Value must point to
    // an FTestTally, as the cast checks nothing.
    static bool ExportJson(const void* Value, json& Out)
    {
        // Made an array before the loop so that an empty tally is written as [] and not as null.
        Out = json::array();
        for (const int32 Number : static_cast<const FTestTally*>(Value)->Values)
        {
            Out.push_back(Number);
        }
        return true;
    }
    // Sets the error text before the checks and clears it on success, so that both early returns
    // carry it. After a failure Values may already hold the numbers that came before the bad one.
    static bool ImportJson(const json& In, void* Value, FString& OutError)
    {
        OutError = TEXT("expected an array of whole numbers");
        if (!In.is_array())
        {
            return false;
        }
        TArray<int32>& Values = static_cast<FTestTally*>(Value)->Values;
        Values.Reset();
        for (const json& Number : In)
        {
            // Compares the number with itself cut to 32 bits, which differs when it does not fit:
            // 4294967296 becomes 0 and is refused. The kind is tested first, so 2.5 is turned down
            // before any conversion.
            if (!Number.is_number_integer() || Number.get<int64>() != static_cast<int32>(Number.get<int64>()))
            {
                return false;
            }
            Values.Add(Number.get<int32>());
        }
        OutError.Empty();
        return true;
    }
    // Starts from zero rather than adding to the old sum, so running it again gives the same
    // result.
    static void RebuildSum(void* Value)
    {
        FTestTally& Tally = *static_cast<FTestTally*>(Value);
        Tally.CachedSum = 0;
        for (const int32 Number : Tally.Values)
        {
            Tally.CachedSum += Number;
        }
    }
};

// Its own cache reads the caches of the tallies inside, so theirs must be rebuilt first.
struct FTestTallyBook
{
    DECLARE_STRUCT(FTestTallyBook)

    FTestTally Main;
    TArray<FTestTally> Pages;
    // Starts at a value the tallies in these tests do not add up to, so a test can see whether
    // RebuildTotal ran.
    int32 CachedTotal = -1;

    // Adds up the tallies' caches, not their values, and so is right only if their own hooks ran
    // before. A tally whose hook had not run yet would count with its old sum, 0 for a new one.
    static void RebuildTotal(void* Value)
    {
        FTestTallyBook& Book = *static_cast<FTestTallyBook*>(Value);
        Book.CachedTotal = Book.Main.CachedSum;
        for (const FTestTally& Page : Book.Pages)
        {
            Book.CachedTotal += Page.CachedSum;
        }
    }
};
} // namespace

IMPLEMENT_STRUCT(FTestTally, "/Script/CoreUObjectTests")
{
    // Values stays reflected for the property text form, (Values=(1,2)), although JSON goes
    // through the two functions registered next.
    REFLECT_PROPERTY(Struct, Values);
    Struct.JsonForm(&FTestTally::ExportJson, &FTestTally::ImportJson);
    Struct.PostImport(&FTestTally::RebuildSum);
}

IMPLEMENT_STRUCT(FTestTallyBook, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Struct, Main);
    REFLECT_PROPERTY(Struct, Pages);
    Struct.PostImport(&FTestTallyBook::RebuildTotal);
}

// Members whose names are as long as the text reader keeps a key for matching, one byte longer,
// and much longer.
class UTestLongKeys : public UObject
{
    DECLARE_CLASS(UTestLongKeys, UObject)

    int32 KeyOfTwentyThreeBytes1 = 1;
    int32 KeyOfTwentyFourBytes_12 = 2;
    FString AKeyMuchLongerThanTheOnesKeptForMatching = TEXT("long");
    TArray<float> Values;
};
IMPLEMENT_CLASS(UTestLongKeys, "/Script/CoreUObjectTests")
{
    // The defaults of these members (1, 2 and "long") differ from the values the tests read into
    // them, so a key that is not matched shows up as a default left in place.
    REFLECT_PROPERTY(Class, KeyOfTwentyThreeBytes1);
    REFLECT_PROPERTY(Class, KeyOfTwentyFourBytes_12);
    REFLECT_PROPERTY(Class, AKeyMuchLongerThanTheOnesKeptForMatching);
    REFLECT_PROPERTY(Class, Values);
}

namespace
{
// Records of the shape saves are full of: scalars of each common kind, with a value of another
// kind (a 64-bit number, a struct) between them, in arrays, maps of them and runs of names.
struct FTestRecordPart
{
    DECLARE_STRUCT(FTestRecordPart)
    int32 A = 0;
    FName B;
};

struct FTestRecord
{
    DECLARE_STRUCT(FTestRecord)
    FName Id;
    int32 Count = 0;
    int64 Big = 0;
    float Progress = 0.0f;
    double Weight = 0.0;
    FTestRecordPart Part;
    bool bDone = false;
    FString Note;
};
} // namespace

IMPLEMENT_STRUCT(FTestRecordPart, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Struct, A);
    REFLECT_PROPERTY(Struct, B);
}

IMPLEMENT_STRUCT(FTestRecord, "/Script/CoreUObjectTests")
{
    // The compact-record test lists its members in this same order as the record "as written". A
    // member added or moved here needs the same change there, or that text no longer stands for
    // the in-order case.
    REFLECT_PROPERTY(Struct, Id);
    REFLECT_PROPERTY(Struct, Count);
    REFLECT_PROPERTY(Struct, Big);
    REFLECT_PROPERTY(Struct, Progress);
    REFLECT_PROPERTY(Struct, Weight);
    REFLECT_PROPERTY(Struct, Part);
    REFLECT_PROPERTY(Struct, bDone);
    REFLECT_PROPERTY(Struct, Note);
}

// Brings a record in by two ways, as an array element and as a member of its own, and has pairs
// keyed both by name and by string, so one object can take all the shapes the compact reading is
// tested with.
class UTestRecords : public UObject
{
    DECLARE_CLASS(UTestRecords, UObject)

    int32 Version = 0;
    TArray<FTestRecord> Records;
    TMap<FName, int32> Counters;
    TMap<FString, bool> Switches;
    TArray<FName> Flags;
    FTestRecord Single;
};
IMPLEMENT_CLASS(UTestRecords, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Class, Version);
    REFLECT_PROPERTY(Class, Records);
    REFLECT_PROPERTY(Class, Counters);
    REFLECT_PROPERTY(Class, Switches);
    REFLECT_PROPERTY(Class, Flags);
    REFLECT_PROPERTY(Class, Single);
}

namespace
{
class PropertyJson : public ::testing::Test
{
protected:
    // Marks the objects first and collects afterwards, since the collection is what removes those
    // marked. IsValid passes over entries that are null or marked already.
    void TearDown() override
    {
        for (UObject* Object : Made)
        {
            if (IsValid(Object))
            {
                Object->MarkAsGarbage();
            }
        }
        CollectGarbage();
    }

    // Records the object in Made so that TearDown can release it; an object created directly with
    // NewObject has to be added by hand. Give a name where the object's path ends up in the
    // written text, as with "PinnedTarget".
    template <class T> T* Make(const TCHAR* Name = nullptr)
    {
        T* Object = NewObject<T>(nullptr, Name ? FName(Name) : FName());
        Made.Add(Object);
        return Object;
    }

    // The text read into one object and its document into another leave them with the same values.
    static void ExpectTextReadsAsDocument(const std::string& Text, UObject* FromDocument, UObject* FromText)
    {
        FString Error;
        // json::parse throws on malformed text, so Text must be valid JSON. A failed ASSERT leaves
        // this helper only; the calling test goes on with its next case.
        ASSERT_TRUE(FPropertyJson::JsonToObject(json::parse(Text), FromDocument, &Error)) << *Error;
        ASSERT_TRUE(FPropertyJson::JsonTextToObject(Text, FromText, &Error)) << *Error;
        json DocumentResult;
        json TextResult;
        // The objects are compared by what they write, so a property that is not written, such as
        // a transient one, is not compared. Values that name the object itself would differ
        // between the two and must be cleared by the caller.
        ASSERT_TRUE(FPropertyJson::ObjectToJson(FromDocument, DocumentResult));
        ASSERT_TRUE(FPropertyJson::ObjectToJson(FromText, TextResult));
        EXPECT_EQ(TextResult, DocumentResult) << TextResult.dump() << "\n" << DocumentResult.dump();
    }

    // Fills every property with a value different from its default.
    void Fill(UTestObject* Object, UTestComponent* Target)
    {
        Object->bFlag = true;
        Object->Int8Value = -128;
        Object->Int16Value = 32767;
        // One above the smallest int32; the smallest itself is read from text in a later test.
        Object->Int32Value = -2147483647;
        Object->Int64Value = std::numeric_limits<int64>::min();
        Object->ByteValue = 255;
        Object->UInt16Value = 65535;
        Object->UInt32Value = 4294967295u;
        // Beyond 2^53 a double can no longer hold every whole number. Passed through one, this
        // value, 18446744073709551615, would turn into 18446744073709551616.
        Object->UInt64Value = std::numeric_limits<uint64>::max();
        Object->FloatValue = 0.1f;
        Object->DoubleValue = 1.0 / 3.0;
        Object->Mode = ETestMode::Stopped;
        Object->NameValue = TEXT("Some Name");
        Object->StringValue = TEXT("quote \" and\nnewline");
        Object->TextValue = NSLOCTEXT("Tests", "Hello", "Hello there");
        Object->GuidValue = FGuid(1, 2, 3, 0xDEADBEEF);
        Object->Inner.Label = TEXT("changed");
        Object->Inner.BaseValue = 77;
        Object->Inner.Position = FVector(-1.5, 0.0, 1e10);
        Object->Inner.Numbers = {3, 1, 2};
        // Target lies outside Object and is written as a path, so reading it back must find the
        // same object again.
        Object->ObjectRef = Target;
        // Made with Object as its outer: such a component is written in full, with class, name and
        // properties, and a read builds a new one.
        Object->InstancedRef = NewObject<UTestComponent>(Object, FName(TEXT("Owned")));
        Object->InstancedRef->Power = 12;
        Object->InstancedRef->Tag = TEXT("owned tag");
        Object->ClassRef = UTestOwner::StaticClass();
        Object->ComponentClass = UTestSpecialComponent::StaticClass();
        Object->WeakRef = Target;
        // Only the path text is compared later, so nothing has to exist under it. The soft class
        // below names a real class, because the test resolves it.
        Object->SoftRef = FSoftObjectPath(TEXT("/Game/Data/Thing.Thing"));
        Object->SoftClassRef = FSoftObjectPath(TEXT("/Script/CoreUObjectTests.TestSpecialComponent"));
        // An empty name in the middle has to keep its place and be written as "None" rather than
        // be dropped.
        Object->Names = {TEXT("A"), NAME_None, TEXT("C")};
        FTestInner Element;
        Element.Label = TEXT("element");
        Object->Inners = {Element, FTestInner()};
        UTestComponent* ArrayItem = NewObject<UTestComponent>(Object, FName(TEXT("Item")));
        ArrayItem->Power = 3;
        // The null element checks that an empty slot survives and the array keeps its length.
        Object->InstancedArray = {ArrayItem, nullptr};
        Object->IntSet = {5, -1, 9};
        // Added against the alphabet, so that a map that came back sorted would be noticed.
        Object->NameToFloat.Add(TEXT("Zebra"), 1.0f);
        Object->NameToFloat.Add(TEXT("Apple"), 2.0f);
        Object->ModeToInner.Add(ETestMode::Running, Element);
        // Bound to Object itself and written as its path, which makes the text of two filled
        // objects differ even when their other values agree.
        Object->OnTestEvent.AddDynamic(Object, &UTestObject::HandleEvent);
        Object->OnTestQuery.BindDynamic(Object, &UTestObject::HandleQuery);
        // Differs from the default of 7, so a loaded object still showing 7 proves that the value
        // was not carried over.
        Object->TransientValue = 1234;
        Object->SaveGameValue = 5;
    }

    TArray<UObject*> Made;
};
} // namespace

TEST_F(PropertyJson, EveryPropertyKindRoundTrips)
{
    UTestComponent* Target = Make<UTestComponent>(TEXT("JsonTarget"));
    UTestObject* Source = Make<UTestObject>(TEXT("JsonSource"));
    Fill(Source, Target);

    FString Text;
    ASSERT_TRUE(FPropertyJson::ObjectToJsonString(Source, Text));
    UTestObject* Loaded = Make<UTestObject>(TEXT("JsonLoaded"));
    FString Error;
    ASSERT_TRUE(FPropertyJson::JsonStringToObject(Text, Loaded, &Error)) << *Error;

    EXPECT_EQ(Loaded->bFlag, true);
    EXPECT_EQ(Loaded->Int8Value, Source->Int8Value);
    EXPECT_EQ(Loaded->Int16Value, Source->Int16Value);
    EXPECT_EQ(Loaded->Int32Value, Source->Int32Value);
    EXPECT_EQ(Loaded->Int64Value, Source->Int64Value);
    EXPECT_EQ(Loaded->ByteValue, Source->ByteValue);
    EXPECT_EQ(Loaded->UInt16Value, Source->UInt16Value);
    EXPECT_EQ(Loaded->UInt32Value, Source->UInt32Value);
    EXPECT_EQ(Loaded->UInt64Value, Source->UInt64Value);
    EXPECT_EQ(Loaded->FloatValue, Source->FloatValue);
    EXPECT_EQ(Loaded->DoubleValue, Source->DoubleValue);
    EXPECT_EQ(Loaded->Mode, ETestMode::Stopped);
    EXPECT_EQ(Loaded->NameValue, Source->NameValue);
    EXPECT_TRUE(Loaded->StringValue.Equals(Source->StringValue));
    EXPECT_TRUE(Loaded->TextValue.IdenticalTo(Source->TextValue) ||
                Loaded->TextValue.EqualTo(Source->TextValue));
    EXPECT_EQ(FTextInspector::GetKey(Loaded->TextValue).Get(FString()), FString(TEXT("Hello")));
    EXPECT_EQ(Loaded->GuidValue, Source->GuidValue);
    EXPECT_EQ(Loaded->Inner, Source->Inner);
    EXPECT_EQ(Loaded->ObjectRef, Target);
    ASSERT_NE(Loaded->InstancedRef, nullptr);
    // The loaded object must have a component of its own, with itself as outer. Sharing Source's
    // would let a change to one object show in the other.
    EXPECT_NE(Loaded->InstancedRef, Source->InstancedRef);
    EXPECT_EQ(Loaded->InstancedRef->GetOuter(), Loaded);
    EXPECT_EQ(Loaded->InstancedRef->Power, 12);
    EXPECT_EQ(Loaded->InstancedRef->Tag, FString(TEXT("owned tag")));
    EXPECT_EQ(Loaded->ClassRef, UTestOwner::StaticClass());
    EXPECT_EQ(Loaded->ComponentClass.Get(), UTestSpecialComponent::StaticClass());
    EXPECT_EQ(Loaded->WeakRef.Get(), Target);
    EXPECT_EQ(Loaded->SoftRef.ToString(), FString(TEXT("/Game/Data/Thing.Thing")));
    EXPECT_EQ(Loaded->SoftClassRef.Get(), UTestSpecialComponent::StaticClass());
    EXPECT_EQ(Loaded->Names, Source->Names);
    EXPECT_EQ(Loaded->Inners, Source->Inners);
    ASSERT_EQ(Loaded->InstancedArray.Num(), 2);
    ASSERT_NE(Loaded->InstancedArray[0], nullptr);
    EXPECT_EQ(Loaded->InstancedArray[0]->Power, 3);
    EXPECT_EQ(Loaded->InstancedArray[1], nullptr);
    EXPECT_EQ(Loaded->IntSet.Num(), 3);
    EXPECT_TRUE(Loaded->IntSet.Contains(-1));
    ASSERT_EQ(Loaded->NameToFloat.Num(), 2);
    auto It = Loaded->NameToFloat.CreateConstIterator();
    EXPECT_EQ(It.Key(), FName(TEXT("Zebra"))); // insertion order is kept
    EXPECT_EQ(*Loaded->NameToFloat.Find(TEXT("Apple")), 2.0f);
    ASSERT_NE(Loaded->ModeToInner.Find(ETestMode::Running), nullptr);
    EXPECT_EQ(Loaded->ModeToInner.Find(ETestMode::Running)->Label, FString(TEXT("element")));
    // The binding comes back pointing at Source and not at Loaded, because a delegate is stored as
    // the path of its object and the path is not redirected to the object being read.
    EXPECT_TRUE(Loaded->OnTestEvent.Contains(Source, TEXT("HandleEvent")));
    EXPECT_EQ(Loaded->OnTestQuery.GetUObject(), Source);
    EXPECT_EQ(Loaded->TransientValue, 7); // transient: not saved
    EXPECT_EQ(Loaded->SaveGameValue, 5);
}

TEST_F(PropertyJson, WrittenFormIsReadable)
{
    UTestObject* Source = Make<UTestObject>(TEXT("FormSource"));
    Source->Mode = ETestMode::Running;
    Source->GuidValue = FGuid(0xA, 0xB, 0xC, 0xD);
    Source->NameToFloat.Add(TEXT("Key"), 0.5f);
    Source->FloatValue = 0.1f;
    json Properties;
    ASSERT_TRUE(FPropertyJson::ObjectToJson(Source, Properties));
    EXPECT_EQ(Properties["Mode"], "Running");
    EXPECT_EQ(Properties["GuidValue"], "0000000A0000000B0000000C0000000D");
    // Converted straight to double, 0.1f would print as 0.10000000149011612; the document must
    // hold the short decimal instead.
    EXPECT_EQ(Properties["FloatValue"].dump(), "0.1");
    // A map is written as an array of pairs, which keeps the insertion order and lets keys be
    // something other than strings.
    EXPECT_EQ(Properties["NameToFloat"], json::parse(R"([{"Key":"Key","Value":0.5}])"));
    EXPECT_EQ(Properties["Inner"]["Position"], json::parse(R"({"X":1.0,"Y":2.0,"Z":3.0})"));
    EXPECT_EQ(Properties["ObjectRef"], nullptr);
    EXPECT_FALSE(Properties.contains("TransientValue"));
}

TEST_F(PropertyJson, AddedAndRemovedFieldsLoad)
{
    UTestObject* Object = Make<UTestObject>();
    // Both removed fields, one at the top and one inside a struct, hold values no current property
    // could take. They must be skipped whole, and the fields around them still read.
    const json Old = json::parse(R"({
        "Int32Value": 5,
        "FieldThatWasRemoved": {"Anything": [1, 2, 3]},
        "Inner": {"Label": "partial", "OldInnerField": true}
    })");
    FString Error;
    ASSERT_TRUE(FPropertyJson::JsonToObject(Old, Object, &Error)) << *Error;
    EXPECT_EQ(Object->Int32Value, 5);
    EXPECT_EQ(Object->Inner.Label, FString(TEXT("partial")));
    EXPECT_EQ(Object->Inner.Position, FVector(1.0, 2.0, 3.0)); // missing: default kept
    EXPECT_EQ(Object->StringValue, FString(TEXT("String")));
}

TEST_F(PropertyJson, FieldsAddedByANewerGeneratedClassLoadIntoTheOlderOne)
{
    // Builds a class derived from UTestOwner at run time with one more property, so that the saved
    // document holds a field the plain UTestOwner lacks.
    FGeneratedClassBuilder NewerBuilder(UTestOwner::StaticClass(), TEXT("BP_SaveNewer_C"));
    NewerBuilder.AddProperty<int32>(TEXT("Added"), 9);
    UTestOwner* Newer = NewObject<UTestOwner>(nullptr, NewerBuilder.Finish());
    // Created without Make, as its class is known only at run time, so it has to be entered here
    // to be released.
    Made.Add(Newer);
    Newer->Health = 3;
    json Saved;
    ASSERT_TRUE(FPropertyJson::ObjectToJson(Newer, Saved));
    EXPECT_EQ(Saved["Added"], 9);

    UTestOwner* Older = Make<UTestOwner>();
    ASSERT_TRUE(FPropertyJson::JsonToObject(Saved, Older));
    EXPECT_EQ(Older->Health, 3);
}

TEST_F(PropertyJson, SaveGameFilterKeepsOnlyFlaggedTopLevelProperties)
{
    UTestObject* Source = Make<UTestObject>();
    Source->bFlag = true;
    Source->Int32Value = 1;
    Source->SaveGameValue = 2;
    Source->Int64Value = 3;
    FJsonSerializeOptions Options;
    Options.RequiredFlags = CPF_SaveGame;
    json Saved;
    ASSERT_TRUE(FPropertyJson::ObjectToJson(Source, Saved, Options));
    // The exact count shows that the unflagged Int64Value, although set, was left out.
    EXPECT_EQ(Saved.size(), 3u);
    EXPECT_TRUE(Saved.contains("bFlag") && Saved.contains("Int32Value") && Saved.contains("SaveGameValue"));

    UTestObject* Loaded = Make<UTestObject>();
    // The options filter reading as well: Int64Value stands in the document and must still be
    // passed over without an error.
    ASSERT_TRUE(FPropertyJson::JsonToObject(json::parse(R"({"Int64Value": 99, "SaveGameValue": 4})"), Loaded,
                                            nullptr, Options));
    EXPECT_EQ(Loaded->Int64Value, -64); // not a save-game property: ignored
    EXPECT_EQ(Loaded->SaveGameValue, 4);
}

TEST_F(PropertyJson, BadInputIsRejectedWithAReason)
{
    struct FCase
    {
        const char* Json;
        // A part of the expected message. Where it begins with a path such as "Inners.[0].Label",
        // it also checks that the place of the error is reported.
        const TCHAR* ErrorPart;
    };
    // The numbers lie just outside their ranges where the edge matters: 2147483648 and -2147483649
    // are each one step beyond int32.
    const FCase Cases[] = {
        {R"({"Int32Value": "five"})", TEXT("Int32Value: expected a number")},
        {R"({"Int8Value": 300})", TEXT("out of range for int8")},
        {R"({"ByteValue": -1})", TEXT("out of range for uint8")},
        {R"({"UInt64Value": 1.5})", TEXT("whole number")},
        {R"({"bFlag": "yes"})", TEXT("expected true or false")},
        {R"({"Mode": "Flying"})", TEXT("'Flying' is not a value of ETestMode")},
        {R"({"Mode": 3})", TEXT("3 is not a value of ETestMode")},
        {R"({"Names": "not an array"})", TEXT("expected an array")},
        {R"({"Inners": [{"Label": 5}]})", TEXT("Inners.[0].Label: expected a string")},
        {R"({"Inner": []})", TEXT("expected an object for TestInner")},
        {R"({"GuidValue": "not-a-guid"})", TEXT("is not a Guid")},
        {R"({"ComponentClass": "/Script/CoreUObjectTests.TestOwner"})", TEXT("is not a TestComponent")},
        {R"({"ClassRef": "/Script/CoreUObjectTests.Nope"})", TEXT("no class")},
        {R"({"ObjectRef": "/Script/CoreUObjectTests.TestOwner"})", TEXT("is not a TestComponent")},
        {R"({"InstancedRef": {"Class": "/Script/CoreUObjectTests.TestOwner"}})",
         TEXT("is not a concrete TestComponent")},
        {R"({"NameToFloat": [{"Key": "A"}]})", TEXT("expected {\"Key\", \"Value\"}")},
        {R"({"IntSet": [1, "two"]})", TEXT("expected a number")},
        {R"({"Int32Value": 2147483648})", TEXT("2147483648 is out of range for int32")},
        {R"({"Int32Value": -2147483649})", TEXT("-2147483649 is out of range for int32")},
        {R"({"Int32Value": 1.5})", TEXT("whole number")},
        {R"({"Names": ["Run_1", 2]})", TEXT("Names.[1]: expected a string for a name")},
    };
    for (const FCase& Case : Cases)
    {
        // A new object for each case, since a failed read may already have changed some of the
        // values.
        UTestObject* Object = Make<UTestObject>();
        FString Error;
        EXPECT_FALSE(FPropertyJson::JsonToObject(json::parse(Case.Json), Object, &Error)) << Case.Json;
        EXPECT_TRUE(Error.Contains(Case.ErrorPart)) << Case.Json << " gave: " << *Error;

        // Read straight from the text: the same reason, and told apart from invalid text.
        UTestObject* Streamed = Make<UTestObject>();
        FString TextError;
        EJsonTextReadError Kind = EJsonTextReadError::None;
        EXPECT_FALSE(
            FPropertyJson::JsonTextToObject(Case.Json, Streamed, &TextError, FJsonSerializeOptions(), &Kind))
            << Case.Json;
        // The text is valid JSON with a value that does not suit its property. Text that is
        // malformed or holds no object gets NotJsonObject instead, so callers can tell the two
        // apart.
        EXPECT_EQ(Kind, EJsonTextReadError::DoesNotFit) << Case.Json;
        EXPECT_TRUE(TextError.Contains(Case.ErrorPart)) << Case.Json << " gave: " << *TextError;
    }
}

TEST_F(PropertyJson, OversizedAndDeeplyNestedInputIsRejected)
{
    UTestObject* Object = Make<UTestObject>();
    FJsonSerializeOptions Options;
    // The inputs below go over each limit by one: five elements against four, nine characters
    // against eight.
    Options.MaxContainerElements = 4;
    Options.MaxStringLength = 8;
    FString Error;
    EXPECT_FALSE(FPropertyJson::JsonToObject(json::parse(R"({"Names": ["a","b","c","d","e"]})"), Object,
                                             &Error, Options));
    EXPECT_TRUE(Error.Contains(TEXT("more than 4 elements")));
    EXPECT_FALSE(
        FPropertyJson::JsonToObject(json::parse(R"({"StringValue": "123456789"})"), Object, &Error, Options));
    EXPECT_TRUE(Error.Contains(TEXT("longer than 8")));
    // Array, set and map each have to apply the limit; the map is given in its object form.
    for (const char* Text : {R"({"Names": ["a","b","c","d","e"]})", R"({"IntSet": [1,2,3,4,5]})",
                             R"({"NameToFloat": {"a":1,"b":2,"c":3,"d":4,"e":5}})"})
    {
        EXPECT_FALSE(FPropertyJson::JsonTextToObject(Text, Object, &Error, Options)) << Text;
        EXPECT_TRUE(Error.Contains(TEXT("more than 4 elements"))) << *Error;
    }
    EXPECT_FALSE(FPropertyJson::JsonTextToObject(R"({"NameValue": "123456789"})", Object, &Error, Options));
    EXPECT_TRUE(Error.Contains(TEXT("longer than 8")));

    FString Deep;
    // The brackets are not closed, yet the error must speak of the depth. That shows reading stops
    // at the limit instead of going down 100000 levels to find the end missing.
    for (int32 Index = 0; Index < 100000; ++Index)
    {
        Deep += TEXT("[");
    }
    json Parsed;
    EXPECT_FALSE(FPropertyJson::ParseJson(Deep, Parsed, &Error));
    EXPECT_TRUE(Error.Contains(TEXT("nested deeper")));
    EJsonTextReadError Kind = EJsonTextReadError::None;
    // The depth counts inside a member the class does not have as well, because skipping a value
    // means walking through it.
    EXPECT_FALSE(FPropertyJson::JsonTextToObject((TEXT("{\"FieldThatWasRemoved\": ") + Deep).View(), Object,
                                                 &Error, FJsonSerializeOptions(), &Kind));
    EXPECT_EQ(Kind, EJsonTextReadError::NotJsonObject);
    EXPECT_TRUE(Error.Contains(TEXT("nested deeper than 64"))) << *Error;
    // Text that is not JSON: the message says where (line and column) and why.
    EXPECT_FALSE(FPropertyJson::ParseJson(TEXT("{\"a\": 1,\n \"b\": tru}"), Parsed, &Error));
    // Column 10 of the second line is the '}': a space, three characters for the key, the colon,
    // another space and "tru" fill columns 1 to 9, and the bracket stands where the 'e' was
    // expected.
    EXPECT_TRUE(Error.StartsWith(TEXT("not valid JSON (parse error at line 2, column 10: syntax error while "
                                      "parsing value - invalid literal")))
        << *Error;
    // Valid JSON, but an object can be read only from a JSON object, not from an array.
    EXPECT_FALSE(FPropertyJson::JsonStringToObject(TEXT("[1, 2]"), Object, &Error));
}

TEST_F(PropertyJson, NonFiniteFloatsAreWrittenAsStrings)
{
    UTestObject* Source = Make<UTestObject>();
    Source->FloatValue = std::numeric_limits<float>::infinity();
    Source->DoubleValue = std::nan("");
    json Saved;
    ASSERT_TRUE(FPropertyJson::ObjectToJson(Source, Saved));
    // JSON has no number for infinity or NaN, so they are written as strings, and a floating-point
    // property accepts those strings when read.
    EXPECT_EQ(Saved["FloatValue"], "Inf");
    EXPECT_EQ(Saved["DoubleValue"], "NaN");
    UTestObject* Loaded = Make<UTestObject>();
    ASSERT_TRUE(FPropertyJson::JsonToObject(Saved, Loaded));
    EXPECT_TRUE(std::isinf(Loaded->FloatValue));
    // NaN is not equal even to itself, so this needs isnan rather than a comparison.
    EXPECT_TRUE(std::isnan(Loaded->DoubleValue));
}

TEST_F(PropertyJson, MapsAcceptTheObjectFormWithTextKeys)
{
    UTestObject* Object = Make<UTestObject>();
    FString Error;
    // In this form the member names are strings and are turned into the key type: "B" into a name,
    // "Stopped" into a value of the enum.
    ASSERT_TRUE(FPropertyJson::JsonToObject(
        json::parse(R"({"NameToFloat": {"A": 1.5, "B": 2}, "ModeToInner": {"Stopped": {"Label": "s"}}})"),
        Object, &Error))
        << *Error;
    EXPECT_EQ(*Object->NameToFloat.Find(TEXT("B")), 2.0f);
    EXPECT_EQ(Object->ModeToInner.Find(ETestMode::Stopped)->Label, FString(TEXT("s")));
    EXPECT_FALSE(
        FPropertyJson::JsonToObject(json::parse(R"({"ModeToInner": {"Nope": {}}})"), Object, &Error));
    EXPECT_TRUE(Error.Contains(TEXT("bad key 'Nope'")));
}

// A key written twice keeps the place where it came first and takes its last pair whole (nothing
// of the earlier value stays), from text and from a document, in both map forms; equal elements of
// a set are kept once, where the first came.
TEST_F(PropertyJson, RepeatedMapKeysKeepTheirFirstPlaceAndTakeTheLastPair)
{
    // The same data in both map forms. The first "Running" sets Numbers and the last does not, so
    // anything left over from the first would make the value differ from the expected one.
    const char* const Cases[] = {
        R"({"ModeToInner": [{"Key": "Running", "Value": {"Label": "a label longer than a short string", "Numbers": [1]}},
            {"Key": "Stopped", "Value": {"Label": "b"}}, {"Key": "Running", "Value": {"Label": "c", "BaseValue": 9}}],
            "IntSet": [4, 3, 4]})",
        R"({"ModeToInner": {"Running": {"Label": "a label longer than a short string", "Numbers": [1]},
            "Stopped": {"Label": "b"}, "Running": {"Label": "c", "BaseValue": 9}}, "IntSet": [4, 3, 4]})",
    };
    for (const char* Text : Cases)
    {
        SCOPED_TRACE(Text);
        UTestObject* FromText = Make<UTestObject>();
        UTestObject* FromDocument = Make<UTestObject>();
        FString Error;
        ASSERT_TRUE(FPropertyJson::JsonTextToObject(Text, FromText, &Error)) << *Error;
        // The json type keeps object members sorted with one value per key, so in the object form
        // the written order is gone before the read begins. "Running" sorts before "Stopped",
        // which is why the same order can be expected here.
        ASSERT_TRUE(FPropertyJson::JsonToObject(json::parse(Text), FromDocument, &Error)) << *Error;
        FTestInner Last;
        Last.Label = TEXT("c");
        Last.BaseValue = 9;
        FTestInner Other;
        Other.Label = TEXT("b");
        for (const UTestObject* Object : {FromText, FromDocument})
        {
            TArray<ETestMode> Keys;
            TArray<FTestInner> Values;
            for (const auto& [Key, Value] : Object->ModeToInner)
            {
                Keys.Add(Key);
                Values.Add(Value);
            }
            EXPECT_EQ(Keys, (TArray<ETestMode>{ETestMode::Running, ETestMode::Stopped}));
            EXPECT_EQ(Values, (TArray<FTestInner>{Last, Other}));
            EXPECT_EQ(Object->IntSet.Array(), (TArray<int32>{4, 3}));
        }
    }
}

TEST_F(PropertyJson, StructsWithAJsonFormOfTheirOwnUseItAndRebuildCachesAfterReading)
{
    FTestTallyBook Book;
    Book.Main.Values = {1, 2};
    // The reference is used at once and not kept, because adding the next page may move the
    // array's elements.
    Book.Pages.AddDefaulted_GetRef().Values = {3};
    Book.Pages.AddDefaulted_GetRef().Values = {4, 5};
    json Json;
    ASSERT_TRUE(FPropertyJson::StructToJson(FTestTallyBook::StaticStruct(), &Book, Json));
    // The struct's own form is used both for a member and for the elements of an array: plain
    // arrays appear where objects with "Values" would otherwise stand.
    EXPECT_EQ(Json, json::parse(R"({"Main": [1, 2], "Pages": [[3], [4, 5]]})"));

    FTestTallyBook Loaded;
    FString Error;
    ASSERT_TRUE(FPropertyJson::JsonToStruct(Json, FTestTallyBook::StaticStruct(), &Loaded, &Error)) << *Error;
    EXPECT_EQ(Loaded.Main.Values, Book.Main.Values);
    EXPECT_EQ(Loaded.Main.CachedSum, 3);
    ASSERT_EQ(Loaded.Pages.Num(), 2);
    EXPECT_EQ(Loaded.Pages[1].CachedSum, 9);
    // Main gives 1 + 2 = 3, the pages give 3 and 4 + 5 = 9, together 15.
    EXPECT_EQ(Loaded.CachedTotal, 15); // inner caches were rebuilt before the outer one

    // One input for each refusal: not an array, a fraction inside a later page, and 2^32, which
    // would become 0 if it were cut to 32 bits.
    const json Bad[] = {json::parse(R"({"Main": "1, 2"})"), json::parse(R"({"Pages": [[1], [2.5]]})"),
                        json::parse(R"({"Main": [4294967296]})")};
    for (const json& Input : Bad)
    {
        FTestTallyBook Target;
        EXPECT_FALSE(FPropertyJson::JsonToStruct(Input, FTestTallyBook::StaticStruct(), &Target, &Error))
            << Input.dump();
        EXPECT_TRUE(Error.Contains(TEXT("expected an array of whole numbers"))) << *Error;
        EXPECT_EQ(Target.CachedTotal, -1) << "no post-import after a failed read";
    }
}

TEST_F(PropertyJson, PostImportRunsAfterTextReadsToo)
{
    FTestTallyBook Book;
    FString Error;
    // ImportText gives null on failure, so any other result means the text was read. Here 1 + 2 is
    // Main's sum, and the page's 10 makes the total 13.
    ASSERT_NE(FTestTallyBook::StaticStruct()->ImportText(TEXT("(Main=(Values=(1,2)),Pages=((Values=(10))))"),
                                                         &Book, PPF_None, &Error),
              nullptr)
        << *Error;
    EXPECT_EQ(Book.Main.CachedSum, 3);
    EXPECT_EQ(Book.CachedTotal, 13);

    const FProperty* MainProperty = FTestTallyBook::StaticStruct()->FindPropertyByName(TEXT("Main"));
    // Reads into Main alone through its property, so it is the tally's own hook that has to run: 5
    // + 6 = 11. The book's total is not checked after this.
    ASSERT_TRUE(MainProperty->ImportTextWhole(TEXT("(Values=(5,6))"), &Book.Main, &Error)) << *Error;
    EXPECT_EQ(Book.Main.CachedSum, 11);
}

// The text written as properties are visited reads back as the same document as the text of the
// document form, also for the values a text writer can get wrong: escapes, invalid UTF-8, whole and
// non-finite floating-point numbers, the integer extremes.
TEST_F(PropertyJson, StreamedTextIsTheSameDocumentAsTheDocumentForm)
{
    UTestComponent* Target = Make<UTestComponent>(TEXT("StreamTarget"));
    UTestObject* Source = Make<UTestObject>(TEXT("StreamSource"));
    Fill(Source, Target);
    // Longer than the writer's staging buffer, plain and with escapes.
    const std::string LongPlain(10000, 'z');
    // The characters to escape sit in the middle, after 5000 plain ones, so they are met when a
    // long run is already under way.
    const std::string LongEscaped = std::string(5000, 'x') + "\"\n\\" + std::string(5000, 'y');
    const struct
    {
        // Points into literals or into the two long strings above, which must therefore outlive
        // the loop.
        const char* Text;
        double Number;
    } Cases[] = {
        {LongPlain.c_str(), 0.5},
        {LongEscaped.c_str(), -2.0},
        {"quote \" backslash \\ slash /", 1.0},
        {"tab\tline\nreturn\rbell\x07 nul-free \x1f", -0.0},
        {"invalid \xff\xfe utf-8 \xc3", std::numeric_limits<double>::infinity()},
        {"truncated \xe2\x82", std::numeric_limits<double>::quiet_NaN()},
        {"ok \xe2\x82\xac \xf0\x9f\x98\x80", 1e300},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Text);
        Source->StringValue = FString(Case.Text);
        Source->DoubleValue = Case.Number;
        Source->FloatValue = static_cast<float>(Case.Number);
        Source->Int64Value = std::numeric_limits<int64>::min();
        Source->UInt64Value = std::numeric_limits<uint64>::max();

        json Document;
        ASSERT_TRUE(FPropertyJson::ObjectToJson(Source, Document));
        std::string Streamed;
        ASSERT_TRUE(FPropertyJson::AppendObjectJsonText(Source, Streamed));
        // With exceptions switched off, bad text gives a discarded value, so the test can print
        // the text instead of ending in a throw.
        const json Reparsed = json::parse(Streamed, nullptr, false);
        ASSERT_FALSE(Reparsed.is_discarded()) << Streamed;
        const std::string DocumentText = FPropertyJson::WriteJson(Document).ToStdString();
        // The parsed values are compared, not the texts: a json object sorts its members, while
        // the streamed text follows the order of the properties.
        EXPECT_TRUE(Reparsed == json::parse(DocumentText, nullptr, false)) << Streamed << "\n"
                                                                           << DocumentText;
        // The json type treats 1 and 1.0 as equal, so the comparison above would not notice a
        // double written as a whole number. This check does; a string is allowed for infinity and
        // NaN.
        EXPECT_TRUE(Reparsed["DoubleValue"].is_number_float() || Reparsed["DoubleValue"].is_string());
    }
}

// Strings of every short length with one byte that needs care at each place: the text form
// escapes exactly what the document form escapes.
TEST_F(PropertyJson, StreamedStringsOfEveryShortLengthAreEscapedLikeTheDocumentForm)
{
    UTestObject* Source = Make<UTestObject>(TEXT("EscapeSource"));
    // A quote, a backslash, a newline, another control character, a valid two-byte character and a
    // byte that is invalid in UTF-8.
    for (const char* Special : {"\"", "\\", "\n", "\x01", "\xc3\xa9", "\xff"})
    {
        for (SIZE_T Length = 1; Length <= 40; ++Length)
        {
            // Steps of three cover the beginning, middle and end of a string at less cost than
            // trying each place.
            for (SIZE_T At = 0; At < Length; At += 3)
            {
                std::string Text(Length, 'a');
                // Replaces one byte, so the two-byte character makes the text one byte longer than
                // Length.
                Text.replace(At, 1, Special);
                SCOPED_TRACE(Text);
                Source->StringValue = FString(Text);
                std::string Streamed;
                ASSERT_TRUE(FPropertyJson::AppendObjectJsonText(Source, Streamed));
                json Document;
                ASSERT_TRUE(FPropertyJson::ObjectToJson(Source, Document));
                // The replace handler puts U+FFFD in place of invalid bytes, where dump would
                // throw by default. Other characters outside ASCII stay as they are, since the
                // third argument turns their escaping off.
                const std::string Member =
                    "\"StringValue\":" +
                    Document["StringValue"].dump(-1, ' ', false, json::error_handler_t::replace);
                EXPECT_NE(Streamed.find(Member), std::string::npos) << Streamed << "\n" << Member;
            }
        }
    }
}

TEST_F(PropertyJson, StreamedTextOfTooDeepAValueFailsLikeTheDocumentForm)
{
    UTestObject* Source = Make<UTestObject>(TEXT("DeepSource"));
    FJsonSerializeOptions Options;
    Options.MaxDepth = 1; // the object itself; its struct values are one level too deep
    json Document;
    std::string Streamed;
    EXPECT_FALSE(FPropertyJson::ObjectToJson(Source, Document, Options));
    EXPECT_FALSE(FPropertyJson::AppendObjectJsonText(Source, Streamed, Options));
}

// Text read straight into an object gives the object a parsed document gives, also for what a
// streaming reader can get wrong: escapes, number kinds, whitespace, member order, elements already
// there, unknown members, duplicate keys, both map forms and values read as documents of their own.
TEST_F(PropertyJson, TextReadGivesWhatTheDocumentReadGives)
{
    UTestComponent* Target = Make<UTestComponent>(TEXT("TextReadTarget"));
    UTestObject* Source = Make<UTestObject>(TEXT("TextReadSource"));
    Fill(Source, Target);
    std::string Written;
    ASSERT_TRUE(FPropertyJson::AppendObjectJsonText(Source, Written));

    // Written covers the property kinds together; the others aim at single spots. A whole number
    // in another form must still fit an integer property, so 1e2 gives 100 in Int64Value. Values a
    // floating-point type cannot hold are rounded: 16777217 becomes 16777216 as a float, and
    // 9007199254740993 becomes 9007199254740992 as a double.
    const std::string Cases[] = {
        Written,
        R"({"StringValue": "\u00e9\ud83d\ude00 \"q\" \\ \/ \b\f\n\r\t \u0000", "NameValue": "Esc\u0041ped"})",
        " {\n\t\"Int32Value\" : -0 , \"Int64Value\": 1e2, \"UInt64Value\": 18446744073709551615,"
        " \"DoubleValue\": 1E-3, \"FloatValue\": 12, \"Int8Value\": -128 } \r\n",
        R"({"UInt64Value": 9999999999999999999, "Int64Value": -999999999999999999, "Int16Value": 0})",
        R"({"Inners": [{"BaseValue": 5}], "Names": [], "IntSet": [3, 3, 4]})",
        R"({"Inners": [{}, {"Label": "second"}, {"Numbers": [9]}], "Names": ["A", null, "None"]})",
        R"({"NameToFloat": {"A": 1.5, "B": 2}, "ModeToInner": {"Stopped": {"Label": "s"}}})",
        R"({"NameToFloat": [{"Value": 1, "Extra": [{}], "Key": "K"}, {"Key": "L", "Value": -2.5}]})",
        R"({"Unknown": {"deep": [1, {"x": null}], "s": "\u0000"}, "bFlag": 0, "int32value": 8})",
        R"({"Int32Value": 1, "Int32Value": 2})",
        // Whole numbers at the ends of their kinds, and floating-point properties given whole ones.
        R"({"Int32Value": 2147483647, "Int64Value": 0, "Int16Value": 32767, "FloatValue": 16777217})",
        R"({"Int32Value": -2147483648, "DoubleValue": 9007199254740993, "FloatValue": -0})",
        R"({"Int32Value": 7e0, "UInt64Value": 0, "DoubleValue": 12345678901234567890})",
        // Digit runs of eight and across eight, the longest whole numbers of each kind read
        // quickly and one digit more, fractions of fifteen digits in all and one more.
        R"({"Int32Value": 12345678, "UInt64Value": 1234567890123456789, "Int64Value": -123456789012345678})",
        R"({"UInt64Value": 12345678901234567890, "Int64Value": -1234567890123456789, "Int16Value": -0})",
        R"({"DoubleValue": 12345678.1234567, "FloatValue": 0.12345678901234})",
        R"({"DoubleValue": 12345678.12345678, "FloatValue": 0.123456789012345})",
        R"({"DoubleValue": 123456789012345.6, "Int64Value": 99999999, "Int32Value": 100000000})",
        R"({"DoubleValue": 5e-1, "FloatValue": 1.5E+2, "Int64Value": 2.0, "Int32Value": -0.0})",
        R"({"DoubleValue": 1, "FloatValue": -7, "Int8Value": 127, "UInt16Value": 65535})",
        // Strings and names that end inside the first sixteen bytes, on the sixteenth and after it.
        R"({"StringValue": "fifteen chars!!", "NameValue": "sixteen chars!!!", "Names": ["seventeen chars!!"]})",
        R"({"StringValue": "", "NameValue": "", "Names": ["a", "été", "café_2", "A_1"]})",
        R"({"bFlag": false, "Int32Value": 0})",
        // Runs of numbered names: the same base in another case, leading zeros, no or too many
        // digits, the largest numbers, other bases sharing its first letters.
        R"({"Names": ["Run_1", "Run_2", "run_3", "RUN_4", "Run_03", "Run_", "Run_0", "Run_2147483646",
            "Run_2147483647", "Run_12345678901", "Run_1x", "Run_5", "Runner_6", "Ru_7", "Run", "Run_8",
            "None", "Run_9", "_1", "_2", "Run__3", "Run_4", "Run_2_5", "Run_2_6"]})",
        // Keys next to the expected one: longer, shorter, escaped, spaced, in another order.
        R"({"Int32ValueX": 5, "Int32Valu": 6, "Int32\u0056alue": 4, "Int64Value" :7,"UInt64Value":8})",
        R"({"UInt64Value": 1, "Int64Value": 2, "Int32Value": 3, "Int8Value": 4})",
        R"({"NameToFloat": [{"Key":"K","Value":1},{"Value":2,"Key":"L"},{"Key":"M","Value":3,"Key":"N"}]})",
        // Elements holding brackets, quotes and backslashes in strings and in nested values.
        R"({"Inners": [{"Unknown": ["]", "}", "[", "{", {"x": "\"]}"}, [[[]]], "a\\"], "Label": "first ] one"},
            {"Label": "a label long enough to span several words, with ] and } and [ and { and \" in it"},
            {"Numbers": [1, 2, 3], "Unknown": "\\\"]"}, {"Unknown": [[{"y": [[]]}], "}]"]},
            {"Label": "long, with ] and } and [ and { but no escape, over several pieces of text ]]"},
            {"Unknown": ["]]]]]]]]]]]]]]]]]]]]", "{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{"], "Label": "z"}]})",
        // Pairs read one after another: a later one gets nothing of an earlier one's value.
        R"({"ModeToInner": [{"Key": "Running", "Value": {"Label": "a", "BaseValue": 5, "Numbers": [1]}},
            {"Key": "Stopped", "Value": {"Label": "b"}}]})",
        R"({"InstancedRef": {"Properties": {"Power": 4}, "Class": "/Script/CoreUObjectTests.TestComponent",
            "Name": "Owned"}})",
        R"j({"Mode": 1, "TextValue": "NSLOCTEXT(\"Ns\",\"K\",\"Src\")", "FloatValue": "-Inf",
            "GuidValue": "0000000A0000000B0000000C0000000D", "SoftRef": null, "ObjectRef": null})j",
        "{}",
    };
    for (const std::string& Text : Cases)
    {
        SCOPED_TRACE(Text);
        // Both start from the same values, so that what the text leaves alone is compared too.
        UTestObject* FromDocument = Make<UTestObject>();
        UTestObject* FromText = Make<UTestObject>();
        for (UTestObject* Object : {FromDocument, FromText})
        {
            Fill(Object, Target);
            // Fill binds both delegates to the object being filled, so the two objects would write
            // different paths and fail the comparison for a reason that has nothing to do with
            // reading.
            Object->OnTestEvent.Clear();
            Object->OnTestQuery.Unbind();
        }
        ExpectTextReadsAsDocument(Text, FromDocument, FromText);
    }
}

// Keys too long to be matched quickly are read as any other, in the written order and in others.
TEST_F(PropertyJson, TextReadFindsLongKeysInAnyOrder)
{
    // The last text also has a key in another case and one that lacks its final character, next to
    // a spaced one. What becomes of them is not spelled out here; the text read has to agree with
    // the document read.
    const std::string Cases[] = {
        R"({"KeyOfTwentyThreeBytes1":5,"KeyOfTwentyFourBytes_12":6,"AKeyMuchLongerThanTheOnesKeptForMatching":"x","Values":[1.5,2]})",
        R"({"Values":[3],"AKeyMuchLongerThanTheOnesKeptForMatching":"y","KeyOfTwentyFourBytes_12":7,"KeyOfTwentyThreeBytes1":8})",
        R"({ "KeyOfTwentyFourBytes_12" : 9 , "keyoftwentythreebytes1" : 10, "KeyOfTwentyThreeBytes" : 11 })",
    };
    for (const std::string& Text : Cases)
    {
        SCOPED_TRACE(Text);
        UTestLongKeys* FromDocument = Make<UTestLongKeys>();
        UTestLongKeys* FromText = Make<UTestLongKeys>();
        ExpectTextReadsAsDocument(Text, FromDocument, FromText);
        // Each text sets this member to 6, 7 or 9. Still finding the default 2 would mean that
        // both reads missed the key, which comparing them with each other cannot show.
        EXPECT_NE(FromText->KeyOfTwentyFourBytes_12, 2);
    }
}

// A read that breaks a limit or meets a value of the wrong kind fails with the same reason and
// place from text as from a document.
TEST_F(PropertyJson, TextReadFailsWithTheReasonsOfTheDocumentRead)
{
    FJsonSerializeOptions Options;
    Options.MaxContainerElements = 2;
    for (const char* Text : {R"({"Names": ["a", "b", "c"]})", R"({"Inners": [{"Numbers": [1, 2, 3]}]})",
                             R"({"Inners": [{}, {"Label": 5}]})", R"({"Int32Value": 3000000000})",
                             R"({"NameToFloat": [{"Key": "A", "Value": "x"}]})", R"({"bFlag": "yes"})",
                             R"({"IntSet": [1, 2, 3]})", R"({"Inners": [{"Numbers": [1, 1.5]}]})"})
    {
        SCOPED_TRACE(Text);
        FString DocumentError;
        FString TextError;
        EXPECT_FALSE(FPropertyJson::JsonToObject(json::parse(Text), Make<UTestObject>(), &DocumentError, Options));
        EXPECT_FALSE(FPropertyJson::JsonTextToObject(Text, Make<UTestObject>(), &TextError, Options));
        // Two empty messages would be equal as well, so the text must be shown to give a reason
        // before the two are compared.
        EXPECT_FALSE(TextError.IsEmpty());
        EXPECT_EQ(TextError, DocumentError);
    }
}

// Records, map pairs and names in compact text are read in place member after member; any member
// of another shape (a key out of order, spacing, an escape, a number of another form or out of
// range, a value of the wrong kind, a string over the limit) is read in full from where it starts.
// Each text gives what the document read gives, and each failure its reason.
TEST_F(PropertyJson, CompactRecordsReadInPlaceGiveWhatTheDocumentReadGives)
{
    // Pairs of a member's name and its text, in the order FTestRecord registers them. The name
    // picks the member to replace and the text is what goes into the record.
    const std::vector<std::pair<std::string, std::string>> Members = {
        {"Id", R"("Id":"Object_7")"},         {"Count", R"("Count":7)"},
        {"Big", R"("Big":-9)"},               {"Progress", R"("Progress":1.75)"},
        {"Weight", R"("Weight":0.1)"},        {"Part", R"("Part":{"A":3,"B":"Part_1"})"},
        {"bDone", R"("bDone":true)"},         {"Note", R"("Note":"Checkpoint reached")"},
    };
    // The record as written, with one member's text replaced (or, when Text is empty, left out).
    const auto With = [&Members](const std::string& Member, const std::string& Text)
    {
        std::string Out;
        // The replacement may hold several members, as in Count, Extra and Count again; it is
        // pasted in as it stands. A comma is added only between texts that are not empty, so
        // leaving a member out does not break the JSON.
        for (const auto& [Name, Written] : Members)
        {
            const std::string& Used = Name == Member ? Text : Written;
            if (!Used.empty())
            {
                Out += (Out.empty() ? "" : ",") + Used;
            }
        }
        return "{" + Out + "}";
    };
    // No member has an empty name, so nothing is replaced and this is the plain record.
    const std::string Record = With("", "");
    const auto Records = [](const std::string& Elements) { return R"({"Records":[)" + Elements + "]}"; };
    const auto Counters = [](const std::string& Pairs) { return R"({"Counters":[)" + Pairs + "]}"; };
    // Where two records share an array, the second also checks that reading goes on from the right
    // place after the first held something unusual.
    const std::string Cases[] = {
        Records(Record),
        R"({"Version":3,"Records":[)" + Record + "," + Record + R"(],"Counters":[{"Key":"Object_7","Value":7},)"
            R"({"Key":"Object_8","Value":8}],"Switches":[{"Key":"On","Value":true},{"Key":"","Value":false}],)"
            R"("Flags":["Object_7","Object_8","Other_1","None",""],"Single":)" + Record + "}",
        R"({"Single":)" + Record + R"(,"Version":4})",
        // Numbers of the forms read in full, and at the ends of their kinds.
        Records(With("Count", R"("Count":7.0)")),
        Records(With("Count", R"("Count":-0)") + "," + With("Count", R"("Count":1e1)")),
        Records(With("Count", R"("Count":2147483647)") + "," + With("Count", R"("Count":-2147483648)")),
        Records(With("Progress", R"("Progress":12345678901234567)") + "," +
                With("Progress", R"("Progress":0.1234567890123456)")),
        Records(With("Progress", R"("Progress":-0.0)") + "," + With("Weight", R"("Weight":5E-1)")),
        Records(With("Progress", R"("Progress":3.5e38)") + "," + With("Weight", R"("Weight":-12)")),
        Records(With("Big", R"("Big":9223372036854775807)") + "," + With("Count", R"("Count":0)")),
        // Names and strings with escapes, of other characters, empty, long, and null names.
        Records(With("Id", R"("Id":"Esc\u0041ped_3")") + "," + With("Note", R"("Note":"a\nb")")),
        Records(With("Id", R"("Id":"été_2")") + "," + With("Id", R"("Id":"None")") + "," + With("Id", R"("Id":"")")),
        Records(With("Id", R"("Id":null)") + "," + With("Note", R"("Note":"")")),
        Records(With("Note", R"("Note":"a note longer than sixteen bytes and longer than thirty-two")")),
        Records(With("bDone", R"("bDone":false)") + "," + With("bDone", R"("bDone":0)")),
        // Members out of order, missing, spaced, unknown, repeated, in another case, escaped.
        Records(With("Id", "") + "," + With("Note", "") + "," + With("Part", "")),
        Records(With("Count", R"("Count":1,"Extra":[{"x":1}],"Count":2)")),
        Records(With("Count", R"("Count" : 3)") + "," + With("Weight", R"("Weight": 4)")),
        Records(With("Count", R"("count":5)") + "," + With("Count", R"("C\u006funt":6)")),
        Records(With("Note", R"("Note":"n","Extra":1)") + ",{}," + With("Id", R"("Big":1,"Id":"Late")")),
        Records(std::string(" ") + Record + " , " + Record),
        // Map pairs in other orders and shapes, and keys and values read in full.
        Counters(R"({"Value":1,"Key":"A"},{"Key":"B","Value":2,"Extra":3},{"Key":"C","Value":3 })"),
        Counters(R"({"Key":"D\u0041","Value":4},{"Key":"E","Value":5.0},{"Key":null,"Value":6})"),
        Counters(R"({"Key":"F","Value":1},{"Key":"F","Value":2},{ "Key":"G","Value":7})"),
        R"({"Switches":[{"Key":"a\"b","Value":true},{"Key":"On","Value":1},{"Key":"Off","Value":false}]})",
        R"({"Flags":["Object_1","Object_2","Esc\u0041ped",null,"Object_02"]})",
    };
    for (const std::string& Text : Cases)
    {
        SCOPED_TRACE(Text);
        // Both objects start from their defaults, with no Fill, so a record's missing members must
        // show default values and nothing left from the record before.
        ExpectTextReadsAsDocument(Text, Make<UTestRecords>(), Make<UTestRecords>());
    }

    // Failures, each of one member; strings and names are allowed as long as the record's note.
    FJsonSerializeOptions Options;
    // "Checkpoint reached" is exactly 18 bytes long and must pass; with the exclamation mark it
    // has 19 and must fail, as must the name and the key of 19 bytes.
    Options.MaxStringLength = 18;
    const std::string Failures[] = {
        Records(With("Count", R"("Count":2147483648)")),
        Records(With("Count", R"("Count":-2147483649)")),
        Records(With("Count", R"("Count":1.5)")),
        Records(With("Count", R"("Count":"7")")),
        Records(With("Id", R"("Id":5)")),
        Records(With("Note", R"("Note":5)")),
        Records(With("bDone", R"("bDone":"true")")),
        Records(With("Note", R"("Note":"Checkpoint reached!")")),
        Records(With("Id", R"("Id":"A_name_of_19_bytes_")")),
        Records(With("Part", R"("Part":{"A":1.5})")),
        Counters(R"({"Key":"A","Value":"x"})"),
        Counters(R"({"Key":5,"Value":1})"),
        Counters(R"({"Key":"A"})"),
        Counters(R"({"Key":"A_name_of_19_bytes_","Value":1})"),
    };
    for (const std::string& Text : Failures)
    {
        SCOPED_TRACE(Text);
        FString DocumentError;
        FString TextError;
        EXPECT_FALSE(FPropertyJson::JsonToObject(json::parse(Text), Make<UTestRecords>(), &DocumentError, Options));
        EXPECT_FALSE(FPropertyJson::JsonTextToObject(Text, Make<UTestRecords>(), &TextError, Options));
        EXPECT_FALSE(TextError.IsEmpty());
        EXPECT_EQ(TextError, DocumentError);
    }

    // A pair read in place is as deep as one read member by member: one level more than its map.
    for (const int32 MaxDepth : {2, 3})
    {
        FJsonSerializeOptions Limited;
        Limited.MaxDepth = MaxDepth;
        UTestRecords* Object = Make<UTestRecords>();
        FString Error;
        EXPECT_EQ(FPropertyJson::JsonTextToObject(Counters(R"({"Key":"A","Value":1})"), Object, &Error, Limited),
                  MaxDepth == 3)
            << *Error;
        // A refused pair must not be left in the map half read.
        EXPECT_EQ(Object->Counters.Num(), MaxDepth == 3 ? 1 : 0);
    }
}

// Content refuses a number too large for a double (one that reads as an infinity) in text, with the
// field, as it refuses the texts "Infinity" and "-Inf"; saves keep it.
TEST_F(PropertyJson, TextReadOfContentRefusesNumbersTooLargeForADouble)
{
    const struct
    {
        const char* Text;
        const TCHAR* Field;
    } Cases[] = {
        {R"({"DoubleValue": 1e999})", TEXT("DoubleValue")},
        {R"({"Inners": [{}, {"Position": {"Y": -1e400}}]})", TEXT("Inners.[1].Position")},
        {R"({"FloatValue": 2E+308})", TEXT("FloatValue")},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Text);
        FString Error;
        EJsonTextReadError Kind = EJsonTextReadError::None;
        // The kind is DoesNotFit because the text is valid JSON; it is the content options that
        // refuse the value.
        EXPECT_FALSE(FPropertyJson::JsonTextToObject(Case.Text, Make<UTestObject>(), &Error,
                                                     FJsonSerializeOptions::ForContent(), &Kind));
        EXPECT_EQ(Kind, EJsonTextReadError::DoesNotFit);
        EXPECT_TRUE(Error.StartsWith(Case.Field)) << *Error;
        EXPECT_TRUE(Error.Contains("not finite")) << *Error;
        // The same text is accepted with the default options, which shows that the refusal comes
        // from the options and not from reading the number.
        EXPECT_TRUE(FPropertyJson::JsonTextToObject(Case.Text, Make<UTestObject>(), &Error)) << *Error;
    }
}

// Whatever is not one valid JSON object is refused as such, with what is wrong and where, also
// where it hides in a member the class does not have; the document parser refuses the same texts.
TEST_F(PropertyJson, TextReadRefusesInvalidTextAsInvalid)
{
    struct FCase
    {
        // A std::string rather than a pointer, because the deeply nested case is put together at
        // run time.
        std::string Text;
        const char* ErrorPart;
    };
    // A leading zero ends the number, so in "01" the 1 stands where a comma or a bracket should.
    // Among the byte sequences, C0 AF is an overlong form of '/', ED A0 80 encodes a surrogate,
    // and F4 90 80 80 lies above U+10FFFF, the last code point. The last text opens 65 arrays, one
    // more than the 64 levels its message names.
    const FCase Cases[] = {
        {"", "unexpected end of text"},
        {R"({"Int32Value": 1,})", "expected a member name"},
        {R"({"Names": ["a",]})", "expected a value"},
        {R"({,})", "expected a member name"},
        {R"({"Int32Value" 1})", "expected ':'"},
        {R"({"Int32Value": 01})", "expected ',' or '}'"},
        {R"({"Int32Value": 00, "bFlag": true})", "expected ',' or '}'"},
        {R"({"Int32Value": 12)", "expected ',' or '}'"},
        {R"({"Int32Value": 12345678x})", "expected ',' or '}'"},
        {R"({"bFlag": fals})", "expected a literal"},
        {R"({"bFlag": truex})", "expected ',' or '}'"},
        {R"({"Names": ["a" "b"]})", "expected ',' or ']'"},
        {R"({"NameValue": "sixteen chars!!!)", "unterminated string"},
        {R"({"DoubleValue": 1.})", "after the decimal point"},
        {R"({"DoubleValue": -})", "expected a digit"},
        {R"({"DoubleValue": 1e})", "in the exponent"},
        {R"({"DoubleValue": 1.5e})", "in the exponent"},
        {R"({"DoubleValue": -.5})", "expected a digit"},
        {R"({"DoubleValue": .5})", "expected a value"},
        {R"({"StringValue": "a\qb"})", "unknown escape"},
        {"{\"StringValue\": \"tab\there\"}", "a control character"},
        {R"({"StringValue": "\ud800x"})", "high surrogate"},
        {R"({"StringValue": "\udc00"})", "low surrogate"},
        {R"({"StringValue": "\u12G4"})", "four hex digits"},
        {"{\"StringValue\": \"\xc3\x28\"}", "invalid UTF-8"},
        {"{\"StringValue\": \"\xc0\xaf\"}", "invalid UTF-8"},
        {"{\"StringValue\": \"\xed\xa0\x80\"}", "invalid UTF-8"},
        {"{\"Unknown\": \"\xf4\x90\x80\x80\"}", "invalid UTF-8"},
        {R"({"Unknown": [1 2]})", "expected ',' or ']'"},
        {R"({"Unknown": {"a": tru}})", "expected a literal"},
        {R"({"Int32Value": 1} {})", "unexpected text after the value"},
        {R"({"Int32Value": 1)", "expected ',' or '}'"},
        {R"({"StringValue": "open)", "unterminated string"},
        {R"({"Inners": [{"Label": "a"}, {"Label": "b")", "expected ',' or '}'"},
        {"{\"Unknown\": " + std::string(65, '[') + std::string(65, ']') + "}", "nested deeper than 64"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Text);
        UTestObject* Object = Make<UTestObject>();
        FString Error;
        EJsonTextReadError Kind = EJsonTextReadError::None;
        EXPECT_FALSE(
            FPropertyJson::JsonTextToObject(Case.Text, Object, &Error, FJsonSerializeOptions(), &Kind));
        EXPECT_EQ(Kind, EJsonTextReadError::NotJsonObject);
        EXPECT_TRUE(Error.Contains(Case.ErrorPart)) << *Error;
        json Parsed;
        // The document parser is asked as well, so that the two routes do not drift apart in what
        // they take for JSON.
        EXPECT_FALSE(FPropertyJson::ParseJsonText(Case.Text, Parsed));
    }

    // Valid JSON that is no object.
    UTestObject* Object = Make<UTestObject>();
    EJsonTextReadError Kind = EJsonTextReadError::None;
    EXPECT_FALSE(FPropertyJson::JsonTextToObject("[1, 2]", Object, nullptr, FJsonSerializeOptions(), &Kind));
    EXPECT_EQ(Kind, EJsonTextReadError::NotJsonObject);
}

// Names are written as their whole text (a trailing number included) and floats in their shortest
// form; both read back as the same values.
TEST_F(PropertyJson, NamesAndFloatsAreWrittenAsTheirTextAndReadBack)
{
    const struct
    {
        const TCHAR* Name;
        float Float;
        // Null where the written form is not fixed here; such a value is then checked by reading
        // it back.
        const char* FloatText;
    } Cases[] = {
        {TEXT("Plain"), 0.1f, "0.1"},
        {TEXT("Actor_0"), 2.5f, "2.5"},
        {TEXT("Actor_1234"), 16777216.0f, "16777216.0"},
        {TEXT("Odd_01"), -0.0f, "-0.0"},
        {TEXT("Trailing_"), 1e-7f, nullptr},
        {TEXT("_7"), std::numeric_limits<float>::max(), nullptr},
        {TEXT("Deep_Name_42"), std::numeric_limits<float>::denorm_min(), nullptr},
        {TEXT("Quo\"ted\\_5"), 0.25f, "0.25"},
        {TEXT("\xc3\xa9t\xc3\xa9_2147483646"), 3.0f, "3.0"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        UTestObject* Source = Make<UTestObject>();
        Source->NameValue = FName(Case.Name);
        Source->FloatValue = Case.Float;
        std::string Text;
        ASSERT_TRUE(FPropertyJson::AppendObjectJsonText(Source, Text));
        const json Parsed = json::parse(Text);
        EXPECT_EQ(Parsed["NameValue"], FString(Case.Name).ToStdString());
        if (Case.FloatText)
        {
            EXPECT_EQ(Parsed["FloatValue"].dump(), Case.FloatText);
        }
        UTestObject* Loaded = Make<UTestObject>();
        ASSERT_TRUE(FPropertyJson::JsonTextToObject(Text, Loaded));
        EXPECT_EQ(Loaded->NameValue, Source->NameValue);
        // Compared as bytes because -0.0 == 0.0 is true, so a lost sign would otherwise go
        // unnoticed.
        EXPECT_EQ(std::memcmp(&Loaded->FloatValue, &Source->FloatValue, sizeof(float)), 0);
    }
}

// Decimal fractions of every length around the limit of the exact short way are read as the nearest
// double, as the full conversion gives it.
TEST_F(PropertyJson, DecimalTextIsReadAsTheNearestDouble)
{
    UTestObject* Object = Make<UTestObject>();
    // The numbers take up to 8 + 14 = 22 digits from the front of this string, which has 23.
    // Raising either loop limit needs a longer string.
    const char* const Digits = "31415926535897932384626";
    for (SIZE_T Whole = 1; Whole <= 8; ++Whole)
    {
        for (SIZE_T Fraction = 1; Fraction <= 14; ++Fraction)
        {
            for (const char* Sign : {"", "-"})
            {
                for (const char* Lead : {"", "0.0000"})
                {
                    std::string Number = std::string(Sign) + std::string(Digits, Whole);
                    // With Whole = 2 and Fraction = 3 this gives "31.415" without a lead and
                    // "0.000031415" with it. The second form has the same digits but a smaller
                    // power of ten.
                    Number = *Lead ? std::string(Sign) + Lead + std::string(Digits, Whole) +
                                         std::string(Digits + Whole, Fraction)
                                   : Number + "." + std::string(Digits + Whole, Fraction);
                    SCOPED_TRACE(Number);
                    const std::string Text = "{\"DoubleValue\": " + Number + "}";
                    ASSERT_TRUE(FPropertyJson::JsonTextToObject(Text, Object));
                    double Expected = 0.0;
                    // from_chars rounds to the nearest double, which makes it the reference; the
                    // sign is part of the text it is given.
                    std::from_chars(Number.data(), Number.data() + Number.size(), Expected);
                    EXPECT_EQ(std::memcmp(&Object->DoubleValue, &Expected, sizeof(double)), 0)
                        << Object->DoubleValue << " " << Expected;
                }
            }
        }
    }
    // 9007199254740993 is 2^53 + 1 and lies halfway between two doubles; rounding to even gives
    // 9007199254740992. "0.1e1" has both a fraction and an exponent, and "-0.0" has to keep its
    // sign.
    for (const char* Number : {"-0.0", "0.0", "0.5", "9007199254740993.0", "123456789012345.6", "0.1e1"})
    {
        SCOPED_TRACE(Number);
        ASSERT_TRUE(
            FPropertyJson::JsonTextToObject(std::string("{\"DoubleValue\": ") + Number + "}", Object));
        double Expected = 0.0;
        std::from_chars(Number, Number + std::strlen(Number), Expected);
        EXPECT_EQ(std::memcmp(&Object->DoubleValue, &Expected, sizeof(double)), 0);
    }
}

// Text appended to bytes is staged in pieces; the bytes are the text appended to a string, also
// when it is many pieces long, and what was in the array before stays in front.
TEST_F(PropertyJson, TextAppendedToBytesIsTheTextAppendedToAString)
{
    // No names, a few, and enough for more than 400,000 bytes of text, so the staging has to be
    // emptied many times over.
    for (const int32 NumNames : {0, 3, 40000})
    {
        SCOPED_TRACE(NumNames);
        UTestObject* Source = Make<UTestObject>();
        for (int32 Index = 0; Index < NumNames; ++Index)
        {
            Source->Names.Add(FName(TEXT("Spilled"), Index + 1));
        }
        std::string Text;
        ASSERT_TRUE(FPropertyJson::AppendObjectJsonText(Source, Text));
        // Two bytes already in the array show whether the text is appended or written over them.
        TArray<uint8> Bytes = {'<', '>'};
        ASSERT_TRUE(FPropertyJson::AppendObjectJsonText(Source, Bytes));
        ASSERT_EQ(static_cast<SIZE_T>(Bytes.Num()), Text.size() + 2);
        EXPECT_EQ(std::memcmp(Bytes.GetData(), "<>", 2), 0);
        EXPECT_EQ(std::memcmp(Bytes.GetData() + 2, Text.data(), Text.size()), 0);
    }
}

// Saves, replays and the host's tests compare written files byte for byte: the text of an object
// with every kind of value, runs of numbered names and floats of every form stays exactly this.
TEST_F(PropertyJson, TheWrittenTextOfAnObjectStaysTheSameByteForByte)
{
    // The names of both objects appear in the expected text as part of their paths, so they cannot
    // be changed here alone.
    UTestComponent* Target = Make<UTestComponent>(TEXT("PinnedTarget"));
    UTestObject* Source = Make<UTestObject>(TEXT("PinnedSource"));
    Fill(Source, Target);
    Source->StringValue = TEXT("tab\there \"quoted\" back\\slash \x01 caf\xc3\xa9 bad \xff end");
    // The number given to the constructor is one more than the one shown: 1, 2 and 11 are written
    // as Object_0, Object_1 and Object_10, and 2147483647 as Other_2147483646.
    Source->Names = {FName(TEXT("Object"), 1), FName(TEXT("Object"), 2), FName(TEXT("Object"), 11), NAME_None,
                     FName(TEXT("Object_7")), FName(TEXT("Other"), 2147483647), FName(TEXT("Quo\"te"), 3)};
    Source->NameToFloat.Add(TEXT("Whole"), 16777216.0f);
    Source->NameToFloat.Add(TEXT("Tiny"), std::numeric_limits<float>::denorm_min());
    Source->NameToFloat.Add(TEXT("Negative"), -0.0f);
    Source->NameToFloat.Add(TEXT("Third"), 1.0f / 3.0f);
    Source->NameToFloat.Add(TEXT("NotANumber"), std::numeric_limits<float>::quiet_NaN());
    Source->NameToFloat.Add(TEXT("Infinite"), -std::numeric_limits<float>::infinity());
    std::string Text;
    ASSERT_TRUE(FPropertyJson::AppendObjectJsonText(Source, Text));
    const std::string Expected =
        "{\"bFlag\":true,\"Int8Value\":-128,\"Int16Value\":32767,\"Int32Value\":-2147483647,"
        "\"Int64Value\":-9223372036854775808,\"ByteValue\":255,\"UInt16Value\":65535,"
        "\"UInt32Value\":4294967295,\"UInt64Value\":18446744073709551615,\"FloatValue\":0.1,"
        "\"DoubleValue\":0.3333333333333333,\"Mode\":\"Stopped\",\"NameValue\":\"Some Name\","
        "\"StringValue\":\"tab\\there \\\"quoted\\\" back\\\\slash \\u0001 caf\xC3\xA9 bad \xEF\xBF\xBD e"
        "nd\",\"TextValue\":\"NSLOCTEXT(\\\"Tests\\\", \\\"Hello\\\", \\\"Hello there\\\")\","
        "\"GuidValue\":\"000000010000000200000003DEADBEEF\",\"Inner\":{\"BaseValue\":77,"
        "\"Label\":\"changed\",\"Position\":{\"X\":-1.5,\"Y\":0.0,\"Z\":1e+10},\"Numbers\":[3,1,2]},"
        "\"ObjectRef\":\"/Engine/Transient.PinnedTarget\",\"InstancedRef\":{"
        "\"Class\":\"/Script/CoreUObjectTests.TestComponent\",\"Name\":\"Owned\",\"Properties\":{"
        "\"Power\":12,\"Tag\":\"owned tag\"}},\"ClassRef\":\"/Script/CoreUObjectTests.TestOwner\","
        "\"ComponentClass\":\"/Script/CoreUObjectTests.TestSpecialComponent\","
        "\"WeakRef\":\"/Engine/Transient.PinnedTarget\",\"SoftRef\":\"/Game/Data/Thing.Thing\","
        "\"SoftClassRef\":\"/Script/CoreUObjectTests.TestSpecialComponent\",\"Names\":[\"Object_0\","
        "\"Object_1\",\"Object_10\",\"None\",\"Object_7\",\"Other_2147483646\",\"Quo\\\"te_2\"],"
        "\"Inners\":[{\"BaseValue\":1,\"Label\":\"element\",\"Position\":{\"X\":1.0,\"Y\":2.0,\"Z\":3.0},"
        "\"Numbers\":[]},{\"BaseValue\":1,\"Label\":\"inner\",\"Position\":{\"X\":1.0,\"Y\":2.0,"
        "\"Z\":3.0},\"Numbers\":[]}],\"InstancedArray\":[{"
        "\"Class\":\"/Script/CoreUObjectTests.TestComponent\",\"Name\":\"Item\",\"Properties\":{"
        "\"Power\":3,\"Tag\":\"\"}},null],\"IntSet\":[5,-1,9],\"NameToFloat\":[{\"Key\":\"Zebra\","
        "\"Value\":1.0},{\"Key\":\"Apple\",\"Value\":2.0},{\"Key\":\"Whole\",\"Value\":16777216.0},{"
        "\"Key\":\"Tiny\",\"Value\":1e-45},{\"Key\":\"Negative\",\"Value\":-0.0},{\"Key\":\"Third\","
        "\"Value\":0.33333334},{\"Key\":\"NotANumber\",\"Value\":\"NaN\"},{\"Key\":\"Infinite\","
        "\"Value\":\"-Inf\"}],\"ModeToInner\":[{\"Key\":\"Running\",\"Value\":{\"BaseValue\":1,"
        "\"Label\":\"element\",\"Position\":{\"X\":1.0,\"Y\":2.0,\"Z\":3.0},\"Numbers\":[]}}],"
        "\"OnTestEvent\":[{\"Function\":\"HandleEvent\",\"Object\":\"/Engine/Transient.PinnedSource\"}],"
        "\"OnTestQuery\":{\"Function\":\"HandleQuery\",\"Object\":\"/Engine/Transient.PinnedSource\"},"
        "\"SaveGameValue\":5}";
    EXPECT_EQ(Text, Expected);

    // Long runs cross the writer's staging buffer at every kind of place.
    Source->Names.Reset();
    std::string NamesText = "\"Names\":[";
    for (int32 Index = 0; Index < 3000; ++Index)
    {
        // Every seventh name has no number, which breaks the run of numbered ones. The number
        // Index + 1 is shown as Index, matching the text built on the next line.
        Source->Names.Add(Index % 7 == 6 ? FName(TEXT("Plain")) : FName(TEXT("Spilled"), Index + 1));
        const std::string Name = Index % 7 == 6 ? std::string("Plain") : "Spilled_" + std::to_string(Index);
        NamesText += (Index ? ",\"" : "\"") + Name + "\"";
    }
    // Includes the closing bracket and the comma, so the match also proves that no further name
    // follows.
    NamesText += "],";
    Source->StringValue = FString(std::string(5000, 'x') + "\"\n" + std::string(5000, 'y'));
    const std::string StringText =
        "\"StringValue\":\"" + std::string(5000, 'x') + "\\\"\\n" + std::string(5000, 'y') + "\",";
    // The text goes once to a byte array and once to a string, and both must come out whole.
    for (const bool bBytes : {false, true})
    {
        SCOPED_TRACE(bBytes ? "bytes" : "string");
        std::string Long;
        if (bBytes)
        {
            TArray<uint8> Bytes;
            ASSERT_TRUE(FPropertyJson::AppendObjectJsonText(Source, Bytes));
            Long.assign(reinterpret_cast<const char*>(Bytes.GetData()), static_cast<SIZE_T>(Bytes.Num()));
        }
        else
        {
            ASSERT_TRUE(FPropertyJson::AppendObjectJsonText(Source, Long));
        }
        EXPECT_NE(Long.find(NamesText), std::string::npos);
        EXPECT_NE(Long.find(StringText), std::string::npos);
        // The first hundred characters end within the integer members, before StringValue and
        // Names, the two that were changed.
        EXPECT_EQ(Long.substr(0, 100), Expected.substr(0, 100));
    }
}

// Floats are written as the shortest text that reads back as them (what std::to_chars gives), with
// ".0" after a whole number. Whole numbers of halves to sixteenths take a shorter way up to a
// limit that depends on the fraction: at and around every limit, for whole numbers with trailing
// zeros and across the whole range, the text is the same.
TEST_F(PropertyJson, FloatsAreWrittenAsTheirShortestTextOnEveryPath)
{
    std::vector<float> Values = {0.0f,         -0.0f,        0.5f,        -0.5f,       0.0625f,
                                 -0.9375f,     1.0f,         9999.0f,     10000.0f,    20000.0f,
                                 1000000.0f,   1230000.0f,   12345.0f,    3000000.25f, 1e-7f,
                                 0.1f,         1e10f,        16777215.0f, 16777216.0f, 16777218.0f,
                                 std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()};
    // These limits are 2^24, 2^23, 2^20, 2^17 and 2^14. The steps reach 3 to either side in
    // sixteenths and, for the negative values, 6 in eighths.
    for (const float Limit : {16777216.0f, 8388608.0f, 1048576.0f, 131072.0f, 16384.0f})
    {
        for (int32 Step = -48; Step <= 48; ++Step)
        {
            // Near the upper limits a float cannot hold a sixteenth, so several steps round to the
            // same value. The repeats do no harm, as each value gets a key of its own.
            Values.push_back(Limit + static_cast<float>(Step) / 16.0f);
            Values.push_back(-(Limit + static_cast<float>(Step) / 8.0f));
        }
    }
    // Goes up to 2^29 sixteenths, which is 33554432, in about 13,400 steps. The step is odd, so
    // all sixteen possible fractions come up in turn.
    for (uint32 Sixteenths = 1; Sixteenths < (1u << 29); Sixteenths += 40009u)
    {
        Values.push_back(static_cast<float>(Sixteenths) / 16.0f);
    }
    UTestObject* Source = Make<UTestObject>();
    Source->NameToFloat.Empty();
    std::string Expected = "\"NameToFloat\":[";
    for (SIZE_T Index = 0; Index < Values.size(); ++Index)
    {
        // The stored number is Index + 1, so the key reads F_0, F_1 and so on. Insertion order is
        // kept, which lets the expected text be built in the same loop.
        Source->NameToFloat.Add(FName(TEXT("F"), static_cast<int32>(Index) + 1), Values[Index]);
        char Text[64];
        char* End = std::to_chars(Text, Text + sizeof(Text), Values[Index]).ptr;
        const std::string_view Shortest(Text, static_cast<SIZE_T>(End - Text));
        // Neither a point nor an exponent means to_chars wrote a plain whole number, so ".0" is
        // added: 9999 becomes "9999.0", while a text such as "1e+10" stays as it is. The buffer of
        // 64 has ample room for the two extra characters.
        if (Shortest.find_first_of(".e") == std::string_view::npos)
        {
            *End++ = '.';
            *End++ = '0';
        }
        Expected += (Index ? ",{\"Key\":\"F_" : "{\"Key\":\"F_") + std::to_string(Index) + "\",\"Value\":" +
                    std::string(Text, End) + "}";
    }
    Expected += "]";
    std::string Written;
    ASSERT_TRUE(FPropertyJson::AppendObjectJsonText(Source, Written));
    // Only this member is cut out and compared, with its closing bracket, so the other properties
    // have no part in the result.
    const SIZE_T Start = Written.find("\"NameToFloat\":[");
    ASSERT_NE(Start, std::string::npos);
    EXPECT_EQ(Written.substr(Start, Expected.size()), Expected);
}

// Integers up to 32 bits of magnitude take a shorter way than wider ones: the text is the same on
// both sides of the edge and at the extremes.
TEST_F(PropertyJson, IntegersAreWrittenInFullOnEveryPath)
{
    UTestObject* Source = Make<UTestObject>();
    // 4294967295 is 2^32 - 1, the largest magnitude that fits in 32 bits, and is tried with its
    // neighbour in both signs. The smallest int64 has no positive counterpart in its type, so its
    // magnitude cannot be had by simply negating it.
    const int64 Signed[] = {0,           9,           10,          -1,
                            99,          100,         1000000000,  -4294967295,
                            -4294967296, 4294967295,  4294967296,  std::numeric_limits<int64>::max(),
                            std::numeric_limits<int64>::min()};
    const uint64 Unsigned[] = {0u, 1u, 4294967295u, 4294967296u, std::numeric_limits<uint64>::max()};
    for (const int64 Value : Signed)
    {
        Source->Int64Value = Value;
        std::string Text;
        ASSERT_TRUE(FPropertyJson::AppendObjectJsonText(Source, Text));
        // The comma is part of the search so that the number has to end there; without it, 10
        // would also be found at the start of 100.
        EXPECT_NE(Text.find("\"Int64Value\":" + std::to_string(Value) + ","), std::string::npos) << Text;
    }
    for (const uint64 Value : Unsigned)
    {
        Source->UInt64Value = Value;
        std::string Text;
        ASSERT_TRUE(FPropertyJson::AppendObjectJsonText(Source, Text));
        EXPECT_NE(Text.find("\"UInt64Value\":" + std::to_string(Value) + ","), std::string::npos) << Text;
    }
}
