/*
 * Checks sphere traces, and the debug shapes they record, in a world with two boxes on the X axis.
 * The fixture spawns the boxes anew for each test, and a shared helper sweeps the same sphere
 * along the same line, so tests vary only the context, trace type, ignored actors and drawing. The
 * trace type selects a collision channel, and the profile of a box decides whether it blocks
 * there.
 */
#include "../EngineTestTypes.h"

#include "Components/BoxComponent.h"
#include "DrawDebugHelpers.h"
#include "Engine/World.h"
#include "Kismet/KismetSystemLibrary.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Along +X from the origin: a pawn box at 50 (it ignores the visibility channel) and a wall box
// at 100 that blocks everything, both 20 across.
class FKismetSystemLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use World
        // and the boxes without checking them.
        ASSERT_TRUE(Game.IsReady());
        World = Game.World();
        Pawn = SpawnBox(FVector(50.0, 0.0, 0.0), TEXT("Pawn"));
        Wall = SpawnBox(FVector(100.0, 0.0, 0.0), TEXT("BlockAll"));
    }
    // The shapes are dropped while the world still exists, since Game is destroyed only after
    // TearDown.
    void TearDown() override { FlushPersistentDebugLines(World); }

    UBoxComponent* SpawnBox(const FVector& Location, const TCHAR* Profile)
    {
        AActor* Actor = World->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        // The extent is measured from the centre, so 10 makes a box 20 across. Extent and profile
        // are set before registration, so that the component registers with its final shape and
        // collision.
        Box->SetBoxExtent(FVector(10.0, 10.0, 10.0));
        Box->SetCollisionProfileName(FName(Profile));
        Box->RegisterComponent();
        Box->SetWorldLocation(Location);
        return Box;
    }

    // Sweeps a sphere of radius 5 from the origin to x = 200 and returns whether anything blocked
    // it. With bIgnoreSelf the actor behind Context is left out, whether Context is that actor or
    // one of its components.
    bool Trace(const UObject* Context, ETraceTypeQuery TraceType, FHitResult& Hit,
               const TArray<AActor*>& Ignored = {}, bool bIgnoreSelf = true,
               EDrawDebugTrace::Type Draw = EDrawDebugTrace::None)
    {
        return UKismetSystemLibrary::SphereTraceSingle(Context, FVector::ZeroVector, FVector(200.0, 0.0, 0.0),
                                                       5.0f, TraceType, false, Ignored, Draw, Hit,
                                                       bIgnoreSelf);
    }

    // The world in here holds the boxes, so the raw pointers below are good only while Game lives.
    FEngineTestFixture Game;
    UWorld* World = nullptr;
    UBoxComponent* Pawn = nullptr;
    UBoxComponent* Wall = nullptr;
};

TEST_F(FKismetSystemLibraryTest, ASphereTraceStopsAtTheFirstBlockOnItsTraceTypesChannel)
{
    FHitResult Hit;
    ASSERT_TRUE(Trace(World, TraceTypeQuery1, Hit));
    EXPECT_EQ(Hit.GetComponent(), Wall) << "the pawn does not block visibility";
    EXPECT_TRUE(Hit.bBlockingHit);
    // The wall's near face lies at 100 - 10 = 90, where the sphere touches it. Location is the
    // sphere's centre at that moment, one radius earlier: 90 - 5 = 85.
    EXPECT_NEAR(Hit.ImpactPoint.X, 90.0, 1e-3);
    EXPECT_NEAR(Hit.Location.X, 85.0, 1e-3);

    ASSERT_TRUE(Trace(World, TraceTypeQuery2, Hit));
    EXPECT_EQ(Hit.GetComponent(), Pawn) << "the pawn blocks the camera";

    // Hit still holds the pawn from the trace before, so the next check also shows that a miss
    // resets it.
    EXPECT_FALSE(Trace(World, TraceTypeQuery32, Hit)) << "a trace type the project does not define";
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_FALSE(Trace(nullptr, TraceTypeQuery1, Hit));
}

TEST_F(FKismetSystemLibraryTest, ASphereTraceIgnoresTheActorsItIsToldToAndItself)
{
    struct FCase
    {
        const char* Name;
        const UObject* Context;
        TArray<AActor*> Ignored;
        bool bIgnoreSelf;
        bool bHit;
    };
    // The pawn does not block this trace type, so leaving out the wall leaves nothing to hit. The
    // last row shows that ignoring some other actor does not hide the wall.
    const FCase Cases[] = {
        {"the wall's actor as itself", Wall->GetOwner(), {}, true, false},
        {"the wall's component as itself", Wall, {}, true, false},
        {"itself, not ignored", Wall->GetOwner(), {}, false, true},
        {"the wall's actor in the list", World, {Wall->GetOwner()}, false, false},
        {"another actor in the list", World, {Pawn->GetOwner()}, false, true},
    };
    for (const FCase& Case : Cases)
    {
        FHitResult Hit;
        EXPECT_EQ(Trace(Case.Context, TraceTypeQuery1, Hit, Case.Ignored, Case.bIgnoreSelf), Case.bHit)
            << Case.Name;
    }
}

TEST_F(FKismetSystemLibraryTest, DebugDrawingRecordsTheTraceAndItsImpact)
{
    struct FCase
    {
        EDrawDebugTrace::Type Draw;
        int32 Shapes;
        float LifeTime;
    };
    // A drawn hit records three shapes: the sphere at the start, the sphere at the end and the
    // impact point. -1 marks a shape for one frame, and 5 is the default duration, as the helper
    // passes none.
    const FCase Cases[] = {
        {EDrawDebugTrace::None, 0, 0.0f},
        {EDrawDebugTrace::ForOneFrame, 3, -1.0f},
        {EDrawDebugTrace::ForDuration, 3, 5.0f},
    };
    for (const FCase& Case : Cases)
    {
        // Shapes of the row before would otherwise be counted again.
        FlushPersistentDebugLines(World);
        FHitResult Hit;
        ASSERT_TRUE(Trace(World, TraceTypeQuery1, Hit, {}, true, Case.Draw));
        const TArray<FRecordedDebugShape> Shapes = GetRecordedDebugShapes(World);
        // This has to be fatal, because the checks below index three shapes.
        ASSERT_EQ(Shapes.Num(), Case.Shapes) << int32(Case.Draw);
        if (Case.Shapes == 0)
        {
            continue;
        }
        EXPECT_EQ(Shapes[0].Kind, TEXT("Sphere"));
        EXPECT_TRUE(Shapes[0].Center.Equals(FVector::ZeroVector));
        EXPECT_FLOAT_EQ(Shapes[0].Size, 5.0f);
        // The second sphere marks the end of the requested line, not x = 85 where the sweep
        // stopped.
        EXPECT_TRUE(Shapes[1].Center.Equals(FVector(200.0, 0.0, 0.0)));
        EXPECT_EQ(Shapes[2].Kind, TEXT("Point"));
        EXPECT_TRUE(Shapes[2].Center.Equals(Hit.ImpactPoint));
        EXPECT_FLOAT_EQ(Shapes[2].LifeTime, Case.LifeTime);
    }
}
} // namespace
