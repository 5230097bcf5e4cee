/*
 * Checks a state that moves an enemy to a waypoint while its montage runs through a start, a
 * reposition and an end section. SetUp builds the graph, the montage and the curve anew for each
 * test; a test then spawns an enemy at the origin, sends it a command made by Command and advances
 * time. The curve gives the position on the way, and the early end, the time-out, a stop command
 * or the end of the montage decide when sections change or the state is left.
 */
#include "Feature/Enemy/FSM/FSMAIRepositionToLocation.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Data/CurveVector.h"
#include "EnemyFSMTestSupport.h"
#include "Feature/EnemyAI/Command/CommandActions.h"

#include <gtest/gtest.h>

namespace
{
// These names go both to the montage and into the command, so the two agree on where each section
// begins.
const FName Start(TEXT("Start"));
const FName Move(TEXT("Reposition"));
const FName End(TEXT("End"));

// Idle -> Reposition on a reposition command, back on its animation end. The montage holds a
// 0.5 s start section, a 2 s reposition section and a 0.5 s end section.
class FSMAIRepositionToLocationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        FSMGeneratedClassBuilder& Graph = Game.NewGraph();
        const FSMNodeHandle Idle =
            Graph.AddState(TEXT("Idle"), Graph.Root(), UFSMAIStateNodeBase::StaticClass());
        const FSMNodeHandle Reposition =
            Graph.AddState(TEXT("Reposition"), Graph.Root(), UFSMAIRepositionToLocation::StaticClass());
        Graph.Entry(Idle);
        Game.AddCommandTransition(Idle, Reposition, UCommandRepositionToLocation::StaticClass());
        Game.AddAnimationEndTransition(Reposition, Idle);
        Montage = Game.MakeMontage(3.0f, {{Start, 0.0f}, {Move, 0.5f}, {End, 2.5f}});
        Curve = Game.Keep(NewObject<UCurveVector>());
        // Key times are shares of the move, not seconds: 1.45 s into the 2 s move the curve is
        // read at 0.725 and gives 725 of 1000 units.
        Curve->FloatCurves[0].AddKey(0.0f, 0.0f);
        Curve->FloatCurves[0].AddKey(1.0f, 1.0f);
    }

    // Feet on the ground plane (z 0), where the waypoints lie; the move keeps the capsule's height.
    AFSMTestEnemy* Spawn()
    {
        AFSMTestEnemy* Enemy = Game.SpawnEnemy();
        Enemy->SetActorLocation(
            FVector(0.0, 0.0, Enemy->GetCapsuleComponent()->GetScaledCapsuleHalfHeight()));
        Game.Fixture().TickFrames(1);
        return Enemy;
    }
    // Takes off the height that Spawn added, so the result is the way travelled from the origin.
    // It holds only for an enemy placed by Spawn.
    static FVector FromStart(const AFSMTestEnemy& Enemy)
    {
        return Enemy.GetActorLocation() -
               FVector(0.0, 0.0, Enemy.GetCapsuleComponent()->GetScaledCapsuleHalfHeight());
    }
    // The move itself takes 2 s, the fixed 2.0f. Passing NAME_None as StartSection makes the move
    // begin at once, without the 0.5 s start section. Section names share one type and so do the
    // times, so a swapped pair would still compile.
    UCommandRepositionToLocation* Command(const FVector& Waypoint, float EarlyEnd = 0.0f,
                                          float TimeOut = 0.0f,
                                          EDirectionTransformType Facing = EDirectionTransformType::None,
                                          FName StartSection = Start)
    {
        auto* Reposition = Game.NewCommand<UCommandRepositionToLocation>();
        Reposition->Initialize(Waypoint, Curve, Montage, nullptr, StartSection, Move, End, EarlyEnd, TimeOut,
                               2.0f, Facing, false);
        return Reposition;
    }
    // Null when the active state is of another class, which is why the caller asserts before using
    // it.
    UFSMAIRepositionToLocation* State(const AFSMTestEnemy& Enemy) const
    {
        return Cast<UFSMAIRepositionToLocation>(FEnemyFSMGame::ActiveState(Enemy));
    }

    FEnemyFSMGame Game;
    UAnimMontage* Montage = nullptr;
    UCurveVector* Curve = nullptr;
};
} // namespace

TEST_F(FSMAIRepositionToLocationTest, TheEndSectionStartsAtTheEarlyEndOrAfterTheWholeMove)
{
    struct FCase
    {
        // EarlyEnd is how long before the end of the move the end section should start;
        // EndSectionAfterMove is the expected start, counted from the beginning of the move.
        float EarlyEnd;
        double EndSectionAfterMove;
    };
    // An early end of 0.5 s gives 2.0 - 0.5 = 1.5 s. At 2.0 or 3.0, as long as the move or longer,
    // it no longer applies and the whole 2 s pass first.
    for (const FCase& Case : {FCase{0.5f, 1.5}, FCase{2.0f, 2.0}, FCase{3.0f, 2.0}})
    {
        SCOPED_TRACE(Case.EarlyEnd);
        AFSMTestEnemy* Enemy = Spawn();
        Game.Send(*Enemy, Command(FVector(1000.0, 0.0, 0.0), Case.EarlyEnd, 0.0f,
                                  EDirectionTransformType::None, NAME_None));
        Game.Fixture().TickFrames(1);
        UFSMAIRepositionToLocation* Reposition = State(*Enemy);
        ASSERT_NE(Reposition, nullptr);
        // Stops 0.05 s before the expected change, and the next advance ends 0.05 s after it, so
        // the change has to fall within that 0.1 s. The 20 units of tolerance are 0.04 s of travel
        // at 500 units per second.
        Game.Fixture().AdvanceSeconds(Case.EndSectionAfterMove - 0.05);
        EXPECT_FALSE(Reposition->HasReachedEndSection());
        EXPECT_NEAR(Enemy->GetActorLocation().X, 1000.0 * (Case.EndSectionAfterMove - 0.05) / 2.0, 20.0)
            << "x of the curve is the share of the way";
        Game.Fixture().AdvanceSeconds(0.1);
        EXPECT_TRUE(Reposition->HasReachedEndSection());
        EXPECT_EQ(Enemy->GetMesh()->GetAnimInstance()->Montage_GetCurrentSection(Montage), End);
        Enemy->Destroy();
    }
}

TEST_F(FSMAIRepositionToLocationTest, TheSideOffsetLiesRightOfTheTravelDirectionForAnyHeading)
{
    // A single key keeps y at 1 for the whole curve, so the full side offset is there from the
    // first moment. The curve is made in SetUp, so other tests don't see this key.
    Curve->FloatCurves[1].AddKey(0.0f, 1.0f);
    struct FCase
    {
        FVector Waypoint;
        FVector Side;
    };
    // Side is the heading turned by -90 degrees of yaw, (x, y) to (y, -x): +X gives -Y, +Y gives
    // +X and -X gives +Y.
    const FCase Cases[] = {
        {FVector(1000.0, 0.0, 0.0), FVector(0.0, -1.0, 0.0)},
        {FVector(0.0, 1000.0, 0.0), FVector(1.0, 0.0, 0.0)},
        {FVector(-1000.0, 0.0, 0.0), FVector(0.0, 1.0, 0.0)},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Waypoint.X << ", " << Case.Waypoint.Y);
        AFSMTestEnemy* Enemy = Spawn();
        Game.Send(*Enemy, Command(Case.Waypoint, 0.0f, 0.0f, EDirectionTransformType::None, NAME_None));
        Game.Fixture().TickFrames(2);
        const FVector Along = Case.Waypoint.GetSafeNormal();
        const FVector Moved = FromStart(*Enemy);
        // Removes the part along the heading, so the check doesn't depend on how far the enemy has
        // come. Heading +Y with (100, d, 0) moved leaves (100, 0, 0): a y of 1 means 100 units. An
        // unwanted change in height would stay in the offset and fail the check.
        const FVector Offset = Moved - Along * (Moved | Along);
        EXPECT_TRUE(Offset.Equals(Case.Side * 100.0, 0.5))
            << Offset.X << ", " << Offset.Y << ", " << Offset.Z;
        Enemy->Destroy();
    }
}

TEST_F(FSMAIRepositionToLocationTest, ATurnToTheOppositeDirectionPutsTheBackToTheWaypoint)
{
    AFSMTestEnemy* Enemy = Spawn();
    // The waypoint lies at yaw 90, so the opposite is -90. The turn fills the start section, which
    // is why the default section is kept here: 90 degrees in 0.5 s make -45 after 0.25 s.
    Game.Send(*Enemy, Command(FVector(0.0, 1000.0, 0.0), 0.0f, 0.0f,
                              EDirectionTransformType::RotateToOppositeDirection));
    Game.Fixture().TickFrames(1);
    Game.Fixture().AdvanceSeconds(0.25);
    EXPECT_NEAR(Enemy->GetActorRotation().Yaw, -45.0, 4.0) << "half way through the 0.5 s start section";
    EXPECT_TRUE(FromStart(*Enemy).Equals(FVector::ZeroVector, 0.1)) << "no move while turning";
    Game.Fixture().AdvanceSeconds(0.3);
    EXPECT_NEAR(Enemy->GetActorRotation().Yaw, -90.0, 3.0);
}

TEST_F(FSMAIRepositionToLocationTest, TheTimeOutEndsTheRepositionUnlessItIsOffOrSwitchedOff)
{
    struct FCase
    {
        const char* Name;
        float TimeOut;
        bool bAnotherCommand;
        bool bEndsEarly;
    };
    // The montage lasts 3 s, so being in Idle after 1.2 s can only come from the time-out. A
    // time-out of 0 means none.
    const FCase Cases[] = {
        {"time-out of 1 s", 1.0f, false, true},
        {"time-out 0", 0.0f, false, false},
        {"switched off by another command", 1.0f, true, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        AFSMTestEnemy* Enemy = Spawn();
        Game.Send(*Enemy, Command(FVector(1000.0, 0.0, 0.0), 0.0f, Case.TimeOut));
        Game.Fixture().TickFrames(1);
        if (Case.bAnotherCommand)
        {
            // No transition in this graph takes an attack command, so its only effect here is to
            // switch the time-out off.
            Game.Send(*Enemy, Game.NewCommand<UCommandAttack>());
        }
        Game.Fixture().AdvanceSeconds(1.2);
        EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy),
                  FString(Case.bEndsEarly ? TEXT("Idle") : TEXT("Reposition")));
        Enemy->Destroy();
    }
}

TEST_F(FSMAIRepositionToLocationTest, TheAgentCounterIsHeldOnceAndTheCallbackRunsOnEveryEnd)
{
    AFSMTestEnemy* Enemy = Spawn();
    const int32 Agent = static_cast<int32>(EAINotifyType::DisableCharacterAgent);
    // The counter is at 1 before the state adds its own hold, so a state that reset it to 0
    // instead of giving back one hold would be noticed.
    Enemy->RaiseNotifyCharacter(Agent); // another holder
    int32 Finished = 0;
    UCommandRepositionToLocation* Reposition = Command(FVector(1000.0, 0.0, 0.0));
    // The lambda refers to the local Finished, so the command must not run its callback after this
    // test has returned.
    Reposition->OnRepositionFinished.BindLambda([&Finished] { ++Finished; });

    Game.Send(*Enemy, Reposition);
    Game.Fixture().TickFrames(2);
    // Still 2 after two frames: the hold is taken once on entry and not again on each update.
    EXPECT_EQ(Enemy->GetNotifyCharacter()[Agent], 2);
    Game.Send(*Enemy, Game.NewCommand<UCommandStopRepositionToLocation>());
    Game.Fixture().TickFrames(2);
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Idle")) << "a stop command ends it at once";
    EXPECT_EQ(Enemy->GetNotifyCharacter()[Agent], 1) << "the other holder keeps its hold";
    EXPECT_EQ(Finished, 1);

    // The same command object is sent again, still with its callback bound. This time the
    // reposition runs its full 0.5 + 2 + 0.5 s, so the second call comes from the normal end.
    Game.Send(*Enemy, Reposition);
    Game.Fixture().AdvanceSeconds(3.2);
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Idle")) << "the montage ran out";
    EXPECT_EQ(Finished, 2);
    EXPECT_EQ(Enemy->GetNotifyCharacter()[Agent], 1);
}
