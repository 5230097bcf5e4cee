/*
 * Checks how a crowd agent bends its move direction around a neighbour, depending on avoidance
 * groups and simulation state. Two characters are spawned close together, each possessed by a
 * controller whose path following component is swapped for a test subclass. The tests set groups
 * on both components and then ask for the steered direction directly, with no move request and no
 * tick. Settings live in two places, the component and the parameters held by the crowd, and the
 * second test checks the push from one to the other.
 */
#include "AIController.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "Navigation/CrowdFollowingComponent.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// A crowd-following component whose steering a test can ask for.
class UTestCrowdFollowingComponent : public UCrowdFollowingComponent
{
    DECLARE_CLASS(UTestCrowdFollowingComponent, UCrowdFollowingComponent)
public:
    // Passes the direction through the base class's adjustment, so a test can read the steering
    // without starting a move.
    FVector Steer(const FVector& PathDirection) const { return AdjustMoveDirection(PathDirection); }
};
IMPLEMENT_CLASS(UTestCrowdFollowingComponent, "/Script/AIModuleTests") {}

// An AI controller whose path following is a crowd agent.
class ATestCrowdController : public AAIController
{
    DECLARE_CLASS(ATestCrowdController, AAIController)
public:
    ATestCrowdController() : ATestCrowdController(FObjectInitializer::Get()) {}
    // The replacement class has to be named in the initializer handed to the base, because the
    // base constructor is what creates the path following component.
    explicit ATestCrowdController(const FObjectInitializer& ObjectInitializer)
        : AAIController(ObjectInitializer.SetDefaultSubobjectClass<UTestCrowdFollowingComponent>(
              PathFollowingComponentName))
    {
    }
    UTestCrowdFollowingComponent* Crowd() const
    {
        // The cast gives null if the component is not the test subclass. SetUp asserts this for
        // Me, and Other comes out of the same Spawn.
        return Cast<UTestCrowdFollowingComponent>(GetPathFollowingComponent());
    }
};
IMPLEMENT_CLASS(ATestCrowdController, "/Script/AIModuleTests") {}

namespace
{
class FCrowdFollowingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Game = MakeUnique<FEngineTestFixture>();
        ASSERT_TRUE(Game->IsReady());
        Me = Spawn(FVector(0, 0, 100));
        // The offset (60, 40) is about 72 units away on the +Y side, so an agent heading along +X
        // that bends away gets a negative Y.
        Other = Spawn(FVector(60, 40, 100)); // ahead and to the left, well inside the avoidance range
        ASSERT_NE(Me->Crowd(), nullptr);
    }
    void TearDown() override { Game.Reset(); }

    ATestCrowdController* Spawn(const FVector& Location)
    {
        auto* Pawn = Game->World()->SpawnActor<ACharacter>();
        Pawn->SetActorLocation(Location);
        auto* Controller = Game->World()->SpawnActor<ATestCrowdController>();
        Controller->Possess(Pawn);
        return Controller;
    }

    TUniquePtr<FEngineTestFixture> Game;
    ATestCrowdController* Me = nullptr;
    ATestCrowdController* Other = nullptr;
};

TEST_F(FCrowdFollowingTest, AgentsBendAwayOnlyFromGroupsTheyAvoid)
{
    const FVector Ahead(1, 0, 0);
    struct FCase
    {
        const char* Name;
        int32 OtherGroup;
        int32 GroupsToAvoid;
        int32 GroupsToIgnore;
        ECrowdSimulationState::Type State;
        bool bBends;
    };
    // The first row is the only one that bends, and each other row changes one value of it. The
    // third shows that ignoring a group wins over avoiding it.
    const FCase Cases[] = {
        {"avoided group", 1, 1, 0, ECrowdSimulationState::Enabled, true},
        {"group not avoided", 2, 1, 0, ECrowdSimulationState::Enabled, false},
        {"group ignored", 1, 1, 1, ECrowdSimulationState::Enabled, false},
        {"simulation off", 1, 1, 0, ECrowdSimulationState::Disabled, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Both agents are shared by all the cases, so each pass sets all four values and inherits
        // nothing from the pass before.
        Other->Crowd()->SetAvoidanceGroup(Case.OtherGroup);
        Me->Crowd()->SetGroupsToAvoid(Case.GroupsToAvoid);
        Me->Crowd()->SetGroupsToIgnore(Case.GroupsToIgnore);
        Me->Crowd()->SetCrowdSimulationState(Case.State);
        const FVector Steered = Me->Crowd()->Steer(Ahead);
        if (Case.bBends)
        {
            EXPECT_LT(Steered.Y, -0.1) << "turns away from the agent on its left";
            // Steering turns the direction but must keep it at unit length.
            EXPECT_NEAR(Steered.Size(), 1.0, 1e-6);
        }
        else
        {
            // The comparison is exact: without avoidance the input must come back untouched, not
            // merely close to it.
            EXPECT_EQ(Steered, Ahead);
        }
    }
}

TEST_F(FCrowdFollowingTest, SettingsChangedWithoutAPushSteerOnlyOnceTheyArePushed)
{
    const FVector Ahead(1, 0, 0);
    Other->Crowd()->SetAvoidanceGroup(2);
    Me->Crowd()->SetGroupsToAvoid(1);
    ASSERT_EQ(Me->Crowd()->Steer(Ahead), Ahead) << "the other agent's group is not avoided";

    // The false argument holds back the push. The component then has 2 while the crowd goes on
    // steering by the 1 that the earlier call pushed.
    Me->Crowd()->SetGroupsToAvoid(2, false);
    Me->Crowd()->SetCrowdAvoidanceQuality(ECrowdAvoidanceQuality::Low, false);
    EXPECT_EQ(Me->Crowd()->GetGroupsToAvoid(), 2) << "the component keeps the new setting";
    EXPECT_EQ(Me->Crowd()->GetCrowdAgentParams().GroupsToAvoid, 1) << "the crowd still has the old one";
    EXPECT_EQ(Me->Crowd()->Steer(Ahead), Ahead);

    // One call pushes all that was held back, here both the groups and the quality.
    Me->Crowd()->UpdateCrowdAgentParams();
    EXPECT_EQ(Me->Crowd()->GetCrowdAgentParams().GroupsToAvoid, 2);
    EXPECT_EQ(Me->Crowd()->GetCrowdAgentParams().AvoidanceQuality, ECrowdAvoidanceQuality::Low);
    EXPECT_LT(Me->Crowd()->Steer(Ahead).Y, -0.1) << "the pushed groups steer";
}
} // namespace
