/*
 * Puts a test enemy through guard breaks, poise breaks and stuns and checks the montage, push,
 * counters and order of state changes that follow. Spawn builds a fresh graph and enemy, and sets
 * Data and Attacker, so it has to run before a montage is assigned or FrontHit is called. A test
 * then sends a hit, or sets the poise or the stun directly, advances time and compares the joined
 * event log with one expected string. Tests that loop over cases destroy their enemy at the end of
 * each round and spawn another for the next.
 */
#include "Feature/Enemy/FSM/FSMAIBreakStates.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "ChooserTable.h"
#include "Components/SkeletalMeshComponent.h"
#include "EnemyFSMTestSupport.h"
#include "Feature/Character/Component/CharacterSmoothPushComponent.h"
#include "Feature/Enemy/AIAnimationChooserComponent.h"
#include "Feature/Enemy/DACharacterFSM.h"
#include "Feature/Enemy/FSM/FSMAIActionStates.h"
#include "Feature/Enemy/FSM/FSMAIDamageResultTransition.h"
#include "NativeGameplayTags.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// Logs the enemy's guard-break event into the running test's event log.
class UGuardBreakEventListener : public UObject
{
    DECLARE_CLASS(UGuardBreakEventListener, UObject)
public:
    // Writes to the same log as the state changes, so the event's place between the Enter and
    // Leave entries can be checked as well as its count.
    void HandleGuardBreak() { FTestScope::Get().Events().Add(TEXT("OnGuardBreakEvent")); }
};
IMPLEMENT_CLASS(UGuardBreakEventListener, "/Script/ProductionTests")
{
    // Dynamic delegates find their function by name through reflection, so the handler has to be
    // registered before AddUniqueDynamic can bind it.
    REFLECT_FUNCTION(Class, HandleGuardBreak, {});
}

namespace
{
// Serves two separate uses: it links a hit to its entry in SpecialMontages, and it fills the push
// configuration of a chooser montage.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_BreakTest_Special, "BreakStateTest.Special");

// One enemy graph around Locomotion (the entry): GuardBreak (or GuardBreakInAir) on a GuardBreak
// result, PoiseBreak while the poise is broken, Stun while a stun runs; each leaves by its
// animation end. The enemy (100 hit points, 5 guard points, open to qi drain) faces +X; a Normal
// hit of 10 from the front breaks its guard.
class FSMAIBreakStatesTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs on a game that
    // is not ready.
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // Data and Attacker are overwritten on each call and belong to the enemy spawned last. The
    // montage data starts without the tests' montages, so a test that adds none gets a state with
    // nothing to play.
    AFSMTestEnemy* Spawn(bool bGuardBreakInAir = false)
    {
        FSMGeneratedClassBuilder& Graph = Game.NewGraph();
        const auto State = [&Graph](const TCHAR* Name, UClass* Class)
        { return Graph.AddState(Name, Graph.Root(), Class); };
        const FSMNodeHandle Locomotion = State(TEXT("Locomotion"), UFSMAILocomotionState::StaticClass());
        const FSMNodeHandle GuardBreak =
            bGuardBreakInAir ? State(TEXT("GuardBreakInAir"), UFSMAIGuardBreakInAir::StaticClass())
                             : State(TEXT("GuardBreak"), UFSMAIGuardBreak::StaticClass());
        const FSMNodeHandle PoiseBreak = State(TEXT("PoiseBreak"), UFSMAIPoiseBreak::StaticClass());
        const FSMNodeHandle Stun = State(TEXT("Stun"), UFSMAIStunState::StaticClass());
        Graph.Entry(Locomotion);
        // Resolves is set on the transition's template. It lists GuardBreak alone, so the other
        // outcomes of a hit have no edge in this graph.
        Graph.EditTemplate(
            Graph.AddTransition(Locomotion, GuardBreak, 0, UFSMAIDamageResultTransition::StaticClass()),
            [](USMNodeInstance& Node)
            { static_cast<UFSMAIDamageResultTransition&>(Node).Resolves.Add(EDamageResolve::GuardBreak); });
        Graph.AddTransition(Locomotion, PoiseBreak, 1, UFSMAIPoiseBreakTransition::StaticClass());
        Graph.AddTransition(Locomotion, Stun, 2, UFSMAIStunTransition::StaticClass());
        for (const FSMNodeHandle From : {GuardBreak, PoiseBreak, Stun})
        {
            Game.AddAnimationEndTransition(From, Locomotion, 9);
        }
        AFSMTestEnemy* Enemy = Game.SpawnEnemy();
        FEnemyFSMGame::FillGauges(*Enemy, 100.0f);
        // Lowered after the gauges were filled to 100, so that one FrontHit of 10 is more than the
        // guard can hold.
        Enemy->GuardPoint.Value = 5.0f;
        Enemy->bEnableGetQiDrain = Enemy->bQiDrainActivatable = true;
        Data = Game.MakeMontageData(*Enemy);
        // Stands on the +X side the enemy faces, which is why the push away from it is expected
        // along (-1, 0, 0).
        Attacker = Game.SpawnTarget(*Enemy, FVector(200.0, 0.0, 0.0));
        // A delegate does not keep its listener alive, so Game.Keep holds it for the length of the
        // test.
        UGuardBreakEventListener* Listener = Game.Keep(NewObject<UGuardBreakEventListener>());
        Enemy->OnGuardBreakEvent.AddUniqueDynamic(Listener, &UGuardBreakEventListener::HandleGuardBreak);
        // One frame passes before the enemy is handed out, so the tests start from an enemy
        // already in Locomotion.
        Game.Fixture().TickFrames(1);
        return Enemy;
    }
    // Reads Attacker, so Spawn must come first. Both guard factors are 1 and leave the 10 damage
    // unscaled, twice the 5 guard points the enemy has.
    DamageProperty FrontHit() const
    {
        DamageProperty Prop;
        Prop.DamageOwner = Attacker;
        Prop.AttackDamage = 10.0f;
        Prop.DamageHPToGuardPointRatio = Prop.GuardDamageAmplifier = 1.0f;
        Prop.AttackType = EAttackType::Normal;
        Prop.DamageDirection = ESimpleDirection::Forward;
        return Prop;
    }
    // The guard breaks again: full guard points first, the earlier break forgotten.
    EDamageResolve BreakGuard(AFSMTestEnemy& Enemy, const DamageProperty& Prop)
    {
        // GuardBreakCount is left alone here, so breaks add up from call to call; two calls give
        // the 2 that the limit test expects.
        Enemy.bIsGuardBreak = false;
        Enemy.GuardPoint.Value = 5.0f;
        return FEnemyFSMGame::SendHit(Enemy, Prop).Resolve;
    }
    static FString Active(const AFSMTestEnemy& Enemy) { return FEnemyFSMGame::ActiveStateName(Enemy); }
    static bool IsPlaying(const AFSMTestEnemy& Enemy, UAnimMontage* Montage)
    {
        return Enemy.GetMesh()->GetAnimInstance()->Montage_IsPlaying(Montage);
    }

    // Googletest makes a new fixture for each test, so this game is never shared between tests,
    // only between the cases looped within one.
    FEnemyFSMGame Game;
    UDACharacterFSM* Data = nullptr;
    ACharacterBase* Attacker = nullptr;
};

// Shows which montage wins when several are offered: the special one and the chooser's each beat
// the asset's. No case sets the special one against the chooser's.
TEST_F(FSMAIBreakStatesTest, AGuardBreakPlaysItsMontageCountsOpensForQiDrainAndSuspendsPoise)
{
    struct FCase
    {
        const char* Name;
        bool bSpecial;
        // Set in the special and chooser cases too, so that the asset's montage is there as a
        // rival that must lose. When false, the state has nothing to play and ends within the next
        // frames.
        bool bLookup;
        UClass* ChooserClass;    // the chooser's answer, none without
        double PushBackDistance; // 0: no push
    };
    const FCase Cases[] = {
        {"the asset's guard break", false, true, nullptr, 100.0},
        {"the hit's special guard break beats the asset's", true, true, nullptr, 40.0},
        {"the chooser's montage beats the asset's", false, true, UAnimMontageInfo::StaticClass(), 100.0},
        {"a chooser montage with its own push: none from the state", false, true,
         UAnimMontageWithPushBack::StaticClass(), 0.0},
        {"nothing to play: ends at once", false, false, nullptr, 0.0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        AFSMTestEnemy* Enemy = Spawn();
        UAnimMontage* Lookup = Game.MakeMontage(1.0f);
        UAnimMontage* Special = Game.MakeMontage(1.0f);
        if (Case.bLookup)
        {
            Data->GuardBreakAnimation.Add(Lookup);
            Data->GuardBreakKnockBackPushBackVelocity.PushBackDistance = 100.0f;
        }
        UAnimMontage* Chosen = Game.MakeMontage(1.0f);
        if (Case.ChooserClass)
        {
            UAnimMontageInfo* Info =
                Game.Keep(NewObject<UAnimMontageInfo>(GetTransientPackage(), Case.ChooserClass));
            // The object has the class the case names but is held as its base, so the cast below
            // succeeds only for the class with a push of its own.
            Info->Montage = Chosen;
            if (UAnimMontageWithPushBack* WithPush = Cast<UAnimMontageWithPushBack>(Info))
            {
                WithPush->PushConfigurationTag = TAG_BreakTest_Special;
            }
            UChooserTable* Table = Game.Keep(NewObject<UChooserTable>());
            Table->AddRow(Info);
            Enemy->AnimationChooserComponent->GuardBreakChooserTable = Table;
        }
        DamageProperty Prop = FrontHit();
        if (Case.bSpecial)
        {
            TaggedAnimMontageWithPushBackVelocity Entry;
            Entry.Tag = TAG_BreakTest_Special;
            Entry.AnimationMontage = Special;
            Data->SpecialMontages.Add(Entry);
            Prop.SpecialMontageDamageData.Target = ESpecialMontageTarget::Enemy;
            Prop.SpecialMontageDamageData.bOverrideGuardBreak = true;
            Prop.SpecialMontageDamageData.GuardBreak.Tag = TAG_BreakTest_Special;
            // The entry in SpecialMontages carries no distance here, so the 40 comes from the hit
            // and has to replace the asset's 100.
            Prop.SpecialMontageDamageData.GuardBreak.bOverridePushBackDistance = true;
            Prop.SpecialMontageDamageData.GuardBreak.PushBackDistance = 40.0f;
        }
        // Drops what spawning logged, so the joined list starts with the effect of the hit.
        Game.Events().Reset();
        EXPECT_EQ(FEnemyFSMGame::SendHit(*Enemy, Prop).Resolve, EDamageResolve::GuardBreak);
        EXPECT_EQ(Enemy->GuardBreakCount, 1);
        EXPECT_TRUE(Enemy->CanTakeQiDrain());
        if (Case.bLookup)
        {
            // Checked before the test ticks a frame: the hit itself has to bring the enemy into
            // GuardBreak.
            EXPECT_EQ(Active(*Enemy), TEXT("GuardBreak"));
            EXPECT_EQ(Enemy->GetCurrentStateType(), EFSMAIStateType::GuardBreak);
            EXPECT_TRUE(IsPlaying(*Enemy, Case.ChooserClass ? Chosen : Case.bSpecial ? Special : Lookup));
            EXPECT_TRUE(Enemy->IsPoiseDisabled());
            if (Case.PushBackDistance > 0.0)
            {
                EXPECT_TRUE(Enemy->SmoothPushComponent->GetPushDirection().Equals(FVector(-1, 0, 0), 1e-3));
            }
            // Distance and speed compare as plain numbers because each montage lasts one second:
            // 40 units in 1 second is a speed of 40. With a chooser montage that has its own push
            // the speed must be 0, although the asset still holds 100.
            EXPECT_NEAR(Enemy->SmoothPushComponent->GetPushSpeed(), Case.PushBackDistance, 1e-3)
                << "the distance over the one-second montage";
            // Just longer than the one-second montage, so its end has been seen and the enemy is
            // back in Locomotion.
            Game.Fixture().AdvanceSeconds(1.1);
        }
        else
        {
            Game.Fixture().TickFrames(2);
        }
        // The same list holds for all cases, with or without a montage. An event sent before the
        // state is entered, or sent twice, would break the match.
        EXPECT_EQ(
            Game.Events().Join(),
            TEXT(
                "Leave Locomotion, Enter GuardBreak, OnGuardBreakEvent, Leave GuardBreak, Enter Locomotion"));
        EXPECT_FALSE(Enemy->IsPoiseDisabled()) << "poise back when the guard break ends";
        Enemy->Destroy();
    }
}

TEST_F(FSMAIBreakStatesTest, TwoGuardBreaksReachTheLimitAndTheEnemyNoLongerGuards)
{
    AFSMTestEnemy* Enemy = Spawn();
    Enemy->bHasGuardBreakCountLimit = true;
    Enemy->GuardBreakCountLimit = 2;
    EXPECT_EQ(BreakGuard(*Enemy, FrontHit()), EDamageResolve::GuardBreak);
    // No montage is set in this test, so the break ends at once and two frames bring the enemy
    // back to Locomotion for the next hit.
    Game.Fixture().TickFrames(2);
    EXPECT_EQ(BreakGuard(*Enemy, FrontHit()), EDamageResolve::GuardBreak);
    Game.Fixture().TickFrames(2);
    EXPECT_EQ(Enemy->GuardBreakCount, 2);
    // A broken or empty guard would also let the hit through. Clearing the flag and restoring 100
    // points leaves the reached limit as the reason for the Hit.
    Enemy->bIsGuardBreak = false;
    Enemy->GuardPoint.Value = 100.0f;
    EXPECT_EQ(FEnemyFSMGame::SendHit(*Enemy, FrontHit()).Resolve, EDamageResolve::Hit)
        << "at the limit the guard no longer takes a hit from the front";
}

TEST_F(FSMAIBreakStatesTest, AGuardBreakInTheAirWithoutAStartMontageHandsOverToTheGroundOne)
{
    for (const bool bStartMontage : {true, false})
    {
        SCOPED_TRACE(bStartMontage ? "loops its start montage" : "no start montage");
        AFSMTestEnemy* Enemy = Spawn(true);
        UAnimMontage* Start = Game.MakeMontage(1.0f);
        if (bStartMontage)
        {
            Data->GuardBreakInAirMontageInfo.InAirStart = Start;
        }
        EXPECT_EQ(FEnemyFSMGame::SendHit(*Enemy, FrontHit()).Resolve, EDamageResolve::GuardBreak);
        Game.Fixture().TickFrames(1);
        const auto* State = Cast<UFSMAIGuardBreakInAir>(FEnemyFSMGame::ActiveState(*Enemy));
        ASSERT_NE(State, nullptr) << "content leaves it, not the state";
        // This graph has no ground guard-break state to go to, so the air state is still active
        // and its request can be read from it.
        EXPECT_EQ(State->bTransitionToGuardBreak, !bStartMontage);
        EXPECT_EQ(IsPlaying(*Enemy, Start), bStartMontage);
        EXPECT_EQ(Enemy->GuardBreakCount, 1);
        EXPECT_TRUE(Enemy->IsPoiseDisabled());
        Enemy->Destroy();
    }
}

TEST_F(FSMAIBreakStatesTest, APoiseBreakEndsByStartingThePoiseRecovery)
{
    // With no cooldown the poise must be full as soon as the state ends; with 2 seconds it stays
    // at 0 until they have passed.
    for (const float Cooldown : {0.0f, 2.0f})
    {
        SCOPED_TRACE(Cooldown);
        AFSMTestEnemy* Enemy = Spawn();
        UAnimMontage* Staggered = Game.MakeMontage(1.0f);
        Data->PoiseBreakAnimation = Staggered;
        Enemy->PoiseSetting.bUsePoise = true;
        Enemy->PoiseSetting.MaxPoise = 50.0f;
        Enemy->PoiseSetting.PoiseCooldown = Cooldown;
        // The break is set by hand instead of through hits, so the transition finds it on the next
        // tick. The log is therefore reset before that tick.
        Enemy->CurrentPoise = 0.0f;
        Enemy->bPoiseBroken = true;
        Game.Events().Reset();
        Game.Fixture().TickFrames(1);
        ASSERT_EQ(Active(*Enemy), TEXT("PoiseBreak"));
        EXPECT_TRUE(IsPlaying(*Enemy, Staggered));
        EXPECT_TRUE(Enemy->IsPoiseDisabled());
        Game.Fixture().AdvanceSeconds(1.05);
        EXPECT_EQ(Game.Events().Join(),
                  TEXT("Leave Locomotion, Enter PoiseBreak, Leave PoiseBreak, Enter Locomotion"));
        EXPECT_FALSE(Enemy->IsPoiseBroken());
        EXPECT_FLOAT_EQ(Enemy->CurrentPoise, Cooldown > 0.0f ? 0.0f : 50.0f);
        // The cooldown starts when the state ends, about 1 second in, and so runs out near 3
        // seconds. This check comes at about 3.05.
        Game.Fixture().AdvanceSeconds(2.0);
        EXPECT_FLOAT_EQ(Enemy->CurrentPoise, 50.0f) << "refilled once the cooldown ran out";
        Enemy->Destroy();
    }
}

TEST_F(FSMAIBreakStatesTest, AStunPlaysItsMontageOrLastsItsTimeWithoutOne)
{
    for (const bool bMontage : {true, false})
    {
        SCOPED_TRACE(bMontage ? "stun montage" : "no stun montage");
        AFSMTestEnemy* Enemy = Spawn();
        // Made in both rounds but handed to the data only in the first, so the second can check
        // that it does not play.
        UAnimMontage* Stunned = Game.MakeMontage(1.0f);
        Data->StunAnimMontage = bMontage ? Stunned : nullptr;
        // Half the length of the montage, so the two rounds end by different clocks: the animation
        // in one, the stun time in the other.
        Enemy->Stun(0.5f);
        Game.Events().Reset();
        Game.Fixture().TickFrames(2);
        EXPECT_TRUE(Game.Events().Contains(TEXT("Enter Stun")));
        EXPECT_EQ(Active(*Enemy), TEXT("Stun"));
        EXPECT_EQ(Enemy->GetCurrentStateType(), EFSMAIStateType::Stun);
        EXPECT_EQ(IsPlaying(*Enemy, Stunned), bMontage);
        if (!bMontage)
        {
            EXPECT_TRUE(Game.Fixture().Log().Contains(TEXT("no StunAnimMontage; the stun lasts its time")));
            // Together with the two frames before it this stays under the 0.5 seconds of the stun.
            Game.Fixture().AdvanceSeconds(0.3);
            EXPECT_EQ(Active(*Enemy), TEXT("Stun")) << "held while the stun runs";
            // The enemy is still stunned in this time, so a state that ended for lack of a montage
            // would be entered again from Locomotion over and over. A single entry rules that out.
            EXPECT_EQ(Game.Events().Filter(TEXT("Enter Stun")).Num(), 1) << "entered once, not every frame";
        }
        // Long enough for both rounds: past the one-second montage in the first, and about 1.4
        // seconds against a stun of 0.5 in the second.
        Game.Fixture().AdvanceSeconds(1.1);
        EXPECT_EQ(Active(*Enemy), TEXT("Locomotion"));
        EXPECT_FALSE(Enemy->IsStunned());
        Enemy->Destroy();
    }
}
} // namespace
