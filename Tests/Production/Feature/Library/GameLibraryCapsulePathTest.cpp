/*
 * These tests place simple boxes and characters in a small world and check what the library's
 * capsule sweep, floor probe, ground trace and actor sorting report about them. The fixture builds
 * the floor and the character first, and each test then adds its own obstacles before it queries.
 * Path tests go through one helper that sweeps from Start to End with the fixture's object types,
 * so they differ only in the obstacles, the tolerance and the step allowance. Where a call must
 * leave its output alone or reset it, the output starts with a recognisable value.
 */
#include "Feature/Library/GameLibrarySystem.h"

#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A floor with its top at z 0 and a character (radius 34, half height 88) standing on it at the
// origin; each test adds what lies on the path toward +X.
class GameLibraryCapsulePath : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp makes the test framework skip the test body, so no test runs
        // without a world or a character.
        ASSERT_TRUE(Game.IsReady());
        // Extents are half sizes: a centre at -10 with a half height of 10 puts the top at 0. The
        // floor ends 2000 units from the origin on each side.
        AddBox(FVector(0.0, 0.0, -10.0), FVector(2000.0, 2000.0, 10.0));
        Character = Game.World()->SpawnActor<ACharacter>();
        ASSERT_NE(Character, nullptr);
        Character->SetActorLocation(Start);
    }

    // The shape and the collision profile are set before the component is registered, and the
    // transform is applied afterwards. Location is the centre of the box, so a box standing on the
    // floor needs a Z equal to its half height.
    AActor* AddBox(const FVector& Location, const FVector& Extent,
                   const FRotator& Rotation = FRotator::ZeroRotator)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        Box->SetBoxExtent(Extent);
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocationAndRotation(Location, Rotation);
        return Actor;
    }

    bool PathHit(const FVector& From, const FVector& To, float Tolerance, bool bUseStepHeight,
                 FHitResult& Hit)
    {
        return UGameLibrarySystem::FindCapsulePathHit(Character, &From, &To, Tolerance, bUseStepHeight,
                                                      ObjectTypes, {}, Hit);
    }

    FEngineTestFixture Game;
    ACharacter* Character = nullptr;
    const FVector Start = FVector(0.0, 0.0, 88.0);
    const FVector End = FVector(500.0, 0.0, 88.0);
    // Pawns are among the queried types, so a character that is not reported has been passed over
    // by the function itself and not left out by the query.
    const TArray<ECollisionChannel> ObjectTypes{ECC_WorldStatic, ECC_WorldDynamic, ECC_Pawn};
};
} // namespace

TEST_F(GameLibraryCapsulePath, StepsAreClimbedButWallsBlock)
{
    FHitResult Hit;
    EXPECT_FALSE(PathHit(Start, End, 5.f, true, Hit)) << "an open floor";

    AActor* Ledge = AddBox(FVector(250.0, 0.0, 20.0), FVector(20.0, 200.0, 20.0)); // 40 high
    EXPECT_FALSE(PathHit(Start, End, 5.f, true, Hit)) << "a ledge below the step height";
    ASSERT_TRUE(PathHit(Start, End, 5.f, false, Hit)) << "the same ledge without the step allowance";
    EXPECT_EQ(Hit.GetActor(), Ledge);

    // The wall fills x 330 to 370 and stands behind the ledge at x 230 to 270. The sweep must get
    // over the ledge before it can report the wall, and a separate result keeps the earlier ledge
    // hit from being mistaken for this one.
    AActor* Wall = AddBox(FVector(350.0, 0.0, 300.0), FVector(20.0, 200.0, 300.0));
    FHitResult WallHit;
    ASSERT_TRUE(PathHit(Start, End, 5.f, true, WallHit));
    EXPECT_EQ(WallHit.GetActor(), Wall);
}

TEST_F(GameLibraryCapsulePath, PawnsAndWalkableRampsNeverBlock)
{
    ACharacter* Other = Game.World()->SpawnActor<ACharacter>();
    Other->SetActorLocation(FVector(250.0, 0.0, 88.0));
    FHitResult Hit;
    EXPECT_FALSE(PathHit(Start, End, 5.f, true, Hit)) << "another character";
    // A ramp rising along the path, its low end under the floor and its top above the bottom of
    // the swept capsule: a walkable slope is floor, a steep one is a wall.
    struct Case
    {
        double Pitch;
        bool bBlocks;
    };
    for (const Case& Each : {Case{20.0, false}, Case{60.0, true}})
    {
        // At 20 degrees the half length of 150 lifts the upper end by about 51 units, at 60
        // degrees by about 130. Both ramps reach into the capsule's path, so the slope decides the
        // outcome and not a miss.
        AActor* Ramp =
            AddBox(FVector(400.0, 0.0, 10.0), FVector(150.0, 200.0, 20.0), FRotator(Each.Pitch, 0.0, 0.0));
        FHitResult RampHit;
        EXPECT_EQ(PathHit(Start, End, 5.f, true, RampHit), Each.bBlocks) << Each.Pitch;
        if (Each.bBlocks)
        {
            EXPECT_EQ(RampHit.GetActor(), Ramp);
        }
        // The ramps share one location, so the gentle one has to go before the steep one is
        // tested.
        Ramp->Destroy();
    }
}

TEST_F(GameLibraryCapsulePath, ToleranceShrinksTheCapsuleToAtLeastOneUnit)
{
    // Two walls leaving a gap 10 units wide along the path.
    AddBox(FVector(250.0, 105.0, 200.0), FVector(20.0, 100.0, 200.0));
    // The inner faces lie at y 5 and -5, while the unshrunk capsule is 68 units wide.
    AddBox(FVector(250.0, -105.0, 200.0), FVector(20.0, 100.0, 200.0));
    FHitResult Hit;
    EXPECT_TRUE(PathHit(Start, End, 0.f, true, Hit)) << "the full capsule does not fit";
    // 34 - 40 would be -6; held at 1, the capsule is 2 units wide and passes through the gap of
    // 10.
    EXPECT_FALSE(PathHit(Start, End, 40.f, true, Hit)) << "radius 34 less 40 sweeps with radius 1";
}

TEST_F(GameLibraryCapsulePath, MissingInputsReportNothing)
{
    FHitResult Hit;
    Hit.Distance = 123.f;
    // This wall would block a valid query, so the false results below come from the missing
    // character and the empty type list.
    AddBox(FVector(250.0, 0.0, 300.0), FVector(20.0, 200.0, 300.0));
    EXPECT_FALSE(
        UGameLibrarySystem::FindCapsulePathHit(nullptr, &Start, &End, 5.f, true, ObjectTypes, {}, Hit));
    EXPECT_FALSE(UGameLibrarySystem::FindCapsulePathHit(Character, &Start, &End, 5.f, true, {}, {}, Hit));
    EXPECT_EQ(Hit.Distance, 123.f);
}

TEST_F(GameLibraryCapsulePath, GroundTracesAndSorting)
{
    FVector Ground(9.0, 9.0, 9.0);
    const TArray<ECollisionChannel> Static{ECC_WorldStatic};
    // From z 300 a trace of 500 units reaches down to -200 and crosses the floor at 0. The later
    // trace of 200 units ends at z 100, short of it.
    EXPECT_TRUE(UGameLibrarySystem::TryGetGroundLocation(Game.World(), Static, FVector(100.0, 50.0, 300.0),
                                                         500.f, {}, Ground, true));
    EXPECT_TRUE(Ground.Equals(FVector(100.0, 50.0, 0.0), 1e-3));
    EXPECT_FALSE(UGameLibrarySystem::TryGetGroundLocation(Game.World(), Static, FVector(100.0, 50.0, 300.0),
                                                          200.f, {}, Ground, false));
    EXPECT_TRUE(Ground.IsZero()) << "over empty space the location is reset";
    // x 5000 is beyond the edge of the floor, so there is no ground below although the point is
    // only 10 units up.
    EXPECT_FALSE(
        UGameLibrarySystem::IsOnGround(Game.World(), Static, FVector(5000.0, 0.0, 10.0), 50.f, {}, false));

    AActor* Ahead = AddBox(FVector(100.0, 0.0, 300.0), FVector(1.0, 1.0, 1.0));
    AActor* OnPlane = AddBox(FVector(0.0, 100.0, 300.0), FVector(1.0, 1.0, 1.0));
    AActor* Behind = AddBox(FVector(-100.0, 0.0, 300.0), FVector(1.0, 1.0, 1.0));
    TArray<AActor*> Front;
    TArray<AActor*> Back;
    // The direction has length 3, so it need not be normalised. An actor exactly on the dividing
    // plane has a dot product of 0 and goes to the back, and the null entry is dropped from both
    // lists.
    UGameLibrarySystem::GetPositionForwardActor({Ahead, nullptr, OnPlane, Behind}, FVector(0.0, 0.0, 300.0),
                                                FVector(3.0, 0.0, 0.0), Front, Back);
    EXPECT_EQ(Front, (TArray<AActor*>{Ahead}));
    EXPECT_EQ(Back, (TArray<AActor*>{OnPlane, Behind}));

    AActor* Tie = AddBox(FVector(0.0, -100.0, 300.0), FVector(1.0, 1.0, 1.0));
    // The three actors are each 100 units from the reference point. The first valid one in the
    // list wins, so the result depends on the order of the input.
    EXPECT_EQ(UGameLibrarySystem::GetNearestActor({nullptr, OnPlane, Tie, Ahead}, FVector(0.0, 0.0, 300.0)),
              OnPlane);
    EXPECT_EQ(UGameLibrarySystem::GetNearestActor({nullptr}, FVector::ZeroVector), nullptr);
    EXPECT_EQ(UGameLibrarySystem::GetNearestActor({}, FVector::ZeroVector), nullptr);
}

TEST_F(GameLibraryCapsulePath, ObstaclesSplitActorsByLineOfSight)
{
    AActor* Eye = AddBox(FVector(0.0, 0.0, 300.0), FVector(1.0, 1.0, 1.0));
    AddBox(FVector(0.0, 200.0, 300.0), FVector(50.0, 5.0, 50.0)); // a screen toward +Y
    // Hidden and Seen carry a bare scene component without a collision shape, so they cannot block
    // the traces toward themselves. The screen covers x -50 to 50 at y 195 to 205, which cuts the
    // line to Hidden and leaves the line to Seen open.
    AActor* Hidden = Game.World()->SpawnActor<AActor>();
    Hidden->SetRootComponent(NewObject<USceneComponent>(Hidden));
    Hidden->GetRootComponent()->RegisterComponent();
    Hidden->SetActorLocation(FVector(0.0, 400.0, 300.0));
    AActor* Seen = Game.World()->SpawnActor<AActor>();
    Seen->SetRootComponent(NewObject<USceneComponent>(Seen));
    Seen->GetRootComponent()->RegisterComponent();
    Seen->SetActorLocation(FVector(400.0, 0.0, 300.0));
    TArray<AActor*> Front{Eye};
    TArray<AActor*> Back;
    UGameLibrarySystem::GetActorsPositionByObtacles({Seen, nullptr, Hidden}, Eye, {ECC_WorldStatic}, Front,
                                                    Back);
    EXPECT_EQ(Front, (TArray<AActor*>{Eye, Seen})) << "appended to";
    EXPECT_EQ(Back, (TArray<AActor*>{Hidden}));
}

TEST_F(GameLibraryCapsulePath, FloorBelowAPointIsTheFirstBlockingNonPawnHitWhenWalkable)
{
    const FVector Point(300.0, 0.0, 0.0);
    FHitResult Hit;
    // The two numbers are heights relative to the point: the probe runs from z 100 down to -50 and
    // meets the floor at 0. With a lower end of 20 it stops above the floor.
    ASSERT_TRUE(
        UGameLibrarySystem::FindCapsulePathFloor(Character, Point, 100.0, -50.0, ObjectTypes, {}, Hit));
    EXPECT_NEAR(Hit.ImpactPoint.Z, 0.0, 1e-3);
    EXPECT_FALSE(
        UGameLibrarySystem::FindCapsulePathFloor(Character, Point, 100.0, 20.0, ObjectTypes, {}, Hit))
        << "the floor lies below the probe";

    // A character standing over the point is passed by; a plate above the floor is found first.
    ACharacter* Other = Game.World()->SpawnActor<ACharacter>();
    Other->SetActorLocation(FVector(300.0, 0.0, 88.0));
    // The plate's top is at z 45, inside the space taken by the standing character. The probe from
    // z 300 therefore has to pass the character before it can find the plate.
    AActor* Plate = AddBox(FVector(300.0, 0.0, 40.0), FVector(30.0, 30.0, 5.0));
    ASSERT_TRUE(
        UGameLibrarySystem::FindCapsulePathFloor(Character, Point, 300.0, -50.0, ObjectTypes, {}, Hit));
    EXPECT_EQ(Hit.GetActor(), Plate);
    ASSERT_TRUE(
        UGameLibrarySystem::FindCapsulePathFloor(Character, Point, 300.0, -50.0, ObjectTypes, {Plate}, Hit));
    EXPECT_NE(Hit.GetActor(), Plate) << "ignored actors are looked through";
    Plate->Destroy();

    // A steep slab decides against floor even with walkable ground below it.
    AddBox(FVector(300.0, 0.0, 60.0), FVector(40.0, 40.0, 5.0), FRotator(60.0, 0.0, 0.0));
    // The first blocking hit settles the answer. The probe does not go on to the walkable floor
    // once it has met the slab.
    EXPECT_FALSE(
        UGameLibrarySystem::FindCapsulePathFloor(Character, Point, 300.0, -50.0, ObjectTypes, {}, Hit));

    EXPECT_FALSE(
        UGameLibrarySystem::FindCapsulePathFloor(nullptr, Point, 300.0, -50.0, ObjectTypes, {}, Hit));
    EXPECT_FALSE(UGameLibrarySystem::FindCapsulePathFloor(Character, Point, 300.0, -50.0, {}, {}, Hit));
}
