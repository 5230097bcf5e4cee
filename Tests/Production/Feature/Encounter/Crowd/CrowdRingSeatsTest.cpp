/*
 * Checks which member gets which seat on a crowd ring. A solve reads the members into a state,
 * restores remembered seats, lets higher ranks preempt, hands over the seats of stuck owners and
 * then gives out the free ones, each step building on the state the one before left. SeatOf reads
 * the result, with -1 for a member without a seat. Remembered seats, progress and handover times
 * live in the component between solves, so several tests solve repeatedly on the same Crowd and
 * move time or members in between.
 */
#include "CrowdTestSupport.h"

#include "Engine/World.h"
#include "Feature/EnemyAI/Token/TokenComponent.h"
#include "Misc/Guid.h"

#include <cmath>

namespace
{
class CrowdRingSeatsTest : public CrowdTestWorld
{
protected:
    // Members spread on a half circle around the player, the first nearest.
    TArray<ACharacterAIBase*> AddGenerals(int32 Count)
    {
        TArray<ACharacterAIBase*> Members;
        for (int32 Index = 0; Index < Count; ++Index)
        {
            const double Angle = UE_DOUBLE_PI * double(Index) / double(Count);
            // The distance grows with Index, so the order in the returned array is also the order
            // by distance. Twelve members reach from 300 to 740.
            const double Distance = 300.0 + 40.0 * double(Index);
            Members.Add(AddMember(FVector(std::cos(Angle) * Distance, std::sin(Angle) * Distance, 0.0)));
        }
        return Members;
    }

    // Each test gets a new fixture object, so changes made to the settings in one test do not
    // reach the next.
    FCrowdPositioningSetting Settings;
};
} // namespace

TEST_F(CrowdRingSeatsTest, TwelveGeneralsSeatTheTenNearestOnTheDefaultRing)
{
    const TArray<ACharacterAIBase*> Members = AddGenerals(12);
    FCrowdSolveContext Built = Context(Settings);
    FCrowdSolveState State;
    Crowd->BuildSeatState(Built, Crowd->GatherMembers(), State);
    Crowd->RestoreRememberedSeats(Built, State);
    Crowd->PreemptSeats(Built, State);
    Crowd->HandOverSeats(Built, State);
    Crowd->GiveFreeSeats(Built, State);

    EXPECT_EQ(State.SeatCount, 10);
    // Ten seats are 36 degrees apart, so a spacing of 120 needs a radius of 120 / (2 sin 18 deg).
    // That is below the floor of 200, and the floor applies.
    EXPECT_FLOAT_EQ(Built.MinRingRadius, 200.0f) << "120 / (2 sin 18 deg) is only 194.2";
    // The budget follows the twelve members and not the ten seats: 6 x 12 + 16 = 88, where ten
    // would give 76.
    EXPECT_EQ(Built.PathTestBudget, 88);
    for (int32 Index = 0; Index < 12; ++Index)
    {
        EXPECT_EQ(SeatOf(State, Members[Index]) >= 0, Index < 10) << "member " << Index;
        // The state keeps its members in an order of its own, so the index has to be looked up
        // there; Index is valid only for the local array.
        const int32 Sorted = State.Members.IndexOfByKey(TWeakObjectPtr<ACharacterAIBase>(Members[Index]));
        EXPECT_FLOAT_EQ(UCrowdPositioningComponent::MemberRingRadius(Built, State, Sorted), 800.0f);
    }
    // A set drops duplicates, so ten entries mean that no two members share a seat. The -1 of the
    // two waiting members is left out.
    TSet<int32> Seats;
    for (int32 Seat : State.Seats)
    {
        if (Seat >= 0)
        {
            Seats.Add(Seat);
        }
    }
    EXPECT_EQ(Seats.Num(), 10) << "every seat is held once";

    Settings.MaxRingSlots = 40;
    // 28 more make 40 members for 40 slots. The spacing now decides the radius: 120 / (2 sin 4.5
    // deg) is about 764.7, well above the floor.
    AddGenerals(28);
    FCrowdSolveContext Large = Context(Settings);
    Crowd->BuildSeatState(Large, Crowd->GatherMembers(), State);
    EXPECT_EQ(State.SeatCount, 40);
    EXPECT_NEAR(Large.MinRingRadius, 764.7f, 0.05f);
    EXPECT_EQ(Large.PathTestBudget, 160) << "6 x 40 + 16 is held at 160";
}

TEST_F(CrowdRingSeatsTest, RangedAndMeleeShareTheSeatsByTheirNumbers)
{
    struct FCase
    {
        const char* Name;
        int32 Ranged;
        int32 Melee;
        int32 MaxRingSlots;
        int32 SeatCount;
        int32 RangedSeats;
        int32 MeleeSeats;
    };
    // The seats are split in proportion to the two groups, as in 1 and 3 of four seats for one
    // ranged and three melee. When a single seat meets one of each, it goes to melee.
    const FCase Cases[] = {
        {"two ranged", 2, 0, 10, 2, 2, 0},
        {"one of each", 1, 1, 10, 2, 1, 1},
        {"one ranged, three melee", 1, 3, 10, 4, 1, 3},
        {"three ranged, one melee", 3, 1, 10, 4, 3, 1},
        {"one seat for one of each", 1, 1, 1, 1, 0, 1},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The actors of the case before stay in the world, but only those in SpawnedMembers are
        // gathered, so emptying the list is enough to start over.
        Room->SpawnedMembers.Reset();
        TArray<ACharacterAIBase*> Ranged;
        TArray<ACharacterAIBase*> Melee;
        for (int32 Index = 0; Index < Case.Ranged; ++Index)
        {
            Ranged.Add(
                AddMember(FVector(400.0 + 10.0 * Index, 100.0 * Index, 0.0), EEnemyRank::General, true));
        }
        for (int32 Index = 0; Index < Case.Melee; ++Index)
        {
            // Mirrors the ranged positions on the other side, so members with the same Index are
            // equally far from the centre and distance cannot decide the last case.
            Melee.Add(AddMember(FVector(-400.0 - 10.0 * Index, 100.0 * Index, 0.0)));
        }
        Settings.MaxRingSlots = Case.MaxRingSlots;
        const FCrowdSolveState State = SolveSeats(Settings);
        EXPECT_EQ(State.SeatCount, Case.SeatCount);
        EXPECT_EQ(State.RangedSeats, Case.RangedSeats);
        EXPECT_EQ(State.MeleeSeats, Case.MeleeSeats);
        EXPECT_EQ(State.RangedSeatsUsed, Case.RangedSeats);
        EXPECT_EQ(State.MeleeSeatsUsed, Case.MeleeSeats);
    }
    // The last case: only the melee member sits.
    const FCrowdSolveState State = SolveSeats(Settings);
    // Settings still holds the single slot of the last case, and the ranged member was added
    // first, so it is entry 0.
    EXPECT_EQ(SeatOf(State, Room->SpawnedMembers[0].Get()), -1) << "the ranged member waits";
    EXPECT_EQ(SeatOf(State, Room->SpawnedMembers[1].Get()), 0);
}

TEST_F(CrowdRingSeatsTest, AMemberEquallyFarFromEveryFreeSeatTakesTheFirst)
{
    Settings.MaxRingSlots = 2;
    // The centre of the ring is equally far from each seat. This member is also the nearest to the
    // player, so it chooses first and the far one takes what is left.
    ACharacterAIBase* Centre = AddMember(FVector(0.0, 0.0, 0.0));
    ACharacterAIBase* Far = AddMember(FVector(0.0, 1500.0, 0.0));
    const FCrowdSolveState State = SolveSeats(Settings);
    ASSERT_EQ(State.SeatCount, 2);
    EXPECT_EQ(SeatOf(State, Centre), 0) << "the nearest-seat tie goes to the lower seat";
    EXPECT_EQ(SeatOf(State, Far), 1);
}

TEST_F(CrowdRingSeatsTest, AnEliteTakesTheSeatOfACaptainWhenTheHighRankCapIsFull)
{
    Settings.MaxRingSlots = 1; // one seat for one member or two
    ACharacterAIBase* Captain = AddMember(FVector(300.0, 0.0, 0.0), EEnemyRank::Captain);
    EXPECT_EQ(SeatOf(SolveSeats(Settings), Captain), 0);

    // Three times as far away as the Captain, so only its rank can win it the seat. The slot limit
    // keeps the seat count at 1; a changed count would drop the remembered seat, and nothing would
    // have to be preempted.
    ACharacterAIBase* Elite = AddMember(FVector(-900.0, 0.0, 0.0), EEnemyRank::Elite);
    const FCrowdSolveState State = SolveSeats(Settings);
    EXPECT_EQ(State.SeatCount, 1) << "the seat count stays, so the Captain's seat was remembered";
    EXPECT_EQ(SeatOf(State, Elite), 0);
    EXPECT_EQ(SeatOf(State, Captain), -1);
    EXPECT_EQ(State.HighRankSeatsUsed, 1);
    // The memory must go together with the seat, or the next solve could restore the Captain to a
    // seat that the Elite now holds.
    EXPECT_FALSE(Crowd->RememberedSeats.Contains(UCrowdPositioningComponent::KeyOf(Captain)));
}

TEST_F(CrowdRingSeatsTest, AStuckOwnerHandsItsSeatToANearerMemberUnlessItHoldsAToken)
{
    for (const bool bHoldsToken : {false, true})
    {
        SCOPED_TRACE(bHoldsToken ? "holding a token" : "without token");
        Room->SpawnedMembers.Reset();
        // Clears what the ring kept from the case before. The first case leaves a handover time
        // for seat 0, and the second expects none.
        Crowd->StopPositioning();
        Settings.MaxRingSlots = 1; // the one seat lies at (800, 0)
        // The owner is nearer to the player (300 against about 806) and so gets the seat first,
        // but it is 1100 from the seat while the taker is only about 412 from it.
        ACharacterAIBase* Owner = AddMember(FVector(-300.0, 0.0, 0.0));
        ACharacterAIBase* Taker = AddMember(FVector(700.0, 400.0, 0.0));
        if (bHoldsToken)
        {
            Owner->GetTokenComponent()->ActiveToken.TokenID = FGuid::NewGuid();
        }
        EXPECT_EQ(SeatOf(SolveSeats(Settings), Owner), 0);
        EXPECT_EQ(SeatOf(SolveSeats(Settings), Owner), 0) << "its progress record starts now";
        Game.AdvanceSeconds(0.5);
        EXPECT_EQ(SeatOf(SolveSeats(Settings), Owner), 0) << "still within its patience";
        // 0.5 + 0.6 makes 1.1 s without movement, which is past the patience that 0.5 s did not
        // reach. Only the token now decides between the two cases.
        Game.AdvanceSeconds(0.6);
        const FCrowdSolveState State = SolveSeats(Settings);
        EXPECT_EQ(SeatOf(State, Owner), bHoldsToken ? 0 : -1);
        EXPECT_EQ(SeatOf(State, Taker), bHoldsToken ? -1 : 0);
        EXPECT_EQ(Crowd->LastSeatHandoverTimes.Contains(0), !bHoldsToken);
        Owner->GetTokenComponent()->ActiveToken.TokenID = FGuid();
    }
}

TEST_F(CrowdRingSeatsTest, AnOwnerThatProgressesOrAnEqualTakerKeepsTheSeat)
{
    Settings.MaxRingSlots = 1;
    ACharacterAIBase* Owner = AddMember(FVector(-300.0, 0.0, 0.0));
    // The seat lies at (800, 0): the owner is 1100 from it, the taker 1000.
    ACharacterAIBase* Taker = AddMember(FVector(800.0, -1000.0, 0.0));
    SolveSeats(Settings);
    SolveSeats(Settings);
    Game.AdvanceSeconds(1.1);
    EXPECT_EQ(SeatOf(SolveSeats(Settings), Owner), 0) << "1100 is not more than 120 + 1000";

    // 1050 is more than 120 + 900, so the distances now allow a handover. Only the owner's
    // progress still keeps the seat, which separates the two conditions.
    Taker->SetActorLocation(FVector(800.0, -900.0, 0.0));
    Owner->SetActorLocation(FVector(-250.0, 0.0, 0.0)); // 50 nearer: progress
    EXPECT_EQ(SeatOf(SolveSeats(Settings), Owner), 0) << "it made progress";
    // The wait counts from the solve that saw the progress, so the owner has to be stuck for the
    // full time again before it loses the seat.
    Game.AdvanceSeconds(1.1);
    EXPECT_EQ(SeatOf(SolveSeats(Settings), Taker), 0)
        << "stuck for 1.1 s, 1050 from the seat against the taker's 900";
}

TEST_F(CrowdRingSeatsTest, RememberedSeatsHoldWhileTheSeatCountStaysAndAreForgottenWhenItChanges)
{
    const TArray<ACharacterAIBase*> Members = AddGenerals(10);
    FCrowdSolveState State = SolveSeats(Settings);
    ACharacterAIBase* Holder = nullptr;
    for (ACharacterAIBase* Member : Members)
    {
        // Keeps the holder already found when a member does not match. Ten members fill ten seats,
        // so exactly one of them has seat 7.
        Holder = SeatOf(State, Member) == 7 ? Member : Holder;
    }
    ASSERT_NE(Holder, nullptr);

    // The holder walks up to the player on its X axis: first in order, seat 0 is the nearest to it.
    Holder->SetActorLocation(FVector(100.0, 0.0, 0.0));
    // A ring with the same members, player and settings but no memory, used to show where members
    // would sit if nothing were remembered.
    ACombatRoom* Fresh = Game.World()->SpawnActor<ACombatRoom>();
    Fresh->SpawnedMembers = Room->SpawnedMembers;
    const auto FreshSeatOf = [&](ACharacterAIBase* Member)
    {
        FCrowdSolveContext Built;
        EXPECT_TRUE(Fresh->CrowdPositioningComp->BuildSolveContext(*Player, Settings, Built));
        FCrowdSolveState FreshState;
        UCrowdPositioningComponent& Ring = *Fresh->CrowdPositioningComp;
        // Clears the ring before each use, so that an earlier call cannot influence the answer.
        // The restore step is also left out below.
        Ring.StopPositioning();
        Ring.BuildSeatState(Built, Ring.GatherMembers(), FreshState);
        Ring.GiveFreeSeats(Built, FreshState);
        return SeatOf(FreshState, Member);
    };
    EXPECT_EQ(FreshSeatOf(Holder), 0) << "a ring without memory seats it elsewhere";
    // The position is the same as for the fresh ring, so only the memory explains seat 7 instead
    // of 0.
    EXPECT_EQ(SeatOf(SolveSeats(Settings), Holder), 7);

    // Picks somebody other than the holder, whose seat is still needed after the death.
    ACharacterAIBase* Dying = Members[0] != Holder ? Members[0] : Members[1];
    Kill(*Dying);
    // Assigning the array copies it, so the fresh room needs the list again after the kill.
    Fresh->SpawnedMembers = Room->SpawnedMembers;
    State = SolveSeats(Settings);
    EXPECT_EQ(State.SeatCount, 9);
    EXPECT_EQ(Crowd->LastSeatCount, 9);
    EXPECT_EQ(SeatOf(State, Holder), FreshSeatOf(Holder)) << "seats are given afresh";
    for (ACharacterAIBase* Member : Members)
    {
        // Each survivor must sit where the ring without memory puts it, so no remembered seat
        // outlived the change from ten seats to nine. The dead member has none.
        EXPECT_EQ(SeatOf(State, Member), Member == Dying ? -1 : FreshSeatOf(Member));
    }
}
