#include "Animation/AnimMontage.h"
#include "Feature/Enemy/DACharacterFSM.h"
#include "Feature/Enemy/EnemyMontageTypes.h"
#include "Feature/Narrative/Dialogue/UniqueRandomIndex.h"
#include "GameplayTagContainer.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Montages by name, a seeded random source restored after each case.
class SpecialDirectionMontageTest : public ::testing::Test
{
protected:
    void SetUp() override { FMath::RandInit(47); }
    void TearDown() override
    {
        FMath::ResetRandomGenerator();
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
    UAnimMontage* Montage()
    {
        UAnimMontage* Out = NewObject<UAnimMontage>();
        Garbage.Add(Out);
        return Out;
    }
    static FGameplayTag Tag(const TCHAR* Name)
    {
        return FGameplayTag::RequestGameplayTag(FName(Name), false);
    }
    // An entry with one reaction for (Direction, Desired).
    TaggedDirectionAnimMontageWithPushBackVelocity Entry(FGameplayTag EntryTag, ESimpleDirection Direction,
                                                         EDesiredAttackDirection Desired,
                                                         UAnimMontage* Reaction)
    {
        TaggedDirectionAnimMontageWithPushBackVelocity Out;
        Out.Tag = EntryTag;
        AnimMontageWithPushBackVelocity Item;
        Item.AnimationMontage = Reaction;
        Item.bIsOverridePushBackDistance = true;
        Item.PushBackVelocity.PushBackDistance = 50.0f;
        Out.SpecialMontages.FindOrAdd(Direction).DesiredAttackDirectionMontages.Add(Desired, Item);
        return Out;
    }
    static SpecialDirectionMontageRequest Hit(FGameplayTag HitTag, ESimpleDirection Direction,
                                              EDesiredAttackDirection Desired)
    {
        SpecialDirectionMontageRequest Out;
        Out.HitTag = HitTag;
        Out.Damage.DamageDirection = Direction;
        Out.Damage.DesiredDirection = Desired;
        return Out;
    }

    TArray<UObject*> Garbage;
};
} // namespace

TEST_F(SpecialDirectionMontageTest, OnlyTheExactTagMatchesAndThePickComesBeforeTheDirection)
{
    const FGameplayTag Special = Tag(TEXT("StatusEffect"));
    const FGameplayTag Child = Tag(TEXT("StatusEffect.Burn"));
    ASSERT_TRUE(Special.IsValid());
    ASSERT_TRUE(Child.IsValid());
    UAnimMontage* Left = Montage();
    UAnimMontage* Back = Montage();
    UDACharacterFSM* Data = NewObject<UDACharacterFSM>();
    Garbage.Add(Data);
    Data->SpecialDirectionMontages.Add(
        Entry(Special, ESimpleDirection::Left, EDesiredAttackDirection::Left, Left));
    Data->SpecialDirectionMontages.Add(
        Entry(Special, ESimpleDirection::Backward, EDesiredAttackDirection::Left, Back));

    SpecialDirectionMontageRequest ChildHit =
        Hit(Child, ESimpleDirection::Left, EDesiredAttackDirection::Left);
    EXPECT_FALSE(Data->GetDirectionSpecialMontage(ChildHit)) << "a child tag does not match";
    SpecialDirectionMontageRequest WrongDesired =
        Hit(Special, ESimpleDirection::Left, EDesiredAttackDirection::Right);

    // Either entry is picked; the picked one lacking the direction answers false.
    int32 Found = 0;
    int32 Missed = 0;
    for (int32 Draw = 0; Draw < 64; ++Draw)
    {
        SpecialDirectionMontageRequest Request =
            Hit(Special, ESimpleDirection::Left, EDesiredAttackDirection::Left);
        if (Data->GetDirectionSpecialMontage(Request))
        {
            ++Found;
            EXPECT_EQ(Request.OutMontage, Left);
            EXPECT_EQ(Request.OutPushBackVelocity.PushBackDistance, 50.0f);
        }
        else
        {
            ++Missed;
            EXPECT_EQ(Request.OutMontage, nullptr);
        }
        EXPECT_FALSE(Data->GetDirectionSpecialMontage(WrongDesired));
    }
    EXPECT_GT(Found, 0);
    EXPECT_GT(Missed, 0);

    SpecialDirectionMontageRequest Override =
        Hit(Special, ESimpleDirection::Right, EDesiredAttackDirection::Left);
    Override.Damage.bIsOverrideDamageDirection = true;
    Override.Damage.OverrideDamageDirection = ESimpleDirection::Backward;
    Data->SpecialDirectionMontages.RemoveAt(0);
    ASSERT_TRUE(Data->GetDirectionSpecialMontage(Override));
    EXPECT_EQ(Override.OutMontage, Back) << "the override direction counts";
}

TEST_F(SpecialDirectionMontageTest, VariantsPreferTheBurningSetAndFollowTheShuffleStream)
{
    UAnimMontage* Normal = Montage();
    UAnimMontage* Variant = Montage();
    UAnimMontage* Burning = Montage();
    UAnimMontage* BurningVariant = Montage();
    AnimMontageWithPushBackVelocity Item;
    Item.AnimationMontage = Normal;
    DamageProperty Damage;
    Damage.bIsBurningBuffActive = true;
    EXPECT_EQ(Item.SelectMontageFromVariants(Damage, nullptr), Normal) << "an empty burning set";
    Item.GetHitWithBurningBuffMontage = Burning;
    EXPECT_EQ(Item.SelectMontageFromVariants(Damage, nullptr), Burning);
    Damage.bIsBurningBuffActive = false;
    EXPECT_EQ(Item.SelectMontageFromVariants(Damage, nullptr), Normal);

    // A stream of another size is resized to the candidates and deals each once per round.
    Item.AnimationMontageVariations = {Variant};
    FUniqueRandomIndex Stream;
    Stream.SetSize(5);
    TSet<UAnimMontage*> Round;
    for (int32 Draw = 0; Draw < 2; ++Draw)
    {
        Round.Add(Item.SelectMontageFromVariants(Damage, &Stream));
    }
    EXPECT_EQ(Stream.GetSize(), 2);
    EXPECT_TRUE(Round.Contains(Normal) && Round.Contains(Variant));

    Damage.bIsBurningBuffActive = true;
    Item.GetHitWithBurningBuffMontage = nullptr;
    Item.GetHitWithBurningBuffMontageVariations = {BurningVariant};
    for (int32 Draw = 0; Draw < 4; ++Draw)
    {
        EXPECT_EQ(Item.SelectMontageFromVariants(Damage, &Stream), BurningVariant);
    }
    EXPECT_EQ(Stream.GetSize(), 1);
}

TEST(UniqueRandomIndex, DealsEveryIndexOncePerRound)
{
    FMath::RandInit(7);
    FUniqueRandomIndex Stream;
    EXPECT_EQ(Stream.GetNextIndex(), INDEX_NONE);
    Stream.SetSize(4);
    for (int32 Round = 0; Round < 3; ++Round)
    {
        TSet<int32> Seen;
        for (int32 Draw = 0; Draw < 4; ++Draw)
        {
            Seen.Add(Stream.GetNextIndex());
        }
        EXPECT_EQ(Seen.Num(), 4) << Round;
    }
    Stream.SetSize(-1);
    EXPECT_EQ(Stream.GetNextIndex(), INDEX_NONE);
}
