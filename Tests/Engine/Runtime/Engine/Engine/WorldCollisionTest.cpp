/*
 * Checks the world's collision queries (traces, sweeps, overlaps and queries on one component)
 * against shapes whose positions and sizes make the right answer easy to compute. The fixture
 * spawns plain actors with a single shape component as root, and the tests then query the world
 * and compare hits, times and components. Filtering by channel, object type, profile, query
 * response and ignore list is covered, as is the way the scene follows components that move,
 * change size or are destroyed. Many tests reuse one hit or array for several queries, so they
 * also rely on each query replacing the earlier result. The last test counts allocations and needs
 * warm-up frames before it starts to count.
 */
#include "../EngineTestTypes.h"

#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/CollisionPlaneComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/CollisionScene.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "UObject/UObjectGlobals.h"

#include "../../Core/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Used to print vectors in the failure messages of the checks below.
std::string Str(const FVector& V)
{
    return "(" + std::to_string(V.X) + ", " + std::to_string(V.Y) + ", " + std::to_string(V.Z) + ")";
}

// TargetName, SpawnTarget and TopOf each switch over these values and treat an unlisted one as the
// plane, so a new value needs a case in all three.
enum class ETarget
{
    Sphere,
    Capsule,
    Box,
    Plane,
};

const char* TargetName(ETarget Target)
{
    switch (Target)
    {
    case ETarget::Sphere:
        return "sphere";
    case ETarget::Capsule:
        return "capsule";
    case ETarget::Box:
        return "box";
    case ETarget::Plane:
    default:
        return "plane";
    }
}

class FWorldCollisionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so tests can use World without
        // checking it.
        ASSERT_TRUE(Game.IsReady());
        World = Game.World();
    }

    // An actor at Location whose root is a new component of class T with the given profile.
    template <class T> T* Spawn(const FVector& Location, const TCHAR* Profile = TEXT("BlockAll"))
    {
        AActor* Actor = World->SpawnActor<AActor>();
        // The actor is the component's outer, which is what lets tests reach it again through
        // GetOwner() to move, ignore or destroy it.
        T* Component = NewObject<T>(Actor);
        Actor->SetRootComponent(Component);
        // The profile is set before the component is registered, so the shape has its filter when
        // it joins the scene. The location follows after registration and reaches the scene as a
        // move.
        Component->SetCollisionProfileName(FName(Profile));
        Component->RegisterComponent();
        Component->SetWorldLocation(Location);
        return Component;
    }

    // Sphere radius 10, capsule radius 10 and half height 30, box extent 20, plane: tops at 10,
    // 30, 20 and 0 above the origin.
    UPrimitiveComponent* SpawnTarget(ETarget Target, const FVector& Location = FVector::ZeroVector)
    {
        // The size is set once Spawn has registered the component, so these targets depend on the
        // scene picking up a size change.
        switch (Target)
        {
        case ETarget::Sphere:
        {
            USphereComponent* Sphere = Spawn<USphereComponent>(Location);
            Sphere->SetSphereRadius(10.0f);
            return Sphere;
        }
        case ETarget::Capsule:
        {
            UCapsuleComponent* Capsule = Spawn<UCapsuleComponent>(Location);
            Capsule->SetCapsuleSize(10.0f, 30.0f);
            return Capsule;
        }
        case ETarget::Box:
        {
            UBoxComponent* Box = Spawn<UBoxComponent>(Location);
            Box->SetBoxExtent(FVector(20.0));
            return Box;
        }
        case ETarget::Plane:
        default:
            return Spawn<UCollisionPlaneComponent>(Location);
        }
    }

    // Height of the highest point of a target standing at the origin. The values repeat the sizes
    // given in SpawnTarget and must change with them; a target spawned elsewhere needs its own Z
    // added.
    static double TopOf(ETarget Target)
    {
        switch (Target)
        {
        case ETarget::Sphere:
            return 10.0;
        case ETarget::Capsule:
            return 30.0;
        case ETarget::Box:
            return 20.0;
        case ETarget::Plane:
        default:
            return 0.0;
        }
    }

    FEngineTestFixture Game;
    // Borrowed from Game and valid only while Game lives.
    UWorld* World = nullptr;
};
} // namespace

// A world in which no shape was ever registered answers every kind of query with nothing.
TEST_F(FWorldCollisionTest, QueriesInAWorldWithoutShapesFindNothing)
{
    FHitResult Hit;
    TArray<FOverlapResult> Overlaps;
    const FCollisionShape Sphere = FCollisionShape::MakeSphere(100.0f);
    EXPECT_FALSE(
        World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, FVector(0, 0, -500), ECC_Visibility));
    EXPECT_FALSE(World->SweepSingleByChannel(Hit, FVector::ZeroVector, FVector(0, 0, -500), FQuat::Identity,
                                             ECC_Visibility, Sphere));
    EXPECT_FALSE(World->OverlapMultiByObjectType(Overlaps, FVector::ZeroVector, FQuat::Identity,
                                                 FCollisionObjectQueryParams(ECC_Pawn), Sphere,
                                                 FCollisionQueryParams()));
    // An overlap query that finds nothing leaves the array empty, which the return value alone
    // would not show.
    EXPECT_TRUE(Overlaps.IsEmpty());
}

TEST_F(FWorldCollisionTest, TracesAndSweepsDownOntoEachShapeReportTheEngineHitFields)
{
    struct FQueryShape
    {
        const char* Name;
        FCollisionShape Shape;
        // Distance from the centre of the moving shape down to its lowest point; zero for a line,
        // which has no size.
        double HalfHeight;
    };
    const FQueryShape Queries[] = {
        {"line", FCollisionShape::LineShape, 0.0},
        {"sphere", FCollisionShape::MakeSphere(5.0f), 5.0},
        {"box", FCollisionShape::MakeBox(FVector(5.0)), 5.0},
        {"capsule", FCollisionShape::MakeCapsule(5.0f, 10.0f), 10.0},
    };
    const FVector Start(0.0, 0.0, 100.0);
    const FVector End(0.0, 0.0, -100.0);
    for (const ETarget Target : {ETarget::Sphere, ETarget::Capsule, ETarget::Box, ETarget::Plane})
    {
        UPrimitiveComponent* Component = SpawnTarget(Target);
        for (const FQueryShape& Query : Queries)
        {
            // Names the pair of shapes in failure messages, as the same checks run for 16
            // combinations.
            SCOPED_TRACE(testing::Message() << Query.Name << " onto " << TargetName(Target));
            FHitResult Hit;
            ASSERT_TRUE(
                World->SweepSingleByChannel(Hit, Start, End, FQuat::Identity, ECC_Visibility, Query.Shape));
            // The moving shape's centre stops its own half height above the target's top. For the
            // capsule query onto the sphere that is 10 + 10 = 20, so the sweep covers 80 of its
            // 200 units: Time 0.4, Distance 80.
            const double StopHeight = TopOf(Target) + Query.HalfHeight;
            EXPECT_NEAR(Hit.Time, (100.0 - StopHeight) / 200.0, 1.0e-3);
            EXPECT_NEAR(Hit.Distance, 100.0 - StopHeight, 0.2);
            // Location is where the centre of the moving shape stops, while ImpactPoint is the
            // contact on the target. They coincide for the line and differ by the half height for
            // the other queries.
            EXPECT_TRUE(Hit.Location.Equals(FVector(0.0, 0.0, StopHeight), 0.2)) << Str(Hit.Location);
            EXPECT_NEAR(Hit.ImpactPoint.Z, TopOf(Target), 0.2) << Str(Hit.ImpactPoint);
            EXPECT_TRUE(Hit.Normal.Equals(FVector::UpVector, 1.0e-3)) << Str(Hit.Normal);
            EXPECT_TRUE(Hit.ImpactNormal.Equals(FVector::UpVector, 1.0e-3)) << Str(Hit.ImpactNormal);
            EXPECT_TRUE(Hit.bBlockingHit);
            EXPECT_FALSE(Hit.bStartPenetrating);
            EXPECT_EQ(Hit.GetComponent(), Component);
            EXPECT_EQ(Hit.GetActor(), Component->GetOwner());
            EXPECT_EQ(Hit.TraceStart, Start);
            EXPECT_EQ(Hit.TraceEnd, End);
        }
        // All targets stand at the origin, so the old one has to go before the next is spawned, or
        // the queries could hit it instead. The extra frame lets the end-of-frame collection run.
        Component->GetOwner()->Destroy();
        Game.TickFrames(1);
    }
}

TEST_F(FWorldCollisionTest, SweepsThatStartInsideReportStartPenetratingAndZeroLengthSweepsAreOverlaps)
{
    for (const ETarget Target : {ETarget::Sphere, ETarget::Capsule, ETarget::Box, ETarget::Plane})
    {
        SCOPED_TRACE(TargetName(Target));
        UPrimitiveComponent* Component = SpawnTarget(Target);
        // Two units below the top, so a sphere of radius 5 starts out touching every target. For
        // the plane the centre is at -2 and the sphere reaches up to 3, across the surface.
        const FVector Inside(0.0, 0.0, TopOf(Target) - 2.0);
        FHitResult Hit;
        ASSERT_TRUE(World->SweepSingleByChannel(Hit, Inside, Inside + FVector(0.0, 0.0, -50.0),
                                                FQuat::Identity, ECC_Visibility,
                                                FCollisionShape::MakeSphere(5.0f)));
        EXPECT_TRUE(Hit.bStartPenetrating);
        // The sweep would move a further 50 units down, but a start in penetration is reported at
        // time 0.
        EXPECT_FLOAT_EQ(Hit.Time, 0.0f);
        EXPECT_GT(Hit.PenetrationDepth, 0.0f);
        // So close to the top, the shortest way out is upwards, so the normal points mostly along
        // +Z.
        EXPECT_GT(Hit.Normal.Z, 0.5) << "pushes out through the top: " << Str(Hit.Normal);

        TArray<FHitResult> Hits;
        // Start and end are the same point, so there is no direction to sweep in; the query
        // answers with what the shape touches there.
        EXPECT_TRUE(World->SweepMultiByChannel(Hits, Inside, Inside, FQuat::Identity, ECC_Visibility,
                                               FCollisionShape::MakeSphere(5.0f)));
        ASSERT_EQ(Hits.Num(), 1);
        EXPECT_TRUE(Hits[0].bStartPenetrating);
        // 20 above the top leaves a gap of 15 below the sphere of radius 5. The query reuses Hits,
        // so the old entry has to be removed when nothing is found.
        const FVector Above(0.0, 0.0, TopOf(Target) + 20.0);
        EXPECT_FALSE(World->SweepMultiByChannel(Hits, Above, Above, FQuat::Identity, ECC_Visibility,
                                                FCollisionShape::MakeSphere(5.0f)));
        EXPECT_TRUE(Hits.IsEmpty());
        Component->GetOwner()->Destroy();
        Game.TickFrames(1);
    }
}

TEST_F(FWorldCollisionTest, ResponsesAndIgnoredActorsFilterAsTheEngineDoes)
{
    // A wall that blocks Visibility, a trigger that overlaps it, one that ignores it.
    UBoxComponent* Overlapper = Spawn<UBoxComponent>(FVector(100.0, 0.0, 0.0), TEXT("OverlapAll"));
    UBoxComponent* Ignorer = Spawn<UBoxComponent>(FVector(200.0, 0.0, 0.0), TEXT("NoCollision"));
    UBoxComponent* Blocker = Spawn<UBoxComponent>(FVector(300.0, 0.0, 0.0), TEXT("BlockAll"));
    UBoxComponent* Behind = Spawn<UBoxComponent>(FVector(400.0, 0.0, 0.0), TEXT("OverlapAll"));
    // The extent is a half size: the boxes reach 10 to either side of their centres at 100, 200,
    // 300 and 400, so they never touch and the order along X is clear.
    for (UBoxComponent* Box : {Overlapper, Ignorer, Blocker, Behind})
    {
        Box->SetBoxExtent(FVector(10.0));
    }
    const FVector Start(0.0, 0.0, 0.0);
    const FVector End(500.0, 0.0, 0.0);

    TArray<FHitResult> Hits;
    // The return value says whether something blocked, not whether something was found; the call
    // with the blocker ignored returns false and still lists two hits.
    EXPECT_TRUE(World->LineTraceMultiByChannel(Hits, Start, End, ECC_Visibility));
    ASSERT_EQ(Hits.Num(), 2) << "the overlap before the block, then the block; nothing behind it";
    EXPECT_EQ(Hits[0].GetComponent(), Overlapper);
    EXPECT_FALSE(Hits[0].bBlockingHit);
    EXPECT_EQ(Hits[1].GetComponent(), Blocker);
    EXPECT_TRUE(Hits[1].bBlockingHit);
    EXPECT_LT(Hits[0].Time, Hits[1].Time);

    FHitResult Hit;
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility));
    EXPECT_EQ(Hit.GetComponent(), Blocker) << "a single trace reports only blocks";

    FCollisionQueryParams Params;
    // The ignore list holds the actor, so it takes out the components that actor owns.
    Params.AddIgnoredActor(Blocker->GetOwner());
    EXPECT_FALSE(World->LineTraceMultiByChannel(Hits, Start, End, ECC_Visibility, Params));
    ASSERT_EQ(Hits.Num(), 2);
    EXPECT_EQ(Hits[1].GetComponent(), Behind) << "with the blocker ignored the trace runs on";

    // Changes one channel on the component itself; its answers to the other channels stay as the
    // profile set them.
    Blocker->SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore);
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility));
    // Hit still held the blocker from the earlier trace. A miss resets it to no blocking hit and
    // time 1, the full length of the trace.
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_FLOAT_EQ(Hit.Time, 1.0f);
    EXPECT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Camera)) << "other channels still block";

    FCollisionResponseParams OnlyOverlapStatic(ECR_Block);
    // The response used is the weaker of what the component gives the channel and what the query
    // gives the component's object type. The blocker is WorldStatic and blocks Camera, but the
    // query only overlaps WorldStatic, and a single trace does not report overlaps.
    OnlyOverlapStatic.CollisionResponse.SetResponse(ECC_WorldStatic, ECR_Overlap);
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Camera, FCollisionQueryParams(),
                                                 OnlyOverlapStatic))
        << "the query's own response to the object type lowers a block to an overlap";
}

TEST_F(FWorldCollisionTest, ObjectTypeAndProfileQueriesChooseByObjectType)
{
    UBoxComponent* Static = Spawn<UBoxComponent>(FVector(100.0, 0.0, 0.0), TEXT("BlockAll"));
    UBoxComponent* Pawn = Spawn<UBoxComponent>(FVector(200.0, 0.0, 0.0), TEXT("Pawn"));
    Static->SetBoxExtent(FVector(10.0));
    Pawn->SetBoxExtent(FVector(10.0));
    const FVector Start(0.0, 0.0, 0.0);
    const FVector End(500.0, 0.0, 0.0);

    FHitResult Hit;
    ASSERT_TRUE(World->LineTraceSingleByObjectType(Hit, Start, End, FCollisionObjectQueryParams(ECC_Pawn),
                                                   FCollisionQueryParams()));
    // The wall at 100 stands in front of the pawn but has another object type, so the trace passes
    // through it.
    EXPECT_EQ(Hit.GetComponent(), Pawn);
    TArray<FHitResult> Hits;
    EXPECT_TRUE(World->LineTraceMultiByObjectType(
        Hits, Start, End, FCollisionObjectQueryParams(FCollisionObjectQueryParams::AllObjects),
        FCollisionQueryParams()));
    EXPECT_EQ(Hits.Num(), 2) << "an object-type multi trace passes through everything it finds";

    // The "Pawn" profile ignores Visibility-only blockers? It blocks WorldStatic: the wall first.
    ASSERT_TRUE(World->SweepSingleByProfile(Hit, Start, End, FQuat::Identity,
                                            UCollisionProfile::Pawn_ProfileName,
                                            FCollisionShape::MakeSphere(5.0f), FCollisionQueryParams()));
    EXPECT_EQ(Hit.GetComponent(), Static);
    // An unknown profile name is not fatal: the query finds nothing and the name is written to the
    // log.
    EXPECT_FALSE(World->LineTraceSingleByProfile(Hit, Start, End, FName(TEXT("NoSuchProfile")),
                                                 FCollisionQueryParams()));
    EXPECT_TRUE(Game.Log().Contains("no collision profile named NoSuchProfile"));

    TArray<FOverlapResult> Overlaps;
    // A sphere of radius 60 around X = 150 covers 90 to 210 and touches both boxes, so only the
    // object type can leave the static one out.
    World->OverlapMultiByObjectType(Overlaps, FVector(150.0, 0.0, 0.0), FQuat::Identity,
                                    FCollisionObjectQueryParams(ECC_Pawn), FCollisionShape::MakeSphere(60.0f),
                                    FCollisionQueryParams());
    ASSERT_EQ(Overlaps.Num(), 1);
    EXPECT_EQ(Overlaps[0].GetComponent(), Pawn);
    // The same sphere, chosen by channel this time: the static box blocks Visibility and is the
    // one entry that remains.
    EXPECT_TRUE(World->OverlapMultiByChannel(Overlaps, FVector(150.0, 0.0, 0.0), FQuat::Identity,
                                             ECC_Visibility, FCollisionShape::MakeSphere(60.0f)));
    EXPECT_EQ(Overlaps.Num(), 1) << "the pawn profile ignores Visibility";
    // Radius 30 covers X from 120 to 180, while the boxes end at 110 and begin at 190, so the
    // sphere fits between them with 10 to spare on each side.
    EXPECT_FALSE(World->OverlapAnyTestByChannel(FVector(150.0, 0.0, 0.0), FQuat::Identity, ECC_Visibility,
                                                FCollisionShape::MakeSphere(30.0f), FCollisionQueryParams(),
                                                FCollisionResponseParams()));
}

TEST_F(FWorldCollisionTest, ComponentQueriesTraceAndMeasureOneComponent)
{
    UBoxComponent* Box = Spawn<UBoxComponent>(FVector(0.0, 0.0, 0.0));
    Box->SetBoxExtent(FVector(10.0, 20.0, 30.0));
    USphereComponent* Other = Spawn<USphereComponent>(FVector(-50.0, 0.0, 0.0));
    Other->SetSphereRadius(20.0f);

    FHitResult Hit;
    // The line crosses the other sphere, which covers X from -70 to -30, before it reaches the
    // box. A query on a component tests that component alone, so the hit is the box face at -10.
    ASSERT_TRUE(Box->LineTraceComponent(Hit, FVector(-100.0, 0.0, 0.0), FVector(100.0, 0.0, 0.0),
                                        FCollisionQueryParams()));
    EXPECT_EQ(Hit.GetComponent(), Box) << "the sphere in front is not seen";
    EXPECT_NEAR(Hit.ImpactPoint.X, -10.0, 0.01);
    // At Y = 50 the line passes outside the box, whose half size along Y is 20.
    EXPECT_FALSE(Box->LineTraceComponent(Hit, FVector(-100.0, 50.0, 0.0), FVector(100.0, 50.0, 0.0),
                                         FCollisionQueryParams()));

    struct FClosestCase
    {
        FVector Point;
        float Distance;
        FVector OnBody;
    };
    const FClosestCase Cases[] = {
        {FVector(40.0, 0.0, 0.0), 30.0f, FVector(10.0, 0.0, 0.0)},
        {FVector(0.0, 0.0, 50.0), 20.0f, FVector(0.0, 0.0, 30.0)},
        {FVector(1.0, 1.0, 1.0), 0.0f, FVector(1.0, 1.0, 1.0)},
    };
    // From X = 40 to the face at 10 is 30, and from Z = 50 to the face at 30 is 20. A point inside
    // the box gives distance 0 and is its own closest point.
    for (const FClosestCase& Case : Cases)
    {
        FVector OnBody;
        EXPECT_NEAR(Box->GetClosestPointOnCollision(Case.Point, OnBody), Case.Distance, 1.0e-3);
        EXPECT_TRUE(OnBody.Equals(Case.OnBody, 1.0e-3)) << Str(OnBody);
    }
    FVector OnSphere;
    // The point is 50 above the sphere's centre and the radius is 20, which leaves 30.
    EXPECT_NEAR(Other->GetClosestPointOnCollision(FVector(-50.0, 0.0, 50.0), OnSphere), 30.0f, 1.0e-3);
    EXPECT_TRUE(OnSphere.Equals(FVector(-50.0, 0.0, 20.0), 1.0e-3));
    Box->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    // The origin is inside the box and would give 0 with collision on. The value -1 is kept apart
    // from that, so callers must test for a negative distance before using it.
    EXPECT_FLOAT_EQ(Box->GetClosestPointOnCollision(FVector::ZeroVector, OnSphere), -1.0f);
    EXPECT_FALSE(World->GetCollisionScene().ContainsComponent(Box)) << "no query collision: out of the scene";
}

TEST_F(FWorldCollisionTest, ShapesFollowTheirComponentsAndLeaveWithThem)
{
    USphereComponent* Sphere = Spawn<USphereComponent>(FVector(0.0, 0.0, 0.0));
    Sphere->SetSphereRadius(10.0f);
    const FVector Start(-100.0, 300.0, 0.0);
    const FVector End(100.0, 300.0, 0.0);
    // The line runs at Y = 300, well away from the sphere at the origin, so only the move below
    // can make it hit.
    EXPECT_FALSE(World->LineTraceTestByChannel(Start, End, ECC_Visibility));
    // Moves the actor, not the component; the shape in the scene has to follow because the
    // component is the root.
    Sphere->GetOwner()->SetActorLocation(FVector(0.0, 300.0, 0.0));
    EXPECT_TRUE(World->LineTraceTestByChannel(Start, End, ECC_Visibility));
    Sphere->SetSphereRadius(1.0f);
    // The line is shifted to 5 from the sphere's centre: a radius of 10 would still be hit, the
    // new radius of 1 is not.
    EXPECT_FALSE(World->LineTraceTestByChannel(Start + FVector(0.0, 5.0, 0.0), End + FVector(0.0, 5.0, 0.0),
                                               ECC_Visibility))
        << "the scene takes the new size";
    Sphere->GetOwner()->Destroy();
    // Uses the line through the centre, which the sphere of radius 1 would still stop, and runs no
    // frame after Destroy.
    EXPECT_FALSE(World->LineTraceTestByChannel(Start, End, ECC_Visibility))
        << "gone at once, not at the frame end";
}

// A floor plane among many other shapes answers every kind of query (trace, sweep, overlap, a
// component's overlaps), takes the filter like any shape, follows its component up and down and
// leaves with it.
TEST_F(FWorldCollisionTest, APlaneAmongManyShapesAnswersEveryQueryFollowsItsMovesAndLeaves)
{
    for (int32 Index = 0; Index < 40; ++Index)
    {
        // A grid of eight by five boxes with X from 500 to 1200 and Y from 0 to 400. It fills the
        // scene but stays clear of the queries, which all run near X = 0 and Y = 0.
        SpawnTarget(ETarget::Box, FVector(500.0 + 100.0 * (Index % 8), 100.0 * (Index / 8), 100.0));
    }
    UPrimitiveComponent* Plane = SpawnTarget(ETarget::Plane);
    // Centred 5 above the plane with a radius of 10, so it reaches 5 below the surface. It only
    // overlaps, so it cannot stop the traces and sweeps aimed at the plane.
    USphereComponent* Ball = Spawn<USphereComponent>(FVector(0.0, 0.0, 5.0), TEXT("OverlapAll"));
    Ball->SetSphereRadius(10.0f);
    // True only if a trace, a sweep and an overlap all find the plane at the given height. The
    // trace stops at the height itself and the sweep 5 above it, its sphere's radius. Height must
    // lie between -50 and 50, the range the queries cross, and the plane must block Visibility.
    const auto Found = [this, Plane](double Height)
    {
        FHitResult Hit;
        const bool bTrace = World->LineTraceSingleByChannel(Hit, FVector(0.0, 0.0, 50.0),
                                                            FVector(0.0, 0.0, -50.0), ECC_Visibility) &&
                            Hit.GetComponent() == Plane && FMath::Abs(Hit.Location.Z - Height) < 0.2;
        const bool bSweep =
            World->SweepSingleByChannel(Hit, FVector(0.0, 0.0, 50.0), FVector(0.0, 0.0, -50.0), FQuat::Identity,
                                        ECC_Visibility, FCollisionShape::MakeSphere(5.0f)) &&
            Hit.GetComponent() == Plane && FMath::Abs(Hit.Location.Z - (Height + 5.0)) < 0.2;
        TArray<FOverlapResult> Overlaps;
        World->OverlapMultiByChannel(Overlaps, FVector(0.0, 0.0, Height + 2.0), FQuat::Identity, ECC_Visibility,
                                     FCollisionShape::MakeSphere(5.0f));
        // Looks for the plane among the results instead of counting them, since the ball can be in
        // the list as well.
        const bool bOverlap = Overlaps.ContainsByPredicate([Plane](const FOverlapResult& Overlap)
                                                           { return Overlap.GetComponent() == Plane; });
        return bTrace && bSweep && bOverlap;
    };
    EXPECT_TRUE(Found(0.0));
    Plane->SetCollisionProfileName(FName(TEXT("OverlapAll")));
    // Neither component has moved, so the overlaps are refreshed by hand before they are read.
    Ball->UpdateOverlaps();
    EXPECT_TRUE(Ball->IsOverlappingComponent(Plane)) << "a component sunk into the plane overlaps it";
    // Found needs blocking hits, so the plane has to block again before the next calls.
    Plane->SetCollisionProfileName(FName(TEXT("BlockAll")));
    FCollisionQueryParams IgnorePlane;
    IgnorePlane.AddIgnoredActor(Plane->GetOwner());
    FHitResult Hit;
    // With the plane ignored only the ball is in the way, and an overlap does not count for a
    // single trace.
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector(0.0, 0.0, 50.0), FVector(0.0, 0.0, -50.0),
                                                 ECC_Visibility, IgnorePlane));
    Plane->GetOwner()->SetActorLocation(FVector(0.0, 0.0, 20.0));
    EXPECT_TRUE(Found(20.0));
    Plane->GetOwner()->SetActorLocation(FVector(0.0, 0.0, -20.0));
    EXPECT_TRUE(Found(-20.0));
    Plane->GetOwner()->Destroy();
    // The line goes down to -50, past the plane's last height of -20, so a miss means that the
    // plane has left the scene.
    EXPECT_FALSE(World->LineTraceTestByChannel(FVector(0.0, 0.0, 50.0), FVector(0.0, 0.0, -50.0), ECC_Visibility));
}

TEST_F(FWorldCollisionTest, IgnoreListsLongerThanTheirInlineRoomIgnoreEveryEntry)
{
    // A row of walls along X; each case ignores the first NumIgnored of them (actors or
    // components), past the few a query keeps inline, and the trace stops at the next one.
    constexpr int32 NumWalls = 8;
    TArray<UBoxComponent*> Walls;
    for (int32 Index = 0; Index < NumWalls; ++Index)
    {
        // The centres lie at 100, 200 and so on to 800, in the order of the array, so Walls[N] is
        // the first wall left when the first N are ignored.
        Walls.Add(Spawn<UBoxComponent>(FVector(100.0 * (Index + 1), 0.0, 0.0)));
        Walls.Last()->SetBoxExtent(FVector(10.0));
    }
    const FVector Start(0.0, 0.0, 0.0);
    const FVector End(100.0 * (NumWalls + 1), 0.0, 0.0);
    for (const bool bByComponent : {false, true})
    {
        // The largest count is 7 of 8 walls, so there is still a wall to hit and Walls[NumIgnored]
        // is a valid index.
        for (const int32 NumIgnored : {1, 4, 5, 7})
        {
            FCollisionQueryParams Params;
            for (int32 Index = 0; Index < NumIgnored; ++Index)
            {
                if (bByComponent)
                {
                    Params.AddIgnoredComponent(Walls[Index]);
                    // Added twice on purpose: the list must hold it once, or the count checked
                    // below would be double.
                    Params.AddIgnoredComponent(Walls[Index]);
                }
                else
                {
                    Params.AddIgnoredActor(Walls[Index]->GetOwner());
                    Params.AddIgnoredActor(Walls[Index]->GetOwner());
                }
            }
            const int32 NumListed =
                bByComponent ? Params.GetIgnoredComponents().Num() : Params.GetIgnoredActors().Num();
            EXPECT_EQ(NumListed, NumIgnored) << "each entry once, by component: " << bByComponent;
            // The trace uses a copy, so a list that has outgrown its inline room must also survive
            // copying.
            const FCollisionQueryParams Copy = Params;
            FHitResult Hit;
            ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility, Copy));
            EXPECT_EQ(Hit.GetComponent(), Walls[NumIgnored])
                << NumIgnored << " ignored, by component: " << bByComponent;
            // Only one of the two lists was filled in this round; clearing both serves either
            // case. The trace that follows uses Params itself, not the copy, and stops at the
            // nearest wall again.
            Params.ClearIgnoredActors();
            Params.ClearIgnoredComponents();
            ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility, Params));
            EXPECT_EQ(Hit.GetComponent(), Walls[0]) << "cleared, nothing is ignored";
        }
    }
}

TEST_F(FWorldCollisionTest, MultiTracesListHitsByTimeWhateverTheirNumber)
{
    // Overlapping boxes in front of a wall, spawned far side first; a few and more than a
    // query's list usually holds.
    for (const int32 NumOverlaps : {3, 40})
    {
        // The boxes of the first round are not destroyed, so each round gets its own line along Y,
        // at 3000 and at 40000, where it cannot meet the other's boxes.
        const double Side = 1000.0 * NumOverlaps;
        TArray<UBoxComponent*> Boxes;
        // Counts down, so three overlaps are spawned at X = 60, 40 and 20. A list left in spawn
        // order would be the reverse of what is checked.
        for (int32 Index = NumOverlaps - 1; Index >= 0; --Index)
        {
            Boxes.Add(Spawn<UBoxComponent>(FVector(20.0 * (Index + 1), Side, 0.0), TEXT("OverlapAll")));
            Boxes.Last()->SetBoxExtent(FVector(5.0));
        }
        // Stands one step beyond the furthest overlap. For three overlaps that is X = 80, with the
        // trace ending at 120.
        UBoxComponent* Wall = Spawn<UBoxComponent>(FVector(20.0 * (NumOverlaps + 1), Side, 0.0));
        Wall->SetBoxExtent(FVector(5.0));
        TArray<FHitResult> Hits;
        EXPECT_TRUE(World->LineTraceMultiByChannel(
            Hits, FVector(0.0, Side, 0.0), FVector(20.0 * (NumOverlaps + 3), Side, 0.0), ECC_Visibility));
        ASSERT_EQ(Hits.Num(), NumOverlaps + 1);
        for (int32 Index = 1; Index < Hits.Num(); ++Index)
        {
            // Strictly less holds because the boxes are 20 apart and 10 wide, so no two are
            // entered at the same time.
            EXPECT_LT(Hits[Index - 1].Time, Hits[Index].Time) << "hit " << Index << " of " << Hits.Num();
        }
        EXPECT_EQ(Hits.Last().GetComponent(), Wall);
        EXPECT_TRUE(Hits.Last().bBlockingHit);
    }
}

TEST_F(FWorldCollisionTest, SteadyQueriesAndMovesAllocateNothing)
{
    // A sphere that moves inside a large trigger every frame, in front of a wall and overlaps:
    // the queries a character makes each frame, with ignored actors and components.
    UBoxComponent* Trigger = Spawn<UBoxComponent>(FVector(0.0, 0.0, 0.0), TEXT("OverlapAll"));
    Trigger->SetBoxExtent(FVector(200.0));
    // Both the trigger and the mover have overlap events on, so the moves below also do the work
    // of keeping their overlap up to date.
    Trigger->SetGenerateOverlapEvents(true);
    USphereComponent* Mover = Spawn<USphereComponent>(FVector(0.0, 0.0, 0.0), TEXT("OverlapAll"));
    Mover->SetSphereRadius(10.0f);
    Mover->SetGenerateOverlapEvents(true);
    UBoxComponent* Wall = Spawn<UBoxComponent>(FVector(300.0, 0.0, 0.0));
    Wall->SetBoxExtent(FVector(10.0));
    for (int32 Index = 0; Index < 3; ++Index)
    {
        Spawn<UBoxComponent>(FVector(100.0 + 40.0 * Index, 0.0, 0.0), TEXT("OverlapAll"))
            ->SetBoxExtent(FVector(5.0));
    }
    // Declared outside the lambda so that their storage is kept from frame to frame; arrays local
    // to a frame would have to allocate each time they were filled.
    TArray<FHitResult> Hits;
    TArray<FOverlapResult> Overlaps;
    auto Frame = [&](int32 Index)
    {
        // Switches sides each frame, so every call is a real move of the sphere. Both positions
        // are well inside the trigger, whose half size is 200, so the overlap lasts throughout.
        const double Offset = (Index % 2 == 0) ? 20.0 : -20.0;
        FHitResult MoveHit;
        Mover->SetWorldLocation(FVector(0.0, Offset, 0.0), true, &MoveHit);
        FCollisionQueryParams Params(FName(TEXT("Steady")), false, Mover->GetOwner());
        // The queries start inside the trigger, which would otherwise be listed as one more
        // overlap and spoil the count of four. The mover's own actor is already ignored through
        // the constructor.
        Params.AddIgnoredComponent(Trigger);
        FHitResult Hit;
        World->SweepSingleByChannel(Hit, FVector(0.0, 0.0, 0.0), FVector(400.0, 0.0, 0.0), FQuat::Identity,
                                    ECC_Visibility, FCollisionShape::MakeSphere(5.0f), Params);
        World->LineTraceMultiByChannel(Hits, FVector(0.0, 0.0, 0.0), FVector(400.0, 0.0, 0.0), ECC_Visibility,
                                       Params);
        World->OverlapMultiByChannel(Overlaps, FVector(0.0, 0.0, 0.0), FQuat::Identity, ECC_Visibility,
                                     FCollisionShape::MakeSphere(150.0f), Params);
        // Four hits are the three small boxes and the wall. The overlap sphere of radius 150
        // reaches the boxes at 100 and 140, so its list is not empty either.
        return Hit.GetComponent() == Wall && Hits.Num() == 4 && !Overlaps.IsEmpty();
    };
    // Warm-up: arrays and internal buffers reach their full size here, before the counting starts.
    // The order also matters for the loop below, which begins again at an even index and so still
    // moves the sphere.
    for (int32 Index = 0; Index < 4; ++Index)
    {
        ASSERT_TRUE(Frame(Index)) << "the wall is hit through three overlaps, frame " << Index;
    }
    ASSERT_TRUE(Mover->IsOverlappingComponent(Trigger));
    bool bAllHit = true;
    // Counting begins with this object, so nothing but the frames may run until the number is
    // read.
    FScopedAllocationCount Allocations;
    for (int32 Index = 0; Index < 16; ++Index)
    {
        // Frame is called first, so it still runs after an earlier failure. The result is only
        // stored, as a gtest check inside the loop could allocate and be counted.
        bAllHit = Frame(Index) && bAllHit;
    }
    // Read before the checks, so that their own allocations do not count.
    const uint64 NumAllocations = Allocations.Num();
    EXPECT_TRUE(bAllHit);
    EXPECT_TRUE(Mover->IsOverlappingComponent(Trigger));
    EXPECT_EQ(NumAllocations, 0u);
}
