/*
 * Checks how a chooser table picks results: which rows match a parameter struct, how matches are
 * ranked against a request, what comes back when nothing fits, and which tables are refused at
 * load. The first group of tests builds a table in memory, hands a reflected struct to an
 * evaluation context and compares the names of the results found. The second group writes tables
 * as JSON into a memory file system and loads them through the asset registry. Both groups share
 * the process-wide object store, so each fixture marks its objects as garbage and collects them
 * before the next test runs.
 */
#include "ChooserTable.h"
#include "Misc/FileSystem.h"
#include "NativeGameplayTags.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectIterator.h"

#include <gtest/gtest.h>

UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Heavy, "ChooserTest.Heavy");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Dodge, "ChooserTest.Dodge");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Left, "ChooserTest.Left");

// The order matters: columns compare the underlying number, so the 2.0 in the DodgeCount condition
// means Dodge2 (None is 0, Dodge1 is 1).
enum class ETestDodgeCount : uint8
{
    None,
    Dodge1,
    Dodge2,
};
DECLARE_ENUM(ETestDodgeCount)

struct FTestLastMove
{
    DECLARE_STRUCT(FTestLastMove)

    FGameplayTagContainer Tags;
    int32 Count = 0;
};

// The parameter the tests evaluate against. The defaults fail the DodgeCount, bIsPerfectDodge and
// tag conditions, so a case sets just the fields that should make a row match. TargetDistance is
// the exception: its default 0 already passes "less than 300".
struct FTestDodgeParam
{
    DECLARE_STRUCT(FTestDodgeParam)

    ETestDodgeCount DodgeCount = ETestDodgeCount::None;
    bool bIsPerfectDodge = false;
    float TargetDistance = 0.0f;
    FGameplayTagContainer SpecialTags;
    FTestLastMove LastMove;
};

// Columns find fields by their reflected names, so the names listed here must stay equal to the
// strings in the tests, such as "LastMove.Tags".
IMPLEMENT_STRUCT(FTestLastMove, "/Script/ChooserTests")
{
    REFLECT_PROPERTY(Struct, Tags);
    REFLECT_PROPERTY(Struct, Count);
}

IMPLEMENT_ENUM(ETestDodgeCount, "/Script/ChooserTests")
{
    Enum.Value(ETestDodgeCount::None, "None");
    Enum.Value(ETestDodgeCount::Dodge1, "Dodge1");
    Enum.Value(ETestDodgeCount::Dodge2, "Dodge2");
}

IMPLEMENT_STRUCT(FTestDodgeParam, "/Script/ChooserTests")
{
    REFLECT_PROPERTY(Struct, DodgeCount);
    REFLECT_PROPERTY(Struct, bIsPerfectDodge);
    REFLECT_PROPERTY(Struct, TargetDistance);
    REFLECT_PROPERTY(Struct, SpecialTags);
    REFLECT_PROPERTY(Struct, LastMove);
}

// An empty class unrelated to UChooserTable, so a test can ask for one result class and see
// results of the other left out.
class UTestMontageResult : public UObject
{
    DECLARE_CLASS(UTestMontageResult, UObject)
};

IMPLEMENT_CLASS(UTestMontageResult, "/Script/ChooserTests") {}

namespace
{
// Objects of one test, freed at its end so every test starts from the same process state.
class FChooserTest : public ::testing::Test
{
protected:
    void SetUp() override { Table = NewObject<UChooserTable>(nullptr, FName(TEXT("CT_Dodge"))); }
    void TearDown() override
    {
        // The results have the table as their outer but are marked one by one. All marking comes
        // before the single collection, which then frees the lot, so the next SetUp can create
        // "CT_Dodge" afresh.
        Table->MarkAsGarbage();
        for (UObject* Result : Results)
        {
            Result->MarkAsGarbage();
        }
        CollectGarbage();
    }
    UObject* MakeResult(const TCHAR* Name)
    {
        UObject* Result = NewObject<UTestMontageResult>(Table, FName(Name));
        Results.Add(Result);
        return Result;
    }
    // Value is a number for every kind of field: 1.0 stands for true and 2.0 for the third
    // enumerator. For HasAnyTag the callers pass 0.0 and add the tags to the returned condition
    // themselves.
    static FChooserColumnCondition Column(const TCHAR* Name, EChooserCompare Compare, double Value)
    {
        FChooserColumnCondition Condition;
        Condition.PropertyName = Name;
        Condition.Compare = Compare;
        Condition.Value = Value;
        return Condition;
    }
    // Keeps the order of Found, so comparing with an expected list checks order as well as
    // content. Each result must hold an object.
    TArray<FString> Names(const TArray<FChooserResult>& Found) const
    {
        TArray<FString> Out;
        for (const FChooserResult& Result : Found)
        {
            Out.Add(Result.Object->GetName());
        }
        return Out;
    }

    UChooserTable* Table = nullptr;
    TArray<UObject*> Results;
};

TEST_F(FChooserTest, RowsMatchTheirConditionsInRowOrder)
{
    Table->AddRow(MakeResult(TEXT("PerfectDodge")))
        .Conditions.Add(Column(TEXT("bIsPerfectDodge"), EChooserCompare::Equal, 1.0));
    FChooserRow& Second = Table->AddRow(MakeResult(TEXT("SecondDodge")));
    // Both conditions must hold. SecondClose passes with 2 >= 2 and 120 < 300; SecondFar has the
    // same count but fails on 900 < 300. The row is completed before the next AddRow, so the
    // reference is not used after the table grows.
    Second.Conditions.Add(Column(TEXT("DodgeCount"), EChooserCompare::GreaterOrEqual, 2.0));
    Second.Conditions.Add(Column(TEXT("TargetDistance"), EChooserCompare::Less, 300.0));
    FChooserRow& Tagged = Table->AddRow(MakeResult(TEXT("HeavyDodge")));
    FChooserColumnCondition TagColumn = Column(TEXT("SpecialTags"), EChooserCompare::HasAnyTag, 0.0);
    TagColumn.Tags.AddTag(TAG_Test_Heavy);
    Tagged.Conditions.Add(TagColumn);
    Table->AddRow(MakeResult(TEXT("Anything")));
    // Without conditions this row would match each case, so its absence from the expected lists
    // shows that bDisabled alone keeps it out.
    Table->AddRow(MakeResult(TEXT("Disabled"))).bDisabled = true;

    struct FCase
    {
        FTestDodgeParam Param;
        TArray<FString> Expected;
    };
    FTestDodgeParam Perfect;
    Perfect.bIsPerfectDodge = true;
    FTestDodgeParam SecondClose;
    SecondClose.DodgeCount = ETestDodgeCount::Dodge2;
    SecondClose.TargetDistance = 120.0f;
    FTestDodgeParam SecondFar = SecondClose;
    SecondFar.TargetDistance = 900.0f;
    FTestDodgeParam Heavy;
    Heavy.SpecialTags.AddTag(TAG_Test_Heavy);
    const FCase Cases[] = {
        {Perfect, {TEXT("PerfectDodge"), TEXT("Anything")}},
        {SecondClose, {TEXT("SecondDodge"), TEXT("Anything")}},
        {SecondFar, {TEXT("Anything")}},
        {Heavy, {TEXT("HeavyDodge"), TEXT("Anything")}},
    };
    for (const FCase& Case : Cases)
    {
        FChooserEvaluationContext Context;
        Context.AddStructParam(Case.Param);
        TArray<FChooserResult> Found;
        Table->EvaluateChooser(Context, Found, UTestMontageResult::StaticClass());
        EXPECT_EQ(Names(Found), Case.Expected);
        // The single evaluation must give the first entry of the full list. Expected[0] exists in
        // each case because the "Anything" row matches them all.
        EXPECT_EQ(Table->EvaluateChooserSingle(Context)->GetName(), Case.Expected[0]);
    }
}

TEST_F(FChooserTest, HighestRankedMatchWinsAndTiesKeepRowOrder)
{
    // Request: tags Heavy and Dodge, direction 2 (left).
    FChooserRowMetadata Request;
    Request.Tags.AddTag(TAG_Test_Heavy);
    Request.Tags.AddTag(TAG_Test_Dodge);
    Request.Direction = 2;
    struct FRow
    {
        const TCHAR* Name;
        TArray<FGameplayTag> Tags;
        int32 Direction;
    };
    // The ranks in the margin fit one point per tag shared with Request plus one for an equal
    // Direction: TwoTagsOtherSide gets 2 + 0, TagAndSide 1 + 1, OneTag 1 + 0.
    const FRow Rows[] = {
        {TEXT("OneTag"), {TAG_Test_Heavy}, 0},                           // 1
        {TEXT("TwoTagsOtherSide"), {TAG_Test_Heavy, TAG_Test_Dodge}, 1}, // 2
        {TEXT("TagAndSide"), {TAG_Test_Dodge}, 2},                       // 2, after the row above
        {TEXT("Unrelated"), {TAG_Test_Left}, 0},                         // 0
    };
    for (const FRow& Row : Rows)
    {
        FChooserRow& Added = Table->AddRow(MakeResult(Row.Name));
        for (const FGameplayTag& Tag : Row.Tags)
        {
            Added.Metadata.Tags.AddTag(Tag);
        }
        Added.Metadata.Direction = Row.Direction;
    }
    FChooserEvaluationContext Context;
    Context.AddStructParam(FTestDodgeParam());
    TArray<FChooserResult> Found;
    // No row has conditions, so all four are found. Sorting only reorders them: "Unrelated" stays
    // in the list, last, with rank 0.
    Table->EvaluateChooser(Context, Found);
    UChooserTable::StableSortByRank(Found, Request);
    EXPECT_EQ(Names(Found), TArray<FString>({TEXT("TwoTagsOtherSide"), TEXT("TagAndSide"), TEXT("OneTag"),
                                             TEXT("Unrelated")}));
    // The tie is decided by row order: swapping the two rows swaps the winner.
    Table->Rows.Swap(1, 2);
    // Found still holds the first evaluation's sorted results. The check below relies on
    // EvaluateChooser replacing them: if new ones were appended, the old TwoTagsOtherSide would
    // stay ahead in the stable sort.
    Table->EvaluateChooser(Context, Found);
    UChooserTable::StableSortByRank(Found, Request);
    EXPECT_EQ(Found[0].Object->GetName(), TEXT("TagAndSide"));
}

TEST_F(FChooserTest, ColumnsReachIntoNestedStructs)
{
    FChooserColumnCondition AfterHeavy = Column(TEXT("LastMove.Tags"), EChooserCompare::HasAnyTag, 0.0);
    AfterHeavy.Tags.AddTag(TAG_Test_Heavy);
    Table->AddRow(MakeResult(TEXT("AfterHeavy"))).Conditions.Add(AfterHeavy);
    Table->AddRow(MakeResult(TEXT("Repeated")))
        .Conditions.Add(Column(TEXT("LastMove.Count"), EChooserCompare::GreaterOrEqual, 2.0));
    // A step that is missing, or that does not lead into a struct, never matches.
    Table->AddRow(MakeResult(TEXT("Missing")))
        .Conditions.Add(Column(TEXT("LastMove.Cont"), EChooserCompare::Equal, 0.0));
    // Both bad paths compare with 0.0 on purpose of the check: Count is 0 in two cases and
    // TargetDistance in all three, so reading an unresolved path as zero would make these rows
    // appear.
    Table->AddRow(MakeResult(TEXT("NotAStruct")))
        .Conditions.Add(Column(TEXT("TargetDistance.Tags"), EChooserCompare::Equal, 0.0));
    Table->AddRow(MakeResult(TEXT("Anything")));

    struct FCase
    {
        int32 Count;
        bool bHeavy;
        TArray<FString> Expected;
    };
    // Count 0 fails "at least 2" and 3 passes it, while bHeavy alone decides AfterHeavy. Neither
    // bad path may show up in any case.
    const FCase Cases[] = {
        {0, false, {TEXT("Anything")}},
        {0, true, {TEXT("AfterHeavy"), TEXT("Anything")}},
        {3, true, {TEXT("AfterHeavy"), TEXT("Repeated"), TEXT("Anything")}},
    };
    for (const FCase& Case : Cases)
    {
        FTestDodgeParam Param;
        Param.LastMove.Count = Case.Count;
        if (Case.bHeavy)
        {
            Param.LastMove.Tags.AddTag(TAG_Test_Heavy);
        }
        FChooserEvaluationContext Context;
        Context.AddStructParam(Param);
        TArray<FChooserResult> Found;
        Table->EvaluateChooser(Context, Found, UTestMontageResult::StaticClass());
        EXPECT_EQ(Names(Found), Case.Expected);
    }
}

TEST_F(FChooserTest, MissingColumnsResultClassesAndFallbacks)
{
    // The misspelt column asks for 0, which the real DodgeCount would satisfy, so a match here
    // would mean the missing name was read as zero.
    Table->AddRow(MakeResult(TEXT("Typo")))
        .Conditions.Add(Column(TEXT("DodgeCont"), EChooserCompare::Equal, 0.0));
    // The row's result is the table itself, behind a predicate that holds for any context. Asking
    // for a UTestMontageResult must therefore end in null, or in the fallback once one is set, and
    // not in an endless descent.
    Table->AddRow(Table).Predicates.Add([](const FChooserEvaluationContext&) { return true; });
    FChooserEvaluationContext Context;
    Context.AddStructParam(FTestDodgeParam());
    EXPECT_EQ(Table->EvaluateChooserSingle(Context, UTestMontageResult::StaticClass()), nullptr);
    Table->FallbackResult = MakeResult(TEXT("Fallback"));
    EXPECT_EQ(Table->EvaluateChooserSingle(Context, UTestMontageResult::StaticClass())->GetName(),
              TEXT("Fallback"));
    // The matching row has a result of the requested class, so it wins over the fallback that is
    // now set.
    EXPECT_EQ(Table->EvaluateChooserSingle(Context, UChooserTable::StaticClass()), Table);
    // A context without a parameter matches only rows without conditions.
    EXPECT_EQ(Table->EvaluateChooserSingle(FChooserEvaluationContext(), nullptr), Table);
}
} // namespace

namespace
{
// Chooser tables read from content files in memory; what a test loads is freed at its end.
class FChooserContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FAssetRegistry::Get().Reset();
        FAssetRegistry::Get().SetContentDir(TEXT("/mem/Content"));
    }
    void TearDown() override
    {
        FAssetRegistry::Get().Reset();
        for (TObjectIterator<UChooserTable> It; It; ++It)
        {
            // Spares tables in the transient package and archetypes. The class default object is
            // an archetype outside that package, so the flag test is what keeps it alive for later
            // tests.
            if (It->GetPackage() != GetTransientPackage() && !It->HasAnyFlags(RF_ArchetypeObject))
            {
                It->MarkAsGarbage();
            }
        }
        CollectGarbage();
    }
    // Content/Choosers/<Name>.json: a table whose one row's result is the table Result.
    void WriteTable(const TCHAR* Name, const TCHAR* Result)
    {
        // The name appears twice because an object path is package, dot, object: "CT_Pong" becomes
        // "/Game/Choosers/CT_Pong.CT_Pong". A null Result writes an empty row, which ends a chain.
        const FString Row =
            Result ? FString::Printf(TEXT("{\"Result\": \"/Game/Choosers/%s.%s\"}"), Result, Result)
                   : FString(TEXT("{}"));
        // The contents come first and the path second. A failed ASSERT leaves only this helper;
        // the test is marked failed but its body goes on.
        ASSERT_TRUE(Files.SaveStringToFile(
            FString::Printf(
                TEXT("{\"Class\": \"/Script/Chooser.ChooserTable\", \"Properties\": {\"Rows\": [%s]}}"),
                *Row),
            FString::Printf(TEXT("/mem/Content/Choosers/%s.json"), Name)));
    }

    FMemoryFileSystem Files;
    // Holds a reference to Files, so it must be declared after it: members are built in order and
    // destroyed in reverse. Both exist before SetUp runs and outlive TearDown.
    FScopedFileSystem InstalledFiles{Files};
};
} // namespace

// A chooser whose row leads back to the chooser (at once or through another chooser) could never
// give a result: it is refused when it loads, with its file and row. A chain without a loop loads.
TEST_F(FChooserContentTest, AChooserThatLeadsBackToItselfIsRefusedAtLoad)
{
    // All the files are written before the first load, because checking CT_Ping means following
    // its row into CT_Pong and back.
    WriteTable(TEXT("CT_Self"), TEXT("CT_Self"));
    WriteTable(TEXT("CT_Ping"), TEXT("CT_Pong"));
    WriteTable(TEXT("CT_Pong"), TEXT("CT_Ping"));
    WriteTable(TEXT("CT_Outer"), TEXT("CT_Inner"));
    WriteTable(TEXT("CT_Inner"), nullptr);
    struct FCase
    {
        const TCHAR* Table;
        const TCHAR* Error; // null: it loads
    };
    const FCase Cases[] = {
        {TEXT("CT_Self"),
         TEXT("/mem/Content/Choosers/CT_Self.json: Rows[0]: the result is the chooser itself")},
        {TEXT("CT_Ping"),
         TEXT("/mem/Content/Choosers/CT_Ping.json: Rows[0]: the result CT_Pong leads back to the chooser")},
        {TEXT("CT_Outer"), nullptr},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Table);
        FString Error;
        const UObject* Loaded = FAssetRegistry::Get().LoadAsset(
            FSoftObjectPath(FString::Printf(TEXT("/Game/Choosers/%s.%s"), Case.Table, Case.Table)), &Error);
        if (!Case.Error)
        {
            // On failure the loader's own message is printed with the case.
            EXPECT_NE(Cast<UChooserTable>(Loaded), nullptr) << *Error;
            continue;
        }
        EXPECT_EQ(Loaded, nullptr);
        // The whole text is compared, so the message must name the requested file, the row index
        // and, for an indirect loop, the chooser that leads back.
        EXPECT_EQ(Error, FString(Case.Error));
    }
}
