/*
 * Checks that tags, containers and queries survive the engine's generic property paths: text
 * import and export, JSON, configuration and data table rows. A reflected struct and a settings
 * class carry the values, which are read and written through their properties rather than by calls
 * on the tag types. Two rules recur: a container has to rebuild its parents after a read, and a
 * read replaces the old value instead of adding to it. To show the second rule, several targets
 * are filled with other tags first.
 */
#include "GameplayTagContainer.h"

#include "Data/DataTable.h"
#include "GameplayTagsTestFixture.h"
#include "Misc/ConfigCacheIni.h"
#include "Serialization/PropertyJson.h"
#include "Settings/DeveloperSettings.h"
#include "UObject/Reflection.h"

#include <nlohmann/json.hpp>

// A record holding each reflected tag type, as game structs and rows do.
struct FTestTaggedRecord : public FTableRowBase
{
    // The row base lets the same struct serve as the row type in the data table test.
    DECLARE_STRUCT(FTestTaggedRecord, FTableRowBase)

    FGameplayTag Tag;
    FGameplayTagContainer Tags;
    FGameplayTagQuery Query;
    TArray<FGameplayTag> TagArray;
};
// The member names registered here are also the JSON keys and the strings passed to
// FindRecordProperty, so renaming a member means changing the tests' texts too.
IMPLEMENT_STRUCT(FTestTaggedRecord, "/Script/GameplayTagsTests")
{
    REFLECT_PROPERTY(Struct, Tag);
    REFLECT_PROPERTY(Struct, Tags);
    REFLECT_PROPERTY(Struct, Query);
    REFLECT_PROPERTY(Struct, TagArray);
}

// Settings with tag values in the game configuration.
class UTestTagSettings : public UDeveloperSettings
{
    DECLARE_CLASS(UTestTagSettings, UDeveloperSettings)
public:
    FGameplayTag Tag;
    FGameplayTagContainer IgnoreHitTags;
    TArray<FGameplayTag> InitialTags;
};
IMPLEMENT_CLASS(UTestTagSettings, "/Script/GameplayTagsTests", CLASS_Config | CLASS_DefaultConfig)
{
    // The config name ties the class to the configuration that the test loads under GGameIni.
    // CPF_Config marks the members that ReloadConfig fills; without it a member would keep its old
    // value.
    Class.ConfigName(TEXT("Game"));
    REFLECT_PROPERTY(Class, Tag, CPF_Config);
    REFLECT_PROPERTY(Class, IgnoreHitTags, CPF_Config);
    REFLECT_PROPERTY(Class, InitialTags, CPF_Config);
}

namespace
{
using FGameplayTagReflectionTest = FGameplayTagsTest;

// Returns the description of a member, not its value. Callers pass the address of a value of the
// same type, which need not sit inside a record.
const FProperty* FindRecordProperty(const char* Name)
{
    return FTestTaggedRecord::StaticStruct()->FindPropertyByName(FName(Name));
}

// Reading fails on bad syntax or a malformed name, not on an unknown tag: Not.Registered reads as
// itself, while A..B has an empty part and is refused. Both None and () give the empty tag, which
// prints as None.
TEST_F(FGameplayTagReflectionTest, TagsReadFromEveryTextFormTheEngineWrites)
{
    struct FCase
    {
        const char* Text;
        bool bReads;
        const char* Expected;
    };
    const FCase Cases[] = {
        {"(TagName=\"A.B.C\")", true, "A.B.C"},
        {"(TagName=A.B.C)", true, "A.B.C"},
        {"( tagname = \"A.B.C\" )", true, "A.B.C"},
        {"\"A.B.C\"", true, "A.B.C"},
        {"A.B.C", true, "A.B.C"},
        {"a.b.c", true, "A.B.C"},
        {"Not.Registered", true, "Not.Registered"},
        {"None", true, "None"},
        {"()", true, "None"},
        {"(TagName=\"A..B\")", false, ""},
        {"(Name=\"A.B\")", false, ""},
        {"\"A.B.C", false, ""},
        {"(TagName=\"A.B.C\"", false, ""},
        {"A.B C", false, ""},
    };
    const FProperty* TagProperty = FindRecordProperty("Tag");
    for (const FCase& Case : Cases)
    {
        // Starts from X.Y, so a form such as () has to clear the old value and not merely leave it
        // alone.
        FGameplayTag Read = Tag("X.Y");
        FString Error;
        EXPECT_EQ(TagProperty->ImportTextWhole(Case.Text, &Read, &Error), Case.bReads)
            << Case.Text << ": " << *Error;
        // Expected has no meaning in the rows that fail, so the value is compared only after a
        // successful read.
        if (Case.bReads)
        {
            EXPECT_STREQ(*Read.ToString(), Case.Expected) << Case.Text;
        }
    }
}

TEST_F(FGameplayTagReflectionTest, ContainersReadFromTextRebuildTheirParents)
{
    struct FCase
    {
        const char* Text;
        bool bReads;
        TArray<const char*> Expected;
    };
    // The GameplayTags key may be left out, but not the parentheses: a bare A.B.C is refused.
    // Listing ParentTags adds nothing explicit, so that row still gives just {A.B.C}. A comma
    // inside a name is refused even in quotes.
    const FCase Cases[] = {
        {"(GameplayTags=((TagName=\"A.B.C\"),(TagName=\"X.Y\")))", true, {"A.B.C", "X.Y"}},
        {"(GameplayTags=(A.B.C,\"X.Y\"))", true, {"A.B.C", "X.Y"}},
        {"(A.B.C, (TagName=\"X.Y\"))", true, {"A.B.C", "X.Y"}},
        {"(GameplayTags=((TagName=\"A.B.C\")),ParentTags=((TagName=\"A\"),(TagName=\"A.B\")))",
         true,
         {"A.B.C"}},
        {"(GameplayTags=())", true, {}},
        {"(GameplayTags=)", true, {}},
        {"()", true, {}},
        {"", true, {}},
        {"(GameplayTags=((TagName=\"A.B.C\"))", false, {}},
        {"(GameplayTags=((TagName=\"A,B\")))", false, {}},
        {"A.B.C", false, {}},
    };
    const FProperty* TagsProperty = FindRecordProperty("Tags");
    for (const FCase& Case : Cases)
    {
        FGameplayTagContainer Container = Tags({"X.Y", "A.E"});
        FString Error;
        // A wrong result ends the whole test, later rows included, because the comparisons below
        // rely on the read having gone as expected.
        ASSERT_EQ(TagsProperty->ImportTextWhole(Case.Text, &Container, &Error), Case.bReads)
            << Case.Text << ": " << *Error;
        if (!Case.bReads)
        {
            continue;
        }
        FGameplayTagContainer Expected;
        for (const char* Name : Case.Expected)
        {
            Expected.AddTag(Tag(Name));
        }
        EXPECT_EQ(Container, Expected) << Case.Text;
        // Checked apart from equality to catch a container with the right explicit tags but an
        // unfilled parent list.
        EXPECT_EQ(Container.HasTag(Tag("A.B")), Expected.HasTag(Tag("A.B")))
            << Case.Text << ": parents follow the tags";
        // A.E is in the starting value and in no expected list, so finding it would mean the read
        // merged. X.Y could not show this, since several rows expect it.
        EXPECT_FALSE(Container.HasTag(Tag("A.E"))) << Case.Text << ": nothing of the old value stays";
    }
}

TEST_F(FGameplayTagReflectionTest, TextFormsRoundTrip)
{
    FTestTaggedRecord Record;
    Record.Tag = Tag("A.B.C");
    Record.Tags = Tags({"A.B.D", "X.Y"});
    const FProperty* TagProperty = FindRecordProperty("Tag");
    const FProperty* TagsProperty = FindRecordProperty("Tags");
    // A tag exports as its bare name, a container in the keyed form without its parents. Import
    // therefore has to derive A.B from A.B.D again, which the last check confirms.
    EXPECT_STREQ(*TagProperty->ExportText(&Record.Tag), "A.B.C");
    EXPECT_STREQ(*TagsProperty->ExportText(&Record.Tags),
                 "(GameplayTags=((TagName=\"A.B.D\"),(TagName=\"X.Y\")))");

    FTestTaggedRecord Copy;
    ASSERT_TRUE(TagProperty->ImportTextWhole(TagProperty->ExportText(&Record.Tag), &Copy.Tag));
    ASSERT_TRUE(TagsProperty->ImportTextWhole(TagsProperty->ExportText(&Record.Tags), &Copy.Tags));
    EXPECT_EQ(Copy.Tag, Record.Tag);
    EXPECT_EQ(Copy.Tags, Record.Tags);
    EXPECT_TRUE(Copy.Tags.HasTag(Tag("A.B")));
}

TEST_F(FGameplayTagReflectionTest, JsonHoldsTagNamesAndReadsBackToMatchingValues)
{
    FTestTaggedRecord Record;
    Record.Tag = Tag("A.B.C");
    Record.Tags = Tags({"A.B.D"});
    Record.Query = FGameplayTagQuery::MakeQuery_MatchAnyTags(Tags({"A.B", "X.Y"}));
    Record.TagArray = {Tag("A.E"), Tag("AB")};

    nlohmann::json Json;
    ASSERT_TRUE(FPropertyJson::StructToJson(FTestTaggedRecord::StaticStruct(), &Record, Json));
    // Tags become plain strings, and containers and tag arrays become arrays of strings. A query
    // is an object that lists its names under TagDictionary.
    EXPECT_EQ(Json.at("Tag"), "A.B.C");
    EXPECT_EQ(Json.at("Tags"), nlohmann::json::array({"A.B.D"}));
    EXPECT_EQ(Json.at("TagArray"), nlohmann::json::array({"A.E", "AB"}));
    EXPECT_EQ(Json.at("Query").at("TagDictionary"), nlohmann::json::array({"A.B", "X.Y"}));

    FTestTaggedRecord Loaded;
    FString Error;
    ASSERT_TRUE(FPropertyJson::JsonToStruct(Json, FTestTaggedRecord::StaticStruct(), &Loaded, &Error))
        << *Error;
    EXPECT_EQ(Loaded.Tag, Record.Tag);
    EXPECT_EQ(Loaded.Tags, Record.Tags);
    // A.B is not listed under Tags in the JSON, so it can only come from refilling the parents on
    // load.
    EXPECT_TRUE(Loaded.Tags.HasTag(Tag("A.B")));
    EXPECT_EQ(Loaded.Query, Record.Query);
    // Shows that the loaded query still evaluates, parents included: its A.B matches a held A.B.C.
    EXPECT_TRUE(Loaded.Query.Matches(Tags({"A.B.C"})));
    EXPECT_EQ(Loaded.TagArray, Record.TagArray);

    nlohmann::json Bad = Json;
    // Everything else in the document just loaded without error, so the failure has to come from
    // this malformed name.
    Bad["Tag"] = "Bad..Tag";
    EXPECT_FALSE(FPropertyJson::JsonToStruct(Bad, FTestTaggedRecord::StaticStruct(), &Loaded, &Error));
}

TEST_F(FGameplayTagReflectionTest, ContainersReadFromEveryJsonFormAndRebuildTheirParents)
{
    struct FCase
    {
        const char* Json;
        bool bReads;
        TArray<const char*> Expected;
    };
    // The j delimiter is needed because some texts contain a closing parenthesis followed by a
    // quote, which would end a plain raw string early. In the second row None is skipped, so three
    // entries give two tags; a malformed name or a number fails the whole read.
    const FCase Cases[] = {
        {R"j(["A.B.C", "X.Y"])j", true, {"A.B.C", "X.Y"}},
        {R"j(["a.b.c", "(TagName=\"X.Y\")", "None"])j", true, {"A.B.C", "X.Y"}},
        {R"j([])j", true, {}},
        {R"j("(GameplayTags=((TagName=\"A.B.C\"),(TagName=\"X.Y\")))")j", true, {"A.B.C", "X.Y"}},
        {R"j("")j", true, {}},
        {R"j({"GameplayTags": ["A.B.C"]})j", true, {"A.B.C"}},
        {R"j(["A..B"])j", false, {}},
        {R"j(["A.B C"])j", false, {}},
        {R"j([7])j", false, {}},
        {R"j("(GameplayTags=((TagName=\"A.B.C\"))")j", false, {}},
        {R"j({"Tags": ["A.B.C"]})j", false, {}},
        {R"j(true)j", false, {}},
    };
    for (const FCase& Case : Cases)
    {
        FTestTaggedRecord Record;
        Record.Tags = Tags({"X.Y", "A.E"});
        nlohmann::json Json = nlohmann::json::object();
        // Only the Tags key is present, so the successful rows also show that the other members
        // may be missing from the JSON.
        Json["Tags"] = nlohmann::json::parse(Case.Json);
        FString Error;
        ASSERT_EQ(FPropertyJson::JsonToStruct(Json, FTestTaggedRecord::StaticStruct(), &Record, &Error),
                  Case.bReads)
            << Case.Json << ": " << *Error;
        if (!Case.bReads)
        {
            // The message has to begin with the member's name, so that the failing value can be
            // found in a larger document.
            EXPECT_TRUE(Error.StartsWith(TEXT("Tags: "))) << Case.Json << ": " << *Error;
            continue;
        }
        FGameplayTagContainer Expected;
        for (const char* Name : Case.Expected)
        {
            Expected.AddTag(Tag(Name));
        }
        EXPECT_EQ(Record.Tags, Expected) << Case.Json;
        EXPECT_EQ(Record.Tags.HasTag(Tag("A.B")), Expected.HasTag(Tag("A.B")))
            << Case.Json << ": parents follow the tags";
        EXPECT_FALSE(Record.Tags.HasTag(Tag("A.E"))) << Case.Json << ": nothing of the old value stays";
    }
}

TEST_F(FGameplayTagReflectionTest, ConfigurationValuesUseTheEnginesTagText)
{
    // Each + line adds one element, so InitialTags becomes A.E, AB in that order, and each line
    // may use its own text form. The section is named by the package path and the class name
    // without its U prefix.
    GConfig->LoadConfigFromString(GGameIni, TEXT(R"ini(
[/Script/GameplayTagsTests.TestTagSettings]
Tag=(TagName="A.B.C")
IgnoreHitTags=(GameplayTags=((TagName="A.B.D"),(TagName="X.Y")))
+InitialTags=(TagName="A.E")
+InitialTags=AB
)ini"));
    // The default object is shared and may have been created before this text was loaded, so
    // ReloadConfig has to run afterwards to bring the values in.
    UTestTagSettings* Settings = GetMutableDefault<UTestTagSettings>();
    Settings->ReloadConfig();

    EXPECT_EQ(Settings->Tag, Tag("A.B.C"));
    EXPECT_EQ(Settings->IgnoreHitTags, Tags({"A.B.D", "X.Y"}));
    EXPECT_TRUE(Settings->IgnoreHitTags.HasTag(Tag("A.B")));
    EXPECT_EQ(Settings->InitialTags, (TArray<FGameplayTag>{Tag("A.E"), Tag("AB")}));
}

// One row mixes the forms: a bare name for Tag, the engine's text form in a string for Tags and a
// JSON array for TagArray. Name is not a member of the struct; it becomes the row name that
// FindRow looks up.
TEST_F(FGameplayTagReflectionTest, DataTableRowsCarryTags)
{
    UDataTable* Table = NewObject<UDataTable>();
    ASSERT_TRUE(Table->SetRowStruct(FTestTaggedRecord::StaticStruct()));
    const TArray<FString> Problems = Table->CreateTableFromJSONString(TEXT(
        R"json([{"Name": "Burn", "Tag": "A.B.C", "Tags": "(GameplayTags=((TagName=\"X.Y\")))", "TagArray": ["A.E"]}])json"));
    // The message is evaluated only when the assertion fails, and then there is at least one
    // problem to index.
    ASSERT_TRUE(Problems.IsEmpty()) << *Problems[0];

    const FTestTaggedRecord* Row = Table->FindRow<FTestTaggedRecord>(FName("Burn"), TEXT("Test"));
    // Stops the test on a missing row, because the lines below dereference the pointer.
    ASSERT_NE(Row, nullptr);
    EXPECT_EQ(Row->Tag, Tag("A.B.C"));
    EXPECT_TRUE(Row->Tags.HasTag(Tag("X")));
    EXPECT_EQ(Row->TagArray, TArray<FGameplayTag>{Tag("A.E")});
}
} // namespace
