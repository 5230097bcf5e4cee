/*
 * Sends hits through the enemy's GetHit and checks what the bound handler,
 * UFSMAIStateNodeBase::OnAIGetHit, leaves in the DamageResult, on the enemy and on the player. No
 * state machine runs: a state object is created by hand and bound to OnGetHit. The hits of one
 * test share an enemy, so their order matters, as resistance windows, lost hit points and death
 * carry over to the next. The settings changed in SetUp belong to a config object that outlives
 * the test, so TearDown puts them back.
 */
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"
#include "Feature/Enemy/KnockbackResistanceComponent.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_HandlerTest_Hit, "HitHandlerTest.Hit");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_HandlerTest_IgnoreResistance, "HitHandlerTest.IgnoreResistance");

// An idle enemy (100 hit points, guard up) in front of the player, with one active state whose hit
// handler is bound as its initialise binds it; the player attacks with Unblock hits of 10. The
// knock-down resistance window of the enemy's rank lasts 5 seconds.
class EnemyHitHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // This is the class default object, shared by the whole process, so both settings are
        // saved before the first change.
        Config = GetMutableDefault<UConfigGame>();
        SavedCooldowns = Config->KnockdownResistanceCooldowns;
        SavedIgnoreTags = Config->KnockdownResistanceIgnoreHitTags;
        // Emptied first, so that General is the only rank with a resistance window.
        Config->KnockdownResistanceCooldowns.Reset();
        Config->KnockdownResistanceCooldowns.Add(EEnemyRank::General, 5.0f);
        Config->KnockdownResistanceIgnoreHitTags.AddTag(TAG_HandlerTest_IgnoreResistance);

        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
        Enemy->SetActorLocation(FVector(200.0, 0.0, 100.0));
        SetGauge(Enemy->HitPoint, 100.0f);
        SetGauge(Enemy->GuardPoint, 100.0f);
        // Comes last because Bind uses Enemy as the state's outer, as its owner and as the source
        // of the delegate.
        State = Bind();
    }
    // Assigns both containers back whole, which also removes the entries that SetUp added.
    void TearDown() override
    {
        Config->KnockdownResistanceCooldowns = SavedCooldowns;
        Config->KnockdownResistanceIgnoreHitTags = SavedIgnoreTags;
    }

    static void SetGauge(FloatVariable& Gauge, float Max)
    {
        Gauge.MinValue = 0.0f;
        Gauge.MaxValue = Max;
        Gauge.Value = Max;
    }
    // Each call adds one more handler to the enemy's multicast delegate, so a second call imitates
    // a nested state that hears the same hit. The owner is set by hand since no machine
    // initialises the state.
    UFSMAIStateNodeBase* Bind()
    {
        UFSMAIStateNodeBase* Bound = NewObject<UFSMAIStateNodeBase>(Enemy);
        Bound->OwnerCharacter = Enemy;
        Enemy->OnGetHit.AddUObject(Bound, &UFSMAIStateNodeBase::OnAIGetHit);
        return Bound;
    }
    // Unblock is the default because the guard is up: such a hit reaches hit points and knockback,
    // while a Normal one from the front is blocked.
    DamageProperty Hit(EKnockbackLevel Level = EKnockbackLevel::None,
                       EAttackType Type = EAttackType::Unblock) const
    {
        DamageProperty Prop;
        Prop.DamageOwner = Player;
        Prop.AttackDamage = 10.0f;
        Prop.DamageHPToGuardPointRatio = 1.0f;
        Prop.DamageDirection = ESimpleDirection::Forward;
        Prop.AttackType = Type;
        Prop.KnockbackLevel = Level;
        Prop.HitTags.AddTag(TAG_HandlerTest_Hit);
        return Prop;
    }
    // Prop is const, so a lowered knockback level cannot come back through it; tests read that
    // from the enemy's last taken damage or current level.
    DamageResult Send(const DamageProperty& Prop)
    {
        DamageResult Result(Enemy, Prop);
        Enemy->GetHit(FHitResult(), Prop, Result);
        return Result;
    }

    FEngineTestFixture Game;
    UConfigGame* Config = nullptr;
    TMap<EEnemyRank, float> SavedCooldowns;
    FGameplayTagContainer SavedIgnoreTags;
    ACharacterPlayerBase* Player = nullptr;
    ACharacterAIBase* Enemy = nullptr;
    UFSMAIStateNodeBase* State = nullptr;
};
} // namespace

// Nothing ticks the world in this test, so the 5 second window opened by the first hit covers all
// the later ones.
TEST_F(EnemyHitHandlerTest, KnockDownsInsideTheResistanceWindowBecomeHeavy)
{
    EXPECT_EQ(Send(Hit(EKnockbackLevel::KnockDown)).Resolve, EDamageResolve::Hit);
    EXPECT_EQ(Enemy->GetCurrentKnockbackLevel(), EKnockbackLevel::KnockDown) << "the first opens the window";

    // Clears the record of the first hit, so the Heavy read below must come from the second.
    Enemy->SetLastTakenDamage(DamageProperty());
    Send(Hit(EKnockbackLevel::KnockDown));
    EXPECT_EQ(Enemy->GetCurrentKnockbackLevel(), EKnockbackLevel::Heavy);
    EXPECT_EQ(Enemy->GetLastTakenDamage().KnockbackLevel, EKnockbackLevel::Heavy)
        << "the last damage is overwritten";

    // Back to None, so that a level taken from the blocked hit would show. The block still records
    // the lowered level as last damage.
    Enemy->SetCurrentKnockbackLevel(EKnockbackLevel::None);
    const DamageResult Blocked = Send(Hit(EKnockbackLevel::KnockDown, EAttackType::Normal));
    EXPECT_EQ(Blocked.Resolve, EDamageResolve::Blocked);
    EXPECT_EQ(Enemy->GetLastTakenDamage().KnockbackLevel, EKnockbackLevel::Heavy);
    EXPECT_EQ(Enemy->GetCurrentKnockbackLevel(), EKnockbackLevel::None) << "a block takes no knockback level";

    // The window is still open, and the extra tag alone keeps this knock-down from becoming Heavy.
    DamageProperty Ignoring = Hit(EKnockbackLevel::KnockDown);
    Ignoring.HitTags.AddTag(TAG_HandlerTest_IgnoreResistance);
    Send(Ignoring);
    EXPECT_EQ(Enemy->GetCurrentKnockbackLevel(), EKnockbackLevel::KnockDown)
        << "its tags ignore the resistance";
}

TEST_F(EnemyHitHandlerTest, ADeflectedKnockDownIsNeverLoweredAndOpensNoWindow)
{
    FGameplayTagContainer Accepted;
    Accepted.AddTag(TAG_HandlerTest_Hit);
    Enemy->OpenDeflectWindow(Accepted, FGameplayTagContainer());
    EXPECT_EQ(Send(Hit(EKnockbackLevel::KnockDown, EAttackType::Normal)).Resolve, EDamageResolve::Deflected);
    EXPECT_FALSE(Enemy->KnockbackResistanceComp->IsResistanceActive());
    // An Unblock hit lands this time. Had the deflected one opened a window, the level would be
    // Heavy instead of KnockDown.
    Send(Hit(EKnockbackLevel::KnockDown));
    EXPECT_EQ(Enemy->GetCurrentKnockbackLevel(), EKnockbackLevel::KnockDown);
}

TEST_F(EnemyHitHandlerTest, AHitStunsAboveTheThresholdUnlessTheStateIsStunImmutable)
{
    struct FCase
    {
        float StunDuration;
        bool bStunImmutable;
        bool bExpectStun;
    };
    // The first duration is positive yet must not stun, so a plain test for more than zero would
    // fail that row. The last two differ only in the state's flag.
    const FCase Cases[] = {
        {1.1920929e-7f, false, false},
        {0.5f, false, true},
        {0.5f, true, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.StunDuration);
        // Ends the stun of the row before; otherwise IsStunned could still be true in the stun
        // immutable row. Three hits of 10 leave 70 hit points, so none of them kills.
        Enemy->StunRemaining = -1.0f;
        State->bStunImmutable = Case.bStunImmutable;
        DamageProperty Prop = Hit();
        Prop.StunDuration = Case.StunDuration;
        EXPECT_EQ(Send(Prop).bIsStunning, Case.bExpectStun);
        EXPECT_EQ(Enemy->IsStunned(), Case.bExpectStun);
    }
}

TEST_F(EnemyHitHandlerTest, AKillWithNestedStatesIsAppliedOnceAndRewardsThePlayer)
{
    Bind(); // a child state, bound after its parent: it resolves, the parent leaves the hit alone
    // Exactly the damage of one hit, so reaching zero counts as a kill.
    Enemy->HitPoint.Value = 10.0f;
    Enemy->ExpDropAmount = 7;
    Enemy->HPKillHealing = 20;
    // 30 points are missing and the kill heals 20, so the maximum does not clip the gain.
    Player->HitPoint.Value = Player->HitPoint.MaxValue - 30.0f;
    Player->AdditionalQiByKilling = 2;
    Player->Qi.MinValue = 0;
    // Leaves room for a double reward: if both handlers paid out, Qi would be 4 instead of 2, and
    // the healing would exceed 20.
    Player->Qi.MaxValue = 10;
    Player->Qi.Value = 0;
    const float PlayerHitPoints = Player->HitPoint.Value;

    const DamageResult Result = Send(Hit());
    EXPECT_TRUE(Result.bIsDead);
    EXPECT_EQ(Result.SpiritsCurrency, 7);
    EXPECT_FALSE(Result.bIsStunning);
    EXPECT_TRUE(Enemy->IsDead());
    EXPECT_EQ(Player->HitPoint.Value, PlayerHitPoints + 20.0f);
    EXPECT_EQ(Player->Qi.Value, 2);

    // Both handlers are still bound, but a corpse yields neither a new death nor currency.
    const DamageResult Again = Send(Hit());
    EXPECT_TRUE(Again.bIsDeadAlready);
    EXPECT_FALSE(Again.bIsDead) << "a dead enemy is not killed twice";
    EXPECT_EQ(Again.SpiritsCurrency, 0);
}

TEST_F(EnemyHitHandlerTest, InvulnerabilityStopsAllButPureDamageAndHitsThatIgnoreIFrames)
{
    Enemy->SetTemporaryDefendFlag(ECharacterDefendFlag::Invulnerable, 0.0f, 0.0f, FGameplayTagContainer());
    struct FCase
    {
        const char* Name;
        bool bIsPureDamage;
        bool bIsIgnoreIFrame;
        bool bExpectInvulnerable;
        float ExpectedHitPoints;
    };
    // The expected hit points add up over the rows: 100 after the stopped hit, then 100 - 10 = 90
    // and 90 - 10 = 80. Reordering the rows changes them.
    const FCase Cases[] = {
        {"a plain hit", false, false, true, 100.0f},
        {"pure damage", true, false, false, 90.0f},
        {"a hit ignoring i-frames", false, true, false, 80.0f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        DamageProperty Prop = Hit();
        Prop.bIsPureDamage = Case.bIsPureDamage;
        Prop.bIsIgnoreIFrame = Case.bIsIgnoreIFrame;
        const DamageResult Result = Send(Prop);
        EXPECT_EQ(Result.bIsInvulnerable, Case.bExpectInvulnerable);
        EXPECT_EQ(Enemy->HitPoint.Value, Case.ExpectedHitPoints);
    }
}

TEST_F(EnemyHitHandlerTest, AnObserverSwallowsTheHit)
{
    // The observer claims the hit through the reference parameter. Without it this Unblock hit
    // would take 10 hit points.
    Enemy->OnEventObserveTakingDamage.AddLambda(
        [](bool& bIsObserved, const FHitResult&, const DamageProperty&) { bIsObserved = true; });
    const DamageResult Result = Send(Hit());
    EXPECT_EQ(Result.Resolve, EDamageResolve::Miss);
    EXPECT_EQ(Enemy->HitPoint.Value, 100.0f);
}

// Asks only the static classification, with no hit sent: two types that count as knockback
// reactions and two that do not.
TEST_F(EnemyHitHandlerTest, LeavingAReactionStateClearsTheKnockbackLevelOnlyForThoseTypes)
{
    EXPECT_TRUE(UFSMAIStateNodeBase::IsKnockbackReactionType(EFSMAIStateType::Hurt));
    EXPECT_TRUE(UFSMAIStateNodeBase::IsKnockbackReactionType(EFSMAIStateType::ShieldBreak));
    EXPECT_FALSE(UFSMAIStateNodeBase::IsKnockbackReactionType(EFSMAIStateType::Fear));
    EXPECT_FALSE(UFSMAIStateNodeBase::IsKnockbackReactionType(EFSMAIStateType::Freeze));
}
