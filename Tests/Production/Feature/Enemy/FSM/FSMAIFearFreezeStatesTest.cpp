/*
 * Puts an enemy through fear and freeze inside a small state machine and checks which state is
 * active, which montage plays and what happens to its guard. A test fills the montage data first,
 * then triggers a state with a fear command or the freeze event, because the state is entered
 * within the helper that triggers it. After that the test moves the game clock to times chosen
 * just before or after an expected change. The fixture rebuilds graph, enemy and player for each
 * test, but loops inside a test share them, so those loops reset what the previous case left
 * behind.
 */
#include "Feature/Enemy/FSM/FSMAIFearFreezeStates.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "EnemyFSMTestSupport.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Enemy/DACharacterFSM.h"
#include "Feature/Enemy/FSM/FSMAIActionStates.h"
#include "Feature/EnemyAI/Command/CommandFear.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"

#include <gtest/gtest.h>

namespace
{
// Locomotion (the entry) goes to Fear on a fear command, Fear to SecondFear on another (and to
// itself while the player drains), Freeze on the enemy's freeze event; each leaves by its
// animation end. The enemy (1000 hit points, 100
// guard points) faces +X; the frightening player stands 200 units before it.
class FSMAIFearFreezeStatesTest : public ::testing::Test
{
protected:
    // The graph is completed, templates included, before the enemy is spawned. Gauges, player and
    // montage data follow before the first frame runs, so no test body sees a half-prepared enemy.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        FSMGeneratedClassBuilder& Graph = Game.NewGraph();
        const FSMNodeHandle Locomotion =
            Graph.AddState(TEXT("Locomotion"), Graph.Root(), UFSMAILocomotionState::StaticClass());
        const FSMNodeHandle Fear = Graph.AddState(TEXT("Fear"), Graph.Root(), UFSMAIFear::StaticClass());
        const FSMNodeHandle SecondFear =
            Graph.AddState(TEXT("SecondFear"), Graph.Root(), UFSMAIFear::StaticClass());
        const FSMNodeHandle Freeze =
            Graph.AddState(TEXT("Freeze"), Graph.Root(), UFSMAIFreezeState::StaticClass());
        Graph.Entry(Locomotion);
        // Both nodes use the same class and the same state type, so only the node name tells a
        // test whether the enemy was frightened afresh or out of another fear.
        for (const FSMNodeHandle Node : {Fear, SecondFear})
        {
            Graph.EditTemplate(Node, [](USMNodeInstance& State)
                               { static_cast<UFSMAIFear&>(State).AIStateType = EFSMAIStateType::Fear; });
            Game.AddAnimationEndTransition(Node, Locomotion, 9);
        }
        // The repeat edge has priority 0 and the animation-end edge 9. When a fear's montage runs
        // out while the player still drains, the repeat has to win over the way back to
        // Locomotion. SecondFear has no such edge.
        Graph.AddTransition(Fear, Fear, 0, UFSMAIQiDrainRepeatFear::StaticClass());
        Game.AddCommandTransition(Locomotion, Fear, UCommandFear::StaticClass());
        Game.AddCommandTransition(Fear, SecondFear, UCommandFear::StaticClass());
        Graph.EditTemplate(
            Graph.AddTransition(Locomotion, Freeze, 1, UFSMAIEnemyEventTransition::StaticClass()),
            [](USMNodeInstance& Node)
            { static_cast<UFSMAIEnemyEventTransition&>(Node).EventName = FName(TEXT("OnStartFreeze")); });
        Game.AddAnimationEndTransition(Freeze, Locomotion, 9);

        Enemy = Game.SpawnEnemy();
        ASSERT_NE(Enemy, nullptr);
        Enemy->HitPoint.MinValue = Enemy->GuardPoint.MinValue = 0.0f;
        Enemy->HitPoint.MaxValue = Enemy->HitPoint.Value = 1000.0f;
        Enemy->GuardPoint.MaxValue = Enemy->GuardPoint.Value = 100.0f;
        Player = Game.SpawnTarget(*Enemy, FVector(200.0, 0.0, 0.0));
        Data = Game.MakeMontageData(*Enemy);
        Game.Fixture().TickFrames(1);
    }

    // The single frame after sending lets the command's transition be taken, so callers can check
    // the active state straight away. A Duration of 0 means that the fear lasts as long as its
    // montage.
    void Frighten(float Duration)
    {
        UCommandFear* Command = Game.NewCommand<UCommandFear>();
        Command->Duration = Duration;
        Command->Player = Player;
        Game.Send(*Enemy, Command);
        Game.Fixture().TickFrames(1);
    }
    // A paused montage counts as not playing here, so this can't show that a frozen enemy still
    // holds its montage; the freeze test compares positions instead.
    bool IsPlaying(UAnimMontage* Montage) const
    {
        return Enemy->GetMesh()->GetAnimInstance()->Montage_IsPlaying(Montage);
    }
    // A hit of Damage from the player through the enemy's damage entry.
    DamageResult Hit(float Damage)
    {
        DamageProperty Prop;
        Prop.DamageOwner = Player;
        Prop.AttackDamage = Damage;
        // With ratio and amplifier at 1, guard damage equals hit point damage, so the expected
        // numbers only have to account for what the freeze does: 10 damage, doubled to 20, takes
        // 50 guard points to 30.
        Prop.DamageHPToGuardPointRatio = 1.0f;
        Prop.GuardDamageAmplifier = 1.0f;
        Prop.DamageDirection = ESimpleDirection::Forward;
        const DamageResult In(Enemy, Prop);
        DamageResult Out;
        Enemy->OnReceiveDamage(FHitResult(), Prop, In, Out);
        return Out;
    }
    // Freezes the enemy with a 2-second montage whose first section lasts 0.5 seconds (no montage
    // when bWithMontage is off) and waits past the intro.
    void Freeze(bool bWithMontage, float Duration = 3.0f)
    {
        // Freeze data and montage list have to be ready before OnStartFreeze is broadcast, since
        // that event takes the enemy into the state. The montage is added to the list, not swapped
        // in, so a test that calls this repeatedly must empty the list itself.
        FreezeData Freeze;
        Freeze.FreezeDuration = Duration;
        Enemy->GetStatusEffectComponent()->SetAIFreezeData(Freeze);
        FreezeMontage = Game.MakeMontage(2.0f, {{TEXT("Intro"), 0.0f}, {TEXT("Hold"), 0.5f}});
        if (bWithMontage)
        {
            Data->FreezeAnimMontage.Add(FreezeMontage);
        }
        Enemy->SetLastTakenDamage(DamageProperty());
        Enemy->OnStartFreeze.Broadcast();
        // The intro ends at 0.5 seconds, so on return the hold has already used about 0.1 seconds
        // of its duration.
        Game.Fixture().AdvanceSeconds(0.6);
    }
    FString Active() const { return FEnemyFSMGame::ActiveStateName(*Enemy); }

    FEnemyFSMGame Game;
    AFSMTestEnemy* Enemy = nullptr;
    ACharacterBase* Player = nullptr;
    UDACharacterFSM* Data = nullptr;
    UAnimMontage* FreezeMontage = nullptr;
};
} // namespace

TEST_F(FSMAIFearFreezeStatesTest, AFearLoopsItsMontagesForItsDurationWithTheGuardUpAndRecoveryHeld)
{
    struct FCase
    {
        const char* Name;
        float Duration;
        bool bMontage;
        // Seconds after the command at which the enemy is still afraid, then back in Locomotion.
        double StillAfraid;
        double Leaves;
    };
    // The montage lasts 0.5 seconds. With a duration of 1.2 the enemy is in its third pass at 1.1
    // and gone by 1.4, although that pass would run to 1.5: the duration cuts the loop short and
    // doesn't wait for the pass to finish.
    const FCase Cases[] = {
        {"no duration: one montage", 0.0f, true, 0.3, 0.7},
        {"a duration loops the montage", 1.2f, true, 1.1, 1.4},
        {"a duration without montage holds", 0.6f, false, 0.4, 0.8},
        {"neither montage nor duration ends at once", 0.0f, false, 0.0, 0.05},
    };
    UAnimMontage* FearMontage = Game.MakeMontage(0.5f);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Data->FearAnimMontages.Reset();
        if (Case.bMontage)
        {
            Data->FearAnimMontages.Add(FearMontage);
        }
        // Recovery starts unpaused, so the last check of the loop can tell a restored value from a
        // pause the fear left behind.
        Enemy->SetGuardRecoveryPaused(false);
        Frighten(Case.Duration);
        // The case with neither montage nor duration may already be over after the frame in
        // Frighten, so only its return to Locomotion is checked.
        if (Case.StillAfraid > 0.0)
        {
            ASSERT_EQ(Active(), TEXT("Fear"));
            EXPECT_TRUE(Enemy->IsGuardUp());
            EXPECT_TRUE(Enemy->IsGuardRecoveryPaused());
            Game.Fixture().AdvanceSeconds(Case.StillAfraid);
            EXPECT_EQ(Active(), TEXT("Fear"));
            EXPECT_EQ(IsPlaying(FearMontage), Case.bMontage);
        }
        // Both times count from the command, so only the difference is still to pass: 1.4 - 1.1 =
        // 0.3 seconds in the looping case.
        Game.Fixture().AdvanceSeconds(Case.Leaves - Case.StillAfraid);
        EXPECT_EQ(Active(), TEXT("Locomotion"));
        // Locomotion always guards; outside it the flag the fear raised must be down again.
        Enemy->CurrentStateType = EFSMAIStateType::Action;
        EXPECT_FALSE(Enemy->IsGuardUp()) << "the guard goes down when the fear ends";
        // The type was written straight into the field, so it is put back by hand; otherwise the
        // next case would start as Action.
        Enemy->CurrentStateType = EFSMAIStateType::GuardUp;
        EXPECT_FALSE(Enemy->IsGuardRecoveryPaused()) << "the saved pause comes back";
        EXPECT_FALSE(IsPlaying(FearMontage));
    }
}

TEST_F(FSMAIFearFreezeStatesTest, AFreshFearStepsAwayFromANearPlayerAndAFearAfterAFearDoesNot)
{
    UAnimMontage* FearMontage = Game.MakeMontage(0.5f);
    UAnimMontage* StepAway = Game.MakeMontage(0.5f);
    Data->FearAnimMontages.Add(FearMontage);
    FearRepositionAnimMontage Reposition;
    Reposition.FearReposition = StepAway;
    Reposition.ActiveDistance = 300.0f;
    Data->FearRepositionAnimMontages.Add(Reposition);

    Frighten(0.0f);
    ASSERT_EQ(Active(), TEXT("Fear"));
    EXPECT_TRUE(IsPlaying(StepAway)) << "the player is within the reposition's distance";
    // Sent one frame after the first command, while Fear is still active. The player hasn't moved
    // from 200 units, inside the 300 limit, so the state the enemy comes from is the only reason
    // for a different montage.
    Frighten(0.0f);
    ASSERT_EQ(Active(), TEXT("SecondFear"));
    EXPECT_TRUE(IsPlaying(FearMontage)) << "entered from a fear";
    Game.Fixture().AdvanceSeconds(0.7);
    ASSERT_EQ(Active(), TEXT("Locomotion"));

    // At 400 units the player is beyond the 300 limit. This fear starts from Locomotion again, so
    // distance alone decides here.
    Player->SetActorLocation(FVector(400.0, 0.0, 0.0));
    Frighten(0.0f);
    ASSERT_EQ(Active(), TEXT("Fear"));
    EXPECT_TRUE(IsPlaying(FearMontage)) << "the player is too far to step away from";
}

TEST_F(FSMAIFearFreezeStatesTest, AQiDrainFearRepeatsWhileThePlayerDrains)
{
    ACharacterPlayerBase* Drainer = Game.Fixture().World()->SpawnActor<ACharacterPlayerBase>(
        FVector(150.0, 0.0, 0.0), FRotator::ZeroRotator);
    ASSERT_NE(Drainer, nullptr);
    Data->FearAnimMontages.Add(Game.MakeMontage(0.5f));
    for (const bool bDraining : {true, false})
    {
        SCOPED_TRACE(bDraining ? "the player drains" : "the player does not drain");
        Drainer->SetCurrentStateType(bDraining ? EFSMPlayerStateType::QiDrain : EFSMPlayerStateType::Idle);
        UCommandFear* Command = Game.NewCommand<UCommandFear>();
        Command->bIsQiDrain = true;
        Command->Player = Drainer;
        Game.Send(*Enemy, Command);
        Game.Fixture().TickFrames(1);
        ASSERT_EQ(Active(), TEXT("Fear"));
        const auto* Fear = Cast<UFSMAIFear>(FEnemyFSMGame::ActiveState(*Enemy));
        ASSERT_NE(Fear, nullptr);
        EXPECT_FALSE(Fear->IsQiDrainEnd()) << "its montage plays";
        // Clearing the log after the fear was entered leaves just what happens when its montage
        // ends.
        Game.Events().Reset();
        // The montage ends at 0.5 seconds. A repeated fear is then about 0.1 seconds into its
        // second pass, which the next 0.6 seconds outlast, and with the drain stopped it isn't
        // repeated again.
        Game.Fixture().AdvanceSeconds(0.6);
        EXPECT_EQ(Game.Events().Join(),
                  FString(bDraining ? TEXT("Leave Fear, Enter Fear") : TEXT("Leave Fear, Enter Locomotion")));
        Drainer->SetCurrentStateType(EFSMPlayerStateType::Idle);
        Game.Fixture().AdvanceSeconds(0.6);
        EXPECT_EQ(Active(), TEXT("Locomotion"));
    }
    Drainer->Destroy();
}

TEST_F(FSMAIFearFreezeStatesTest, AFreezeHoldsAfterItsIntroWithItsDefenceAndEndsWhenItsTimeRunsOut)
{
    Freeze(true);
    ASSERT_EQ(Active(), TEXT("Freeze"));
    EXPECT_TRUE(Enemy->IsFreezing());
    EXPECT_EQ(Enemy->GetTemporaryDefendFlag().DefendFlag, ECharacterDefendFlag::SuperArmor2);
    const float Held = Enemy->GetMesh()->GetAnimInstance()->Montage_GetPosition(FreezeMontage);
    Game.Fixture().AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(Enemy->GetMesh()->GetAnimInstance()->Montage_GetPosition(FreezeMontage), Held)
        << "the montage is paused while frozen";

    // The clock now stands 3.6 seconds after the event: 0.5 of intro and 3 of hold are over. The
    // montage resumes at 0.5 of its 2 seconds, so 1.5 remain, and the 1.6 seconds below cover
    // them.
    Game.Fixture().AdvanceSeconds(2.0);
    EXPECT_FALSE(Enemy->IsFreezing()) << "three seconds after the intro";
    EXPECT_EQ(Enemy->GetTemporaryDefendFlag().DefendFlag, ECharacterDefendFlag::None);
    EXPECT_EQ(Active(), TEXT("Freeze")) << "the rest of the montage plays";
    Game.Fixture().AdvanceSeconds(1.6);
    EXPECT_EQ(Active(), TEXT("Locomotion"));
}

TEST_F(FSMAIFearFreezeStatesTest, AFreezeWithoutMontageOrDurationEndsAtOnce)
{
    // A freeze needs both a montage and a duration to hold. Without a montage even 3 seconds don't
    // keep the enemy in the state, unlike a fear, which holds on its duration alone.
    for (const bool bWithMontage : {false, true})
    {
        SCOPED_TRACE(bWithMontage ? "a montage, no duration" : "no montage");
        Data->FreezeAnimMontage.Reset();
        Freeze(bWithMontage, bWithMontage ? 0.0f : 3.0f);
        EXPECT_EQ(Active(), TEXT("Locomotion"));
        EXPECT_FALSE(Enemy->IsFreezing());
        // Freeze has let 0.6 seconds pass by now, so the state is already left and the event log
        // is the only proof that it was entered.
        EXPECT_TRUE(Game.Events().Contains(TEXT("Enter Freeze")));
        Game.Events().Reset();
    }
}

TEST_F(FSMAIFearFreezeStatesTest, AHeldFreezeNeverTakesTheLastGuardPoint)
{
    struct FCase
    {
        float GuardPoints;
        float Damage;
        float GuardLeft;
    };
    // The damage is doubled while frozen; a hit at or above the guard points is lowered below them.
    const FCase Cases[] = {{2.0f, 10.0f, 1.0f}, {1.0f, 10.0f, 1.0f}, {50.0f, 10.0f, 30.0f}};
    // Thirty seconds outlast the whole test. The three hits add up to 60 even when doubled, far
    // from the 300 that would shatter the freeze.
    Freeze(true, 30.0f);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.GuardPoints << " guard points");
        // Each case sets its own guard points, so no case depends on the one before. With 2
        // points, the doubled 20 is lowered to 1 and leaves 1; with 1 point it is lowered to 0.
        Enemy->GuardPoint.Value = Case.GuardPoints;
        const DamageResult Result = Hit(Case.Damage);
        EXPECT_EQ(Result.Resolve, EDamageResolve::Hit);
        EXPECT_FLOAT_EQ(Enemy->GuardPoint.Value, Case.GuardLeft);
        EXPECT_FALSE(Enemy->IsGuardBreak());
    }
    EXPECT_EQ(Enemy->GetGuardDamageCap(), -1.0f) << "the cap lasts for the frozen hit only";
}

TEST_F(FSMAIFearFreezeStatesTest, TheHitThatReachesTheLoseHitAmountShattersTheFreezeEvenWhenSmall)
{
    Freeze(true, 30.0f);
    // 100 doubled: held below the 300 of the lose-hit amount, lowered to 99 (one guard point left).
    EXPECT_EQ(Hit(100.0f).Resolve, EDamageResolve::Hit);
    EXPECT_FLOAT_EQ(Enemy->GuardPoint.Value, 1.0f);
    EXPECT_FLOAT_EQ(Enemy->HitPoint.Value, 901.0f);

    // 50 doubled brings the total to 300: the whole damage lands and breaks the guard.
    const DamageResult Shattering = Hit(50.0f);
    // The total counts the doubled damage before it is lowered: 200 + 100 = 300, whereas the 99
    // that landed plus 100 would give only 199. The shattering hit isn't lowered, so hit points
    // drop from 901 to 801.
    EXPECT_EQ(Shattering.Resolve, EDamageResolve::GuardBreak);
    EXPECT_FLOAT_EQ(Shattering.HitPointDamage, 100.0f);
    EXPECT_FLOAT_EQ(Enemy->HitPoint.Value, 801.0f);
    EXPECT_TRUE(Enemy->IsGuardBreak());
}
