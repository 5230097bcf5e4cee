/*
 * Checks how the montage for an enemy's hit reaction is chosen. UDACharacterFSM first draws one of
 * the entries that carry the hit's exact tag and then looks in that entry for the two directions
 * of the damage. AnimMontageWithPushBackVelocity picks among its own montage and variations, and
 * SelectMontageFromVariantPair decides between a normal and a heavy entry and settles the
 * push-back. The fixture's helpers build entries and requests, and its seeded random source makes
 * the draws repeatable.
 */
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
    // With a fixed seed the draws come out alike in each run, so the checks on what 64 of them
    // bring do not depend on luck.
    void SetUp() override { FMath::RandInit(47); }
    void TearDown() override
    {
        FMath::ResetRandomGenerator();
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
    // Makes an empty montage that the tests tell apart by its address alone, and notes it in
    // Garbage so that TearDown can retire it.
    UAnimMontage* Montage()
    {
        UAnimMontage* Out = NewObject<UAnimMontage>();
        Garbage.Add(Out);
        return Out;
    }
    static FGameplayTag Tag(const TCHAR* Name)
    {
        // With false, an unknown name raises no error but gives an invalid tag, which is why the
        // test asserts IsValid before it relies on one.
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
        // The flag makes the entry's own distance count; the 50 is what a successful lookup is
        // expected to hand back.
        Item.bIsOverridePushBackDistance = true;
        Item.PushBackVelocity.PushBackDistance = 50.0f;
        // FindOrAdd creates the inner map for Direction, so the entry answers this one pair of
        // directions and no other.
        Out.SpecialMontages.FindOrAdd(Direction).DesiredAttackDirectionMontages.Add(Desired, Item);
        return Out;
    }
    // Builds the request for a hit. The output fields keep their initial values, so what the
    // lookup writes can be told from what was there.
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
    // Both entries carry the same tag, but just this first one holds the direction Left.
    Data->SpecialDirectionMontages.Add(
        Entry(Special, ESimpleDirection::Left, EDesiredAttackDirection::Left, Left));
    Data->SpecialDirectionMontages.Add(
        Entry(Special, ESimpleDirection::Backward, EDesiredAttackDirection::Left, Back));

    SpecialDirectionMontageRequest ChildHit =
        Hit(Child, ESimpleDirection::Left, EDesiredAttackDirection::Left);
    EXPECT_FALSE(Data->GetDirectionSpecialMontage(ChildHit)) << "a child tag does not match";
    // Neither entry can answer this one: the first has Left but no desired direction Right, the
    // second has no Left at all.
    SpecialDirectionMontageRequest WrongDesired =
        Hit(Special, ESimpleDirection::Left, EDesiredAttackDirection::Right);

    // Either entry is picked; the picked one lacking the direction answers false.
    int32 Found = 0;
    int32 Missed = 0;
    for (int32 Draw = 0; Draw < 64; ++Draw)
    {
        // A new request for each draw, so that a montage from an earlier success cannot be taken
        // for the result of this one.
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
    // Both outcomes have to occur. A lookup that filtered by direction before drawing would find
    // Left each time and leave Missed at 0.
    EXPECT_GT(Found, 0);
    EXPECT_GT(Missed, 0);

    SpecialDirectionMontageRequest Override =
        Hit(Special, ESimpleDirection::Right, EDesiredAttackDirection::Left);
    Override.Damage.bIsOverrideDamageDirection = true;
    Override.Damage.OverrideDamageDirection = ESimpleDirection::Backward;
    // With the first entry gone a single one matches the tag, so the draw is certain. That entry
    // holds Backward, which the request names only in its override, as its plain direction is
    // Right.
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
    // The buff asks for a burning montage, but none is set yet, so the choice falls back to the
    // normal one instead of giving null.
    Damage.bIsBurningBuffActive = true;
    EXPECT_EQ(Item.SelectMontageFromVariants(Damage, nullptr), Normal) << "an empty burning set";
    Item.GetHitWithBurningBuffMontage = Burning;
    EXPECT_EQ(Item.SelectMontageFromVariants(Damage, nullptr), Burning);
    Damage.bIsBurningBuffActive = false;
    EXPECT_EQ(Item.SelectMontageFromVariants(Damage, nullptr), Normal);

    // A stream of another size is resized to the candidates and deals each once per round.
    Item.AnimationMontageVariations = {Variant};
    UniqueRandomIndex Stream;
    Stream.SetSize(5);
    TSet<UAnimMontage*> Round;
    for (int32 Draw = 0; Draw < 2; ++Draw)
    {
        // The order of the two draws is left open, so they are gathered in a set; a repeated
        // montage would leave the other one missing from it.
        Round.Add(Item.SelectMontageFromVariants(Damage, &Stream));
    }
    EXPECT_EQ(Stream.GetSize(), 2);
    EXPECT_TRUE(Round.Contains(Normal) && Round.Contains(Variant));

    Damage.bIsBurningBuffActive = true;
    // Without a main burning montage the variation is the sole candidate, as the null is not
    // counted. The stream shrinks from 2 to 1 and each draw gives the same montage.
    Item.GetHitWithBurningBuffMontage = nullptr;
    Item.GetHitWithBurningBuffMontageVariations = {BurningVariant};
    for (int32 Draw = 0; Draw < 4; ++Draw)
    {
        EXPECT_EQ(Item.SelectMontageFromVariants(Damage, &Stream), BurningVariant);
    }
    EXPECT_EQ(Stream.GetSize(), 1);
}

TEST_F(SpecialDirectionMontageTest, AVariantPairTakesTheHeavyEntryOnlyForHeavyHitsThatHaveItsMontage)
{
    UAnimMontage* NormalMontage = Montage();
    UAnimMontage* HeavyMontage = Montage();
    struct Case
    {
        const char* Name;
        EAttackType AttackType;
        // When false, the heavy entry loses its montage but keeps its push-back override, so the
        // two conditions are tested apart.
        bool bHeavyHasMontage;
        bool bNormalOverrides;
        UAnimMontage* ExpectedMontage;
        float ExpectedPushBack;
    };
    // The default push-back is 10; the normal entry's own 20, the heavy entry's 30.
    const Case Cases[] = {
        {"normal hit", EAttackType::Normal, true, false, NormalMontage, 10.0f},
        {"normal hit, its entry's push-back", EAttackType::Normal, true, true, NormalMontage, 20.0f},
        {"heavy hit", EAttackType::Heavy, true, false, HeavyMontage, 30.0f},
        {"heavy hit, heavy entry without a montage", EAttackType::Heavy, false, false, NormalMontage, 10.0f},
    };
    for (const Case& Each : Cases)
    {
        SCOPED_TRACE(Each.Name);
        AnimMontageWithPushBackVelocity Normal;
        Normal.AnimationMontage = NormalMontage;
        Normal.bIsOverridePushBackDistance = Each.bNormalOverrides;
        Normal.PushBackVelocity.PushBackDistance = 20.0f;
        AnimMontageWithPushBackVelocity Heavy;
        Heavy.AnimationMontage = Each.bHeavyHasMontage ? HeavyMontage : nullptr;
        Heavy.bIsOverridePushBackDistance = true;
        Heavy.PushBackVelocity.PushBackDistance = 30.0f;
        DamageProperty Hit;
        Hit.AttackType = Each.AttackType;
        PushBackVelocity Default;
        Default.PushBackDistance = 10.0f;

        UAnimMontage* Picked = nullptr;
        PushBackVelocity PushBack;
        // The push-back follows the entry that was chosen. In the last case the heavy entry has no
        // montage, so the normal one is taken; that one has no override, and the result is the
        // default 10, not 30.
        EXPECT_TRUE(SelectMontageFromVariantPair(Normal, Heavy, Hit, nullptr, Default, Picked, PushBack));
        EXPECT_EQ(Picked, Each.ExpectedMontage);
        EXPECT_FLOAT_EQ(PushBack.PushBackDistance, Each.ExpectedPushBack);
    }

    // The bag draws among the chosen entry's montage and variations; nothing to draw picks nothing.
    AnimMontageWithPushBackVelocity Normal;
    Normal.AnimationMontage = NormalMontage;
    Normal.AnimationMontageVariations = {Montage(), Montage()};
    UniqueRandomIndex Bag;
    UAnimMontage* Picked = nullptr;
    PushBackVelocity PushBack;
    EXPECT_TRUE(SelectMontageFromVariantPair(Normal, AnimMontageWithPushBackVelocity(), DamageProperty(),
                                             &Bag, PushBackVelocity(), Picked, PushBack));
    // One montage and two variations make three candidates, and the bag takes on that size.
    EXPECT_EQ(Bag.GetSize(), 3);
    // Picked still holds the montage of the call before, so the null checked afterwards shows that
    // a failed choice clears it.
    EXPECT_FALSE(SelectMontageFromVariantPair(AnimMontageWithPushBackVelocity(),
                                              AnimMontageWithPushBackVelocity(), DamageProperty(), nullptr,
                                              PushBackVelocity(), Picked, PushBack));
    EXPECT_EQ(Picked, nullptr);
}
