/*
 * These tests check how the library turns positions, rotations, hit normals and player input into
 * directions. Most of them place bare actors around the origin, where an actor without yaw faces
 * +X and has +Y on its right, and compare the result with a table. Sector and cone tests generate
 * their points from an angle, while boundary cases are often written out as exact vectors. The
 * later tests use a fixed random draw, an actor with its own focus point, and a possessed player
 * whose camera is turned by hand.
 */
#include "Feature/Combat/LockableInterface.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Player/CharacterPlayerBase.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/SceneComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Math/UnrealMathUtility.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <cmath>

// An actor that names its own focus point.
class ALockableTestActor : public AActor, public ILockableInterface
{
    DECLARE_CLASS(ALockableTestActor, AActor)
public:
    // The value differs from the actor's location, so a caller that ignored the interface would be
    // noticed.
    FVector GetFocusLocation() override { return FVector(1.0, 2.0, 3.0); }
};

IMPLEMENT_CLASS(ALockableTestActor, "/Script/ProductionTests")
{
    // The interface is entered in the reflected class data here, in addition to the C++ base list.
    Class.Interface<ILockableInterface>();
}

namespace
{
class GameLibraryDirection : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }
    // One test replaces the process-wide random generator. Resetting it here also covers a test
    // that stops early at a failed assertion.
    void TearDown() override { FMath::ResetRandomGenerator(); }

    // An actor with a root component at Location turned by Yaw degrees.
    AActor* Place(const FVector& Location, double Yaw = 0.0)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        USceneComponent* Root = NewObject<USceneComponent>(Actor);
        Actor->SetRootComponent(Root);
        Root->RegisterComponent();
        Root->SetWorldLocationAndRotation(Location, FRotator(0.0, Yaw, 0.0));
        return Actor;
    }

    // A point at Distance from the origin, Degrees clockwise from +X (toward +Y, the right).
    static FVector AtAngle(double Degrees, double Distance = 100.0)
    {
        const double Radians = FMath::DegreesToRadians(Degrees);
        return FVector(std::cos(Radians) * Distance, std::sin(Radians) * Distance, 0.0);
    }

    FEngineTestFixture Game;
};
} // namespace

TEST_F(GameLibraryDirection, HitDirectionPicksTheDominantAxis)
{
    AActor* Victim = Place(FVector::ZeroVector);
    struct Case
    {
        FVector Attacker;
        ESimpleDirection Expected;
    };
    // The larger component decides: (100, 10) is mostly ahead, so the side offset of 10 does not
    // count. With equal components the side wins, and its sign chooses between right and left.
    const Case Cases[] = {
        {FVector(100.0, 10.0, 0.0), ESimpleDirection::Forward},
        {FVector(-100.0, 10.0, 0.0), ESimpleDirection::Backward},
        {FVector(0.0, 100.0, 0.0), ESimpleDirection::Right},
        {FVector(0.0, -100.0, 0.0), ESimpleDirection::Left},
        {FVector(100.0, 100.0, 0.0), ESimpleDirection::Right}, // a tie goes to the side test
        {FVector(-100.0, -100.0, 0.0), ESimpleDirection::Left},
    };
    for (const Case& Each : Cases)
    {
        AActor* Attacker = Place(Each.Attacker);
        EXPECT_EQ(UGameLibrarySystem::CalculateHitDirection(Attacker, Victim), Each.Expected)
            << Each.Attacker.X << "," << Each.Attacker.Y;
        // The target direction is the same question asked from the other actor.
        EXPECT_EQ(UGameLibrarySystem::CalculateTargetDirection(Victim, Attacker), Each.Expected);
    }
    // A turned victim measures in its own axes.
    AActor* Turned = Place(FVector::ZeroVector, 90.0);
    // Yaw 90 turns the victim to face +Y, so an attacker that was on the right of an unturned
    // victim is now in front.
    EXPECT_EQ(UGameLibrarySystem::CalculateHitDirection(Place(FVector(0.0, 100.0, 0.0)), Turned),
              ESimpleDirection::Forward);
}

TEST_F(GameLibraryDirection, CustomHitDirectionSectors)
{
    AActor* Victim = Place(FVector::ZeroVector);
    struct Case
    {
        double Theta;
        ESimpleDirection Expected;
    };
    // With four values of 45 the results fit quarter circles centred on the axes. 220 is 40
    // degrees from straight behind and still counts as backward, and 320 is 40 degrees from
    // straight ahead. Angles above 180 show that the left side is told apart from the right.
    const Case Cases[] = {{30.0, ESimpleDirection::Forward},   {100.0, ESimpleDirection::Right},
                          {180.0, ESimpleDirection::Backward}, {220.0, ESimpleDirection::Backward},
                          {260.0, ESimpleDirection::Left},     {320.0, ESimpleDirection::Forward}};
    for (const Case& Each : Cases)
    {
        EXPECT_EQ(UGameLibrarySystem::CalculateCustomHitDirection(Place(AtAngle(Each.Theta)), Victim, 45.f,
                                                                  45.f, 45.f, 45.f, true),
                  Each.Expected)
            << Each.Theta;
    }
}

TEST_F(GameLibraryDirection, DirectionByDegreeUsesLinearCones)
{
    AActor* Owner = Place(FVector::ZeroVector);
    struct Case
    {
        double Theta;
        float Degree;
        ESimpleDirection Expected;
    };
    // A linear cone turns degrees into a dot product as 1 - degrees / 90, not by cosine. 45 gives
    // 0.5, which a point at 50 degrees (cosine 0.64) still passes although it lies outside a true
    // 45 degree cone. 10 gives about 0.89, and a point at 45 degrees reaches only 0.71 on either
    // axis, so no direction is chosen.
    const Case Cases[] = {
        {80.0, 45.f, ESimpleDirection::Right}, {50.0, 45.f, ESimpleDirection::Forward},
        {-80.0, 45.f, ESimpleDirection::Left}, {180.0, 45.f, ESimpleDirection::Backward},
        {45.0, 10.f, ESimpleDirection::None},  {135.0, 10.f, ESimpleDirection::None},
    };
    for (const Case& Each : Cases)
    {
        EXPECT_EQ(UGameLibrarySystem::CalculateDirectionBetweenActorsByDegree(
                      Owner, Place(AtAngle(Each.Theta)), Each.Degree),
                  Each.Expected)
            << Each.Theta;
    }
}

TEST_F(GameLibraryDirection, HitResultAndPushDirections)
{
    AActor* Victim = Place(FVector::ZeroVector, 90.0); // forward +Y, right -X
    FHitResult Hit;
    // The normal points along the victim's right, which selects the right side, and the opposite
    // normal below selects the left. The flag changes only the front or back half of the answer.
    Hit.ImpactNormal = FVector(-1.0, 0.0, 0.0);
    EXPECT_EQ(UGameLibrarySystem::CalculateHitDirectionFromHitResult(Hit, Victim, false),
              EHitDirection::FrontRight);
    EXPECT_EQ(UGameLibrarySystem::CalculateHitDirectionFromHitResult(Hit, Victim, true),
              EHitDirection::BackRight);
    Hit.ImpactNormal = FVector(1.0, 0.0, 0.0);
    EXPECT_EQ(UGameLibrarySystem::CalculateHitDirectionFromHitResult(Hit, Victim, false),
              EHitDirection::FrontLeft);

    const FVector Forward(0.0, 1.0, 0.0);
    const FVector Right(-1.0, 0.0, 0.0);
    struct Case
    {
        EHitDirection Hit;
        bool bOverride;
        ESimpleDirection Override;
        ESimpleDirection Damage;
        FVector Expected;
    };
    // The push leads away from the side that was hit, so a hit from the left pushes right. A hit
    // direction comes first in these rows. Without one, the override applies if its flag is set,
    // and otherwise the damage direction: in the fifth row the override Left gives Right where the
    // damage direction would give -Right, and in the sixth the override is ignored because the
    // flag is off.
    const Case Cases[] = {
        {EHitDirection::BackLeft, false, ESimpleDirection::None, ESimpleDirection::None, Forward},
        {EHitDirection::Left, false, ESimpleDirection::None, ESimpleDirection::None, Right},
        {EHitDirection::Right, false, ESimpleDirection::None, ESimpleDirection::None, -Right},
        {EHitDirection::FrontRight, false, ESimpleDirection::None, ESimpleDirection::None, -Forward},
        {EHitDirection::None, true, ESimpleDirection::Left, ESimpleDirection::Right, Right},
        {EHitDirection::None, false, ESimpleDirection::Left, ESimpleDirection::Backward, Forward},
        {EHitDirection::None, false, ESimpleDirection::None, ESimpleDirection::Forward, -Forward},
    };
    for (const Case& Each : Cases)
    {
        DamageProperty Damage;
        Damage.HitDirection = Each.Hit;
        Damage.bIsOverrideDamageDirection = Each.bOverride;
        Damage.OverrideDamageDirection = Each.Override;
        Damage.DamageDirection = Each.Damage;
        EXPECT_TRUE(UGameLibrarySystem::CalculatePushDirection(Damage, Victim).Equals(Each.Expected, 1e-9))
            << static_cast<int>(Each.Hit) << " " << static_cast<int>(Each.Damage);
    }
    EXPECT_TRUE(UGameLibrarySystem::CalculatePushDirection(DamageProperty(), nullptr).IsZero());
}

TEST_F(GameLibraryDirection, SimpleDirectionBetweenVectorsWrapsTheYawGap)
{
    struct Case
    {
        double FromYaw, ToYaw;
        ESimpleDirection Expected;
    };
    // From 170 to -170 the raw difference is 340 degrees, which wraps to -20 and counts as
    // forward. A gap of exactly 45 still belongs to forward and one of exactly 135 to the side.
    const Case Cases[] = {
        {170.0, -170.0, ESimpleDirection::Forward}, {90.0, 0.0, ESimpleDirection::Right},
        {0.0, 90.0, ESimpleDirection::Left},        {0.0, 180.0, ESimpleDirection::Backward},
        {45.0, 0.0, ESimpleDirection::Forward},     {135.0, 0.0, ESimpleDirection::Right}};
    for (const Case& Each : Cases)
    {
        EXPECT_EQ(UGameLibrarySystem::GetSimpleDirectionBetweenVector(AtAngle(Each.FromYaw, 1.0),
                                                                      AtAngle(Each.ToYaw, 1.0)),
                  Each.Expected)
            << Each.FromYaw << " " << Each.ToYaw;
    }
}

TEST_F(GameLibraryDirection, InteractionAndPerceptionCones)
{
    AActor* Interactor = Place(FVector::ZeroVector);
    // The angle is measured to each side of the forward axis: 60 degrees passes a limit of 90 and
    // fails a limit of 45.
    EXPECT_TRUE(UGameLibrarySystem::CheckInteractLocation(Interactor, AtAngle(60.0), 90.f));
    // The point is written out because the cosine of 90 degrees is not exactly zero in floating
    // point, and AtAngle would leave a tiny forward part.
    EXPECT_FALSE(UGameLibrarySystem::CheckInteractLocation(Interactor, FVector(0.0, 100.0, 0.0),
                                                           90.f)); // exactly beside
    EXPECT_FALSE(UGameLibrarySystem::CheckInteractLocation(Interactor, AtAngle(180.0), 90.f));
    EXPECT_FALSE(UGameLibrarySystem::CheckInteractLocation(Interactor, AtAngle(60.0), 45.f));

    EXPECT_TRUE(UGameLibrarySystem::IsPointInsideBesidePerceptionOwner(Interactor, AtAngle(30.0), 45.f, 0.f));
    EXPECT_FALSE(
        UGameLibrarySystem::IsPointInsideBesidePerceptionOwner(Interactor, AtAngle(60.0), 45.f, 0.f));
    // The same point at 60 degrees failed with a last argument of 0, so a larger value loosens the
    // cone.
    EXPECT_TRUE(
        UGameLibrarySystem::IsPointInsideBesidePerceptionOwner(Interactor, AtAngle(60.0), 45.f, 0.3f));
}

TEST_F(GameLibraryDirection, PredictDirectionLeadsAMovingTarget)
{
    // A constant draw makes the prediction repeatable.
    FMath::SetRandomGenerator([] { return 0x7FFF; }); // full accuracy
    const FVector Start(0.0, 0.0, 50.0);
    const FVector Target(1000.0, 0.0, 0.0);
    EXPECT_TRUE(
        UGameLibrarySystem::GetPredictDirection(Start, Target, 600.f, FVector::ZeroVector, 100.f, 50.f)
            .Equals(FVector(1.0, 0.0, 0.0), 1e-9));
    const FVector Lead =
        UGameLibrarySystem::GetPredictDirection(Start, Target, 600.f, FVector(0.0, 300.0, 0.0), 100.f, 50.f);
    // The target drifts 300 units per second sideways while the projectile covers 600, so a clear
    // lead toward +Y is needed. The bound asks only for that and does not fix the exact amount,
    // while the next two checks require a level unit vector.
    EXPECT_GT(Lead.Y, 0.1);
    EXPECT_NEAR(Lead.Size(), 1.0, 1e-9);
    EXPECT_EQ(Lead.Z, 0.0);
    // A projectile without speed aims straight at the target instead of dividing by zero.
    const FVector Still =
        UGameLibrarySystem::GetPredictDirection(Start, Target, 0.f, FVector(0.0, 300.0, 0.0), 100.f, 50.f);
    EXPECT_TRUE(Still.Equals(FVector(1.0, 0.0, 0.0), 1e-9));
}

TEST_F(GameLibraryDirection, FocusLocation)
{
    EXPECT_TRUE(UGameLibrarySystem::GetFocusLocation(nullptr).IsZero());
    EXPECT_TRUE(
        UGameLibrarySystem::GetFocusLocation(Place(FVector(5.0, 6.0, 7.0))).Equals(FVector(5.0, 6.0, 7.0)));
    AActor* Lockable = Game.World()->SpawnActor<ALockableTestActor>();
    // The actor was never moved to this point, so the value can only come from its own override.
    EXPECT_TRUE(UGameLibrarySystem::GetFocusLocation(Lockable).Equals(FVector(1.0, 2.0, 3.0)));
}

TEST_F(GameLibraryDirection, CameraAndInputDirectionsFollowThePlayersCamera)
{
    APlayerController* Controller = UGameplayStatics::GetPlayerController(Game.World(), 0);
    ASSERT_NE(Controller, nullptr);
    ACharacterPlayerBase* Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
    ASSERT_NE(Player, nullptr);
    EXPECT_TRUE(UGameLibrarySystem::GetCameraDirection(Player).IsZero()); // not possessed yet
    Controller->Possess(Player);
    ASSERT_NE(Controller->PlayerCameraManager, nullptr);
    // The camera's axes are those of the camera manager's root.
    APlayerCameraManager* Camera = Controller->PlayerCameraManager;
    // The manager gets a root component of its own here, because the rotation that the test sets
    // is stored on that component.
    USceneComponent* CameraRoot = NewObject<USceneComponent>(Camera);
    Camera->SetRootComponent(CameraRoot);
    CameraRoot->RegisterComponent();
    CameraRoot->SetWorldRotation(FRotator(-30.0, 90.0, 0.0));
    // The camera direction keeps the pitch: -30 degrees gives about (0, 0.866, -0.5).
    EXPECT_TRUE(
        UGameLibrarySystem::GetCameraDirection(Player).Equals(FRotator(-30.0, 90.0, 0.0).Vector(), 1e-9));

    EXPECT_TRUE(
        UGameLibrarySystem::GetInputDirectionInWorldSpace(Game.World(), true, true).IsZero()); // no input
    Player->SetInputMovement(FVector2D(1.0, 1.0));
    // At yaw 90 the camera's forward is +Y and its right is -X, so input (1, 1) becomes the
    // diagonal between them. The camera's pitch leaves no Z in the result.
    const FVector Diagonal = UGameLibrarySystem::GetInputDirectionInWorldSpace(Game.World(), true, true);
    EXPECT_TRUE(Diagonal.Equals(FVector(-0.70710678, 0.70710678, 0.0), 1e-6))
        << Diagonal.X << "," << Diagonal.Y;
    // The length stays at 0.707 and does not grow to 1. The input is normalised with both axes
    // first, and the forward part is dropped afterwards.
    const FVector RightOnly = UGameLibrarySystem::GetInputDirectionInWorldSpace(Game.World(), false, true);
    EXPECT_TRUE(RightOnly.Equals(FVector(-0.70710678, 0.0, 0.0), 1e-6)) << RightOnly.X << "," << RightOnly.Y;
}
