/*
 * Checks which montage the player's animation chooser returns and which parameters it hands to its
 * chooser tables. The tests use one-row tables whose predicate copies the parameter and accepts
 * it, so both the answer and the question can be read afterwards. Attack tests vary the target,
 * the damage ratios, the enemy's speed and the previous state; defence tests vary the damage
 * outcome and its tags. Player and enemy fields are written directly, so no fight has to be played
 * out.
 */
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"

#include "ChooserTable.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterDamageMapData.h"
#include "Feature/Character/Component/CharacterDamageMapComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Defined natively for this test, so the tag checks need no entry in the project's tag
// configuration.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_PlayerChooserTest_Hit, "PlayerChooserTest.Hit");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_PlayerChooserTest_Block, "PlayerChooserTest.Block");

// Takes the chooser from a spawned player instead of making one, so the tests also cover the link
// between the two that evaluation relies on.
class PlayerAnimationChooserComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        Chooser = Player->AnimationChooserComponent;
        ASSERT_NE(Chooser, nullptr);
        ASSERT_EQ(Chooser->GetCharacterPlayer(), Player);
    }

    // Builds a table that answers any question with Result. Recorded is captured by reference, so
    // it has to outlive the last evaluation of the table. ParamType must be the type the chooser
    // passes, because the pointer from GetParam is dereferenced without a check.
    template <class ParamType> UChooserTable* RecordingTable(UObject* Result, ParamType& Recorded)
    {
        UChooserTable* Table = NewObject<UChooserTable>();
        Table->AddRow(Result).Predicates.Add(
            [&Recorded](const FChooserEvaluationContext& Context)
            {
                Recorded = *Context.GetParam<ParamType>();
                return true;
            });
        return Table;
    }

    FEngineTestFixture Game;
    ACharacterPlayerBase* Player = nullptr;
    UPlayerAnimationChooserComponent* Chooser = nullptr;
};
} // namespace

TEST_F(PlayerAnimationChooserComponentTest, ALightAttackWithoutTargetUsesTheLightAttackTableAlone)
{
    UAnimMontageInfo* Light = NewObject<UAnimMontageInfo>();
    UAnimMontageInfo* Finisher = NewObject<UAnimMontageInfo>();
    PlayerLightAttackChooserParam Recorded;
    // Keeps its default type None unless the finisher table's predicate runs, which is how the
    // last check tells whether that table was consulted.
    PlayerLightAttackChooserParam FinisherRecorded;
    Chooser->LightAttackChooserTable = RecordingTable(Light, Recorded);
    Chooser->FinisherChooserTable = RecordingTable(Finisher, FinisherRecorded);
    // Set before the request, since the parameter is filled from the player's state when the
    // animation is asked for.
    Player->SetIsSprinting(true);

    EXPECT_EQ(Player->NextLightAttackAnimation(ELightAttackType::LightAttack), Light);
    EXPECT_EQ(Recorded.LightAttackType, ELightAttackType::LightAttack);
    EXPECT_EQ(Recorded.TargetDistance, 0.0f);
    EXPECT_EQ(Recorded.TargetDirection, ESimpleDirection::None);
    EXPECT_FALSE(Recorded.bIsFinishingBlow);
    EXPECT_TRUE(Recorded.bIsSprinting);
    EXPECT_EQ(FinisherRecorded.LightAttackType, ELightAttackType::None) << "the finisher table was asked";
}

TEST_F(PlayerAnimationChooserComponentTest, AFinishingLightAttackAsksTheFinisherTableFirstAndFallsBack)
{
    // The light attack deals 2 x 10 and the heavy one 0.5 x 10; the enemy has 15 hit points left,
    // so only the light attack is lethal.
    UCharacterDamageMapData* DamageMap = NewObject<UCharacterDamageMapData>();
    DamageCalculation Light;
    Light.AttackDamageRatio = 2.0f;
    DamageMap->DamagesMap.Add(TAG_DamageCalculation_Player_LATK, Light);
    DamageCalculation Heavy;
    Heavy.AttackDamageRatio = 0.5f;
    DamageMap->DamagesMap.Add(TAG_DamageCalculation_Player_HATK, Heavy);
    Player->DamageMapComponent->DamageMapData = DamageMap;
    Player->SetBaseStatusAttackDamage(10);
    ACharacterAIBase* Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
    ASSERT_NE(Enemy, nullptr);
    // Placed 300 units along X, which makes the expected TargetDistance exactly 300: it runs
    // between the actors' locations and not between their capsules.
    Enemy->SetActorLocation(Player->GetActorLocation() + FVector(300.0, 0.0, 0.0));
    // Light damage is 2 x 10 = 20, at least 15 and so lethal; heavy damage is 0.5 x 10 = 5 and
    // leaves the enemy standing.
    Enemy->HitPoint.Value = 15;
    // Written directly, so the test does not depend on the target search.
    Player->SoftLockPlayerComp->SoftLockTarget = Enemy;
    // Everything below rests on this: without a lethal hit the finisher table would not be asked,
    // and the failures would point at the wrong place.
    ASSERT_TRUE(UPlayerAnimationChooserComponent::IsDamageLethalToTarget(Player, Enemy,
                                                                         TAG_DamageCalculation_Player_LATK));

    UAnimMontageInfo* LightInfo = NewObject<UAnimMontageInfo>();
    UAnimMontageInfo* FinisherInfo = NewObject<UAnimMontageInfo>();
    PlayerLightAttackChooserParam Recorded;
    PlayerLightAttackChooserParam FinisherRecorded;
    Chooser->LightAttackChooserTable = RecordingTable(LightInfo, Recorded);
    struct FCase
    {
        const char* Name;
        bool bFinisherRow;
        UAnimMontageInfo* Expected;
    };
    const FCase Cases[] = {
        {"the finisher table answers", true, FinisherInfo},
        {"an empty finisher result falls back to the light attacks", false, LightInfo},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Both records are cleared so that a row cannot pass on values left by the row before it.
        Recorded = PlayerLightAttackChooserParam();
        FinisherRecorded = PlayerLightAttackChooserParam();
        // A new table without rows gives no result, which is what sends the request on to the
        // light attack table.
        Chooser->FinisherChooserTable =
            Case.bFinisherRow ? RecordingTable(FinisherInfo, FinisherRecorded) : NewObject<UChooserTable>();
        EXPECT_EQ(Player->NextLightAttackAnimation(ELightAttackType::LightAttack), Case.Expected);
        // On the fallback the light attack table gets the finishing flag and the distance too, so
        // its rows can still tell a lethal strike from an ordinary one.
        const PlayerLightAttackChooserParam& Asked = Case.bFinisherRow ? FinisherRecorded : Recorded;
        EXPECT_TRUE(Asked.bIsFinishingBlow);
        EXPECT_NEAR(Asked.TargetDistance, 300.0f, 0.01f);
    }

    // A running enemy: a finishing light attack strikes at once, a heavy attack that does not
    // kill aims where the enemy will be.
    Enemy->GetCharacterMovement()->Velocity = FVector(100.0, 0.0, 0.0);
    // The enemy now moves away at 100 units a second, yet the finisher must still be asked with
    // the plain 300.
    Chooser->FinisherChooserTable = RecordingTable(FinisherInfo, FinisherRecorded);
    Player->NextLightAttackAnimation(ELightAttackType::LightAttack);
    EXPECT_NEAR(FinisherRecorded.TargetDistance, 300.0f, 0.01f);
    // The heavy attack's 5 damage does not kill, so the enemy's movement is added to the distance:
    // a prediction time of 0.2 s would give 300 + 100 x 0.2 = 320.
    Chooser->FinisherChooserTable = nullptr;
    Chooser->EvaluateLightAttack(ELightAttackType::HeavyAttack);
    EXPECT_FALSE(Recorded.bIsFinishingBlow);
    EXPECT_NEAR(Recorded.TargetDistance, 300.0f + 100.0f * Chooser->TargetHitPredictionTime, 0.01f);
    Enemy->GetCharacterMovement()->Velocity = FVector::ZeroVector;
    // The player's references to the target and the damage map are dropped before the map is
    // marked as garbage, so nothing reaches it through the player afterwards.
    Player->SoftLockPlayerComp->SoftLockTarget.Reset();
    Player->DamageMapComponent->DamageMapData = nullptr;
    DamageMap->MarkAsGarbage();
}

// Both conditions are needed, and each failing row removes one of them. The heavy attack after
// Idle runs right after the row that sets the tag, so it also shows that the tag is not carried
// over to the next evaluation.
TEST_F(PlayerAnimationChooserComponentTest, OnlyAHeavyAttackAfterADodgeCarriesTheDodgeHeavyTag)
{
    PlayerLightAttackChooserParam Recorded;
    Chooser->LightAttackChooserTable = RecordingTable(NewObject<UAnimMontageInfo>(), Recorded);
    struct FCase
    {
        ELightAttackType Type;
        EFSMPlayerStateType Previous;
        bool bExpectTag;
    };
    const FCase Cases[] = {
        {ELightAttackType::HeavyAttack, EFSMPlayerStateType::Dodge, true},
        {ELightAttackType::HeavyAttack, EFSMPlayerStateType::Idle, false},
        {ELightAttackType::LightAttack, EFSMPlayerStateType::Dodge, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(static_cast<int32>(Case.Type));
        Player->PreviousStateType = Case.Previous;
        Chooser->EvaluateLightAttack(Case.Type);
        EXPECT_EQ(Recorded.LastMontageMetadata.Tags.HasTagExact(TAG_Player_Move_DodgeHATK), Case.bExpectTag);
    }
}

// The table would accept any question, so a null result for Blocked and Hit shows that the chooser
// turned them away itself. The record then keeps its None type, which doubles as the expected
// value for those rows.
TEST_F(PlayerAnimationChooserComponentTest, GetDeflectedAndGetParriedAnswersOnlyTheThreeDefenceOutcomes)
{
    UAnimMontageInfo* Info = NewObject<UAnimMontageInfo>();
    PlayerGetDeflectedAndGetParriedChooserParam Recorded;
    Chooser->GetDeflectedAndGetParriedChooserTable = RecordingTable(Info, Recorded);
    struct FCase
    {
        EDamageResolve Resolve;
        EPlayerGetDeflectedAndGetParriedType Expected; // None: nothing chosen
    };
    const FCase Cases[] = {
        {EDamageResolve::Deflected, EPlayerGetDeflectedAndGetParriedType::GetDeflected},
        {EDamageResolve::Parried, EPlayerGetDeflectedAndGetParriedType::GetParried},
        {EDamageResolve::ShieldDeflected, EPlayerGetDeflectedAndGetParriedType::GetShieldDeflected},
        {EDamageResolve::Blocked, EPlayerGetDeflectedAndGetParriedType::None},
        {EDamageResolve::Hit, EPlayerGetDeflectedAndGetParriedType::None},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(static_cast<int32>(Case.Resolve));
        // Cleared for each row; otherwise the None rows would read the type recorded for
        // ShieldDeflected.
        Recorded = PlayerGetDeflectedAndGetParriedChooserParam();
        DamageResult Result;
        Result.Resolve = Case.Resolve;
        Result.DesiredDirection = EDesiredAttackDirection::Left;
        const bool bChosen = Case.Expected != EPlayerGetDeflectedAndGetParriedType::None;
        EXPECT_EQ(Chooser->EvaluateGetDeflectedAndGetParried(Result), bChosen ? Info : nullptr);
        EXPECT_EQ(Recorded.GetDeflectedOrGetParriedType, Case.Expected);
        // The direction is compared only when the table was asked, because an untouched record
        // holds the default one.
        if (bChosen)
        {
            EXPECT_EQ(Recorded.DesiredDirection, EDesiredAttackDirection::Left);
        }
    }
}

// The hit's own tags are passed on, and the override tag joins them only for the reaction it
// belongs to. The same damage is evaluated twice, so the differences come from the defensive type
// alone.
TEST_F(PlayerAnimationChooserComponentTest, DefenceTagsAddTheOverrideOfTheMatchingReactionForThePlayer)
{
    PlayerDefensiveChooserParam Recorded;
    Chooser->DefensiveChooserTable = RecordingTable(NewObject<UAnimMontageInfo>(), Recorded);
    DamageProperty Damage;
    Damage.HitTags.AddTag(TAG_PlayerChooserTest_Hit);
    Damage.bIsProjectileAttack = true;
    Damage.bDeflectAsMelee = true;
    Damage.SpecialMontageDamageData.Target = ESpecialMontageTarget::Player;
    // Only the block override is switched on, so the deflect evaluation below has no override tag
    // to add.
    Damage.SpecialMontageDamageData.bOverrideBlock = true;
    Damage.SpecialMontageDamageData.Block.Tag = TAG_PlayerChooserTest_Block;

    // bDeflectAsMelee matters only to a deflect: the blocked projectile is still reported as a
    // projectile.
    Chooser->EvaluateDefensive(EDefensiveType::Blocked, Damage);
    EXPECT_TRUE(Recorded.SpecialTags.HasTagExact(TAG_PlayerChooserTest_Hit));
    EXPECT_TRUE(Recorded.SpecialTags.HasTagExact(TAG_PlayerChooserTest_Block));
    EXPECT_TRUE(Recorded.bIsProjectile);

    Chooser->EvaluateDefensive(EDefensiveType::Deflected, Damage);
    EXPECT_FALSE(Recorded.SpecialTags.HasTagExact(TAG_PlayerChooserTest_Block));
    EXPECT_FALSE(Recorded.bIsProjectile) << "a projectile deflected as melee counts as melee";
}
