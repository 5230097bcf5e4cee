/*
 * Checks rigid-body simulation through a whole ticking world: shapes are spawned as actors, time
 * is run at 60 frames a second, and the places, velocities, masses and joint states that result
 * are compared with values worked out by hand. The fixture turns rigid bodies on before a test
 * body runs; its helpers then spawn shapes, tie them with constraints and tick the world.
 * Components are changed after they are registered, so the tests also rely on the scene following
 * such changes. Tests that loop over cases in one world destroy their actors at the end of a pass,
 * so that the next pass starts alone.
 */
#include "PhysicsEngine/PhysicsScene.h"
#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// One tick of this length is two physics substeps of 1/120 s.
constexpr double Frame = 1.0 / 60.0;

// A world that simulates rigid bodies (unless a test switches them off), and the bodies' actors.
class FPhysicsSceneTest : public ::testing::Test
{
protected:
    // A failed ASSERT here makes gtest skip the test body, so tests may use the world without
    // checking it again. The setting is switched on before anything is spawned; tests of the other
    // state switch it off themselves.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Game.World()->GetWorldSettings()->bEnableRigidBodies = true;
    }

    // Collision is set up before RegisterComponent, and the actor is moved after it. The fixed
    // name "Shape" does not clash, because each call makes a new actor to be the outer. The shape
    // does not simulate yet, so unless a caller changes that or its mobility, its body is
    // kinematic.
    template <class T> T* SpawnShape(const FVector& Location, ECollisionChannel ObjectType = ECC_PhysicsBody)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        T* Shape = NewObject<T>(Actor, FName(TEXT("Shape")));
        Actor->SetRootComponent(Shape);
        Shape->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
        Shape->SetCollisionObjectType(ObjectType);
        Shape->SetCollisionResponseToAllChannels(ECR_Block);
        Shape->RegisterComponent();
        Actor->SetActorLocation(Location);
        return Shape;
    }

    // Radius and simulation are set on a component that is already registered, so the body has to
    // take up both changes. With bSimulate false the ball stays where it is put and can serve as
    // an anchor.
    USphereComponent* SpawnBall(const FVector& Location, float Radius = 10.0f, bool bSimulate = true)
    {
        USphereComponent* Ball = SpawnShape<USphereComponent>(Location);
        Ball->SetSphereRadius(Radius);
        Ball->SetSimulatePhysics(bSimulate);
        return Ball;
    }

    // The box is 50 cm in half height and its centre lies 50 cm below TopZ, so its upper face is
    // at TopZ. It becomes static last, after SpawnShape has moved it into place.
    UBoxComponent* SpawnFloor(float TopZ = 0.0f)
    {
        UBoxComponent* Floor = SpawnShape<UBoxComponent>(FVector(0.0, 0.0, TopZ - 50.0), ECC_WorldStatic);
        Floor->SetBoxExtent(FVector(1000.0, 1000.0, 50.0));
        Floor->SetMobility(EComponentMobility::Static);
        return Floor;
    }

    // A null Second ties First to the world. The constraint belongs to First's actor, so
    // destroying that actor takes the constraint with it, which the looping tests use to clean up.
    // Limits and pivot are set before SetConstrainedComponents, so they are in place when the
    // joint is made.
    UPhysicsConstraintComponent* Join(UPrimitiveComponent* First, UPrimitiveComponent* Second,
                                      const FVector& Pivot,
                                      const FConstraintInstance& Instance = FConstraintInstance())
    {
        AActor* Owner = First->GetOwner();
        // A unique name lets one actor own several constraints.
        UPhysicsConstraintComponent* Constraint = NewObject<UPhysicsConstraintComponent>(
            Owner, MakeUniqueObjectName(Owner, UPhysicsConstraintComponent::StaticClass()));
        Constraint->RegisterComponent();
        Constraint->ConstraintInstance = Instance;
        Constraint->SetWorldLocation(Pivot);
        Constraint->SetConstrainedComponents(First, NAME_None, Second, NAME_None);
        return Constraint;
    }

    // Asked of the world on every call and not kept, because it is null while rigid bodies are off
    // and appears once they are turned on.
    FPhysicsScene* Scene() const { return Game.World()->GetPhysicsScene(); }

    // Rounds to whole frames, so that a quotient falling just short of a whole number does not
    // lose a tick: 0.5 s gives 30 ticks, and 1.0 - Frame gives 59.
    void Run(double Seconds)
    {
        const int32 Frames = FMath::RoundToInt(Seconds / Frame);
        for (int32 Index = 0; Index < Frames; ++Index)
        {
            Game.Tick(Frame);
        }
    }

    // gtest builds a new fixture object for each test, so worlds and their bodies are not shared
    // between tests.
    FEngineTestFixture Game;
};

// SpawnBall still asks for simulation here, but without a scene that request is just a stored
// flag. The location is compared exactly, since nothing may have moved the ball in a second of
// ticks.
TEST_F(FPhysicsSceneTest, WithoutRigidBodiesSimulatingIsStateOnly)
{
    Game.World()->GetWorldSettings()->bEnableRigidBodies = false;
    USphereComponent* Ball = SpawnBall(FVector(0.0, 0.0, 100.0));
    Run(1.0);
    EXPECT_EQ(Scene(), nullptr);
    EXPECT_FALSE(Ball->HasPhysicsBody());
    EXPECT_EQ(Ball->GetComponentLocation(), FVector(0.0, 0.0, 100.0));
}

TEST_F(FPhysicsSceneTest, ASimulatingBallFallsInSubstepsOfTheWorldsGravity)
{
    USphereComponent* Ball = SpawnBall(FVector(0.0, 0.0, 1000.0));
    // The expected fall below has no drag term, so damping must be zero.
    Ball->SetLinearDamping(0.0f);
    Game.Tick(Frame);
    EXPECT_EQ(Scene()->GetLastSubstepCount(), 2);
    // The tick above was the first of 60, and these are the other 59: 120 substeps in all. The sum
    // comes to a fall of about 494.1 cm, against 490 cm for the continuous formula, so the
    // tolerance of 0.5 also tells the integration method apart.
    Run(1.0 - Frame);
    // 120 substeps of 1/120 s from rest: semi-implicit Euler falls g h^2 n (n + 1) / 2.
    EXPECT_NEAR(Ball->GetComponentLocation().Z, 1000.0 - 980.0 * 120.0 * 121.0 / 2.0 / 14400.0, 0.5);
    EXPECT_NEAR(Ball->GetPhysicsLinearVelocity().Z, -980.0, 1.0);
    EXPECT_NEAR(Ball->GetComponentVelocity().Z, -980.0, 1.0);
}

// Half a second would need 60 substeps of 1/120 s, but the count stops at MaxSubsteps. The time
// beyond the cap is dropped, not owed: the next 1/240 s tick is half a substep and runs none, and
// the one after completes it and runs one. Had the rest been carried over, the second tick would
// have run substeps at once.
TEST_F(FPhysicsSceneTest, ALongFrameRunsAtMostEightSubsteps)
{
    SpawnBall(FVector(0.0, 0.0, 1000.0));
    Game.Tick(0.5);
    EXPECT_EQ(Scene()->GetLastSubstepCount(), FPhysicsScene::MaxSubsteps);
    Game.Tick(1.0 / 240.0);
    EXPECT_EQ(Scene()->GetLastSubstepCount(), 0);
    Game.Tick(1.0 / 240.0);
    EXPECT_EQ(Scene()->GetLastSubstepCount(), 1);
}

// Exact equality holds while paused because no substep may touch the body. The fall after the
// pause shows that the ball was able to move all along.
TEST_F(FPhysicsSceneTest, APausedWorldHoldsItsBodies)
{
    USphereComponent* Ball = SpawnBall(FVector(0.0, 0.0, 1000.0));
    Game.World()->GetWorldSettings()->SetPausedWithoutPlayerState(true);
    Run(0.5);
    EXPECT_EQ(Ball->GetComponentLocation(), FVector(0.0, 0.0, 1000.0));
    Game.World()->GetWorldSettings()->SetPausedWithoutPlayerState(false);
    Run(0.5);
    EXPECT_LT(Ball->GetComponentLocation().Z, 1000.0);
}

TEST_F(FPhysicsSceneTest, BodiesCollideOnlyWhenEachBlocksTheOther)
{
    struct FCase
    {
        ECollisionResponse BallToFloor;
        ECollisionResponse FloorToBall;
        bool bRests;
    };
    // The ball starts 40 cm above its resting height. Where both sides block, its centre settles
    // one radius, 10 cm, above the floor's top at 0. Where either side does not, two seconds of
    // falling take it well past the underside of the floor at -100.
    const FCase Cases[] = {
        {ECR_Block, ECR_Block, true},
        {ECR_Overlap, ECR_Block, false},
        {ECR_Block, ECR_Ignore, false},
    };
    for (const FCase& Case : Cases)
    {
        UBoxComponent* Floor = SpawnFloor();
        USphereComponent* Ball = SpawnBall(FVector(0.0, 0.0, 50.0));
        // Responses change after both bodies exist, so the scene must apply the new filter to live
        // bodies.
        Ball->SetCollisionResponseToChannel(ECC_WorldStatic, Case.BallToFloor);
        Floor->SetCollisionResponseToChannel(ECC_PhysicsBody, Case.FloorToBall);
        Run(2.0);
        if (Case.bRests)
        {
            EXPECT_NEAR(Ball->GetComponentLocation().Z, 10.0, 1.0);
        }
        else
        {
            EXPECT_LT(Ball->GetComponentLocation().Z, -100.0);
        }
        Floor->GetOwner()->Destroy();
        Ball->GetOwner()->Destroy();
    }
}

TEST_F(FPhysicsSceneTest, EachComponentStateGivesItsBodyType)
{
    struct FCase
    {
        bool bSimulate;
        EComponentMobility::Type Mobility;
        ECollisionEnabled::Type Collision;
        EPhysicsBodyType Expected;
    };
    // The rows show which state wins. Collision without physics gives no body, even to a ball
    // asked to simulate; a mobility other than Movable gives a static body, again despite the
    // request; the simulate flag decides between dynamic and kinematic for what is left.
    const FCase Cases[] = {
        {true, EComponentMobility::Movable, ECollisionEnabled::QueryAndPhysics, EPhysicsBodyType::Dynamic},
        {true, EComponentMobility::Movable, ECollisionEnabled::PhysicsOnly, EPhysicsBodyType::Dynamic},
        {false, EComponentMobility::Movable, ECollisionEnabled::QueryAndPhysics, EPhysicsBodyType::Kinematic},
        {true, EComponentMobility::Static, ECollisionEnabled::QueryAndPhysics, EPhysicsBodyType::Static},
        {true, EComponentMobility::Stationary, ECollisionEnabled::QueryAndPhysics, EPhysicsBodyType::Static},
        {true, EComponentMobility::Movable, ECollisionEnabled::QueryOnly, EPhysicsBodyType::None},
        {true, EComponentMobility::Movable, ECollisionEnabled::NoCollision, EPhysicsBodyType::None},
    };
    for (const FCase& Case : Cases)
    {
        USphereComponent* Ball = SpawnBall(FVector::ZeroVector, 10.0f, Case.bSimulate);
        Ball->SetMobility(Case.Mobility);
        Ball->SetCollisionEnabled(Case.Collision);
        // No tick comes between the setters and this check, so the type must be right at once. The
        // streamed values name the failing row.
        EXPECT_EQ(Scene()->GetBodyType(Ball), Case.Expected)
            << Case.bSimulate << " " << int32(Case.Mobility) << " " << int32(Case.Collision);
        EXPECT_EQ(Ball->HasPhysicsBody(), Case.Expected != EPhysicsBodyType::None);
        Ball->GetOwner()->Destroy();
    }
    // Destroying an actor must also take its body out of the scene; a body left behind by any row
    // would show up here.
    EXPECT_EQ(Scene()->GetNumBodies(), 0);
}

// The ball registers while there is no scene to hold it. Turning the setting on and asking for the
// scene must then be enough, without a tick, to give it a dynamic body.
TEST_F(FPhysicsSceneTest, AWorldThatTurnsRigidBodiesOnLateTakesWhatIsRegistered)
{
    Game.World()->GetWorldSettings()->bEnableRigidBodies = false;
    USphereComponent* Ball = SpawnBall(FVector(0.0, 0.0, 100.0));
    EXPECT_EQ(Scene(), nullptr);
    Game.World()->GetWorldSettings()->bEnableRigidBodies = true;
    ASSERT_NE(Scene(), nullptr);
    EXPECT_EQ(Scene()->GetBodyType(Ball), EPhysicsBodyType::Dynamic);
}

// Lengths are in centimetres and the default density is 0.001 kg per cubic centimetre. A radius of
// 10 gives 4188.8 cubic centimetres, so 4.19 kg, and half of that at a mass scale of 0.5. Box
// extents are half sizes: 20 x 40 x 10 cm is 8 kg, and doubling the X scale makes it 16 kg.
TEST_F(FPhysicsSceneTest, MassIsVolumeTimesDensityTimesMassScale)
{
    USphereComponent* Ball = SpawnBall(FVector::ZeroVector, 10.0f);
    EXPECT_NEAR(Ball->GetMass(), 4.0 / 3.0 * UE_DOUBLE_PI * 1000.0 * 0.001, 1e-4);
    Ball->SetMassScale(NAME_None, 0.5f);
    EXPECT_NEAR(Ball->GetMass(), 4.0 / 3.0 * UE_DOUBLE_PI * 1000.0 * 0.0005, 1e-4);
    UBoxComponent* Box = SpawnShape<UBoxComponent>(FVector::ZeroVector);
    Box->SetBoxExtent(FVector(10.0, 20.0, 5.0));
    EXPECT_NEAR(Box->GetMass(), 8.0 * 10.0 * 20.0 * 5.0 * 0.001, 1e-4);
    Box->SetWorldScale3D(FVector(2.0, 1.0, 1.0));
    EXPECT_NEAR(Box->GetMass(), 2.0 * 8.0 * 10.0 * 20.0 * 5.0 * 0.001, 1e-4);
}

// A mesh without bounds gives no size for a sphere, so there is no body and the mass is zero.
// Simulation is never asked for, which is why the body at the end is kinematic.
TEST_F(FPhysicsSceneTest, ASkeletalMeshIsASphereAtItsRootBoneSizedByItsBounds)
{
    USkeletalMesh* Mesh = NewObject<USkeletalMesh>();
    Mesh->AddBone(FName(TEXT("ChainLink")), FTransform(FVector(0.0, 0.0, 20.0)));
    AActor* Actor = Game.World()->SpawnActor<AActor>();
    USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>(Actor, FName(TEXT("Link")));
    Actor->SetRootComponent(Component);
    Component->RegisterComponent();
    Component->SetSkeletalMesh(Mesh);
    EXPECT_FALSE(Component->HasPhysicsBody());
    EXPECT_EQ(Component->GetMass(), 0.0f);

    Mesh->Bounds = FBox(FVector(-300.0, -50.0, -80.0), FVector(300.0, 50.0, 80.0));
    // Going through null makes the second call a real change of mesh, so that the component picks
    // up the new bounds.
    Component->SetSkeletalMesh(nullptr);
    Component->SetSkeletalMesh(Mesh);
    Component->SetWorldScale3D(FVector(0.1, 0.1, 0.1));
    FCollisionShape Shape;
    FVector Center;
    ASSERT_TRUE(Component->GetPhysicsBodyShape(Shape, Center));
    EXPECT_EQ(Shape.ShapeType, ECollisionShape::Sphere);
    // The half sizes of the bounds are 300, 50 and 80; at a scale of 0.1 they are 30, 5 and 8, and
    // the radius is the smallest of them. The centre below is given before scaling: the root
    // bone's 20 stays 20 and does not become 2.
    EXPECT_NEAR(Shape.Extent.X, 5.0, 1e-9);
    EXPECT_EQ(Center, FVector(0.0, 0.0, 20.0));
    EXPECT_EQ(Scene()->GetBodyType(Component), EPhysicsBodyType::Kinematic);
    // Not a query shape: traces do not see it.
    EXPECT_FALSE(Component->IsInCollisionScene());
}

TEST_F(FPhysicsSceneTest, GravityOffAndDampingChangeHowABodyMoves)
{
    USphereComponent* Floating = SpawnBall(FVector(0.0, 0.0, 100.0));
    Floating->SetEnableGravity(false);
    // Set 500 cm to the side, so that the two balls cannot touch.
    USphereComponent* Damped = SpawnBall(FVector(500.0, 0.0, 100.0));
    Damped->SetEnableGravity(false);
    Damped->SetLinearDamping(1.0f);
    Damped->SetPhysicsLinearVelocity(FVector(100.0, 0.0, 0.0));
    Run(1.0);
    EXPECT_EQ(Floating->GetComponentLocation(), FVector(0.0, 0.0, 100.0));
    // 1 / (1 + dt) per step of 1/120 s for a second: about 1 / e.
    EXPECT_NEAR(Damped->GetPhysicsLinearVelocity().X, 100.0 * FMath::Pow(1.0 + 1.0 / 120.0, -120.0), 0.5);
}

// Half a second at 120 cm/s covers 60 cm. The ResetPhysics teleport must both move the body and
// clear its velocity, so the ball then stays at its new place for another half second. A new push
// of -60 cm/s takes it from 1000 down to 970.
TEST_F(FPhysicsSceneTest, AMovedOrPushedDynamicBodyGoesOnFromThere)
{
    USphereComponent* Ball = SpawnBall(FVector(0.0, 0.0, 1000.0));
    Ball->SetEnableGravity(false);
    Ball->SetLinearDamping(0.0f);
    Ball->SetPhysicsLinearVelocity(FVector(120.0, 0.0, 0.0));
    Run(0.5);
    EXPECT_NEAR(Ball->GetComponentLocation().X, 60.0, 0.5);
    Ball->SetWorldLocation(FVector(0.0, 500.0, 1000.0), false, nullptr, ETeleportType::ResetPhysics);
    EXPECT_EQ(Ball->GetPhysicsLinearVelocity(), FVector::ZeroVector);
    Run(0.5);
    EXPECT_TRUE(Ball->GetComponentLocation().Equals(FVector(0.0, 500.0, 1000.0), 1e-6));
    Ball->SetPhysicsLinearVelocity(FVector(0.0, 0.0, -60.0));
    Run(0.5);
    EXPECT_NEAR(Ball->GetComponentLocation().Z, 970.0, 0.5);
}

TEST_F(FPhysicsSceneTest, AMovedKinematicBodyCarriesWhatRestsOnIt)
{
    // Not simulating, so kinematic: it goes where it is put and pushes what it meets. Its top is
    // at 0, and the ball of radius 10 starts just touching it.
    UBoxComponent* Platform = SpawnShape<UBoxComponent>(FVector(0.0, 0.0, -50.0));
    Platform->SetBoxExtent(FVector(200.0, 200.0, 50.0));
    USphereComponent* Ball = SpawnBall(FVector(0.0, 0.0, 10.0));
    Run(0.5);
    // Measured after settling, because the solver may let the ball rest slightly off 10.
    const double Resting = Ball->GetComponentLocation().Z;
    for (int32 Step = 0; Step < 30; ++Step)
    {
        // The platform moves before each tick, 2 cm at a time, so the scene sees a steady rise of
        // 120 cm/s and not one jump. After 30 steps it is 60 cm higher, and the ball should be
        // too.
        Platform->AddWorldOffset(FVector(0.0, 0.0, 2.0));
        Game.Tick(Frame);
    }
    EXPECT_NEAR(Ball->GetComponentLocation().Z, Resting + 60.0, 3.0);
}

TEST_F(FPhysicsSceneTest, ALockedJointHoldsABodyToTheWorldAndBreakingItLetsGo)
{
    // The ball starts level with the pivot and 100 cm away, so gravity swings it down on an arc of
    // that radius.
    USphereComponent* Ball = SpawnBall(FVector(100.0, 0.0, 0.0));
    FConstraintInstance Pendulum;
    Pendulum.SetAngularSwing1Limit(EAngularConstraintMotion::ACM_Free, 0.0f);
    UPhysicsConstraintComponent* Constraint = Join(Ball, nullptr, FVector::ZeroVector, Pendulum);
    ASSERT_TRUE(Constraint->HasJoint());
    for (int32 Step = 0; Step < 120; ++Step)
    {
        Game.Tick(Frame);
        // Checked every frame, since a joint that stretched and recovered would pass a check made
        // just at the end. ASSERT stops at the first bad frame.
        ASSERT_NEAR(Ball->GetComponentLocation().Size(), 100.0, 1.0) << "frame " << Step;
    }
    // Shows that the ball did swing; one frozen in place would also have kept its distance.
    EXPECT_LT(Ball->GetComponentLocation().Z, -50.0);
    Constraint->BreakConstraint();
    EXPECT_TRUE(Constraint->IsBroken());
    EXPECT_FALSE(Constraint->HasJoint());
    Run(1.0);
    EXPECT_GT(Ball->GetComponentLocation().Size(), 300.0);
    // Breaking lasts: giving the constraint its components again does not bring the joint back.
    Constraint->SetConstrainedComponents(Ball, NAME_None, nullptr, NAME_None);
    EXPECT_FALSE(Constraint->HasJoint());
}

TEST_F(FPhysicsSceneTest, ABreakableJointBreaksWhenItsLoadExceedsTheThreshold)
{
    struct FCase
    {
        float LinearThreshold;
        bool bBreaks;
    };
    // The ball weighs about 4.19 kg: some 4,100 kg cm/s^2 hang on the joint.
    const FCase Cases[] = {{1000.0f, true}, {100000.0f, false}};
    for (const FCase& Case : Cases)
    {
        USphereComponent* Ball = SpawnBall(FVector(0.0, 0.0, -100.0));
        FConstraintInstance Locked;
        // With its rotation locked the ball hangs still below the pivot, so the load on the joint
        // is close to its plain weight, about four times the first threshold and far below the
        // second.
        Locked.SetAngularSwing1Limit(EAngularConstraintMotion::ACM_Locked, 0.0f);
        Locked.SetAngularSwing2Limit(EAngularConstraintMotion::ACM_Locked, 0.0f);
        Locked.SetAngularTwistLimit(EAngularConstraintMotion::ACM_Locked, 0.0f);
        Locked.SetLinearBreakable(true, Case.LinearThreshold);
        UPhysicsConstraintComponent* Constraint = Join(Ball, nullptr, FVector::ZeroVector, Locked);
        Run(0.5);
        EXPECT_EQ(Constraint->IsBroken(), Case.bBreaks) << Case.LinearThreshold;
        Ball->GetOwner()->Destroy();
    }
}

// Bullet reads a lower limit above the upper one as a free axis, and equal limits as a locked one.
// Linear limits arrive in metres, so 2 cm becomes 0.02, and angles in radians. Twist is checked on
// X, Swing2 on Y and Swing1 on Z. The angles given with a locked or free motion, 10 and 45
// degrees, must have no effect.
TEST_F(FPhysicsSceneTest, EachMotionGivesItsBulletLimits)
{
    USphereComponent* First = SpawnBall(FVector::ZeroVector);
    USphereComponent* Second = SpawnBall(FVector(30.0, 0.0, 0.0));
    FConstraintInstance Instance;
    Instance.SetLinearXLimit(ELinearConstraintMotion::LCM_Free, 0.0f);
    Instance.SetLinearYLimit(ELinearConstraintMotion::LCM_Locked, 0.0f);
    Instance.SetLinearZLimit(ELinearConstraintMotion::LCM_Limited, 2.0f);
    Instance.SetAngularTwistLimit(EAngularConstraintMotion::ACM_Locked, 10.0f);
    Instance.SetAngularSwing2Limit(EAngularConstraintMotion::ACM_Limited, 30.0f);
    Instance.SetAngularSwing1Limit(EAngularConstraintMotion::ACM_Free, 45.0f);
    Instance.SetDisableCollision(true);
    UPhysicsConstraintComponent* Constraint = Join(First, Second, FVector::ZeroVector, Instance);
    FPhysicsJointLimits Limits;
    ASSERT_TRUE(Scene()->GetJointLimits(Constraint, Limits));
    EXPECT_GT(Limits.LinearLower.X, Limits.LinearUpper.X);
    EXPECT_EQ(Limits.LinearLower.Y, 0.0);
    EXPECT_EQ(Limits.LinearUpper.Y, 0.0);
    EXPECT_NEAR(Limits.LinearLower.Z, -0.02, 1e-9);
    EXPECT_NEAR(Limits.LinearUpper.Z, 0.02, 1e-9);
    EXPECT_EQ(Limits.AngularLower.X, 0.0);
    EXPECT_EQ(Limits.AngularUpper.X, 0.0);
    EXPECT_NEAR(Limits.AngularLower.Y, -FMath::DegreesToRadians(30.0), 1e-6);
    EXPECT_NEAR(Limits.AngularUpper.Y, FMath::DegreesToRadians(30.0), 1e-6);
    EXPECT_GT(Limits.AngularLower.Z, Limits.AngularUpper.Z);
    EXPECT_TRUE(Limits.bCollisionDisabled);

    // A scaled constraint scales its linear limit by its smallest axis, when it says so.
    Constraint->SetWorldScale3D(FVector(0.5, 2.0, 1.0));
    // Setting the same limit again makes the joint take up the new scale. The smallest axis is
    // 0.5, so 2 cm becomes 1 cm, or 0.01 m.
    Constraint->SetLinearZLimit(ELinearConstraintMotion::LCM_Limited, 2.0f);
    ASSERT_TRUE(Scene()->GetJointLimits(Constraint, Limits));
    EXPECT_NEAR(Limits.LinearUpper.Z, 0.01, 1e-9);
    // This is a plain field write, so the limit is set once more below to apply it.
    Constraint->ConstraintInstance.bScaleLinearLimits = false;
    Constraint->SetLinearZLimit(ELinearConstraintMotion::LCM_Limited, 2.0f);
    ASSERT_TRUE(Scene()->GetJointLimits(Constraint, Limits));
    EXPECT_NEAR(Limits.LinearUpper.Z, 0.02, 1e-9);
}

TEST_F(FPhysicsSceneTest, ALinearPositionDriveHoldsLikeASpringOfItsStiffness)
{
    for (const double Mass : {1.0, 0.25})
    {
        // A ball of m kg on a drive of 50,000 kg/s^2 alone sags by m g / 50,000 s^-2: 0.0196 cm a kg.
        USphereComponent* Ball =
            SpawnBall(FVector::ZeroVector,
                      static_cast<float>(FMath::Pow(3000.0 * Mass / (4.0 * UE_DOUBLE_PI), 1.0 / 3.0)));
        // The radius is solved from the sphere's volume at 0.001 kg per cubic centimetre: 1 kg
        // needs 1000 cubic centimetres and so a radius of about 6.2 cm. The sag below rests on
        // this mass, hence the check first.
        ASSERT_NEAR(Ball->GetMass(), Mass, 1e-3);
        FConstraintInstance Spring;
        // With the linear axes free, the drive alone carries the ball; a locked axis would hide
        // the sag.
        Spring.SetLinearXLimit(ELinearConstraintMotion::LCM_Free, 0.0f);
        Spring.SetLinearYLimit(ELinearConstraintMotion::LCM_Free, 0.0f);
        Spring.SetLinearZLimit(ELinearConstraintMotion::LCM_Free, 0.0f);
        Spring.SetLinearPositionDrive(true, true, true);
        Spring.SetLinearDriveParams(50000.0f, 500.0f, 0.0f);
        Join(Ball, nullptr, FVector::ZeroVector, Spring);
        Run(3.0);
        // The tolerance shrinks with the mass as well, so 0.25 kg must sag by 0.0049 cm within
        // 0.0005. A drive whose stiffness depended on the mass would fail one of the two passes.
        EXPECT_NEAR(Ball->GetComponentLocation().Z, -0.0196 * Mass, 0.002 * Mass);
        EXPECT_NEAR(Ball->GetComponentLocation().X, 0.0, 1e-6);
        Ball->GetOwner()->Destroy();
    }
}

TEST_F(FPhysicsSceneTest, AJointThatDisablesCollisionLetsItsBodiesOverlap)
{
    // Two balls of radius 10 start 10 cm apart, so they overlap by half their width. With
    // collision disabled they must stay so; the second pass shows that contact would otherwise
    // push them apart to about 20 cm.
    for (const bool bDisable : {true, false})
    {
        USphereComponent* First = SpawnBall(FVector(0.0, 0.0, 0.0));
        USphereComponent* Second = SpawnBall(FVector(10.0, 0.0, 0.0));
        First->SetEnableGravity(false);
        Second->SetEnableGravity(false);
        FConstraintInstance Free;
        // Wide enough that the joint itself neither holds the balls together nor parts them.
        Free.SetLinearXLimit(ELinearConstraintMotion::LCM_Limited, 50.0f);
        Free.SetLinearYLimit(ELinearConstraintMotion::LCM_Limited, 50.0f);
        Free.SetLinearZLimit(ELinearConstraintMotion::LCM_Limited, 50.0f);
        Free.SetDisableCollision(bDisable);
        Join(First, Second, FVector(5.0, 0.0, 0.0), Free);
        Run(1.0);
        const double Apart = FVector::Dist(First->GetComponentLocation(), Second->GetComponentLocation());
        if (bDisable)
        {
            EXPECT_NEAR(Apart, 10.0, 0.1);
        }
        else
        {
            EXPECT_GT(Apart, 19.0);
        }
        First->GetOwner()->Destroy();
        Second->GetOwner()->Destroy();
    }
}

TEST_F(FPhysicsSceneTest, AJointWaitsForItsBodiesAndGoesWithThem)
{
    USphereComponent* Ball = SpawnBall(FVector(0.0, 0.0, -100.0));
    // QueryOnly removes the body, so the constraint has nothing to join yet. Restoring physics
    // collision must create the joint at once, without a tick.
    Ball->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
    UPhysicsConstraintComponent* Constraint = Join(Ball, nullptr, FVector::ZeroVector);
    EXPECT_FALSE(Constraint->HasJoint());
    Ball->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
    EXPECT_TRUE(Constraint->HasJoint());
    Ball->GetOwner()->Destroy();
    EXPECT_FALSE(Constraint->HasJoint());
    // Ticks after the teardown, so that a joint or body still held by the scene would be stepped
    // here.
    Game.TickFrames(2);
}
// Two chains built alike, side by side, move alike: the order the scene rebuilds the joints of a
// body that starts simulating in is the order the joints were made, not the order of the bodies'
// addresses (which differs between the chains, and between runs, so that a replay would drift).
TEST_F(FPhysicsSceneTest, ChainsBuiltAlikeMoveAlikeWhateverTheAddressesOfTheirBodies)
{
    constexpr int32 Links = 10;
    // Builds a level chain of balls 20 cm apart with joints halfway between them. The balls start
    // kinematic, so nothing moves while joints are made; then the first stays kinematic as the
    // anchor. Each later switch to simulating changes a body that already has joints, which is
    // what makes the scene rebuild them.
    const auto BuildChain = [this](double Y)
    {
        TArray<USphereComponent*> Balls;
        for (int32 Index = 0; Index < Links; ++Index)
        {
            Balls.Add(SpawnBall(FVector(20.0 * Index, Y, 500.0), 5.0f, false));
        }
        FConstraintInstance Joint;
        Joint.SetAngularSwing1Limit(EAngularConstraintMotion::ACM_Limited, 40.0f);
        Joint.SetAngularSwing2Limit(EAngularConstraintMotion::ACM_Limited, 40.0f);
        for (int32 Index = 0; Index + 1 < Links; ++Index)
        {
            Join(Balls[Index], Balls[Index + 1], FVector(20.0 * Index + 10.0, Y, 500.0), Joint);
        }
        // Every link but the first starts simulating, one after the other, as a shot chain does.
        for (int32 Index = 1; Index < Links; ++Index)
        {
            Balls[Index]->SetSimulatePhysics(true);
        }
        return Balls;
    };
    const TArray<USphereComponent*> First = BuildChain(0.0);
    // The chains are 180 cm long and differ just in Y, far enough apart not to touch.
    const TArray<USphereComponent*> Second = BuildChain(1024.0);
    Run(2.0);
    for (int32 Index = 0; Index < Links; ++Index)
    {
        const FVector A = First[Index]->GetComponentLocation();
        const FVector B = Second[Index]->GetComponentLocation();
        // Compared exactly and not within a tolerance, since solving joints in another order would
        // show first as tiny rounding differences. Y is left out because the chains were built at
        // different Y.
        EXPECT_EQ(A.X, B.X) << "link " << Index;
        EXPECT_EQ(A.Z, B.Z) << "link " << Index;
    }
    // Without movement the equalities above would hold for any order. The chain starts level at
    // 500.
    EXPECT_LT(First.Last()->GetComponentLocation().Z, 450.0) << "the chains swing down";
}
} // namespace
