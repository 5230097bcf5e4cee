/*
 * Checks how a montage info is picked from a chooser table: rows are ranked by the tags and
 * direction they share with a request, rows without a usable montage info are passed over, and a
 * plain object choice is filtered by class. The fixture makes an empty table for each test,
 * AddInfo appends rows to it and Choose runs the ranking. Rows match unless a test adds a
 * predicate, so the metadata decides.
 */
#include "Feature/Character/AnimationChooser.h"

#include "ChooserTable.h"
#include "NativeGameplayTags.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// A parameter structure no row reads: every row matches.
struct FRankTestParam
{
    DECLARE_STRUCT(FRankTestParam)
    int32 Unused = 0;
};

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_RankTest_A, "AnimationChooserTest.A");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_RankTest_B, "AnimationChooserTest.B");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_RankTest_C, "AnimationChooserTest.C");
// By its dotted name this is the parent of A, B and C, which lets a case show that the tag
// hierarchy earns no score.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_RankTest_Parent, "AnimationChooserTest");

class AnimationChooserRankTest : public ::testing::Test
{
protected:
    void SetUp() override { Table = NewObject<UChooserTable>(nullptr, FName(TEXT("CT_RankTest"))); }
    void TearDown() override
    {
        for (UObject* Object : Objects)
        {
            Object->MarkAsGarbage();
        }
        Table->MarkAsGarbage();
    }
    // Appends, so the order of calls is the table order that settles ties. The info also goes into
    // Objects, because a test may reset the rows before TearDown marks the infos as garbage.
    UAnimMontageInfo* AddInfo(std::initializer_list<FGameplayTag> Tags, ESimpleDirection Direction)
    {
        UAnimMontageInfo* Info = NewObject<UAnimMontageInfo>();
        for (const FGameplayTag& Tag : Tags)
        {
            Info->Metadata.Tags.AddTag(Tag);
        }
        Info->Metadata.Direction = Direction;
        Objects.Add(Info);
        Table->AddRow(Info);
        return Info;
    }
    UAnimMontageInfo* Choose(const AnimMontageMetadata& Request)
    {
        return FAnimationChooser::ChooseAnimMontageInfo(nullptr, Table, Request, FRankTestParam());
    }

    UChooserTable* Table = nullptr;
    TArray<UObject*> Objects;
};
} // namespace

IMPLEMENT_STRUCT(FRankTestParam, "/Script/ProductionTests")
{
    REFLECT_PROPERTY(Struct, Unused);
}

TEST_F(AnimationChooserRankTest, RowsRankByExactTagMatchesAndTheDirectionTiesKeepTableOrder)
{
    AnimMontageMetadata Request;
    Request.Tags.AddTag(TAG_RankTest_A);
    Request.Tags.AddTag(TAG_RankTest_B);
    Request.Tags.AddTag(TAG_RankTest_C);
    Request.Direction = ESimpleDirection::Left;

    struct FCase
    {
        const char* Name;
        std::initializer_list<FGameplayTag> FirstTags;
        ESimpleDirection FirstDirection;
        std::initializer_list<FGameplayTag> SecondTags;
        ESimpleDirection SecondDirection;
        int32 Expected; // 0: the first row, 1: the second
    };
    // The expected rows fit one point for each exact tag and one for the direction. In the first
    // case A and B give 2 and the second row's A plus Left also gives 2, so the first row stays.
    // In the third, A plus Left gives 2 and loses to three tags with 3.
    const FCase Cases[] = {
        {"two tags against one tag and the direction: a tie keeps the first",
         {TAG_RankTest_A, TAG_RankTest_B},
         ESimpleDirection::Right,
         {TAG_RankTest_A},
         ESimpleDirection::Left,
         0},
        {"the same tie the other way round",
         {TAG_RankTest_A},
         ESimpleDirection::Left,
         {TAG_RankTest_A, TAG_RankTest_B},
         ESimpleDirection::Right,
         0},
        {"three tags beat one tag and the direction",
         {TAG_RankTest_A},
         ESimpleDirection::Left,
         {TAG_RankTest_A, TAG_RankTest_B, TAG_RankTest_C},
         ESimpleDirection::Right,
         1},
        {"a direction of None never scores", {}, ESimpleDirection::None, {}, ESimpleDirection::Left, 1},
        {"a parent tag is no exact match",
         {TAG_RankTest_Parent},
         ESimpleDirection::None,
         {TAG_RankTest_A},
         ESimpleDirection::None,
         1},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Table->Rows.Reset();
        // A braced list is evaluated left to right, so the first info is also the first table row
        // and Expected can index this array.
        UAnimMontageInfo* Rows[] = {AddInfo(Case.FirstTags, Case.FirstDirection),
                                    AddInfo(Case.SecondTags, Case.SecondDirection)};
        EXPECT_EQ(Choose(Request), Rows[Case.Expected]);
    }
}

TEST_F(AnimationChooserRankTest, NoTableOrNoMatchChoosesNothingAndASingleRowIsTaken)
{
    EXPECT_EQ(
        FAnimationChooser::ChooseAnimMontageInfo(nullptr, nullptr, AnimMontageMetadata(), FRankTestParam()),
        nullptr);
    EXPECT_EQ(Choose(AnimMontageMetadata()), nullptr);

    UAnimMontageInfo* Only = AddInfo({}, ESimpleDirection::None);
    // The row scores zero against an empty request and is still taken: a score is needed to win,
    // not to qualify.
    EXPECT_EQ(Choose(AnimMontageMetadata()), Only);

    // The failing predicate removes the only row before any ranking, so the answer is null again.
    Table->Rows[0].Predicates.Add([](const FChooserEvaluationContext&) { return false; });
    EXPECT_EQ(Choose(AnimMontageMetadata()), nullptr);
}

TEST_F(AnimationChooserRankTest, RowsThatAreNoValidMontageInfosAreNeverChosen)
{
    AnimMontageMetadata Request;
    Request.Tags.AddTag(TAG_RankTest_A);
    Request.Direction = ESimpleDirection::Left;
    // A destroyed montage info and a plain object would both outrank nothing; neither is compared.
    UAnimMontageInfo* Destroyed = AddInfo({TAG_RankTest_A}, ESimpleDirection::Left);
    UObject* Plain = NewObject<UObject>();
    Objects.Add(Plain);
    Table->AddRow(Plain);
    UAnimMontageInfo* Valid = AddInfo({}, ESimpleDirection::None);
    // Marked only after it was added, so the table still refers to it. With its tag and direction
    // it would beat Valid, which scores nothing, if it were compared.
    Destroyed->MarkAsGarbage();
    EXPECT_EQ(Choose(Request), Valid);
}

TEST_F(AnimationChooserRankTest, ChooseObjectAnswersOnlyResultsOfTheAskedClass)
{
    UObject* Plain = NewObject<UObject>();
    Objects.Add(Plain);
    Table->AddRow(Plain);
    EXPECT_EQ(
        FAnimationChooser::ChooseObject(nullptr, Table, FRankTestParam(), UAnimMontageInfo::StaticClass()),
        nullptr);
    EXPECT_EQ(FAnimationChooser::ChooseObject(nullptr, Table, FRankTestParam(), UObject::StaticClass()),
              Plain);
}
