/*
 * Tests how the crowd ring turns a chosen point into a target a member walks to: resolving it
 * against clearance, crowd radius and mesh, pushing seat targets apart, moving waiting spots and
 * publishing the result. Each test takes a solve context from Context(Settings), passes it with a
 * solve state to one step of the component, and reads back the targets, the component's own maps
 * or the member's flags. The component keeps its settled members, waiting spots and respot times
 * between calls, so cases that share a test also share that memory unless they reset it.
 */
#include "CrowdTestSupport.h"

#include "BehaviorTree/BlackboardComponent.h"
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "NavigationSystem.h"
#include "UObject/UObjectGlobals.h"

#include <cmath>

namespace
{
// The resolve cases measure distance in the plane, so this height does not enter their expected
// values.
constexpr double PlayerHeight = 90.0;

// The crowd ring's targets on a navigation mesh over a 4000 x 4000 floor (top at 0) around the
// player, who stands at the origin above it.
class CrowdTargetsTest : public CrowdTestWorld
{
protected:
    // The base has to run first, because it spawns the player that the last line lifts off the
    // floor.
    void SetUp() override
    {
        CrowdTestWorld::SetUp();
        AActor* Floor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Floor);
        Floor->SetRootComponent(Box);
        Box->SetBoxExtent(FVector(2000.0, 2000.0, 10.0));
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        // The box extent is a half size, so a centre at -10 with a half height of 10 puts the
        // upper face at 0.
        Box->SetWorldLocation(FVector(0.0, 0.0, -10.0));
        UNavigationSystemV1* Navigation = UNavigationSystemV1::GetCurrent(Game.World());
        ASSERT_NE(Navigation, nullptr);
        // The build comes after the floor is registered and placed, so that it finds the geometry
        // it has to cover.
        ASSERT_TRUE(Navigation->Build());
        Player->SetActorLocation(FVector(0.0, 0.0, PlayerHeight));
    }

    // A state of one member of the room at Location, seated or not.
    FCrowdSolveState OneMember(ACharacterAIBase& Member, const FVector& Location, bool bSeated,
                               bool bRanged) const
    {
        // The arrays of a solve state run in parallel: index 0 of each one describes the same
        // member. A new per-member array has to get its entry here too, or the step under test
        // would index past its end.
        FCrowdSolveState State;
        State.Members.Add(&Member);
        State.Keys.Add(UCrowdPositioningComponent::KeyOf(&Member));
        State.Locations.Add(Location);
        State.RingRadii.Add(Settings.DefaultRingRadius);
        State.Ranks.Add(EEnemyRank::General);
        State.bRanged.Add(bRanged);
        State.MemberCount = 1;
        State.SeatCount = 1;
        // A seat is an index and -1 means none; the state has one seat, taken only when the member
        // is seated.
        State.Seats.Add(bSeated ? 0 : -1);
        // A placeholder that keeps the array at full length; the tests that publish overwrite it
        // before the call.
        State.Targets.Add(FVector::ZeroVector);
        State.SeatTaken.Add(bSeated);
        return State;
    }

    FCrowdPositioningSetting Settings;
};
} // namespace

TEST_F(CrowdTargetsTest, ResolvedTargetsStayOutsideTheClearanceAndInsideTheCrowdRadius)
{
    struct FCase
    {
        const char* Name;
        double Distance;
        bool bStrict;
        bool bNavigation;
        double Expected;
    };
    // The expected values show a clearance of 200 and a crowd radius of 1200. A strict point at
    // 1600 comes back to 1200, while one that is not strict gives up only half the excess: 1600 -
    // (1600 - 1200) / 2 = 1400.
    const FCase Cases[] = {
        {"a seat point inside the clearance", 150.0, true, true, 200.0},
        {"the same without navigation", 150.0, true, false, 200.0},
        {"a waiting spot beyond the crowd radius, halfway back", 1600.0, false, true, 1400.0},
        {"a seat target beyond the crowd radius, at it", 1600.0, true, true, 1200.0},
        {"a point between the two", 700.0, true, true, 700.0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FCrowdSolveContext Built = Context(Settings);
        ASSERT_TRUE(Built.NavigationSystem.IsValid());
        if (!Case.bNavigation)
        {
            // The assertion above proves that the context had a mesh to lose, so this case really
            // differs from the one before it.
            Built.NavigationSystem.Reset();
        }
        // (0.6, -0.8) has length 1, so Distance is the exact distance in the plane from the player
        // at the origin: 150 gives (90, -120).
        const FVector Point(0.6 * Case.Distance, -0.8 * Case.Distance, 50.0);
        // Starts at the opposite of the expected value, so the check below also proves that the
        // call writes it.
        bool bFailed = true;
        // The member's location, (500, 0, 0), lies off the line through the point. A result that
        // fell back to it would fail the direction check below.
        const FVector Target = UCrowdPositioningComponent::ResolveTarget(
            Built, Point, UCrowdPositioningComponent::SeatQueryExtent, Case.bStrict, FVector(500.0, 0.0, 0.0),
            bFailed);
        EXPECT_FALSE(bFailed);
        EXPECT_NEAR(FVector::Dist2D(Target, Built.PlayerLocation), Case.Expected, 0.5);
        EXPECT_NEAR(Target.X / Target.Size2D(), 0.6, 1e-3) << "moved along the line from the player";
        // The mesh may lie a little above or below the floor, hence the tolerance of 15; the
        // untouched height of 50 is still clearly told apart from 0.
        EXPECT_NEAR(Target.Z, Case.bNavigation ? 0.0 : 50.0, 15.0) << "on the mesh, or at its own height";
    }
}

TEST_F(CrowdTargetsTest, ATargetOffTheMeshFallsBackToTheMembersProjectedSpot)
{
    // The player hangs high above the floor: neither the point nor the line back to the player's
    // clearance, at the player's height, reaches the mesh.
    Player->SetActorLocation(FVector(0.0, 0.0, 2000.0));
    // Built after the move, so that the context's PlayerLocation is the raised one.
    FCrowdSolveContext Built = Context(Settings);
    bool bFailed = false;
    // Only 40 above the floor, so this spot can be projected where the point at height 2000
    // cannot. The projection changes Z and leaves X and Y alone.
    const FVector Member(300.0, 300.0, 40.0);
    const FVector Target = UCrowdPositioningComponent::ResolveTarget(
        Built, FVector(500.0, 0.0, 2000.0), UCrowdPositioningComponent::SeatQueryExtent, true, Member,
        bFailed);
    EXPECT_TRUE(bFailed);
    EXPECT_NEAR(Target.X, 300.0, 0.5);
    EXPECT_NEAR(Target.Y, 300.0, 0.5);
    EXPECT_NEAR(Target.Z, 0.0, 15.0) << "the member's own spot, on the mesh";

    // bFailed is still true from the first call, so the last check shows that a successful call
    // clears it.
    Built.NavigationSystem.Reset();
    UCrowdPositioningComponent::ResolveTarget(Built, FVector(500.0, 0.0, 2000.0),
                                              UCrowdPositioningComponent::SeatQueryExtent, true, Member,
                                              bFailed);
    EXPECT_FALSE(bFailed) << "without navigation every point is taken as it is";
}

TEST_F(CrowdTargetsTest, SeatedTargetsCloserThanThePersonalRadiusArePushedApartInPlace)
{
    ACharacterAIBase* First = AddMember(FVector(600.0, -100.0, 0.0));
    ACharacterAIBase* Second = AddMember(FVector(600.0, 100.0, 0.0));
    // Each pass count starts from a fresh state with the same two targets, so the results of one
    // pass do not feed into the run with two.
    for (const int32 Passes : {1, 2})
    {
        SCOPED_TRACE(Passes);
        FCrowdSolveContext Built = Context(Settings);
        FCrowdSolveState State;
        Crowd->BuildSeatState(Built, Crowd->GatherMembers(), State);
        const int32 A = State.Members.IndexOfByKey(TWeakObjectPtr<ACharacterAIBase>(First));
        const int32 B = State.Members.IndexOfByKey(TWeakObjectPtr<ACharacterAIBase>(Second));
        // The push is not symmetric: the member with the lower index moves first and the other
        // reacts to the gap that is left. The expected numbers hold only in this order.
        ASSERT_LT(A, B);
        State.Seats = {0, 1};
        State.Targets[A] = FVector(600.0, 0.0, 0.0);
        State.Targets[B] = FVector(600.0, 60.0, 0.0);
        Crowd->SeparateSeatTargets(Built, State, Passes);
        // First pass: A moves 0.5 x (120 - 60) = 30 away, then B 0.5 x (120 - 90) = 15; the second
        // pass adds 7.5 and 3.75.
        EXPECT_NEAR(State.Targets[A].Y, Passes == 1 ? -30.0 : -37.5, 0.5);
        EXPECT_NEAR(State.Targets[B].Y, Passes == 1 ? 75.0 : 78.75, 0.5);
        // Both targets share X 600 and the push runs along the line between them, so X must not
        // change.
        EXPECT_NEAR(State.Targets[A].X, 600.0, 0.5);
    }
}

TEST_F(CrowdTargetsTest, WaitingSpotsRespotSpreadByObjectIndexAndLeaveTheClearanceInFull)
{
    ACharacterAIBase* Member = AddMember(FVector(900.0, 0.0, 0.0));
    FCrowdSolveContext Built = Context(Settings);
    Built.NavigationSystem.Reset(); // the spot moves by exactly RespotDistance
    FCrowdSolveState State = OneMember(*Member, FVector(900.0, 0.0, 0.0), false, false);
    // A fixed key in place of the member's own makes the time offset and the angle below
    // predictable.
    State.Keys[0] = 250;

    Built.Now = 10.0;
    // The first call finds no spot for the key, so it stores the member's location and a
    // back-dated respot time: 250 mod 100 is 50, which gives 2.5 s, and 10 - 2.5 = 7.5. Members
    // with different keys thus do not all move in the same solve.
    Crowd->PlaceWaitingSpots(Built, State);
    EXPECT_DOUBLE_EQ(Crowd->LastRespotTimes[250], 7.5) << "(250 mod 100) x 0.01 x 5 s back";
    EXPECT_TRUE(State.Targets[0].Equals(FVector(900.0, 0.0, 0.0), 1e-6));
    // 4.9 s after 7.5 the interval of 5 s has not passed; at 12.5 it has passed exactly, and that
    // is enough.
    Built.Now = 12.4;
    Crowd->PlaceWaitingSpots(Built, State);
    EXPECT_TRUE(Crowd->WaitingSpots[250].Equals(FVector(900.0, 0.0, 0.0), 1e-6)) << "not yet";
    Built.Now = 12.5;
    Crowd->PlaceWaitingSpots(Built, State);
    // The angle is in radians and depends on key and time: 2.5 + 8.75 = 11.25. The spot moves 175
    // in that direction from where it was.
    const double Angle = 250 * 0.01 + 12.5 * 0.7;
    EXPECT_TRUE(
        State.Targets[0].Equals(FVector(900.0 + 175.0 * std::cos(Angle), 175.0 * std::sin(Angle), 0.0), 1e-3))
        << State.Targets[0].X << ", " << State.Targets[0].Y;
    EXPECT_DOUBLE_EQ(Crowd->LastRespotTimes[250], 12.5);

    // A spot 100 from the player moves the whole way out to the clearance.
    Crowd->WaitingSpots.Add(250, FVector(100.0, 0.0, 0.0));
    // With no interval the next respot is due at once, although Now has not moved on since the
    // last one.
    Built.Settings.RespotInterval = 0.0f;
    Crowd->PlaceWaitingSpots(Built, State);
    EXPECT_NEAR(State.Targets[0].X, 200.0, 1e-6);
}

TEST_F(CrowdTargetsTest, PublishingFollowsTheTargetWithHysteresis)
{
    struct FCase
    {
        const char* Name;
        bool bWasSettled;
        FVector Location;
        FVector Current;
        FVector Target;
        bool bWritten;
        bool bSettled;
    };
    // The cases vary the distance from this spot, which is also where the member is spawned.
    const FVector Spot(600.0, 0.0, 0.0);
    // A settled member keeps its target at a shift of 100 and gives it up at 300. For an unsettled
    // one the limit lies between 140 and 160, measured from the target on the blackboard and not
    // from the member, who stands far off at Y 900. A zero vector on the blackboard counts as no
    // target and is replaced even at a shift of 50.
    const FCase Cases[] = {
        {"an empty blackboard gets the target", true, Spot, FVector::ZeroVector, Spot + FVector(0, 50, 0),
         true, true},
        {"settled: a seat moved 100 keeps the target", true, Spot, Spot, Spot + FVector(0, 100, 0), false,
         true},
        {"settled but 300 from the new target follows", true, Spot, Spot, Spot + FVector(0, 300, 0), true,
         false},
        {"unsettled: 140 away is kept", false, FVector(0, 900, 0), Spot, Spot + FVector(0, 140, 0), false,
         false},
        {"unsettled: 160 away is followed", false, FVector(0, 900, 0), Spot, Spot + FVector(0, 160, 0), true,
         false},
        {"unsettled, arriving within 175", false, Spot + FVector(0, 100, 0), Spot, Spot, false, true},
    };
    ACharacterAIBase* Member = AddMember(Spot);
    UBlackboardComponent* Blackboard = GiveBlackboard(*Member);
    ASSERT_NE(Blackboard, nullptr);
    const int32 Key = UCrowdPositioningComponent::KeyOf(Member);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FCrowdSolveContext Built = Context(Settings);
        FCrowdSolveState State = OneMember(*Member, Case.Location, true, false);
        State.Targets[0] = Case.Target;
        // The set outlives a publish, so without the reset a case would start from the result of
        // the one before it.
        Crowd->SettledMembers.Reset();
        if (Case.bWasSettled)
        {
            Crowd->SettledMembers.Add(Key);
        }
        Blackboard->SetValueAsVector(Crowd->TargetLocationKeyName, Case.Current);
        Crowd->PublishTargets(Built, State);
        EXPECT_TRUE(Blackboard->GetValueAsVector(Crowd->TargetLocationKeyName)
                        .Equals(Case.bWritten ? Case.Target : Case.Current, 1e-6));
        EXPECT_EQ(Blackboard->GetValueAsBool(Crowd->AtCombatSpotKeyName), Case.bSettled);
        // The settled state is held in three places, the blackboard key, the component's set and
        // the member's flag, and they have to agree after each publish.
        EXPECT_EQ(Crowd->SettledMembers.Contains(Key), Case.bSettled);
        EXPECT_TRUE(Member->IsCrowdSeated());
        EXPECT_TRUE(Member->IsInCrowdPosition()) << "a seated member is in position while it walks";
        EXPECT_EQ(Member->IsAtCombatSpot(), Case.bSettled);
    }
}

TEST_F(CrowdTargetsTest, AMemberWithoutSeatIsInPositionOnlyWhenRangedSettledAndNearTheRing)
{
    struct FCase
    {
        const char* Name;
        bool bRanged;
        FVector Location;
        bool bInPosition;
    };
    const FCase Cases[] = {
        {"melee, settled", false, FVector(900.0, 0.0, 0.0), false},
        {"ranged, settled within 1.25 rings", true, FVector(1000.0, 0.0, 0.0), true},
        {"ranged, settled beyond 1.25 rings", true, FVector(1001.0, 0.0, 0.0), false},
        {"ranged, not settled", true, FVector(600.0, 0.0, 0.0), false},
    };
    // This member gets no blackboard; its flags have to be set all the same.
    ACharacterAIBase* Member = AddMember(FVector(900.0, 0.0, 0.0));
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FCrowdSolveContext Built = Context(Settings);
        FCrowdSolveState State = OneMember(*Member, Case.Location, false, Case.bRanged);
        // Beyond X 700 the target is the member's own location, so it settles. The member at 600
        // gets a target at 900, and a distance of 300 leaves it unsettled even though the same
        // member was settled in the earlier cases.
        State.Targets[0] = FVector(Case.Location.X > 700.0 ? Case.Location.X : 900.0, 0.0, 0.0);
        Crowd->PublishTargets(Built, State);
        EXPECT_TRUE(Member->IsCrowdSeated()) << "every member of a solve is crowd seated";
        EXPECT_EQ(Member->IsInCrowdPosition(), Case.bInPosition);
    }
}
