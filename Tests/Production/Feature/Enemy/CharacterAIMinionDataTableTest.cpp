/*
 * Feeds two JSON rows through a data table whose row struct is the minion record, then reads them
 * back by name. One row fills a map keyed by an enum and an array of nested records; the other
 * gives only its name. Together they check that written values arrive and that absent ones keep
 * their defaults or stay empty.
 */
#include "Feature/Enemy/CharacterAIMinionDataTable.h"

#include "Data/DataTable.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

TEST(CharacterAIMinionDataTable, GuardDownTimesAndCounterMeasuresLoadFromTheRow)
{
    UDataTable* Table = NewObject<UDataTable>();
    // The row struct has to be set before the JSON is read, because its reflected properties
    // decide how each key is parsed.
    Table->SetRowStruct(CharacterAIMinionDataTable::StaticStruct());
    const TArray<FString> Problems = Table->CreateTableFromJSONString(FString(R"json([
        {"Name": "Grunt",
         "TemporaryGuardDownStateMap": {"Hurt": 1.5, "GuardBreak": 4},
         "CounterMeasureConditions": [{"ReceivingDamageCount": 5, "DamageResolveFlags": 6}, {}]},
        {"Name": "Plain"}])json"));
    EXPECT_TRUE(Problems.IsEmpty()) << *FString::Join(Problems, TEXT("; "));

    const auto* Grunt = Table->FindRow<CharacterAIMinionDataTable>(FName(TEXT("Grunt")), TEXT("Test"));
    // Fatal on failure, since the lines below dereference the row.
    ASSERT_NE(Grunt, nullptr);
    ASSERT_EQ(Grunt->TemporaryGuardDownStateMap.Num(), 2);
    EXPECT_EQ(Grunt->TemporaryGuardDownStateMap.FindRef(EFSMAIStateType::Hurt), 1.5f);
    EXPECT_EQ(Grunt->TemporaryGuardDownStateMap.FindRef(EFSMAIStateType::GuardBreak), 4.0f);
    ASSERT_EQ(Grunt->CounterMeasureConditions.Num(), 2);
    EXPECT_EQ(Grunt->CounterMeasureConditions[0].ReceivingDamageCount, 5);
    EXPECT_EQ(Grunt->CounterMeasureConditions[0].DamageResolveFlags, 6);
    EXPECT_EQ(Grunt->CounterMeasureConditions[0].CheckPeriod, 10.0f) << "fields left out keep their defaults";
    // The second element was written as {}, so every value read from it is a default.
    const CounterMeasureCondition& Defaults = Grunt->CounterMeasureConditions[1];
    EXPECT_EQ(Defaults.ReceivingDamageCount, 3);
    EXPECT_TRUE(Defaults.bShouldNegateIfInSuperArmor);
    EXPECT_FALSE(Defaults.bCheckHitTags);

    const auto* Plain = Table->FindRow<CharacterAIMinionDataTable>(FName(TEXT("Plain")), TEXT("Test"));
    ASSERT_NE(Plain, nullptr);
    EXPECT_TRUE(Plain->TemporaryGuardDownStateMap.IsEmpty());
    EXPECT_TRUE(Plain->ObserveTargetActionDataAssets.IsEmpty());
    EXPECT_TRUE(Plain->CounterMeasureConditions.IsEmpty());
    Table->MarkAsGarbage();
}
