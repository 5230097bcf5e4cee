/*
 * Checks how a list of spawn transforms hands out its entries, and how a spawn location name finds
 * such a list. The first tests draw from an AISpawnPoints alone and compare the results with its
 * IndexBag and LastDrawnIndex, which carry over from draw to draw. The later ones look lists up in
 * a CombatRoomData, by position or by ID, and last through a wave, which places the drawn
 * transform relative to its room. Tests whose draws can come out more than one way hold an
 * FSeededRandom with a fixed seed.
 */
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTypes.h"
#include "Feature/Encounter/CombatRoom/SpawnWaveCombat.h"

#include "Engine/World.h"
#include "Math/UnrealMathUtility.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/SeededRandom.h"

#include <gtest/gtest.h>

namespace
{
// Puts transform number Index at X = 100 * Index, so a drawn location tells which index it came
// from. A Count of 0 gives a list that has its ID and radius but nothing to draw.
AISpawnPoints ListOf(int32 Count, FName ID = NAME_None, float Radius = 0.0f)
{
    AISpawnPoints List;
    List.ID = ID;
    List.SpawnRandomRadius = Radius;
    for (int32 Index = 0; Index < Count; ++Index)
    {
        List.SpawnTransform.Add(FTransform(FVector(100.0 * Index, 0.0, 0.0)));
    }
    return List;
}
} // namespace

TEST(SpawnTransformBag, EveryTransformOncePerCycleAndNeverTheSameTwiceInARow)
{
    FSeededRandom Random(86);
    struct FCase
    {
        int32 Count;
        int32 Draws;
    };
    // Draws is a multiple of Count in each case, so the division below leaves no partial cycle: 70
    // draws from 7 transforms are ten full ones.
    for (const FCase Case : {FCase{1, 5}, FCase{2, 20}, FCase{4, 40}, FCase{7, 70}})
    {
        AISpawnPoints List = ListOf(Case.Count);
        TArray<int32> Drawn;
        for (int32 Draw = 0; Draw < Case.Draws; ++Draw)
        {
            Drawn.Add(List.DrawRandomSpawnTransformIndex());
        }
        for (int32 Cycle = 0; Cycle < Case.Draws / Case.Count; ++Cycle)
        {
            // Sorts a copy of the slice, because Drawn must keep its draw order for the neighbour
            // check below. A sorted full cycle reads 0, 1, 2 and so on, so a duplicate shows up as
            // a mismatch.
            TArray<int32> InCycle(Drawn.GetData() + Cycle * Case.Count, Case.Count);
            InCycle.Sort();
            for (int32 Index = 0; Index < Case.Count; ++Index)
            {
                EXPECT_EQ(InCycle[Index], Index) << Case.Count << " transforms, cycle " << Cycle;
            }
        }
        // Runs across the borders between cycles, the only place where a repeat could still occur
        // once each cycle holds every index once. With 4 transforms that is draw 4 against draw 3.
        // A list of one cannot avoid repeats and is left out.
        for (int32 Draw = 1; Draw < Drawn.Num() && Case.Count > 1; ++Draw)
        {
            EXPECT_NE(Drawn[Draw], Drawn[Draw - 1]) << Case.Count << " transforms, draw " << Draw;
        }
        EXPECT_EQ(List.LastDrawnIndex, Drawn.Last());
    }

    AISpawnPoints Empty = ListOf(0);
    Empty.IndexBag = {3};
    EXPECT_EQ(Empty.DrawRandomSpawnTransformIndex(), -1);
    EXPECT_EQ(Empty.IndexBag, TArray<int32>({3})) << "an empty list changes nothing";
    EXPECT_EQ(Empty.LastDrawnIndex, -1);
}

TEST(SpawnTransformBag, AShortenedListRefillsItsBag)
{
    FSeededRandom Random(7);
    AISpawnPoints List = ListOf(5);
    List.DrawRandomSpawnTransformIndex();
    List.SpawnTransform.SetNum(2);
    // Index 4 no longer exists in the shortened list while 0 still does. The bag must be refilled
    // as a whole: dropping just the 4 and drawing the 0 would leave it empty, not with one index.
    List.IndexBag = {4, 0};
    const int32 Index = List.DrawRandomSpawnTransformIndex();
    EXPECT_TRUE(Index == 0 || Index == 1);
    ASSERT_EQ(List.IndexBag.Num(), 1) << "a fresh bag of the two, one drawn";
    EXPECT_EQ(List.IndexBag[0], 1 - Index);
}

TEST(SpawnTransformBag, TheRandomRadiusMovesTheTransformHorizontallyOnly)
{
    FSeededRandom Random(50);
    AISpawnPoints Still = ListOf(1);
    Still.SpawnTransform[0] = FTransform(FRotator(0.0, 30.0, 0.0), FVector(10.0, 20.0, 30.0));
    FTransform Drawn;
    // Starts at -2, which is neither a valid index nor the -1 of an empty draw, so the check shows
    // that the call wrote it.
    int32 Index = -2;
    ASSERT_TRUE(Still.DrawSpawnTransform(Drawn, Index));
    EXPECT_EQ(Index, 0);
    EXPECT_TRUE(Drawn.Equals(Still.SpawnTransform[0], 0.0)) << "radius 0 adds nothing";

    AISpawnPoints Spread = Still;
    Spread.SpawnRandomRadius = 50.0f;
    bool bMoved = false;
    for (int32 Draw = 0; Draw < 50; ++Draw)
    {
        ASSERT_TRUE(Spread.DrawSpawnTransform(Drawn, Index));
        const FVector Offset = Drawn.GetLocation() - Still.SpawnTransform[0].GetLocation();
        EXPECT_EQ(Offset.Z, 0.0);
        EXPECT_LE(Offset.Size2D(), 50.0 + 1e-3);
        EXPECT_TRUE(Drawn.GetRotation().Equals(Still.SpawnTransform[0].GetRotation()));
        // A draw may land close to the centre, so one clear move in 50 is enough. Without this a
        // radius that is ignored would pass every check in the loop.
        bMoved = bMoved || Offset.Size2D() > 1.0;
    }
    EXPECT_TRUE(bMoved);
}

// A name that parses as a number is used as a position and is not compared with the IDs. "2"
// therefore gives the list at position 2 (y 100), although the list at position 0 has the ID "2".
TEST(SpawnLocation, ANumberAddressesTheListsByPositionAnyOtherNameByID)
{
    CombatRoomData Data;
    Data.SpawnTransforms = {ListOf(1, FName(TEXT("2"))), ListOf(2, FName(TEXT("A"))),
                            ListOf(3, FName(TEXT("B")))};
    // One transform per list makes each successful draw return index 0, so the Y coordinate alone
    // tells which list was used.
    Data.SpawnTransforms[1].SpawnTransform = {FTransform(FVector(0.0, 100.0, 0.0))};
    Data.SpawnTransforms[2].SpawnTransform = {FTransform(FVector(0.0, 200.0, 0.0))};
    // A list by that name without transforms is passed over.
    Data.SpawnTransforms.Insert(ListOf(0, FName(TEXT("A"))), 1);
    // Positions now: 0 "2" (y 0), 1 "A" empty, 2 "A" (y 100), 3 "B" (y 200).
    struct FCase
    {
        const char* Text;
        double ExpectedY;
        int32 ExpectedIndex;
    };
    // "+3" and "2.9" count as the positions 3 and 2. "1" reaches the empty list and "4" lies past
    // the end, and both give -1, while "A" skips the empty list of that name and finds the one
    // behind it.
    const FCase Cases[] = {
        {"3", 200.0, 0},      {"2", 100.0, 0},          {"+3", 200.0, 0}, {"2.9", 100.0, 0}, {"0", 0.0, 0},
        {"1", 0.0, -1},       {"-1", 0.0, -1},          {"4", 0.0, -1},   {"A", 100.0, 0},   {"B", 200.0, 0},
        {"Missing", 0.0, -1}, {"99999999999", 0.0, -1}, {"1e2", 0.0, -1},
    };
    for (const FCase& Case : Cases)
    {
        SpawnParameter Entry;
        Entry.SpawnLocationID = FName(Case.Text);
        // Starts away from the origin, so a failed lookup has to write the identity and cannot
        // just leave the transform as it was.
        FTransform Drawn(FVector(5.0, 5.0, 5.0));
        int32 Index = -2;
        int32 Row = 0;
        if (ParseCombatRoomListIndex(Entry.SpawnLocationID, Row))
        {
            Data.GetSpawnTransformByIndex(Row, Drawn, Index);
        }
        else
        {
            Data.GetSpawnTransformByID(Entry, Drawn, Index);
        }
        EXPECT_EQ(Index, Case.ExpectedIndex) << Case.Text;
        EXPECT_TRUE(Drawn.GetLocation().Equals(FVector(0.0, Case.ExpectedY, 0.0))) << Case.Text;
        if (Case.ExpectedIndex < 0)
        {
            EXPECT_TRUE(Drawn.Equals(FTransform::Identity)) << Case.Text;
        }
    }
}

TEST(SpawnLocation, TheWaveDrawsRelativeToTheRoomAndKeepsTheDrawnIndex)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    FSeededRandom Random(3);
    // With a yaw of 90 the room's local X axis points along world Y, so index 1 at local (100, 0,
    // 0) lands at (500, 100, 0).
    ACombatRoom* Room =
        Game.World()->SpawnActor<ACombatRoom>(FVector(500.0, 0.0, 0.0), FRotator(0.0, 90.0, 0.0));
    ASSERT_NE(Room, nullptr);
    Room->CombatRoomData.SpawnTransforms = {ListOf(2, FName(TEXT("Gate")))};
    USpawnWaveCombat* Wave = USpawnWaveCombat::Create(Room, Room->CombatRoomData.WaveList[0]);

    const FTransform World = Wave->GetSpawnLocationTransform(Room->CombatRoomData, FName(TEXT("Gate")));
    ASSERT_TRUE(Wave->LastSpawnTransformIndex == 0 || Wave->LastSpawnTransformIndex == 1);
    const double Along = 100.0 * Wave->LastSpawnTransformIndex;
    EXPECT_TRUE(World.GetLocation().Equals(FVector(500.0, Along, 0.0), 1e-6))
        << "turned and moved with the room";

    // The draw before left 0 or 1 in LastSpawnTransformIndex, so the -1 shows that a miss
    // overwrites it.
    const FTransform Missing = Wave->GetSpawnLocationTransform(Room->CombatRoomData, FName(TEXT("-1")));
    EXPECT_EQ(Wave->LastSpawnTransformIndex, -1);
    EXPECT_TRUE(Missing.Equals(Room->GetActorTransform())) << "the identity, placed by the room";
}
