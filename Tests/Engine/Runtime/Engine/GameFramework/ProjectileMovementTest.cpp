/*
 * Checks how a projectile movement component launches, bounces, stops and homes. Launch spawns a
 * ball, lets the test configure its movement and registers it, which starts the flight; the tests
 * then tick frames of 1/60 s. What happens on the way comes back by two paths: the ball's handlers
 * keep the bounce velocities in its fields, and hits and stops go into the global event list. The
 * expected numbers are worked out from speed, gravity and the ball's radius of 5.
 */
#include "../EngineTestTypes.h"

#include "Components/CollisionPlaneComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "GameFramework/ProjectileMovementComponent.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// A ball (sphere of radius 5) with a projectile movement, recording bounces and the stop.
class AProjectileRecorder : public AActor
{
    DECLARE_CLASS(AProjectileRecorder, AActor)
public:
    AProjectileRecorder()
    {
        Ball = CreateDefaultSubobject<USphereComponent>(FName(TEXT("Ball")));
        Ball->SetSphereRadius(5.0f);
        RootComponent = Ball;
    }

    // Runs inside the movement's tick, after the bounce has been applied: ImpactVelocity is the
    // speed before it and Movement->Velocity the one after. Only the first bounce is kept, as its
    // speeds can be computed from the launch.
    void HandleBounce(const FHitResult& ImpactResult, const FVector& ImpactVelocity)
    {
        ++Bounces;
        (void)ImpactResult;
        if (Bounces == 1)
        {
            FirstImpactVelocity = ImpactVelocity;
            VelocityAfterFirstBounce = Movement->Velocity;
        }
    }
    // Ends the flight from inside the move, as a bullet that stops at its first hit does.
    void HandleBallHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                       FVector NormalImpulse, const FHitResult& Hit)
    {
        (void)HitComponent;
        (void)OtherActor;
        (void)OtherComp;
        (void)NormalImpulse;
        (void)Hit;
        // Recorded first, because the next two calls take the movement away while its own tick is
        // still on the call stack.
        RecordEngineTestEvent(TEXT("Projectile"), TEXT("Hit"));
        Movement->UnregisterComponent();
        Movement->DestroyComponent();
    }
    void HandleStop(const FHitResult& ImpactResult)
    {
        (void)ImpactResult;
        RecordEngineTestEvent(TEXT("Projectile"), TEXT("Stop"));
    }

    USphereComponent* Ball = nullptr;
    // Null until Launch sets it. It is not created in the constructor, since its settings must be
    // in place before it is registered.
    UProjectileMovementComponent* Movement = nullptr;
    int32 Bounces = 0;
    FVector FirstImpactVelocity = FVector::ZeroVector;
    FVector VelocityAfterFirstBounce = FVector::ZeroVector;
};

// Dynamic delegates find their handlers through reflection, so each handler bound with AddDynamic
// is listed here, with its parameter names in the order of the signature.
IMPLEMENT_CLASS(AProjectileRecorder, "/Script/EngineTests")
{
    REFLECT_FUNCTION(Class, HandleBounce, {"ImpactResult", "ImpactVelocity"});
    REFLECT_FUNCTION(Class, HandleStop, {"ImpactResult"});
    REFLECT_FUNCTION(Class, HandleBallHit,
                     {"HitComponent", "OtherActor", "OtherComp", "NormalImpulse", "Hit"});
}

namespace
{
class FProjectileMovementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        World = Game.World();
        // The list is global and would otherwise still hold events from an earlier test.
        GEngineTestEvents.Reset();
    }

    // A projectile at Location; the movement is set up by Setup and then registered (launched).
    template <class FSetup>
    AProjectileRecorder* Launch(const FVector& Location, const TCHAR* Profile, FSetup&& Setup)
    {
        AProjectileRecorder* Actor = World->SpawnActor<AProjectileRecorder>();
        Actor->Ball->SetCollisionProfileName(FName(Profile));
        Actor->SetActorLocation(Location);
        // Order matters from here on. The handlers read Actor->Movement, so it is set before they
        // are bound; they are bound before registration, so that no event is missed; and
        // registration comes last because it takes up the settings made by Setup.
        Actor->Movement = NewObject<UProjectileMovementComponent>(Actor);
        Setup(*Actor->Movement);
        Actor->Movement->OnProjectileBounce.AddDynamic(Actor, &AProjectileRecorder::HandleBounce);
        Actor->Movement->OnProjectileStop.AddDynamic(Actor, &AProjectileRecorder::HandleStop);
        Actor->Movement->RegisterComponent();
        return Actor;
    }

    // The floor stays at the origin, so a ball resting on it has its centre near Z = 5.
    void SpawnFloor()
    {
        AActor* Floor = World->SpawnActor<AActor>();
        UCollisionPlaneComponent* Plane = NewObject<UCollisionPlaneComponent>(Floor);
        Floor->SetRootComponent(Plane);
        Plane->RegisterComponent();
    }

    FEngineTestFixture Game;
    UWorld* World = nullptr;
};
} // namespace

TEST_F(FProjectileMovementTest, LaunchesAtItsInitialSpeedInLocalSpace)
{
    AProjectileRecorder* Actor = World->SpawnActor<AProjectileRecorder>();
    Actor->SetActorRotation(FRotator(0.0, 90.0, 0.0));
    UProjectileMovementComponent* Movement = NewObject<UProjectileMovementComponent>(Actor);
    // With InitialSpeed set, this gives only a direction in the actor's space. The length 2 is
    // dropped, the speed becomes 1500, and the yaw of 90 turns X into Y, all during
    // RegisterComponent and before any tick.
    Movement->Velocity = FVector(2.0, 0.0, 0.0);
    Movement->InitialSpeed = 1500.0f;
    Movement->ProjectileGravityScale = 0.0f;
    Movement->RegisterComponent();
    EXPECT_TRUE(Movement->Velocity.Equals(FVector(0.0, 1500.0, 0.0), 1.0e-6))
        << "forward of the actor, at speed";
    const FVector Start = Actor->GetActorLocation();
    // 30 frames are 0.5 s, and 1500 * 0.5 = 750 units. Gravity is off, so the path is straight.
    Game.TickFrames(30);
    EXPECT_TRUE(Actor->GetActorLocation().Equals(Start + FVector(0.0, 750.0, 0.0), 1.0e-3));
}

TEST_F(FProjectileMovementTest, BouncesOffTheFloorWithFrictionAndBouncinessThenStops)
{
    SpawnFloor();
    AProjectileRecorder* Ball = Launch(FVector(0.0, 0.0, 50.0), TEXT("BlockAllDynamic"),
                                       [](UProjectileMovementComponent& Movement)
                                       {
                                           // No InitialSpeed is set, so this velocity is used as
                                           // it stands.
                                           Movement.Velocity = FVector(100.0, 0.0, -500.0);
                                           Movement.bShouldBounce = true;
                                           Movement.Bounciness = 0.6f;
                                           Movement.Friction = 0.2f;
                                       });
    // Ticks until the ball comes to rest, with 600 frames (10 s) as the limit, so a ball that
    // never stops fails the test instead of hanging it.
    for (int32 Frame = 0; Frame < 600 && !Ball->Movement->HasStoppedSimulation(); ++Frame)
    {
        Game.TickFrames(1);
    }
    ASSERT_GE(Ball->Bounces, 2);
    // Gravity has added to the fall by the time the ball meets the floor 45 units lower.
    const double Gravity = -World->GetGravityZ();
    // From v^2 = v0^2 + 2gh, where h = 45 is the start height of 50 less the radius of 5. With a
    // gravity of 980 this is sqrt(250000 + 88200), about 581.5.
    const double FallSpeed = FMath::Sqrt(500.0 * 500.0 + 2.0 * Gravity * 45.0);
    // The wide tolerance allows for gravity being applied in whole frames. The X speed meets no
    // force in flight and can be checked closely.
    EXPECT_NEAR(Ball->FirstImpactVelocity.Z, -FallSpeed, 3.0);
    EXPECT_NEAR(Ball->FirstImpactVelocity.X, 100.0, 1.0e-3);
    // 100 * (1 - 0.2) = 80.
    EXPECT_NEAR(Ball->VelocityAfterFirstBounce.X, 80.0, 1.0e-3) << "the tangent part loses the friction";
    EXPECT_NEAR(Ball->VelocityAfterFirstBounce.Z, -Ball->FirstImpactVelocity.Z * 0.6, 1.0e-3)
        << "the normal part comes back times the bounciness";
    EXPECT_TRUE(Ball->Movement->HasStoppedSimulation());
    EXPECT_TRUE(Ball->Movement->Velocity.IsZero());
    // Bounces are counted but not recorded as events, so the list holds the single stop.
    EXPECT_EQ(GEngineTestEvents.Events, TArray<FString>({TEXT("Projectile:Stop")}));
    EXPECT_NEAR(Ball->GetActorLocation().Z, 5.0, 0.5) << "at rest on the floor";
}

TEST_F(FProjectileMovementTest, StopsAtTheFirstBlockWithoutBounce)
{
    SpawnFloor();
    AProjectileRecorder* Ball = Launch(FVector(0.0, 0.0, 100.0), TEXT("BlockAllDynamic"),
                                       [](UProjectileMovementComponent& Movement)
                                       {
                                           Movement.Velocity = FVector(0.0, 0.0, -1.0);
                                           // 3000 units per second are 50 per frame, so the 95
                                           // units down to contact are covered in the second frame
                                           // and 5 frames are plenty. MaxSpeed keeps gravity from
                                           // raising the speed.
                                           Movement.InitialSpeed = 3000.0f;
                                           Movement.MaxSpeed = 3000.0f;
                                       });
    Game.TickFrames(5);
    EXPECT_EQ(GEngineTestEvents.Events, TArray<FString>({TEXT("Projectile:Stop")}));
    EXPECT_EQ(Ball->Bounces, 0);
    // The radius of 5 plus a gap of about 0.1 that the move leaves in front of the surface.
    EXPECT_NEAR(Ball->GetActorLocation().Z, 5.1, 0.05);
    EXPECT_EQ(Ball->Movement->UpdatedComponent, nullptr) << "lets go of what it moved";
}

TEST_F(FProjectileMovementTest, AMovementDestroyedByItsOwnHitCallbackEndsTheTickAtOnce)
{
    SpawnFloor();
    AProjectileRecorder* Ball = Launch(FVector(0.0, 0.0, 100.0), TEXT("BlockAllDynamic"),
                                       [](UProjectileMovementComponent& Movement)
                                       {
                                           Movement.Velocity = FVector(0.0, 0.0, -1.0);
                                           Movement.InitialSpeed = 3000.0f;
                                       });
    // Bound after the launch but before the first tick, so the hit cannot come too early.
    Ball->Ball->OnComponentHit.AddDynamic(Ball, &AProjectileRecorder::HandleBallHit);
    Game.TickFrames(5);
    EXPECT_EQ(GEngineTestEvents.Events, TArray<FString>({TEXT("Projectile:Hit")}))
        << "no stop is raised by a movement that is already gone";
    // Only the actor is read here; its Movement pointer refers to a destroyed component.
    EXPECT_NEAR(Ball->GetActorLocation().Z, 5.1, 0.05);
}

TEST_F(FProjectileMovementTest, AHomingProjectileReachesAMovingTarget)
{
    AActor* Target = World->SpawnActor<AActor>();
    USceneComponent* TargetRoot = NewObject<USceneComponent>(Target);
    Target->SetRootComponent(TargetRoot);
    TargetRoot->RegisterComponent();
    Target->SetActorLocation(FVector(1000.0, 600.0, 0.0));
    // Without collision the ball flies through the target instead of stopping, so the test can
    // measure how near it comes.
    AProjectileRecorder* Ball = Launch(FVector::ZeroVector, TEXT("NoCollision"),
                                       [TargetRoot](UProjectileMovementComponent& Movement)
                                       {
                                           Movement.Velocity = FVector(1.0, 0.0, 0.0);
                                           Movement.InitialSpeed = 800.0f;
                                           Movement.MaxSpeed = 800.0f;
                                           Movement.ProjectileGravityScale = 0.0f;
                                           Movement.bIsHomingProjectile = true;
                                           Movement.HomingTargetComponent = TargetRoot;
                                           // At speed 800 this allows a turning radius of 800 *
                                           // 800 / 20000 = 32 units, tight enough to follow the
                                           // target.
                                           Movement.HomingAccelerationMagnitude = 20000.0f;
                                       });
    double Closest = UE_DOUBLE_BIG_NUMBER;
    for (int32 Frame = 0; Frame < 240; ++Frame)
    {
        // The target moves 200 units per second sideways, so aiming at its first position would
        // miss it.
        Target->SetActorLocation(Target->GetActorLocation() + FVector(0.0, 200.0 / 60.0, 0.0));
        Game.TickFrames(1);
        // The smallest distance is kept because the ball overshoots and turns back. It covers
        // about 13.3 units per frame, so a limit of 15 allows for passing the target between two
        // frames.
        Closest = FMath::Min(Closest, FVector::Dist(Ball->GetActorLocation(), Target->GetActorLocation()));
        // Homing may bend the path but must not push the speed over MaxSpeed.
        EXPECT_LE(Ball->Movement->Velocity.Size(), 800.0 + 1.0e-3);
    }
    EXPECT_LT(Closest, 15.0) << "the projectile meets the target it chases";
}
