/*
 * Checks the component that turns an actor entering a trigger box toward a target. The tests
 * broadcast the box's overlap events by hand, advance the game clock and read the yaw that
 * results. One actor is held from its enter event until its leave event, and a turn lasts one
 * second divided by the speed ratio. The visitors agree or refuse through the turn interface,
 * while the target has no such interface and turns only when both sides are asked to.
 */
#include "Feature/Character/Component/TurnActorToTargetComponent.h"
#include "Feature/Character/TurnActorToTargetInterface.h"

#include "Components/SceneComponent.h"
#include "Components/ShapeComponent.h"
#include "Engine/HitResult.h"
#include "Engine/TriggerBox.h"
#include "Engine/World.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// An actor that lets itself be turned, or not.
class ATurnableTestActor : public AActor, public ITurnActorToTargetInterface
{
    DECLARE_CLASS(ATurnableTestActor, AActor)
public:
    // The root gives the actor a transform; without one there would be no rotation to set or read.
    ATurnableTestActor() { SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root"))); }
    bool CanBeTurnToTarget() const override { return bTurnable; }
    bool bTurnable = true;
};

// A trigger box carrying the component (added after the box began play), a target 100 units
// along +Y and two turnable actors at the origin facing +X.
class TurnActorToTargetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Trigger = Game.World()->SpawnActor<ATriggerBox>();
        ASSERT_NE(Trigger, nullptr);
        Turner = NewObject<UTurnActorToTargetComponent>(Trigger);
        // The helpers below do no more than broadcast the box's events, so the component has to be
        // listening once it is registered.
        Turner->RegisterComponent();
        // The target has no turn interface of its own.
        Target = Game.World()->SpawnActor<AActor>();
        USceneComponent* TargetRoot = NewObject<USceneComponent>(Target);
        // A plain actor comes without a root, so it needs one before it can be placed.
        Target->SetRootComponent(TargetRoot);
        TargetRoot->RegisterComponent();
        TargetRoot->SetWorldLocation(FVector(0.0, 100.0, 0.0));
        Turner->TargetActor = Target;
        // Ratio 2 makes a turn last 1 / 2 = 0.5 seconds.
        Turner->TurnToSpeedRatio = 2.0f;
        for (ATurnableTestActor*& Visitor : Visitors)
        {
            Visitor =
                Game.World()->SpawnActor<ATurnableTestActor>(FVector::ZeroVector, FRotator::ZeroRotator);
        }
    }

    // Fires the overlap event directly, so nobody has to move and both visitors can stay at the
    // origin.
    void Enter(AActor* Actor)
    {
        UShapeComponent* Volume = Trigger->GetCollisionComponent();
        Volume->OnComponentBeginOverlap.Broadcast(Volume, Actor, nullptr, 0, false, FHitResult());
    }
    void Leave(AActor* Actor)
    {
        UShapeComponent* Volume = Trigger->GetCollisionComponent();
        Volume->OnComponentEndOverlap.Broadcast(Volume, Actor, nullptr, 0);
    }

    FEngineTestFixture Game;
    ATriggerBox* Trigger = nullptr;
    UTurnActorToTargetComponent* Turner = nullptr;
    AActor* Target = nullptr;
    ATurnableTestActor* Visitors[2] = {};
};
} // namespace

IMPLEMENT_CLASS(ATurnableTestActor, "/Script/ProductionTests")
{
    // Lists the interface in the class's reflection data, beside the C++ inheritance.
    Class.Interface<ITurnActorToTargetInterface>();
}

TEST_F(TurnActorToTargetTest, AnActorEnteringTheTriggerTurnsToTheTargetAtTheSpeedRatio)
{
    Enter(Visitors[0]);
    EXPECT_EQ(Turner->GetTurnedActor(), Visitors[0]);
    EXPECT_TRUE(Turner->IsTurning());

    // At 0.4 of 0.5 seconds the turn is still running. The bound of 10 degrees is loose, so the
    // test does not fix the curve of the turn. Another 0.15 seconds brings the total to 0.55, past
    // the end.
    Game.AdvanceSeconds(0.4);
    EXPECT_TRUE(Turner->IsTurning());
    EXPECT_GT(Visitors[0]->GetActorRotation().Yaw, 10.0);
    Game.AdvanceSeconds(0.15);
    EXPECT_FALSE(Turner->IsTurning());
    EXPECT_NEAR(Visitors[0]->GetActorRotation().Yaw, 90.0, 1.0);
    EXPECT_EQ(Target->GetActorRotation().Yaw, 0.0); // only one side turns
}

TEST_F(TurnActorToTargetTest, OneActorIsHeldAtATime)
{
    Enter(Visitors[0]);
    Enter(Visitors[1]);
    EXPECT_EQ(Turner->GetTurnedActor(), Visitors[0]);
    Leave(Visitors[1]); // not held: nothing changes
    EXPECT_EQ(Turner->GetTurnedActor(), Visitors[0]);
    Leave(Visitors[0]);
    EXPECT_EQ(Turner->GetTurnedActor(), nullptr);
    // The second actor's first enter was ignored while the box was taken, so it needs a new enter
    // event to be held.
    Enter(Visitors[1]);
    EXPECT_EQ(Turner->GetTurnedActor(), Visitors[1]);
}

TEST_F(TurnActorToTargetTest, ActorsThatRefuseOrTheOwnerItselfAreNotTaken)
{
    Visitors[0]->bTurnable = false;
    Enter(Visitors[0]);
    // Neither the box nor the target implements the turn interface; the visitor before them does,
    // but answers no.
    Enter(Trigger);
    Enter(Target);
    EXPECT_EQ(Turner->GetTurnedActor(), nullptr);
    EXPECT_FALSE(Turner->IsTurning());
}

TEST_F(TurnActorToTargetTest, BothSidesTurnToEachOtherWhenAsked)
{
    Turner->bIsBothTurnToEachOther = true;
    Enter(Visitors[0]);
    Game.AdvanceSeconds(0.6);
    EXPECT_NEAR(Visitors[0]->GetActorRotation().Yaw, 90.0, 1.0);
    // From (0, 100) the origin lies along -Y, hence yaw -90. The target turns here although it has
    // no turn interface.
    EXPECT_NEAR(Target->GetActorRotation().Yaw, -90.0, 1.0);
}

TEST_F(TurnActorToTargetTest, TheTurnTakesOneOverTheRatioSecondsAndNeverEndsAtRatioZero)
{
    struct FCase
    {
        const char* Name;
        float Ratio;
        double Seconds;
        bool bDone;
    };
    const FCase Cases[] = {
        {"RatioTwoNotBeforeHalfASecond", 2.0f, 0.45, false},
        {"RatioTwoAfterHalfASecond", 2.0f, 0.52, true},
        {"RatioZeroNever", 0.0f, 5.0, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Puts the visitor back to yaw 0, so that each row has the full 90 degrees ahead of it.
        Visitors[0]->SetActorRotation(FRotator::ZeroRotator);
        Turner->TurnToSpeedRatio = Case.Ratio;
        Enter(Visitors[0]);
        // Entering has already started a turn. This explicit request follows before any time
        // passes, so the row's seconds still count from the start.
        Turner->TurnPlayerToTarget();
        Game.AdvanceSeconds(Case.Seconds);
        EXPECT_EQ(Turner->IsTurning(), !Case.bDone);
        // Lets go of the visitor, so the next row begins with a fresh enter.
        Leave(Visitors[0]);
    }
}

TEST_F(TurnActorToTargetTest, TurnsTheShortWayRound)
{
    // The target lies at yaw -170 from a visitor facing yaw 170: the turn crosses 180, not 0.
    Target->SetActorLocation(FVector(-100.0, -17.6327, 0.0));
    // The yaw is the second argument. From 170 to -170 is 20 degrees across 180, against 340 the
    // other way.
    Visitors[0]->SetActorRotation(FRotator(0.0, 170.0, 0.0));
    Turner->TurnToSpeedRatio = 1.0f;
    Enter(Visitors[0]);
    Game.AdvanceSeconds(0.5);
    const double Yaw = Visitors[0]->GetActorRotation().Yaw;
    // The absolute value accepts both 175 and -175, as halfway the yaw may lie on either side of
    // the wrap.
    EXPECT_GT(FMath::Abs(Yaw), 170.0) << Yaw;
    Game.AdvanceSeconds(0.6);
    // Normalizing makes 190 and -170 the same answer.
    EXPECT_NEAR(FRotator::NormalizeAxis(Visitors[0]->GetActorRotation().Yaw), -170.0, 0.5);
}
