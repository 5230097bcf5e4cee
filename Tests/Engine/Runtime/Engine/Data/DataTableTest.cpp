/*
 * Exercises data tables as typed row stores and as JSON content. Small helpers build tables in
 * memory, and the tests look rows up through related and unrelated row types, change them, and
 * provoke refusals whose log text they capture. Further tests move rows through JSON in three
 * ways: a plain array of rows, the whole table as an object, and content files loaded through the
 * asset registry. The registry tests share a fixture that swaps in a memory file system and
 * restores the global state afterwards.
 */
#include "Data/DataTable.h"

#include "DataTableTestRows.h"
#include "Logging/LogCapture.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "Serialization/PropertyJson.h"
#include "UObject/AssetRegistry.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
FTestPlayerRow PlayerRow(int32 HitPoints, float Dodge)
{
    FTestPlayerRow Row;
    Row.BaseHitPoint = HitPoints;
    Row.DodgeDuration = Dodge;
    return Row;
}

// Uses EXPECT because gtest's ASSERT macros return without a value and so don't compile in a
// function that returns a pointer.
UDataTable* MakeTable(UScriptStruct* RowStruct)
{
    UDataTable* Table = NewObject<UDataTable>();
    EXPECT_TRUE(Table->SetRowStruct(RowStruct));
    return Table;
}

// Several tests below rely on these two names, their order and Hero's 500 hit points.
UDataTable* MakePlayerTable()
{
    UDataTable* Table = MakeTable(FTestPlayerRow::StaticStruct());
    Table->AddRow(FName("Hero"), PlayerRow(500, 0.25f));
    Table->AddRow(FName("Rookie"), PlayerRow(80, 0.5f));
    return Table;
}

TEST(DataTable, RowsAreReadAsTheRowStructOrAParentOfIt)
{
    UDataTable* Players = MakePlayerTable();
    // The raw row address serves as the reference: the typed lookups must return this same memory,
    // not a copy.
    const uint8* Hero = Players->FindRowUnchecked(FName("Hero"));
    ASSERT_NE(Hero, nullptr);

    EXPECT_EQ(reinterpret_cast<const uint8*>(Players->FindRow<FTestPlayerRow>(FName("Hero"), TEXT("Test"))),
              Hero);
    // Reading a row through its parent struct works on the same address, since the parent's part
    // sits at the start of the row.
    const FTestCharacterRow* AsCharacter = Players->FindRow<FTestCharacterRow>(FName("Hero"), TEXT("Test"));
    ASSERT_EQ(reinterpret_cast<const uint8*>(AsCharacter), Hero);
    EXPECT_EQ(AsCharacter->BaseHitPoint, 500);
    EXPECT_NE(Players->FindRow<FTableRowBase>(FName("Hero"), TEXT("Test")), nullptr);

    FScopedLogCapture Capture;
    // The context text passed here shows up in the log line, which tells a reader which lookup
    // failed.
    EXPECT_EQ(Players->FindRow<FTestOtherRow>(FName("Hero"), TEXT("ShopLookup")), nullptr);
    EXPECT_TRUE(Capture.Contains("LogDataTable: Error: FindRow (ShopLookup)")) << *Capture.Text();
    EXPECT_TRUE(Capture.Contains("TestPlayerRow, which is neither TestOtherRow nor derived from it"))
        << *Capture.Text();

    UDataTable* Characters = MakeTable(FTestCharacterRow::StaticStruct());
    FTestCharacterRow Character;
    ASSERT_TRUE(Characters->AddRow(FName("Grunt"), Character));
    // The stored row has just the parent's fields, so viewing it as the child would read beyond
    // them.
    EXPECT_EQ(Characters->FindRow<FTestPlayerRow>(FName("Grunt"), TEXT("Test")), nullptr)
        << "a child of the row struct is not what the table holds";
    TArray<FTestPlayerRow*> AsPlayers;
    // The bulk lookup applies the same type rule and leaves the array empty.
    Characters->GetAllRows(TEXT("Test"), AsPlayers);
    EXPECT_TRUE(AsPlayers.IsEmpty());
}

TEST(DataTable, AMissingRowWarnsUnlessAskedNotTo)
{
    UDataTable* Players = MakePlayerTable();
    FScopedLogCapture Capture;
    EXPECT_EQ(Players->FindRow<FTestPlayerRow>(FName("Nobody"), TEXT("Spawn"), false), nullptr);
    // Checked before the next lookup, which does log a warning.
    EXPECT_EQ(Capture.Num(), 0);
    EXPECT_EQ(Players->FindRow<FTestPlayerRow>(FName("Nobody"), TEXT("Spawn")), nullptr);
    EXPECT_TRUE(
        Capture.Contains("LogDataTable: Warning: FindRow (Spawn): row \"Nobody\" is not in data table"));
}

TEST(DataTable, RowsStayInTableOrderAndReplacingKeepsTheirPlace)
{
    UDataTable* Table = MakeTable(FTestPlayerRow::StaticStruct());
    // Added out of alphabetical order, so that table order can be told from sorted order.
    for (const char* Name : {"C", "A", "B"})
    {
        ASSERT_TRUE(Table->AddRow(FName(Name), PlayerRow(1, 0.0f)));
    }
    // A second row named A overwrites the first: the order stays C, A, B and its value becomes 2.
    ASSERT_TRUE(Table->AddRow(FName("A"), PlayerRow(2, 0.0f)));
    EXPECT_EQ(Table->GetRowNames(), (TArray<FName>{FName("C"), FName("A"), FName("B")}));
    EXPECT_EQ(Table->FindRow<FTestPlayerRow>(FName("A"), TEXT(""))->BaseHitPoint, 2);

    EXPECT_TRUE(Table->RemoveRow(FName("A")));
    // The result tells whether a row was there, so a repeated removal answers false.
    EXPECT_FALSE(Table->RemoveRow(FName("A")));
    EXPECT_EQ(Table->Num(), 2);

    TArray<FTestCharacterRow*> Rows;
    Table->GetAllRows(TEXT(""), Rows);
    ASSERT_EQ(Rows.Num(), 2);
    EXPECT_EQ(reinterpret_cast<uint8*>(Rows[0]), Table->FindRowUnchecked(FName("C")));
    TArray<FName> Visited;
    Table->ForeachRow<FTestPlayerRow>(TEXT(""), [&Visited](const FName& Key, const FTestPlayerRow&)
                                      { Visited.Add(Key); });
    EXPECT_EQ(Visited, (TArray<FName>{FName("C"), FName("B")}));

    Table->EmptyTable();
    EXPECT_EQ(Table->Num(), 0);
}

TEST(DataTable, AddRowRefusesRowsThatDoNotFitAndTablesWithoutRowStructs)
{
    // Opened before the first refusal so that the count at the end covers them all.
    FScopedLogCapture Capture;
    UDataTable* Players = MakePlayerTable();
    EXPECT_FALSE(Players->AddRow(FName("Other"), FTestOtherRow()));
    // A parent row lacks the fields the table's struct adds, so it can't fill a row.
    EXPECT_FALSE(Players->AddRow(FName("Parent"), FTestCharacterRow()));
    EXPECT_FALSE(Players->AddRow(NAME_None, PlayerRow(1, 0.0f)));
    EXPECT_EQ(Players->Num(), 2);

    // The reverse direction fits: a derived row contains everything the parent struct needs.
    UDataTable* Characters = MakeTable(FTestCharacterRow::StaticStruct());
    EXPECT_TRUE(Characters->AddRow(FName("FromPlayer"), PlayerRow(321, 0.0f)))
        << "the row struct's part is kept";
    EXPECT_EQ(Characters->FindRow<FTestCharacterRow>(FName("FromPlayer"), TEXT(""))->BaseHitPoint, 321);

    UDataTable* Empty = NewObject<UDataTable>();
    EXPECT_FALSE(Empty->AddRow(FName("Row"), PlayerRow(1, 0.0f)));
    EXPECT_EQ(Empty->FindRow<FTestPlayerRow>(FName("Row"), TEXT("")), nullptr);
    EXPECT_FALSE(Empty->SetRowStruct(nullptr));
    // The six are three refused rows for Players, then AddRow, FindRow and SetRowStruct on the
    // table without a struct.
    EXPECT_EQ(Capture.CountAtOrAbove(ELogVerbosity::Error), 6) << "each refusal says why";
}

TEST(DataTable, JsonRowsLoadByNameWithTheRowStructsFields)
{
    UDataTable* Table = MakeTable(FTestPlayerRow::StaticStruct());
    const TArray<FString> Problems = Table->CreateTableFromJSONString(TEXT(R"json([
        {"Name": "Hero", "BaseHitPoint": 500, "DodgeDuration": 0.25, "Moves": ["LATK", "HATK"]},
        {"Name": "Rookie", "UnknownField": true}
    ])json"));

    // gtest evaluates the streamed message only on failure, so Problems[0] isn't touched when the
    // array is empty. The unknown field in Rookie's row is therefore not reported as a problem.
    ASSERT_TRUE(Problems.IsEmpty()) << *Problems[0];
    EXPECT_EQ(Table->GetRowNames(), (TArray<FName>{FName("Hero"), FName("Rookie")}));
    const FTestPlayerRow* Hero = Table->FindRow<FTestPlayerRow>(FName("Hero"), TEXT(""));
    EXPECT_EQ(Hero->BaseHitPoint, 500);
    EXPECT_FLOAT_EQ(Hero->DodgeDuration, 0.25f);
    EXPECT_EQ(Hero->Moves, (TArray<FName>{FName("LATK"), FName("HATK")}));
    EXPECT_EQ(Table->FindRow<FTestPlayerRow>(FName("Rookie"), TEXT(""))->BaseHitPoint, 100)
        << "missing fields keep defaults";

    // The engine's export form reads back to the same rows.
    UDataTable* Copy = MakeTable(FTestPlayerRow::StaticStruct());
    ASSERT_TRUE(Copy->CreateTableFromJSONString(Table->GetTableAsJSON()).IsEmpty());
    EXPECT_EQ(Copy->GetRowNames(), Table->GetRowNames());
    EXPECT_EQ(Copy->FindRow<FTestPlayerRow>(FName("Hero"), TEXT(""))->Moves, Hero->Moves);
}

TEST(DataTable, BadJsonIsRefusedWithAReasonAndTheTableKeepsItsRows)
{
    struct FCase
    {
        const char* Json;
        const char* Problem;
    };
    // The cases go from text that doesn't parse, through a wrong outer shape and bad names, to
    // fields of the wrong type. A and a count as one name because FName compares without case,
    // 1e12 doesn't fit an int32, and the deeply nested arrays are refused as a whole.
    const FCase Cases[] = {
        {"", "not JSON"},
        {"{\"Name\": \"Hero\"}", "not a JSON array"},
        {"[1]", "row 0 is not an object"},
        {"[{\"BaseHitPoint\": 1}]", "\"Name\" string"},
        {"[{\"Name\": 5}]", "\"Name\" string"},
        {"[{\"Name\": \"\"}]", "empty, None or used twice"},
        {"[{\"Name\": \"A\"}, {\"Name\": \"a\"}]", "used twice"},
        {"[{\"Name\": \"A\", \"BaseHitPoint\": \"lots\"}]", "row \"A\""},
        {"[{\"Name\": \"A\", \"BaseHitPoint\": 1e12}]", "row \"A\""},
        {"[{\"Name\": \"A\", \"Moves\": \"LATK\"}]", "row \"A\""},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]"
         "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
         "not JSON"},
    };
    // One table serves all cases, so a refusal that dropped or added rows would show up at once.
    UDataTable* Table = MakePlayerTable();
    for (const FCase& Case : Cases)
    {
        const TArray<FString> Problems = Table->CreateTableFromJSONString(Case.Json);
        // Fatal, since the next line reads the first problem.
        ASSERT_FALSE(Problems.IsEmpty()) << Case.Json;
        EXPECT_TRUE(Problems[0].Contains(Case.Problem)) << Case.Json << ": " << *Problems[0];
        EXPECT_EQ(Table->GetRowNames(), (TArray<FName>{FName("Hero"), FName("Rookie")})) << Case.Json;
    }
    // Without a row struct even an empty array, which has no row to complain about, is refused.
    UDataTable* NoStruct = NewObject<UDataTable>();
    EXPECT_FALSE(NoStruct->CreateTableFromJSONString(TEXT("[]")).IsEmpty());
}

TEST(DataTable, ObjectJsonCarriesRowStructAndRowsIntoATableOfOtherRows)
{
    UDataTable* Players = MakePlayerTable();
    nlohmann::json Json;
    ASSERT_TRUE(FPropertyJson::ObjectToJson(Players, Json));
    EXPECT_EQ(Json.at("RowStruct"), "/Script/EngineTests.TestPlayerRow");
    EXPECT_EQ(Json.at("Rows").size(), 2u);

    // Starts with another struct and a row of its own, so loading has to replace both; the old row
    // can't be kept under the new struct.
    UDataTable* Others = MakeTable(FTestOtherRow::StaticStruct());
    FTestOtherRow Other;
    Other.Label = TEXT("Old row of another structure");
    Others->AddRow(FName("Old"), Other);
    FString Error;
    ASSERT_TRUE(FPropertyJson::JsonToObject(Json, Others, &Error)) << *Error;

    EXPECT_EQ(Others->GetRowStruct(), FTestPlayerRow::StaticStruct());
    EXPECT_EQ(Others->GetRowNames(), Players->GetRowNames());
    EXPECT_EQ(Others->FindRow<FTestPlayerRow>(FName("Hero"), TEXT(""))->BaseHitPoint, 500);

    // Keeps the valid rows and changes just the struct's name, so the error must come from the
    // name.
    Json["RowStruct"] = "/Script/EngineTests.TestSaveRecordThatIsNoRow";
    EXPECT_FALSE(FPropertyJson::JsonToObject(Json, Others, &Error));
    EXPECT_TRUE(Error.Contains("not a known table row structure")) << *Error;
}

// Content tables load from Content/<Path>.json through the asset registry.
class FDataTableContentTest : public ::testing::Test
{
protected:
    void SetUp() override { FPaths::SetRoot(TEXT("/Project/")); }
    // Runs before the fixture's members are destroyed, so the memory file system is still in place
    // during the reset.
    void TearDown() override
    {
        FAssetRegistry::Get().Reset();
        FPaths::SetRoot(FString());
    }

    // The ASSERT ends this helper alone; after a failed write the calling test goes on and fails
    // at its load.
    void WriteContent(const char* Path, const char* Text)
    {
        ASSERT_TRUE(FileSystem.SaveStringToFile(Text, FString(TEXT("/Project/Content/")) + Path));
    }

    // Order matters: Scope refers to FileSystem, so it is built after it and destroyed before it.
    // Both exist by the time SetUp runs.
    FMemoryFileSystem FileSystem;
    FScopedFileSystem Scope{FileSystem};
};

TEST_F(FDataTableContentTest, ContentTablesNameTheirRowStructAndRows)
{
    WriteContent("Data/DT_Players.json", R"json({"Class": "/Script/Engine.DataTable", "Properties": {
        "RowStruct": "/Script/EngineTests.TestPlayerRow",
        "Rows": [{"Name": "Hero", "BaseHitPoint": 700}, {"Name": "Rookie"}]}})json");

    UDataTable* Table = LoadObject<UDataTable>(nullptr, TEXT("/Game/Data/DT_Players.DT_Players"));

    ASSERT_NE(Table, nullptr);
    EXPECT_EQ(Table->GetRowStruct(), FTestPlayerRow::StaticStruct());
    EXPECT_EQ(Table->GetRowNames(), (TArray<FName>{FName("Hero"), FName("Rookie")}));
    FDataTableRowHandle Handle;
    Handle.DataTable = Table;
    Handle.RowName = FName("Hero");
    // The handle joins a table with a row name and follows the table's type rule, so the player
    // row can be read as its parent.
    ASSERT_NE(Handle.GetRow<FTestCharacterRow>(TEXT("Handle")), nullptr);
    EXPECT_EQ(Handle.GetRow<FTestCharacterRow>(TEXT("Handle"))->BaseHitPoint, 700);
    // A default handle names no table and answers null.
    EXPECT_EQ(FDataTableRowHandle().GetRow<FTestCharacterRow>(TEXT("Handle")), nullptr);
}

TEST_F(FDataTableContentTest, ABadContentTableLoadsNothingAndSaysWhy)
{
    WriteContent("Data/DT_Bad.json", R"json({"Class": "/Script/Engine.DataTable", "Properties": {
        "RowStruct": "/Script/EngineTests.TestPlayerRow",
        "Rows": [{"Name": "Hero", "BaseHitPoint": "strong"}]}})json");
    // Opened before the load, because the reason is read from the log and LoadObject itself
    // returns just null.
    FScopedLogCapture Capture;

    EXPECT_EQ(LoadObject<UDataTable>(nullptr, TEXT("/Game/Data/DT_Bad.DT_Bad")), nullptr);

    // One field of the wrong type rejects the whole table, and the message names the row to look
    // at.
    EXPECT_TRUE(Capture.Contains("row \"Hero\"")) << *Capture.Text();
}
} // namespace
