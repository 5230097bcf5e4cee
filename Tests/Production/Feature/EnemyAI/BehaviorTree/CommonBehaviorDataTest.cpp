// The common behaviour data: which subtree a tag and a pair of weapons get, and the move of the
// older tag table into the entries when the asset loads.
#include "Feature/EnemyAI/BehaviorTree/CommonBehaviorData.h"

#include "BehaviorTree/BehaviorTree.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(TagAttack, "AI.Test.CommonBehavior.Attack");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TagDodge, "AI.Test.CommonBehavior.Dodge");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TagRetreat, "AI.Test.CommonBehavior.Retreat");

class CommonBehaviorDataTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }
    void TearDown() override { Data->MarkAsGarbage(); }

    // Names must differ within a test: NewObject with the same outer, class and name would reuse
    // the existing object's place instead of making a second tree.
    UBehaviorTree* NewTree(const TCHAR* Name) { return NewObject<UBehaviorTree>(Data, FName(Name)); }
    static HandedWeaponSubtree Variant(UBehaviorTree* Subtree, EAIWeaponType Left, EAIWeaponType Right,
                                       bool bEnabled = true)
    {
        HandedWeaponSubtree Out;
        Out.bEnabled = bEnabled;
        Out.Subtree = Subtree;
        Out.WeaponTypeLeftHanded = Left;
        Out.WeaponTypeRightHanded = Right;
        return Out;
    }

    // Game is declared before Data, so the engine is up before NewObject makes the asset. A failed
    // readiness check in SetUp skips the test body, but TearDown still runs.
    FEngineTestFixture Game;
    UCommonBehaviorData* Data = NewObject<UCommonBehaviorData>();
};
} // namespace

TEST_F(CommonBehaviorDataTest, TheTagAndTheHandsChooseTheSubtree)
{
    UBehaviorTree* Generic = NewTree(TEXT("Generic"));
    UBehaviorTree* ShieldSword = NewTree(TEXT("ShieldSword"));
    UBehaviorTree* Disabled = NewTree(TEXT("Disabled"));
    UBehaviorTree* SecondMatch = NewTree(TEXT("SecondMatch"));
    CommonBehaviorSubtreeEntry Checked;
    Checked.Subtree = Generic;
    Checked.bUseHandCheck = true;
    // The order matters, as the first usable match is taken: ShieldSword comes before SecondMatch
    // with the same pair of hands. The other two can match their hands as well but are passed
    // over, one for being disabled and one for having no subtree.
    Checked.HandOverrides = {
        Variant(Disabled, EAIWeaponType::Bow, EAIWeaponType::Hand, false),
        Variant(nullptr, EAIWeaponType::Spear, EAIWeaponType::Hand),
        Variant(ShieldSword, EAIWeaponType::Shield, EAIWeaponType::Sword),
        Variant(SecondMatch, EAIWeaponType::Shield, EAIWeaponType::Sword),
    };
    Data->SubtreeEntries.Add(TagAttack, Checked);
    // A copy of the same entry under another tag, with only the hand check switched off below, so
    // a different result for Shield and Sword can come from that flag alone.
    CommonBehaviorSubtreeEntry Unchecked = Checked;
    Data->SubtreeEntries.Add(TagDodge, Unchecked);
    Data->SubtreeEntries[TagDodge].bUseHandCheck = false;

    struct FCase
    {
        const char* Name;
        FGameplayTag Tag;
        EAIWeaponType Left;
        EAIWeaponType Right;
        UBehaviorTree* Expected;
    };
    // The hands aren't interchangeable: Shield left and Sword right gives ShieldSword, while Sword
    // left and Shield right matches no variant and gives Generic.
    const FCase Cases[] = {
        {"the first matching variant", TagAttack, EAIWeaponType::Shield, EAIWeaponType::Sword, ShieldSword},
        {"no matching variant: the entry's own", TagAttack, EAIWeaponType::Sword, EAIWeaponType::Shield,
         Generic},
        {"a disabled variant is skipped", TagAttack, EAIWeaponType::Bow, EAIWeaponType::Hand, Generic},
        {"a variant without a subtree is skipped", TagAttack, EAIWeaponType::Spear, EAIWeaponType::Hand,
         Generic},
        {"without the hand check the variants are ignored", TagDodge, EAIWeaponType::Shield,
         EAIWeaponType::Sword, Generic},
        {"a tag without an entry", TagRetreat, EAIWeaponType::Hand, EAIWeaponType::Hand, nullptr},
        {"no tag", FGameplayTag(), EAIWeaponType::Hand, EAIWeaponType::Hand, nullptr},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Data->GetSubtree(Case.Tag, Case.Left, Case.Right), Case.Expected) << Case.Name;
    }
}

TEST_F(CommonBehaviorDataTest, LoadingMovesTheOlderTableIntoTheEntriesWhereTheyHaveNone)
{
    UBehaviorTree* Current = NewTree(TEXT("Current"));
    UBehaviorTree* Old = NewTree(TEXT("Old"));
    UBehaviorTree* OnlyOld = NewTree(TEXT("OnlyOld"));
    CommonBehaviorSubtreeEntry Entry;
    Entry.Subtree = Current;
    Entry.bUseHandCheck = true;
    Data->SubtreeEntries.Add(TagAttack, Entry);
    // TagAttack is in both tables and TagDodge only in the older one, so one load covers both the
    // conflict and the move.
    Data->SubtreeMap.Add(TagAttack, Old);
    Data->SubtreeMap.Add(TagDodge, OnlyOld);

    Data->PostLoad();
    EXPECT_TRUE(Data->SubtreeMap.IsEmpty());
    ASSERT_EQ(Data->SubtreeEntries.Num(), 2);
    EXPECT_EQ(Data->SubtreeEntries[TagAttack].Subtree, Current) << "an existing entry wins";
    EXPECT_TRUE(Data->SubtreeEntries[TagAttack].bUseHandCheck);
    const CommonBehaviorSubtreeEntry& Moved = Data->SubtreeEntries[TagDodge];
    EXPECT_EQ(Moved.Subtree, OnlyOld);
    // A moved entry has the hand check off and no variants, so the tag gives its one tree
    // whichever weapons are held; the last line tries this with one pair.
    EXPECT_FALSE(Moved.bUseHandCheck);
    EXPECT_TRUE(Moved.HandOverrides.IsEmpty());
    EXPECT_EQ(Data->GetSubtree(TagDodge, EAIWeaponType::Hand, EAIWeaponType::Hand), OnlyOld);
}
