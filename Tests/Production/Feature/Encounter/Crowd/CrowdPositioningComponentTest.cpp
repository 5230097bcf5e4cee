/*
 * Checks the life of a crowd ring: when it starts, solves and stops, and what it leaves on its
 * members, the player's movement and the token queue. Some tests start the ring and tick the game,
 * so the solve interval and the player's avoidance override take part. Others solve directly with
 * a context built from chosen settings. FCrowdAvoidanceOverride is shared by the rings of
 * different rooms and counts its holders, while seats and settled members belong to one ring's
 * component.
 */
#include "CrowdTestSupport.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/EnemyAI/Token/TokenManagerSubsystem.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameplayTagContainer.h"
#include "NativeGameplayTags.h"

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_CrowdComponentTest_Ranged, "Character.Type.Ranged");

class CrowdPositioningComponentTest : public CrowdTestWorld
{
protected:
    UCharacterMovementComponent& PlayerMovement() const { return *Player->GetCharacterMovement(); }
    // False only when all three flags are off, which is what the tests expect of a member that the
    // ring has let go.
    static bool HasAnyFlag(const ACharacterAIBase& Member)
    {
        return Member.IsCrowdSeated() || Member.IsInCrowdPosition() || Member.IsAtCombatSpot();
    }
};
} // namespace

TEST_F(CrowdPositioningComponentTest, ThePlayersAvoidanceIsSavedByTheFirstRingAndRestoredByTheLast)
{
    // Each value differs from what the ring sets (on, 0.05, 200), so both the override and the
    // restore can be seen.
    PlayerMovement().SetAvoidanceEnabled(false);
    PlayerMovement().SetRVOAvoidanceWeight(0.5f);
    PlayerMovement().AvoidanceConsiderationRadius = 150.0f;
    // A second room has its own ring but the same player, so both rings want to override the same
    // movement values.
    ACombatRoom* Other = Game.World()->SpawnActor<ACombatRoom>();

    Crowd->StartPositioning();
    Game.TickFrames(1);
    EXPECT_TRUE(PlayerMovement().bUseRVOAvoidance);
    EXPECT_FLOAT_EQ(PlayerMovement().GetRVOAvoidanceWeight(), 0.05f);
    EXPECT_FLOAT_EQ(PlayerMovement().GetRVOAvoidanceConsiderationRadius(), 200.0f)
        << "at least the clearance";
    Other->CrowdPositioningComp->StartPositioning();
    Game.TickFrames(1);
    // Had the second ring saved again, the stored radius would now be the overridden 200 and the
    // player's 150 would be lost.
    EXPECT_EQ(FCrowdAvoidanceOverride::Get().RefCount, 2);
    EXPECT_FLOAT_EQ(FCrowdAvoidanceOverride::Get().SavedAvoidanceConsiderationRadius, 150.0f)
        << "the second ring did not save the overridden values";

    // The ring that saved the values stops first. The count goes from 2 to 1 and nothing is
    // restored until the other ring brings it to 0.
    Crowd->StopPositioning();
    EXPECT_TRUE(PlayerMovement().bUseRVOAvoidance) << "the other ring still holds it";
    Other->CrowdPositioningComp->StopPositioning();
    EXPECT_FALSE(PlayerMovement().bUseRVOAvoidance);
    EXPECT_FLOAT_EQ(PlayerMovement().GetRVOAvoidanceWeight(), 0.5f);
    EXPECT_FLOAT_EQ(PlayerMovement().GetRVOAvoidanceConsiderationRadius(), 150.0f);
    EXPECT_EQ(FCrowdAvoidanceOverride::Get().RefCount, 0);
    Other->CrowdPositioningComp->StopPositioning();
    EXPECT_EQ(FCrowdAvoidanceOverride::Get().RefCount, 0) << "a second stop gives nothing back";
}

TEST_F(CrowdPositioningComponentTest, ARingSolvesAtMostOncePerFrameAndNotBeforeItsInterval)
{
    ACharacterAIBase* Member = AddMember(FVector(600.0, 0.0, 0.0));
    Game.TickFrames(1);
    EXPECT_FALSE(HasAnyFlag(*Member)) << "not started";

    Crowd->StartPositioning();
    for (int32 Frame = 0; Frame < 3; ++Frame)
    {
        // Clears the flags by hand, so that IsCrowdSeated turns true again only if a solve ran in
        // the next tick.
        Member->SetCrowdSeatState(false, false, false);
        Game.Tick(0.5);
        EXPECT_TRUE(Member->IsCrowdSeated()) << "frame " << Frame << " of 0.5 s solves";
    }
    Member->SetCrowdSeatState(false, false, false);
    Game.Tick(0.1);
    EXPECT_FALSE(Member->IsCrowdSeated()) << "0.1 s after a solve that left 0.3 s";
    Game.Tick(0.1);
    EXPECT_FALSE(Member->IsCrowdSeated());
    // 0.1 + 0.1 is 0.2 s and short of the 0.3 s that were left; this tick brings it to 0.35 s, and
    // the ring solves.
    Game.Tick(0.15);
    EXPECT_TRUE(Member->IsCrowdSeated());
}

TEST_F(CrowdPositioningComponentTest, DeadMembersLoseTheirFlagsAndStoppingClearsEveryone)
{
    ACharacterAIBase* Survivor = AddMember(FVector(600.0, 0.0, 0.0));
    ACharacterAIBase* Dying = AddMember(FVector(-600.0, 0.0, 0.0));
    Crowd->StartPositioning();
    Game.Tick(0.5);
    ASSERT_TRUE(Survivor->IsCrowdSeated());
    ASSERT_TRUE(Dying->IsCrowdSeated());
    // Seats are remembered under KeyOf(member), so the checks before and after the death have to
    // use the same key.
    EXPECT_TRUE(Crowd->RememberedSeats.Contains(UCrowdPositioningComponent::KeyOf(Dying)));
    EXPECT_TRUE(Dying->GetCharacterMovement()->bUseRVOAvoidance);

    Kill(*Dying);
    Game.Tick(0.5);
    EXPECT_FALSE(HasAnyFlag(*Dying));
    EXPECT_FALSE(Crowd->RememberedSeats.Contains(UCrowdPositioningComponent::KeyOf(Dying)));
    // The seat count follows the living members, so it drops from 2 to 1.
    EXPECT_EQ(Crowd->LastSeatCount, 1);

    // Avoidance is switched on once per member: a member that turned it off keeps it off.
    Survivor->GetCharacterMovement()->SetAvoidanceEnabled(false);
    Game.Tick(0.5);
    EXPECT_FALSE(Survivor->GetCharacterMovement()->bUseRVOAvoidance);

    Crowd->StopPositioning();
    EXPECT_FALSE(HasAnyFlag(*Survivor));
    EXPECT_FALSE(Crowd->IsComponentTickEnabled());
    // Stopping drops all that the ring kept between solves. The count goes back to -1, which
    // cannot be mistaken for a solve that gave 0 seats.
    EXPECT_EQ(Crowd->LastSeatCount, -1);
    EXPECT_TRUE(Crowd->RememberedSeats.IsEmpty());
    EXPECT_TRUE(Crowd->SettledMembers.IsEmpty());
    EXPECT_TRUE(Crowd->AvoidanceEnabledMembers.IsEmpty());
    Game.Tick(0.5);
    EXPECT_FALSE(HasAnyFlag(*Survivor)) << "a stopped ring solves no more";
}

// The first override that fits a member wins, and one without types fits everybody. The ranged
// member also matches the second override but gets 500, not 1000, so the order in the settings
// matters.
TEST_F(CrowdPositioningComponentTest, AnOverrideWithoutTypesPlacedFirstGivesEveryMemberItsRadius)
{
    FCrowdPositioningSetting Settings;
    FCrowdRingRadiusOverride Everyone;
    Everyone.RingRadius = 500.0f;
    FCrowdRingRadiusOverride Ranged;
    Ranged.CharacterTypes.AddTag(TAG_CrowdComponentTest_Ranged);
    Ranged.RingRadius = 1000.0f;
    Settings.RingRadiusOverrides = {Everyone, Ranged};
    AddMember(FVector(300.0, 0.0, 0.0));
    AddMember(FVector(-300.0, 0.0, 0.0), EEnemyRank::General, true);
    Settings.MaxCrowdRadius = 0.0f; // no limit
    FCrowdSolveContext Built = Context(Settings);
    FCrowdSolveState State;
    // The three steps work on one State: the first fills in members and radii, the second gives
    // the seats, and the third turns the seats into target points.
    Crowd->BuildSeatState(Built, Crowd->GatherMembers(), State);
    Crowd->GiveFreeSeats(Built, State);
    Crowd->ResolveSeatTargets(Built, State);
    for (int32 Member = 0; Member < State.MemberCount; ++Member)
    {
        EXPECT_FLOAT_EQ(State.RingRadii[Member], 500.0f);
        EXPECT_NEAR(FVector::Dist2D(State.Targets[Member], Built.PlayerLocation), 500.0, 1e-3);
    }
}

TEST_F(CrowdPositioningComponentTest, TheTokenCrowdFilterHoldsBackAnUnseatedMeleeMember)
{
    FCrowdPositioningSetting Settings;
    Settings.MaxRingSlots = 1;
    ACharacterAIBase* Seated = AddMember(FVector(300.0, 0.0, 0.0));
    ACharacterAIBase* Waiting = AddMember(FVector(-700.0, 0.0, 0.0));
    Solve(Settings);
    ASSERT_TRUE(Seated->IsInCrowdPosition());
    // IsCrowdSeated is also true for a member that only has a waiting spot. IsInCrowdPosition is
    // what tells the holder of the single slot from the one that waits.
    ASSERT_TRUE(Waiting->IsCrowdSeated());
    ASSERT_FALSE(Waiting->IsInCrowdPosition());

    UTokenManagerSubsystem* Manager = UTokenManagerSubsystem::Get(Game.World());
    ASSERT_NE(Manager, nullptr);
    // Empties the queue before adding, so the single request is always at index 0, and INDEX_NONE
    // means that it was refused and not that the queue was empty.
    const auto Queue = [Manager](ACharacterAIBase* Requester)
    {
        FTokenQueueItem Item;
        Item.RequestID = FGuid::NewGuid();
        Item.Requester = Requester;
        Manager->TokensInQueue.Reset();
        Manager->TokensInQueue.Add(Item);
    };
    Queue(Waiting);
    EXPECT_EQ(Manager->SelectNextQueuedRequest(true, false), INDEX_NONE);
    Queue(Seated);
    EXPECT_EQ(Manager->SelectNextQueuedRequest(true, false), 0);

    // Nothing about the waiting member changes except that its ring stops, so the ring alone was
    // holding its request back.
    Crowd->StopPositioning();
    Queue(Waiting);
    EXPECT_EQ(Manager->SelectNextQueuedRequest(true, false), 0) << "no longer held back once the ring stops";
    Manager->TokensInQueue.Reset();
}

TEST_F(CrowdPositioningComponentTest, TheRoomStartsItsRingWhenItActivatesAndStopsItWhenReset)
{
    ACharacterAIBase* Member = AddMember(FVector(600.0, 0.0, 0.0));
    EXPECT_FALSE(Crowd->IsComponentTickEnabled());
    Room->SetUpCombatRoomAndActivate(Player); // not an invader: nothing starts
    EXPECT_FALSE(Crowd->IsComponentTickEnabled());

    // Activation for this player started nothing, so the ring is started by hand to give the reset
    // something to stop.
    Crowd->StartPositioning();
    Game.Tick(0.5);
    EXPECT_TRUE(Member->IsCrowdSeated());
    Room->ResetCombatRoom(false, false);
    EXPECT_FALSE(Crowd->IsComponentTickEnabled());
    EXPECT_FALSE(Member->IsCrowdSeated());
}

TEST_F(CrowdPositioningComponentTest, TheDebugViewIsOffUnlessTheContextAsksForIt)
{
    FCrowdPositioningSetting Settings;
    ASSERT_TRUE(Settings.bDrawDebug);
    Settings.MaxRingSlots = 1;
    AddMember(FVector(300.0, 0.0, 0.0));
    AddMember(FVector(-700.0, 0.0, 0.0));
    FCrowdSolveContext Built = Context(Settings);
    // The setting is on by default, yet the context comes out off, so the setting alone does not
    // turn the view on.
    EXPECT_FALSE(Built.bDrawDebug) << "the game's debug view is off";
    Crowd->Solve(Built, Crowd->GatherMembers());
    EXPECT_TRUE(Crowd->DebugLines.IsEmpty());

    // Set on the context itself, past the game's own switch, so that the lines can be read without
    // changing global debug state.
    Built.bDrawDebug = true;
    Crowd->Solve(Built, Crowd->GatherMembers()); // the solve alone, without the tick's player override
    const FString Lines = FString::Join(Crowd->DebugLines, TEXT("\n"));
    EXPECT_TRUE(Lines.Contains(TEXT("COMBAT RING #0 (moving in)"))) << *Lines;
    EXPECT_TRUE(Lines.Contains(TEXT("waiting - no ring seat"))) << *Lines;
    // With one slot and two members there is one seat to examine and one member without a slot
    // that could claim it.
    EXPECT_TRUE(Lines.Contains(TEXT("Seat handover: 0 taken | 1 seats examined | 1 slotless challengers")))
        << *Lines;
    EXPECT_TRUE(Lines.Contains(TEXT("Crowd: settled 1 / 2"))) << "the waiting member stands on its spot\n"
                                                              << *Lines;
    // The avoidance override of the player is not part of Solve, so the player shows OFF while
    // both enemies are already switched on.
    EXPECT_TRUE(Lines.Contains(TEXT("Crowd RVO: enemies 2/2 | player OFF (w 0.50 r 500)"))) << *Lines;
}
