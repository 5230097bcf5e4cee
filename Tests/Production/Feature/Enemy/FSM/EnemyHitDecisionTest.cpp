/*
 * Resolves single hits with FEnemyHitDecision::ResolveHitDefault and checks the outcome and, for
 * some rows, the points charged. Each table row gets a new FDecisionFixture in the test's shared
 * world, changes it through its Arrange lambda and then resolves one hit. The rows are written as
 * differences from the baseline that the fixture's constructor sets up, so a change there alters
 * what they test. The decision is called directly rather than through the enemy's GetHit, so the
 * checks read the DamageResult and not the gauges left on the enemy.
 */
#include "Feature/Enemy/FSM/EnemyHitDecision.h"

#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/CombatNotify/NotifyStateOpenForAttacked.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/Notify/NotifyAITemporarySpecialShield.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
// The baseline hit carries this tag; the deflect, parry and exception rows match it by putting the
// same tag into the enemy's containers.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_DecisionTest_A, "HitDecisionTest.A");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_DecisionTest_B, "HitDecisionTest.B");

// One enemy 200 units in front of the attacking player (who faces it), with 100 hit points and
// 100 guard points, standing idle so its guard is up; a Normal hit of 10 from the front.
struct FDecisionFixture
{
    // Borrowed from the test, and must outlive this object, whose destructor still destroys actors
    // in that world.
    FEngineTestFixture& Game;
    ACharacterAIBase* Enemy = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    DamageProperty Prop;

    explicit FDecisionFixture(FEngineTestFixture& InGame) : Game(InGame)
    {
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        Player->SetActorLocation(FVector(0.0, 0.0, 100.0));
        // Zero rotation faces +X, straight at the enemy; the deflect angle row depends on this.
        Player->SetActorRotation(FRotator::ZeroRotator);
        FActorSpawnParameters Params;
        Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
        Enemy->SetActorLocation(FVector(200.0, 0.0, 100.0));
        Enemy->HitPoint.MinValue = 0.0f;
        Enemy->HitPoint.MaxValue = 100.0f;
        Enemy->HitPoint.Value = 100.0f;
        Enemy->GuardPoint.MinValue = 0.0f;
        Enemy->GuardPoint.MaxValue = 100.0f;
        Enemy->GuardPoint.Value = 100.0f;
        Enemy->ShieldPoint.MinValue = 0.0f;
        Enemy->ShieldPoint.MaxValue = 100.0f;
        Enemy->ShieldPoint.Value = 100.0f;
        Prop.DamageOwner = Player;
        Prop.AttackDamage = 10.0f;
        // At a ratio of 1 a blocked hit of 10 costs 10 x 1 = 10 guard points. The 0.4 row would
        // cost 0.4 by the same sum but is charged 1.
        Prop.DamageHPToGuardPointRatio = 1.0f;
        // The side of the hit is stated here, not worked out from the two positions, so the row
        // from behind changes this field and moves nobody.
        Prop.DamageDirection = ESimpleDirection::Forward;
        Prop.HitTags.AddTag(TAG_DecisionTest_A);
    }
    // Runs at the end of each row, so the next row's enemy and player do not share the world with
    // this pair.
    ~FDecisionFixture()
    {
        Enemy->Destroy();
        Player->Destroy();
    }
    void Hold(EAIWeaponType Left) { Enemy->WeaponTypeLeftHanded = Left; }
    // Registers a notify state directly on the enemy, so its window counts as open with no montage
    // playing. The returned pointer lets a row set fields after registration, which still works
    // because the hit is resolved later.
    template <class T> T* AddWindow()
    {
        T* Window = NewObject<T>(Enemy);
        Enemy->AddNotifyState(Window);
        return Window;
    }
    // The result starts from the enemy and the hit, and the decision fills it in by reference.
    // Prop is read at this point, so Arrange must have finished with it.
    DamageResult Resolve()
    {
        DamageResult Result(Enemy, Prop);
        FEnemyHitDecision::ResolveHitDefault(*Enemy, FHitResult(), Prop, Result);
        return Result;
    }
};

class EnemyHitDecisionTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }
    FEngineTestFixture Game;
};
} // namespace

TEST_F(EnemyHitDecisionTest, TheDefaultResolutionOfAHit)
{
    // Marks an amount that a row does not check. It is negative so that it cannot be confused with
    // the expected charges, which are all positive.
    constexpr float Skip = -1.0f;
    struct FCase
    {
        const char* Name;
        std::function<void(FDecisionFixture&)> Arrange;
        EDamageResolve Expected;
        float GuardPointDamage = Skip;
        float HitPointDamage = Skip;
    };
    const FCase Cases[] = {
        {"a guarded hit from the front is blocked", [](FDecisionFixture&) {}, EDamageResolve::Blocked, 10.0f},
        {"from behind", [](FDecisionFixture& F) { F.Prop.DamageDirection = ESimpleDirection::Backward; },
         EDamageResolve::Hit, Skip, 10.0f},
        {"an Unblock attack", [](FDecisionFixture& F) { F.Prop.AttackType = EAttackType::Unblock; },
         EDamageResolve::Hit},
        {"a Grab attack", [](FDecisionFixture& F) { F.Prop.AttackType = EAttackType::Grab; },
         EDamageResolve::Hit},
        {"pure damage is never blocked nor reduced",
         [](FDecisionFixture& F)
         {
             // Miss-all with the guard down gives Miss in the next row, so the pure flag alone
             // turns the same set-up into a hit for the full 10.
             F.Prop.bIsPureDamage = true;
             F.Enemy->SetMissAllAttack(true);
             F.Enemy->SetTemporaryGuardDown(5.0f);
         },
         EDamageResolve::Hit, Skip, 10.0f},
        {"miss-all with the guard down",
         [](FDecisionFixture& F)
         {
             // The guard has to be down as well: with it up the block wins over miss-all, as the
             // row after this one shows.
             F.Enemy->SetMissAllAttack(true);
             F.Enemy->SetTemporaryGuardDown(5.0f);
         },
         EDamageResolve::Miss},
        {"miss-all with the guard up still blocks",
         [](FDecisionFixture& F) { F.Enemy->SetMissAllAttack(true); }, EDamageResolve::Blocked},
        {"the guard held down takes the hit",
         [](FDecisionFixture& F) { F.Enemy->SetTemporaryGuardDown(5.0f); }, EDamageResolve::Hit},
        {"a deflect window accepting the hit",
         [](FDecisionFixture& F)
         {
             // The first container holds the tags to deflect, the second those to parry. The guard
             // is still up here, so the window takes precedence over a block.
             FGameplayTagContainer Accepted;
             Accepted.AddTag(TAG_DecisionTest_A);
             F.Enemy->OpenDeflectWindow(Accepted, FGameplayTagContainer());
         },
         EDamageResolve::Deflected},
        {"a deflect window whose parry tags hold the hit",
         [](FDecisionFixture& F)
         {
             FGameplayTagContainer Parry;
             Parry.AddTag(TAG_DecisionTest_A);
             F.Enemy->OpenDeflectWindow(FGameplayTagContainer(), Parry);
         },
         EDamageResolve::Parried},
        {"a small shield never deflects", [](FDecisionFixture& F) { F.Hold(EAIWeaponType::SmallShield); },
         EDamageResolve::ShieldBlocked, 10.0f},
        {"a large shield deflects a Normal attack of a player facing it, targeting it",
         [](FDecisionFixture& F)
         {
             F.Hold(EAIWeaponType::Shield);
             // The third condition of a deflect: without a soft lock target the same shield only
             // blocks, as a later row checks.
             F.Player->SoftLockPlayerComp->SoftLockTarget = F.Enemy;
         },
         EDamageResolve::ShieldDeflected},
        {"a large shield outside the deflect angle blocks",
         [](FDecisionFixture& F)
         {
             F.Hold(EAIWeaponType::Shield);
             F.Player->SoftLockPlayerComp->SoftLockTarget = F.Enemy;
             // Yaw 90 points the player along +Y while the enemy stays along +X, so the facing is
             // 90 degrees off.
             F.Player->SetActorRotation(FRotator(0.0, 90.0, 0.0));
         },
         EDamageResolve::ShieldBlocked},
        {"a large shield nearer than the player's target deflects",
         [](FDecisionFixture& F)
         {
             F.Hold(EAIWeaponType::Shield);
             AActor* Far = F.Game.World()->SpawnActor<ACharacterAIBase>();
             // The locked actor is 900 units from the player and the shield bearer 200, so the
             // bearer is in the way and deflects without being the target.
             Far->SetActorLocation(FVector(900.0, 0.0, 100.0));
             F.Player->SoftLockPlayerComp->SoftLockTarget = Far;
         },
         EDamageResolve::ShieldDeflected},
        {"a large shield with the player targeting nothing blocks",
         [](FDecisionFixture& F) { F.Hold(EAIWeaponType::Shield); }, EDamageResolve::ShieldBlocked},
        {"a heavy attack on a large shield is only blocked",
         [](FDecisionFixture& F)
         {
             F.Hold(EAIWeaponType::Shield);
             F.Player->SoftLockPlayerComp->SoftLockTarget = F.Enemy;
             // The one difference from the row that deflects is the attack type.
             F.Prop.AttackType = EAttackType::Heavy;
         },
         EDamageResolve::ShieldBlocked},
        {"a blocked 0.4 takes 1 guard point", [](FDecisionFixture& F) { F.Prop.AttackDamage = 0.4f; },
         EDamageResolve::Blocked, 1.0f},
        {"guard broken before: 1 guard point, hit points times the ratio",
         [](FDecisionFixture& F)
         {
             F.Enemy->bIsGuardBreak = true;
             F.Enemy->GuardPoint.Value = 0.0f;
             // Hit points lost are 10 x 1.5 = 15, and the empty guard is still charged 1 point.
             F.Prop.GuardBreakExtraHPDamageRatio = 1.5f;
         },
         EDamageResolve::Hit, 1.0f, 15.0f},
        {"a block that breaks the guard", [](FDecisionFixture& F) { F.Enemy->GuardPoint.Value = 5.0f; },
         EDamageResolve::GuardBreak},
        {"a shield emptied by the block",
         [](FDecisionFixture& F)
         {
             F.Hold(EAIWeaponType::SmallShield);
             // The block costs 10 and only 5 shield points are left. Guard points stay at 100, so
             // this is a ShieldBreak and not a GuardBreak.
             F.Enemy->ShieldPoint.Value = 5.0f;
         },
         EDamageResolve::ShieldBreak},
        {"a special shield window blocks without guard",
         [](FDecisionFixture& F)
         {
             // A lowered guard alone would let the hit through, so the block can only come from
             // the window.
             F.Enemy->SetTemporaryGuardDown(5.0f);
             F.AddWindow<UNotifyAITemporarySpecialShield>();
         },
         EDamageResolve::ShieldBlocked},
        {"a special shield window ignores its exception tags",
         [](FDecisionFixture& F)
         {
             F.Enemy->SetTemporaryGuardDown(5.0f);
             F.AddWindow<UNotifyAITemporarySpecialShield>()->ExceptionHitTag.AddTag(TAG_DecisionTest_A);
         },
         EDamageResolve::Hit},
        {"a Cindervane hit is unblockable",
         [](FDecisionFixture& F) { F.Prop.bIsUnblockableBurningBuff = true; }, EDamageResolve::Hit},
        {"a Cindervane hit on an enemy that may block it",
         [](FDecisionFixture& F)
         {
             F.Prop.bIsUnblockableBurningBuff = true;
             // Lifts the unblockable rule for this enemy, so the same hit meets the raised guard
             // again.
             F.Enemy->bCanBlockCindervaneBuff = true;
         },
         EDamageResolve::Blocked},
        {"open for attacked takes the hit",
         [](FDecisionFixture& F) { F.AddWindow<UNotifyStateOpenForAttacked>(); }, EDamageResolve::Hit},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Built inside the loop so that no flag, window or spent gauge carries over from the row
        // before.
        FDecisionFixture Fixture(Game);
        Case.Arrange(Fixture);
        const DamageResult Result = Fixture.Resolve();
        EXPECT_EQ(Result.Resolve, Case.Expected);
        // Exact float comparison works here because the sentinel is copied, never computed.
        if (Case.GuardPointDamage != Skip)
        {
            EXPECT_EQ(Result.GuardPointDamage, Case.GuardPointDamage);
        }
        if (Case.HitPointDamage != Skip)
        {
            EXPECT_EQ(Result.HitPointDamage, Case.HitPointDamage);
        }
    }
}
