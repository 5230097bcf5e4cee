/*
 * Checks that a hit's outcome picks the right edge out of Locomotion, with one parameterised test
 * over a table of hits. Spawn builds the graph, fills the enemy's gauges to 100 and sets Attacker;
 * the test then sets the guard points of its case, sends the hit and compares the logged state
 * changes with the path to the expected target and back.
 */
#include "Feature/Enemy/FSM/FSMAIDamageResultTransition.h"

#include "EnemyFSMTestSupport.h"
#include "Engine/HitResult.h"
#include "Feature/Enemy/FSM/FSMAIActionStates.h"

#include <gtest/gtest.h>

namespace
{
struct FResultCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold only letters and
    // digits.
    const TCHAR* Name;
    float Damage;
    ESimpleDirection Direction;
    float GuardPoints;
    EDamageResolve Resolve;
    // Empty when the hit must not leave Locomotion; the expected log is then empty too.
    const TCHAR* Target; // the state the hit leads to
};

// Locomotion leads to Hurt on a Hit, to GuardBreak on a GuardBreak and to Dead on any killing hit;
// each target is a montage state without a montage, so it leaves at once by its animation end.
class FSMAIDamageResultTransitionTest : public ::testing::TestWithParam<FResultCase>
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    AFSMTestEnemy* Spawn()
    {
        FSMGeneratedClassBuilder& Graph = Game.NewGraph();
        const FSMNodeHandle Locomotion =
            Graph.AddState(TEXT("Locomotion"), Graph.Root(), UFSMAILocomotionState::StaticClass());
        Graph.Entry(Locomotion);
        // Adds a target state, the edge to it and its way back. The values are copied into the
        // inner lambda, so it does not depend on this call's locals.
        const auto Edge = [&](const TCHAR* Name, TSet<EDamageResolve> Resolves, bool bOnDeath, int32 Priority)
        {
            const FSMNodeHandle To =
                Graph.AddState(Name, Graph.Root(), UFSMAIAnimMontageState::StaticClass());
            Graph.EditTemplate(
                Graph.AddTransition(Locomotion, To, Priority, UFSMAIDamageResultTransition::StaticClass()),
                [Resolves, bOnDeath](USMNodeInstance& Node)
                {
                    auto& Transition = static_cast<UFSMAIDamageResultTransition&>(Node);
                    Transition.Resolves = Resolves;
                    Transition.bOnDeath = bOnDeath;
                });
            Game.AddAnimationEndTransition(To, Locomotion);
        };
        Edge(TEXT("Hurt"), {EDamageResolve::Hit}, false, 0);
        Edge(TEXT("GuardBreak"), {EDamageResolve::GuardBreak, EDamageResolve::ShieldBreak}, false, 1);
        // Lists no resolve at all, so this edge can be taken only through bOnDeath.
        Edge(TEXT("Dead"), {}, true, 2);
        AFSMTestEnemy* Enemy = Game.SpawnEnemy();
        FEnemyFSMGame::FillGauges(*Enemy, 100.0f);
        Attacker = Game.SpawnTarget(*Enemy, FVector(200.0, 0.0, 0.0));
        Game.Fixture().TickFrames(1);
        return Enemy;
    }

    FEnemyFSMGame Game;
    ACharacterBase* Attacker = nullptr;
};

TEST_P(FSMAIDamageResultTransitionTest, AHitLeadsToTheStateOfItsResolveOrOfTheDeath)
{
    const FResultCase& Case = GetParam();
    AFSMTestEnemy* Enemy = Spawn();
    ASSERT_NE(Enemy, nullptr);
    // Replaces the 100 points from Spawn, after its frame has run and before the hit reads them.
    Enemy->GuardPoint.Value = Case.GuardPoints;
    DamageProperty Prop;
    Prop.DamageOwner = Attacker;
    Prop.AttackDamage = Case.Damage;
    Prop.DamageHPToGuardPointRatio = Prop.GuardDamageAmplifier = 1.0f;
    Prop.AttackType = EAttackType::Normal;
    Prop.DamageDirection = Case.Direction;
    Game.Events().Reset();
    EXPECT_EQ(FEnemyFSMGame::SendHit(*Enemy, Prop).Resolve, Case.Resolve);
    // The targets have no montage, so two frames cover both entering the state and returning.
    Game.Fixture().TickFrames(2);
    const FString Expected =
        *Case.Target == 0 ? FString()
                          : FString::Printf(TEXT("Leave Locomotion, Enter %s, Leave %s, Enter Locomotion"),
                                            Case.Target, Case.Target);
    EXPECT_EQ(Game.Events().Join(), Expected);
}

// The two hits from behind resolve to Hit despite 100 guard points. KillingHit deals 150 to 100
// hit points and still resolves to Hit, yet must reach Dead and not Hurt, so an edge without
// bOnDeath has to refuse a killing hit even when its resolve matches. From the front, 10 damage is
// Blocked by 100 guard points but breaks 5.
INSTANTIATE_TEST_SUITE_P(Outcomes, FSMAIDamageResultTransitionTest,
                         ::testing::Values(FResultCase{TEXT("Hit"), 10.0f, ESimpleDirection::Backward, 100.0f,
                                                       EDamageResolve::Hit, TEXT("Hurt")},
                                           FResultCase{TEXT("GuardBreak"), 10.0f, ESimpleDirection::Forward,
                                                       5.0f, EDamageResolve::GuardBreak, TEXT("GuardBreak")},
                                           FResultCase{TEXT("KillingHit"), 150.0f, ESimpleDirection::Backward,
                                                       100.0f, EDamageResolve::Hit, TEXT("Dead")},
                                           FResultCase{TEXT("Blocked"), 10.0f, ESimpleDirection::Forward,
                                                       100.0f, EDamageResolve::Blocked, TEXT("")}),
                         [](const ::testing::TestParamInfo<FResultCase>& Info)
                         { return FString(Info.param.Name).ToStdString(); });
} // namespace
