// The player spring arm's lag aim compensation: the stored value, the share of the turn toward the
// true arm origin, the guard against a swing of more than 90 degrees, and the engine's arm left
// alone without lag or compensation.
#include "Feature/Camera/PlayerSpringArmComponent.h"

#include "Camera/CameraComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/UObjectGlobals.h"
#include "Tests/EngineTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// A bare actor with a root, a lagging arm and a camera at the arm's end, so the arm is tested
// without a character or controller. The tests move the rig for one frame and compare the camera's
// rotation with the direction to the rig.
class PlayerSpringArmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        UWorld* World = Game.World();
        Rig = World->SpawnActor<AActor>();
        USceneComponent* Root = NewObject<USceneComponent>(Rig);
        Rig->SetRootComponent(Root);
        Arm = NewObject<UPlayerSpringArmComponent>(Rig);
        Arm->SetupAttachment(Root);
        Arm->bDoCollisionTest = false;
        Arm->bEnableCameraLag = true;
        Arm->CameraLagSpeed = 10.0f;
        Camera = NewObject<UCameraComponent>(Rig);
        Camera->SetupAttachment(Arm, USpringArmComponent::SocketName);
        // Registered from parent to child, then ticked, so the arm has a settled lagged origin
        // before the first move.
        Root->RegisterComponent();
        Arm->RegisterComponent();
        Camera->RegisterComponent();
        Game.TickFrames(2);
    }
    void TearDown() override { Rig->Destroy(); }

    // Moves the rig in one frame; the lagged origin stays behind.
    void MoveRig(const FVector& Location)
    {
        Rig->SetActorLocation(Location);
        Game.TickFrames(1);
    }
    FEngineTestFixture Game;
    AActor* Rig = nullptr;
    UPlayerSpringArmComponent* Arm = nullptr;
    UCameraComponent* Camera = nullptr;
};
} // namespace

TEST_F(PlayerSpringArmTest, TheValueIsKeptWithinZeroAndOne)
{
    struct FCase
    {
        float Value;
        float Stored;
    };
    // NaN fails ordered comparisons and could slip through a plain clamp, so it has its own row
    // and has to come out as 0.
    const FCase Cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 1.0f},
                           {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const FCase& Case : Cases)
    {
        Arm->SetLagAimCompensation(Case.Value);
        EXPECT_EQ(Arm->GetLagAimCompensation(), Case.Stored) << Case.Value;
    }
}

TEST_F(PlayerSpringArmTest, TheCameraTurnsThatShareOfTheWayTowardTheTrueOrigin)
{
    struct FCase
    {
        float Compensation;
        bool bLag;
        double Share;
    };
    // The case without lag stays last, because the forward vector check after the loop reads the
    // camera as that case leaves it.
    const FCase Cases[] = {{0.0f, true, 0.0}, {0.5f, true, 0.5}, {1.0f, true, 1.0}, {1.0f, false, 0.0}};
    double Y = 0.0;
    for (const FCase& Case : Cases)
    {
        Arm->bEnableCameraLag = Case.bLag;
        Arm->SetLagAimCompensation(Case.Compensation);
        // Settle on the spot, then step sideways.
        Game.TickFrames(120);
        // Y keeps growing because the rig is not put back. With lag speed 10 and frames of a
        // sixtieth of a second, one frame closes about a sixth of the 100 cm step and leaves some
        // 83 cm.
        Y += 100.0;
        MoveRig(FVector(0.0, Y, 0.0));
        const FVector CameraAt = Camera->GetComponentLocation();
        const FVector ToTrue = Rig->GetActorLocation() - CameraAt;
        // The yaw that would point the camera straight at the rig. With the rig 83 cm aside and
        // 300 cm ahead it is about 15.5 degrees, so a share of 0.5 expects about 7.7. Without lag
        // the camera moves along and the full turn is 0.
        const double FullTurn = FMath::RadiansToDegrees(std::atan2(ToTrue.Y, ToTrue.X));
        if (Case.bLag)
        {
            ASSERT_GT(FullTurn, 5.0) << "the lag leaves the camera beside the rig";
        }
        const FRotator View = Camera->GetComponentRotation();
        EXPECT_NEAR(View.Yaw, Case.Share * FullTurn, 1e-4) << Case.Compensation << " lag " << Case.bLag;
        EXPECT_NEAR(View.Pitch, 0.0, 1e-4);
        EXPECT_NEAR(View.Roll, 0.0, 1e-4);
    }
    EXPECT_TRUE(Camera->GetForwardVector().Equals(FVector(1.0, 0.0, 0.0), 1e-9))
        << "without lag the engine's arm is left alone";
}

TEST_F(PlayerSpringArmTest, ASwingOfMoreThanNinetyDegreesKeepsTheYawAndPinsThePitch)
{
    Arm->SetLagAimCompensation(1.0f);
    // The rig leaps far behind its camera: the full turn would swing the yaw round.
    MoveRig(FVector(-3000.0, 100.0, 300.0));
    const FVector ToTrue = Rig->GetActorLocation() - Camera->GetComponentLocation();
    // Makes sure the leap really asks for more than 90 degrees: the lagged origin covers only
    // about 500 of the 3000 cm, so the camera is still well in front of the rig.
    ASSERT_LT(ToTrue.X, 0.0) << "the true origin is behind the camera";
    const FRotator View = Camera->GetComponentRotation();
    EXPECT_NEAR(View.Yaw, 0.0, 1e-4);
    EXPECT_NEAR(View.Pitch, 89.0, 1e-4) << "an upward turn pins to +89";

    // The lagged origin is still near its old height, so a rig at -300 now lies below and behind
    // the camera.
    MoveRig(FVector(-6000.0, 100.0, -300.0));
    EXPECT_NEAR(Camera->GetComponentRotation().Yaw, 0.0, 1e-4);
    EXPECT_NEAR(Camera->GetComponentRotation().Pitch, -89.0, 1e-4) << "a downward turn pins to -89";
}
