/*
 * Runs enemy state machines through engine frames and checks the action states: which montage
 * plays, from where, when the state ends and what the sender of the command hears. A test builds a
 * graph, spawns an enemy from it, sends commands through the enemy's delegate and then ticks,
 * since transitions are taken during frames and not inside the send. SpawnEnemy uses the latest
 * graph, so states, edits and edges must be in place before it. The montages have chosen lengths,
 * and the waits between checks are worked out from those lengths.
 */
#include "Feature/Enemy/FSM/FSMAIActionStates.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "EnemyFSMTestSupport.h"
#include "Feature/CombatNotify/MontageControl/NotifyRecovery.h"
#include "Feature/Enemy/DACharacterFSM.h"
#include "Feature/Enemy/FSM/FSMAITransitions.h"
#include "Feature/EnemyAI/Command/CommandActions.h"
#include "Instance/SMStateInstance_Base.h"
#include "NativeGameplayTags.h"
#include "Tests/TestScope.h"

#include <gtest/gtest.h>

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_ActionTest_Turn, "ActionStateTest.Turn");

// Enemy machines built in code: Locomotion (the entry) and the action state under test, entered
// on a command and left when its animation ends.
class FSMAIActionStatesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // Locomotion -> Action on a command of CommandClass, Action -> Locomotion on animation end.
    template <class TState>
    AFSMTestEnemy* SpawnWithAction(UClass* CommandClass, TFunction<void(TState&)> Edit = {},
                                   bool bCheckRecovery = false, const FVector& Location = FVector::ZeroVector)
    {
        // Every call begins a graph of its own, so one test can spawn several enemies whose action
        // states are set up differently.
        FSMGeneratedClassBuilder& Graph = Game.NewGraph();
        const FSMNodeHandle Locomotion =
            Graph.AddState(TEXT("Locomotion"), Graph.Root(), UFSMAILocomotionState::StaticClass());
        const FSMNodeHandle Action = Graph.AddState(TEXT("Action"), Graph.Root(), TState::StaticClass());
        Graph.Entry(Locomotion);
        // An empty function tests false, and the state then keeps its class defaults.
        if (Edit)
        {
            // The cast holds because the Action node was added with TState's own class. Edit is
            // captured by value, so the callback does not depend on this function's parameter.
            Graph.EditTemplate(Action, [Edit](USMNodeInstance& Node) { Edit(static_cast<TState&>(Node)); });
        }
        Game.AddCommandTransition(Locomotion, Action, CommandClass, bCheckRecovery);
        Game.AddAnimationEndTransition(Action, Locomotion);
        AFSMTestEnemy* Enemy = Game.SpawnEnemy(Location);
        // Gives the machine a frame before the enemy is handed back, so the test's first command
        // does not meet one that has never been ticked.
        Game.Fixture().TickFrames(1);
        return Enemy;
    }
    // Null when the active state is of another class or there is none, so callers check the result
    // before using it.
    template <class TState> TState* ActiveAs(const AFSMTestEnemy& Enemy)
    {
        return Cast<TState>(FEnemyFSMGame::ActiveState(Enemy));
    }
    static UAnimInstance* AnimOf(const AFSMTestEnemy& Enemy) { return Enemy.GetMesh()->GetAnimInstance(); }

    FEnemyFSMGame Game;
};
} // namespace

TEST_F(FSMAIActionStatesTest, LocomotionReportsGuardUpOnlyForAnEnemyThatMayBlockNormally)
{
    struct FCase
    {
        bool bCanNormallyBlock;
        bool bCanNeverBlock;
        EFSMAIStateType Expected;
    };
    // GuardUp needs both a normal block and no ban on blocking; the ban wins when both flags are
    // set.
    const FCase Cases[] = {
        {true, false, EFSMAIStateType::GuardUp},
        {true, true, EFSMAIStateType::Idle},
        {false, false, EFSMAIStateType::Idle},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.bCanNormallyBlock << Case.bCanNeverBlock);
        AFSMTestEnemy* Enemy = SpawnWithAction<UFSMAICommandAttackState>(UCommandAttack::StaticClass());
        // Locomotion was already entered while spawning, with the old flags. The attack below
        // leaves and re-enters it, so that the state type is chosen again from these.
        Enemy->bCanNormallyBlock = Case.bCanNormallyBlock;
        Enemy->bCanNeverBlock = Case.bCanNeverBlock;
        UCommandAttack* Attack = Game.NewCommand<UCommandAttack>();
        Attack->AnimationMontage = Game.MakeMontage(0.5f);
        Game.Send(*Enemy, Attack);
        // One second covers the 0.5 s montage and the way back to Locomotion.
        Game.Fixture().AdvanceSeconds(1.0);
        ASSERT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Locomotion"));
        EXPECT_EQ(Enemy->GetCurrentStateType(), Case.Expected) << "set again on every entry";
        Enemy->Destroy();
    }
}

TEST_F(FSMAIActionStatesTest, AnAttackWaitingForRecoveryStartsAtTheRecoveryPointAndReturnsOnItsEnd)
{
    // The last argument makes the edge into Action wait for the recovery point; the empty braces
    // leave the state unedited.
    AFSMTestEnemy* Enemy = SpawnWithAction<UFSMAICommandAttackState>(UCommandAttack::StaticClass(), {}, true);
    UAnimMontage* Swing = Game.MakeMontage(2.0f);
    // The swing plays while Locomotion is active, and its recovery point at 0.5 s is what the edge
    // waits for.
    Swing->AddNotify(0.5f, Game.Keep(NewObject<UNotifyRecovery>()));
    Enemy->PlayAnimMontage(Swing, 1.0f, NAME_None);
    UCommandAttack* Attack = Game.NewCommand<UCommandAttack>();
    UAnimMontage* AttackMontage = Game.MakeMontage(1.0f);
    Attack->AnimationMontage = AttackMontage;

    Game.Send(*Enemy, Attack);
    Game.Fixture().AdvanceSeconds(0.3);
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Locomotion"))
        << "a command that does not ask to wait leaves the recovery transition closed";

    // The same command object is sent again with only this flag changed. The swing is then at
    // about 0.3 s, and two frames take it to about 0.33 s, still short of 0.5 s.
    Attack->bWaitForRecovery = 1;
    Game.Send(*Enemy, Attack);
    Game.Fixture().TickFrames(2);
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Locomotion"))
        << "it waits for the recovery point";
    // Drops the entries logged so far, so that the final comparison starts with leaving
    // Locomotion.
    Game.Events().Reset();
    // Takes the swing to about 0.83 s, past the recovery point, while the 1 s attack begun near
    // 0.5 s is still running.
    Game.Fixture().AdvanceSeconds(0.5);
    ASSERT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Action"));
    EXPECT_TRUE(AnimOf(*Enemy)->Montage_IsPlaying(AttackMontage)) << "the command's montage plays";
    // Brings the clock to about 2.03 s, well after the attack's end near 1.5 s.
    Game.Fixture().AdvanceSeconds(1.2);
    EXPECT_EQ(Game.Events().Join(), TEXT("Leave Locomotion, Enter Action, Leave Action, Enter Locomotion"));
}

TEST_F(FSMAIActionStatesTest, ACommandTheSourceStateRefusesNeverOpensItsTransition)
{
    // Covers both kinds of command edge, since the refusal has to hold with and without the
    // recovery check.
    for (const bool bCheckRecovery : {false, true})
    {
        SCOPED_TRACE(bCheckRecovery);
        FSMGeneratedClassBuilder& Graph = Game.NewGraph();
        const FSMNodeHandle Idle =
            Graph.AddState(TEXT("Idle"), Graph.Root(), UFSMAIStateNodeBase::StaticClass());
        const FSMNodeHandle Spawn = Graph.AddState(TEXT("Spawn"), Graph.Root(), UFSMAISpawn::StaticClass());
        Graph.Entry(Idle);
        // Refusing the base class must also refuse the derived UCommandSpawnState that is sent
        // below.
        Graph.EditTemplate(Idle,
                           [](USMNodeInstance& Node) {
                               static_cast<UFSMAIStateNodeBase&>(Node).RefusedCommandClasses.Add(
                                   UCommandBase::StaticClass());
                           });
        Game.AddCommandTransition(Idle, Spawn, UCommandSpawnState::StaticClass(), bCheckRecovery);
        AFSMTestEnemy* Enemy = Game.SpawnEnemy();
        UAnimMontage* Swing = Game.MakeMontage(1.0f);
        // The 0.5 s wait below runs past this point, so the recovery edge has had its chance to
        // open and stays shut because of the refusal.
        Swing->AddNotify(0.2f, Game.Keep(NewObject<UNotifyRecovery>()));
        Enemy->PlayAnimMontage(Swing, 1.0f, NAME_None);
        UCommandSpawnState* Command = Game.NewCommand<UCommandSpawnState>();
        Command->bWaitForRecovery = 1;
        Game.Send(*Enemy, Command);
        Game.Fixture().AdvanceSeconds(0.5);
        EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Idle"));
        Enemy->Destroy();
    }
}

TEST_F(FSMAIActionStatesTest, MultipleMontagesPlayInTurnWithTheirDelays)
{
    UAnimMontage* First = Game.MakeMontage(2.0f);
    UAnimMontage* Second = Game.MakeMontage(1.0f);
    AFSMTestEnemy* Enemy =
        SpawnWithAction<UFSMAIMultipleAnimMontageState>(UCommandAttack::StaticClass(),
                                                        [First, Second](UFSMAIMultipleAnimMontageState& State)
                                                        {
                                                            // Each entry pairs a montage with the delay that
                                                            // follows it. The first ends at 2.0 s and waits 0.5
                                                            // s, so the second starts at 2.5 s and ends at 3.5
                                                            // s; the checks fall at about 2.4, 2.6, 3.4 and 3.7
                                                            // s.
                                                            State.AnimationList.Add({First, 0.5f});
                                                            State.AnimationList.Add({Second, 0.0f});
                                                        });
    Game.Send(*Enemy, Game.NewCommand<UCommandAttack>());
    Game.Fixture().TickFrames(1);
    ASSERT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Action"));
    EXPECT_TRUE(AnimOf(*Enemy)->Montage_IsPlaying(First));
    Game.Fixture().AdvanceSeconds(2.4);
    EXPECT_FALSE(AnimOf(*Enemy)->Montage_IsPlaying(Second)) << "the first entry's delay still runs";
    Game.Fixture().AdvanceSeconds(0.2);
    EXPECT_TRUE(AnimOf(*Enemy)->Montage_IsPlaying(Second)) << "second at 2.5 s";
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Action"));
    Game.Fixture().AdvanceSeconds(0.8);
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Action"));
    Game.Fixture().AdvanceSeconds(0.3);
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Locomotion"))
        << "ended 1 s after the second began";

    // No edit is passed, so the list stays empty. The state must then finish by itself, or the
    // enemy would be stuck in Action with no montage to end.
    AFSMTestEnemy* Empty = SpawnWithAction<UFSMAIMultipleAnimMontageState>(UCommandAttack::StaticClass());
    Game.Send(*Empty, Game.NewCommand<UCommandAttack>());
    Game.Fixture().TickFrames(3);
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Empty), TEXT("Locomotion")) << "an empty list ends at once";
}

TEST_F(FSMAIActionStatesTest, ARunAttackStrikesFromItsRangeInclusive)
{
    struct FCase
    {
        double Distance;
        bool bStrikes;
    };
    // 300 equals the attack range and still strikes; 301 is just outside it.
    for (const FCase& Case : {FCase{300.0, true}, FCase{301.0, false}})
    {
        SCOPED_TRACE(Case.Distance);
        // Loop covers 0 to 1 s and Attack 1 to 3 s, so a strike lasts 2 s and the 2.1 s wait below
        // outlasts it.
        UAnimMontage* Run =
            Game.MakeMontage(3.0f, {{FName(TEXT("Loop")), 0.0f}, {FName(TEXT("Attack")), 1.0f}});
        AFSMTestEnemy* Enemy = SpawnWithAction<UFSMAIRunAttack>(UCommandAttack::StaticClass(),
                                                                [Run](UFSMAIRunAttack& State)
                                                                {
                                                                    State.AnimMontages.Add(Run);
                                                                    State.LoopSection = FName(TEXT("Loop"));
                                                                    State.AttackSection =
                                                                        FName(TEXT("Attack"));
                                                                });
        Enemy->AttackRange = 300.0f;
        // The target stands along +Y while the enemy spawns facing +X, so the yaw of 90 shows that
        // the state turned it.
        Game.SpawnTarget(*Enemy, FVector(0.0, Case.Distance, 0.0));
        Game.Send(*Enemy, Game.NewCommand<UCommandAttack>());
        Game.Fixture().TickFrames(3);
        UFSMAIRunAttack* State = ActiveAs<UFSMAIRunAttack>(*Enemy);
        // Stops the test here when the state is not active, since the checks below dereference the
        // pointer.
        ASSERT_NE(State, nullptr);
        EXPECT_EQ(State->HasAttackStarted(), Case.bStrikes);
        EXPECT_NEAR(Enemy->GetActorRotation().Yaw, 90.0, 0.01) << "faces the target";
        Game.Fixture().AdvanceSeconds(2.1);
        EXPECT_EQ(State->bEndRunAttack, Case.bStrikes) << "the attack section's 2 s have run";
        Enemy->Destroy();
    }
}

TEST_F(FSMAIActionStatesTest, ATurnPlaysTheMontageOfTheTargetsSideAndTellsTheSender)
{
    struct FCase
    {
        const char* Name;
        FVector Target;
        bool bWithTag;
        const char* ExpectedEvents;
        bool bPlaysMapped;
    };
    // A target straight ahead needs no turn and counts as finished without a montage. One behind
    // needs a turn, and with nothing to play the command fails.
    const FCase Cases[] = {
        {"ahead", FVector(300.0, 0.0, 0.0), false, "Finished", false},
        {"behind without montages", FVector(-300.0, 0.0, 0.0), false, "Failed", false},
        {"behind with a mapped tag", FVector(-300.0, 0.0, 0.0), true, "Finished", true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        AFSMTestEnemy* Enemy =
            SpawnWithAction<UFSMAITurnToAttackingTarget>(UCommandTurnToAttackingTarget::StaticClass());
        UDACharacterFSM* Data = Game.MakeMontageData(*Enemy);
        // Created for every row, so the rows that expect it not to play can ask about a real
        // montage too.
        UAnimMontage* Mapped = Game.MakeMontage(0.5f);
        if (Case.bWithTag)
        {
            // A plain turn montage is offered beside the mapped one, so the row shows that the tag
            // decides the choice.
            Data->TurnBackAnimMontage.TurnAnimations.Add(Game.MakeMontage(0.5f));
            Data->TurnBackAnimMontage.bUseGameplayTag = true;
            Data->TurnBackAnimMontage.TurnTagAnimations.Add(TAG_ActionTest_Turn, Mapped);
        }
        Game.SpawnTarget(*Enemy, Case.Target);
        auto* Command = Game.NewCommand<UCommandTurnToAttackingTarget>();
        Command->bSpecificWithGameplayTag = Case.bWithTag;
        Command->AnimationTag = TAG_ActionTest_Turn;
        // The handlers append to the text, so a second broadcast would read FinishedFinished and
        // fail the comparison.
        FString Told;
        Command->OnTurnFinished.AddLambda([&Told] { Told += TEXT("Finished"); });
        Command->OnTurnFailed.AddLambda([&Told] { Told += TEXT("Failed"); });

        Game.Send(*Enemy, Command);
        Game.Fixture().TickFrames(1);
        EXPECT_EQ(AnimOf(*Enemy)->Montage_IsPlaying(Mapped), Case.bPlaysMapped);
        // Longer than the 0.5 s montage, so the turn has ended and the machine is back in
        // Locomotion.
        Game.Fixture().AdvanceSeconds(1.0);
        EXPECT_EQ(Told, FString(Case.ExpectedEvents)) << "once, at the end of the turn";
        EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Locomotion"));
        Enemy->Destroy();
    }
}

TEST_F(FSMAIActionStatesTest, AForcedMontageResumesWhereItWasCutUnlessANewRequestCame)
{
    // Built by hand because this state has to be left by a command in the middle of its montage,
    // not when the animation ends.
    FSMGeneratedClassBuilder& Graph = Game.NewGraph();
    const FSMNodeHandle Idle = Graph.AddState(TEXT("Idle"), Graph.Root(), UFSMAIStateNodeBase::StaticClass());
    const FSMNodeHandle Forced =
        Graph.AddState(TEXT("Forced"), Graph.Root(), UFSMAIForcePlayAnimMontage::StaticClass());
    Graph.Entry(Idle);
    Game.AddCommandTransition(Idle, Forced, UCommandPlayExternalMontage::StaticClass());
    Game.AddCommandTransition(Forced, Idle, UCommandStopExternalMontage::StaticClass());
    AFSMTestEnemy* Enemy = Game.SpawnEnemy();
    Game.Fixture().TickFrames(1);
    // Sends the command and ticks once, because the transition is taken in a frame. The command
    // names no montage; that comes from the request given to the enemy beforehand.
    const auto Enter = [&]
    {
        Game.Send(*Enemy, Game.NewCommand<UCommandPlayExternalMontage>());
        Game.Fixture().TickFrames(1);
    };
    const auto Leave = [&]
    {
        Game.Send(*Enemy, Game.NewCommand<UCommandStopExternalMontage>());
        Game.Fixture().TickFrames(1);
    };

    ForcePlayAnimMontageParams Request;
    Request.AnimMontage = Game.MakeMontage(4.0f);
    Enemy->ForcePlayAnimMontage(Request);
    Enter();
    // The frame inside Leave adds the missing 1/60 s, so the montage is cut at 1.2 s. The
    // tolerance of 0.02 leaves room for the one frame that Enter plays after resuming.
    Game.Fixture().AdvanceSeconds(1.2 - 1.0 / 60.0);
    Leave();
    Enter();
    ASSERT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Forced"));
    EXPECT_NEAR(AnimOf(*Enemy)->Montage_GetPosition(Request.AnimMontage), 1.2f, 0.02f) << "resumed at 1.2 s";
    // With this option the mesh keeps updating its pose and bones even when it is not rendered.
    EXPECT_EQ(Enemy->GetMesh()->VisibilityBasedAnimTickOption,
              EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones);

    // The graph has no edge from Forced to itself, so the machine must return to Idle before the
    // next request can enter.
    Leave();
    ForcePlayAnimMontageParams Next;
    Next.AnimMontage = Game.MakeMontage(3.0f, {{FName(TEXT("Intro")), 0.0f}, {FName(TEXT("Main")), 1.0f}});
    // Main starts at 1.0 s, and one frame of play gives 1.0 + 1/60, about 1.017 s. The 1.2 s kept
    // from the first montage would fall outside the tolerance.
    Next.SectionName = FName(TEXT("Main"));
    // Asks for the enemy to be placed at the transform as well, which the last two checks read
    // back from the actor.
    Next.bSetTransform = true;
    Next.Transform = FTransform(FRotator(0.0, 90.0, 0.0), FVector(100.0, 200.0, 0.0));
    Enemy->ForcePlayAnimMontage(Next);
    Enter();
    EXPECT_NEAR(AnimOf(*Enemy)->Montage_GetPosition(Next.AnimMontage), 1.0f + 1.0f / 60.0f, 0.02f)
        << "the new request starts from its section";
    EXPECT_TRUE(Enemy->GetActorLocation().Equals(FVector(100.0, 200.0, 0.0), 0.1));
    EXPECT_NEAR(Enemy->GetActorRotation().Yaw, 90.0, 0.01);
}
