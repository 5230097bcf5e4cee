/*
 * Checks what the enemy's animation chooser component feeds into its chooser tables and which
 * result it hands back. Each test assigns tables to the component, calls an Evaluate method, and
 * compares both the returned asset and the parameters the table received. The inputs come from
 * three places: the damage passed in, the enemy's weapons and state, and the last damage stored on
 * the enemy. Tables must be assigned before the evaluation, and recorded parameters are read after
 * it, because each evaluation overwrites them.
 */
#include "Feature/Enemy/AIAnimationChooserComponent.h"

#include "ChooserTable.h"
#include "Engine/World.h"
#include "Feature/Character/PairAnimationData.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Two separate tags, so a test can tell the hit's own tag from the one added for a special hurt.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_AIChooserTest_Hit, "AIChooserTest.Hit");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_AIChooserTest_SpecialHurt, "AIChooserTest.SpecialHurt");

// An enemy in a world that does not tick, with one table per kind whose single row records the
// parameter structure it was evaluated with.
class AIAnimationChooserComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
        ASSERT_NE(Enemy, nullptr);
        // The component comes from the spawned enemy and is not created here, so the tests also
        // cover its link back to its owner.
        Chooser = Enemy->AnimationChooserComponent;
        ASSERT_NE(Chooser, nullptr);
        ASSERT_EQ(Chooser->GetCharacterAI(), Enemy);
        // The hands hold different weapons so that swapping left and right would show up in the
        // recorded parameters.
        Enemy->SetWeaponLeftHandAndRightHand(EAIWeaponType::Shield, EAIWeaponType::Sword);
    }

    // Builds a table whose one row is accepted whatever the input, because its predicate returns
    // true after copying the parameters out. Recorded is captured by reference, so it must outlive
    // every evaluation of the table. The context must carry exactly a ParamType, since the pointer
    // is dereferenced without a check.
    template <class ParamType> UChooserTable* RecordingTable(UObject* Result, ParamType& Recorded)
    {
        UChooserTable* Table = NewObject<UChooserTable>();
        FChooserRow& Row = Table->AddRow(Result);
        Row.Predicates.Add(
            [&Recorded](const FChooserEvaluationContext& Context)
            {
                Recorded = *Context.GetParam<ParamType>();
                return true;
            });
        return Table;
    }

    FEngineTestFixture Game;
    ACharacterAIBase* Enemy = nullptr;
    UAIAnimationChooserComponent* Chooser = nullptr;
};
} // namespace

// The special tag is added only if the target is an enemy and the override is on. The second and
// third cases each switch off one of these conditions, and the hit's own tag must survive in all
// three.
TEST_F(AIAnimationChooserComponentTest, HurtTagsGainTheSpecialHurtTagOnlyWhenTheHitOverridesAnEnemysHurt)
{
    UAnimMontageInfo* Info = NewObject<UAnimMontageInfo>();
    AIHurtAnimationChooserParams Recorded;
    Chooser->HurtChooserTable = RecordingTable(Info, Recorded);

    struct FCase
    {
        const char* Name;
        ESpecialMontageTarget Target;
        bool bOverrideHurt;
        bool bExpectSpecial;
    };
    const FCase Cases[] = {
        {"enemy, overridden", ESpecialMontageTarget::Enemy, true, true},
        {"enemy, not overridden", ESpecialMontageTarget::Enemy, false, false},
        {"player, overridden", ESpecialMontageTarget::Player, true, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // A new damage value for each case keeps tags from one case out of the next.
        DamageProperty Damage;
        Damage.HitTags.AddTag(TAG_AIChooserTest_Hit);
        Damage.KnockbackLevel = EKnockbackLevel::Heavy;
        Damage.HitDirection = EHitDirection::BackLeft;
        Damage.DamageDirection = ESimpleDirection::Forward;
        Damage.bIsOverrideDamageDirection = true;
        // The override replaces the damage direction: Forward goes in and Backward must be
        // recorded. The hit direction is a separate value and passes through unchanged.
        Damage.OverrideDamageDirection = ESimpleDirection::Backward;
        Damage.SpecialMontageDamageData.Target = Case.Target;
        Damage.SpecialMontageDamageData.bOverrideHurt = Case.bOverrideHurt;
        // Set in all cases, so only the target and the override flag decide whether the tag
        // reaches the table.
        Damage.SpecialMontageDamageData.Hurt.Tag = TAG_AIChooserTest_SpecialHurt;
        EXPECT_EQ(Chooser->EvaluateHurt(Damage), Info);
        EXPECT_EQ(Recorded.KnockbackLevel, EKnockbackLevel::Heavy);
        EXPECT_EQ(Recorded.DamageDirection, ESimpleDirection::Backward);
        EXPECT_EQ(Recorded.HitDirection, EHitDirection::BackLeft);
        EXPECT_TRUE(Recorded.HitTags.HasTagExact(TAG_AIChooserTest_Hit));
        EXPECT_EQ(Recorded.HitTags.HasTagExact(TAG_AIChooserTest_SpecialHurt), Case.bExpectSpecial);
    }
}

// Both evaluations read the same damage but take different directions from it: a guard break uses
// the damage direction (Left), a deflection the desired attack direction (Right). Giving them
// different values shows up any mix-up.
TEST_F(AIAnimationChooserComponentTest, GuardBreakAndGetDeflectedCarryTheEnemysWeapons)
{
    UAnimMontageInfo* Info = NewObject<UAnimMontageInfo>();
    AIGuardBreakAnimationChooserParams GuardBreak;
    AIGetDeflectedAnimationChooserParams Deflected;
    Chooser->GuardBreakChooserTable = RecordingTable(Info, GuardBreak);
    Chooser->GetDeflectedChooserTable = RecordingTable(Info, Deflected);
    DamageProperty Damage;
    Damage.DesiredDirection = EDesiredAttackDirection::Right;
    Damage.DamageDirection = ESimpleDirection::Left;

    EXPECT_EQ(Chooser->EvaluateGuardBreak(Damage), Info);
    EXPECT_EQ(GuardBreak.WeaponTypeLeftHanded, EAIWeaponType::Shield);
    EXPECT_EQ(GuardBreak.WeaponTypeRightHanded, EAIWeaponType::Sword);
    EXPECT_EQ(GuardBreak.DamageDirection, ESimpleDirection::Left);
    EXPECT_EQ(Chooser->EvaluateGetDeflected(Damage), Info);
    EXPECT_EQ(Deflected.AttackDirection, EDesiredAttackDirection::Right);
    EXPECT_EQ(Deflected.WeaponTypeLeftHanded, EAIWeaponType::Shield);
}

// Neither row has a predicate, so both match and the choice rests on the direction in each
// montage's metadata. With no preference the first row, Left, wins by table order.
TEST_F(AIAnimationChooserComponentTest, GetParryRanksWithThePreferredDirection)
{
    UChooserTable* Table = NewObject<UChooserTable>();
    UAnimMontageInfo* Left = NewObject<UAnimMontageInfo>();
    Left->Metadata.Direction = ESimpleDirection::Left;
    UAnimMontageInfo* Right = NewObject<UAnimMontageInfo>();
    Right->Metadata.Direction = ESimpleDirection::Right;
    Table->AddRow(Left);
    Table->AddRow(Right);
    Chooser->GetParryChooserTable = Table;

    EXPECT_EQ(Chooser->EvaluateGetParry(FGameplayTagContainer(), ESimpleDirection::Right), Right);
    EXPECT_EQ(Chooser->EvaluateGetParry(FGameplayTagContainer(), ESimpleDirection::Left), Left);
    EXPECT_EQ(Chooser->EvaluateGetParry(FGameplayTagContainer(), ESimpleDirection::None), Left);
}

// Covers the ways to end with no animation: a table that was never assigned, or a result of the
// wrong class. Both give null.
TEST_F(AIAnimationChooserComponentTest, MissingTablesAndForeignQiDrainResultsChooseNothing)
{
    EXPECT_EQ(Chooser->EvaluateDead(), nullptr);
    EXPECT_EQ(Chooser->EvaluateHurt(DamageProperty()), nullptr);
    EXPECT_EQ(Chooser->EvaluateGetQiDrainChooser(FGameplayTagContainer(), EQiDrainDirection::Forward),
              nullptr);

    UChooserTable* Table = NewObject<UChooserTable>();
    // The row has no predicate and would be accepted, so the null result comes from the asset not
    // being of the Qi drain class.
    Table->AddRow(NewObject<UPairAnimationData>());
    Chooser->GetQiDrainChooserTable = Table;
    EXPECT_EQ(Chooser->EvaluateGetQiDrainChooser(FGameplayTagContainer(), EQiDrainDirection::Forward),
              nullptr);

    // The same call with an asset of the expected class returns it, and shows that the requested
    // direction reaches the table.
    UQiDrainPairAnimationData* Pair = NewObject<UQiDrainPairAnimationData>();
    AIQiDrainPairAnimationChooserParams Recorded;
    Chooser->GetQiDrainChooserTable = RecordingTable(Pair, Recorded);
    EXPECT_EQ(Chooser->EvaluateGetQiDrainChooser(FGameplayTagContainer(), EQiDrainDirection::Backward), Pair);
    EXPECT_EQ(Recorded.QiDrainDirection, EQiDrainDirection::Backward);
}

// EvaluateDead takes no argument, so the knockback level and hit tags must come from the damage
// stored on the enemy beforehand.
TEST_F(AIAnimationChooserComponentTest, DeathReadsTheLastTakenDamageAndTheQiDrainAvailability)
{
    UAnimMontageInfo* Info = NewObject<UAnimMontageInfo>();
    AIDeadAnimationChooserParams Recorded;
    Chooser->DeadChooserTable = RecordingTable(Info, Recorded);
    DamageProperty Damage;
    Damage.KnockbackLevel = EKnockbackLevel::KnockDown;
    Damage.HitTags.AddTag(TAG_AIChooserTest_Hit);
    Enemy->SetLastTakenDamage(Damage);
    // Both flags are raised so that Qi drain counts as available in the first evaluation.
    Enemy->bEnableGetQiDrain = true;
    Enemy->bQiDrainActivatable = true;

    EXPECT_EQ(Chooser->EvaluateDead(), Info);
    EXPECT_EQ(Recorded.KnockbackLevel, EKnockbackLevel::KnockDown);
    EXPECT_TRUE(Recorded.HitTags.HasTagExact(TAG_AIChooserTest_Hit));
    EXPECT_TRUE(Recorded.bIsQiDrainEanbled);
    EXPECT_FALSE(Recorded.bIsInAir);

    Enemy->bHasQiDrainCountLimit = true;
    // Reaching the limit is enough: a count equal to it already makes Qi drain unavailable,
    // although both flags above are still true.
    Enemy->QiDrainCount = Enemy->QiDrainCountLimit;
    // Called only to refresh Recorded, so its result is not looked at.
    Chooser->EvaluateDead();
    EXPECT_FALSE(Recorded.bIsQiDrainEanbled);
}
