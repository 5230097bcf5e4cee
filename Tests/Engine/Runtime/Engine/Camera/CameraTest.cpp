/*
 * Drives cameras in a ticking test world and compares their positions and views with values worked
 * out by hand. SpawnCameraRig builds an actor whose camera hangs on a spring arm; a test moves the
 * actor or puts a wall behind it, ticks, and reads where the camera went. The projection test
 * needs no rig and works on a view description alone, while the blend test points the player's
 * camera manager at two rigs in turn. Arm and camera positions change in a tick, so a move is
 * followed by TickFrames before it is checked.
 */
#include "../EngineTestTypes.h"

#include "Camera/CameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Camera/SpringArmComponent.h"
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "SceneView.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
class FCameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        World = Game.World();
    }

    // An actor with a spring arm (length 300, looking along +X) and a camera on its end.
    AActor* SpawnCameraRig(bool bLag, bool bCollision)
    {
        AActor* Actor = World->SpawnActor<AActor>();
        USceneComponent* Root = NewObject<USceneComponent>(Actor);
        Actor->SetRootComponent(Root);
        // Arm and Camera refer to the rig spawned last, so a test with two rigs must save the
        // first rig's pointers before spawning the second.
        Arm = NewObject<USpringArmComponent>(Actor);
        Arm->SetupAttachment(Root);
        Arm->bEnableCameraLag = bLag;
        Arm->CameraLagSpeed = 10.0f;
        Arm->bDoCollisionTest = bCollision;
        Camera = NewObject<UCameraComponent>(Actor);
        Camera->SetupAttachment(Arm, USpringArmComponent::SocketName);
        Root->RegisterComponent();
        Arm->RegisterComponent();
        Camera->RegisterComponent();
        return Actor;
    }

    FEngineTestFixture Game;
    UWorld* World = nullptr;
    USpringArmComponent* Arm = nullptr;
    UCameraComponent* Camera = nullptr;
};
} // namespace

TEST_F(FCameraTest, ASpringArmWithLagClosesTheGapAtItsLagSpeed)
{
    AActor* Rig = SpawnCameraRig(true, false);
    Game.TickFrames(1);
    EXPECT_TRUE(Camera->GetComponentLocation().Equals(FVector(-300.0, 0.0, 0.0), 1.0e-6));

    Rig->SetActorLocation(FVector(100.0, 0.0, 0.0));
    Game.TickFrames(1);
    // At 60 frames a second the step is 10 / 60, about 0.167. A gap of 100 leaves the camera at
    // about -283.3 after one frame and, as the step applies to what remains, at about -269.4 after
    // two.
    const double Step = World->GetDeltaSeconds() * Arm->CameraLagSpeed;
    EXPECT_NEAR(Camera->GetComponentLocation().X, -300.0 + 100.0 * Step, 1.0e-3)
        << "a lag-speed share of the gap";
    Game.TickFrames(1);
    EXPECT_NEAR(Camera->GetComponentLocation().X, -300.0 + 100.0 * (1.0 - (1.0 - Step) * (1.0 - Step)),
                1.0e-3);
    Game.TickFrames(120);
    EXPECT_NEAR(Camera->GetComponentLocation().X, -200.0, 0.05) << "and arrives";

    // The jump leaves a gap far above 20, so the limit decides the place: 1100 - 300 - 20 = 780.
    Arm->CameraLagMaxDistance = 20.0f;
    Rig->SetActorLocation(FVector(1100.0, 0.0, 0.0));
    Game.TickFrames(1);
    EXPECT_NEAR(Camera->GetComponentLocation().X, 1100.0 - 300.0 - 20.0, 1.0e-3)
        << "never further behind than the max";
}

TEST_F(FCameraTest, ASpringArmShortensWhenAWallBlocksTheCameraChannel)
{
    SpawnCameraRig(false, true);
    AActor* Wall = World->SpawnActor<AActor>();
    UBoxComponent* Box = NewObject<UBoxComponent>(Wall);
    Wall->SetRootComponent(Box);
    Box->SetBoxExtent(FVector(10.0, 200.0, 200.0));
    Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
    Box->RegisterComponent();
    // The wall is 10 deep on either side of X = -200, so the face towards the rig is at -190. The
    // camera stops in front of it by the probe's size.
    Wall->SetActorLocation(FVector(-200.0, 0.0, 0.0));
    Game.TickFrames(1);
    EXPECT_TRUE(Arm->IsCollisionFixApplied());
    EXPECT_NEAR(Camera->GetComponentLocation().X, -190.0 + Arm->ProbeSize, 0.2)
        << "the probe stops at the face";
    EXPECT_TRUE(Arm->GetUnfixedCameraPosition().Equals(FVector(-300.0, 0.0, 0.0), 1.0e-6));

    Box->SetCollisionResponseToChannel(ECC_Camera, ECR_Ignore);
    Game.TickFrames(1);
    EXPECT_FALSE(Arm->IsCollisionFixApplied()) << "only the camera channel counts";
    EXPECT_NEAR(Camera->GetComponentLocation().X, -300.0, 1.0e-6);
}

TEST_F(FCameraTest, ProjectAndDeprojectRoundTripInsideTheViewport)
{
    FMinimalViewInfo View;
    View.Location = FVector(10.0, -20.0, 30.0);
    View.Rotation = FRotator(-15.0, 40.0, 0.0);
    View.FOV = 90.0f;
    const FIntPoint Viewport(1280, 720);
    // The centre, a corner, the last pixel opposite and an uneven point, so a mistake in one axis
    // or in the aspect ratio would show.
    const FVector2D Points[] = {{640.0, 360.0}, {0.0, 0.0}, {1279.0, 719.0}, {100.0, 600.0}};
    for (const FVector2D& Point : Points)
    {
        FVector Origin;
        FVector Direction;
        ASSERT_TRUE(FSceneView::DeprojectScreenToWorld(View, Viewport, Point, Origin, Direction));
        EXPECT_NEAR(Direction.Size(), 1.0, 1.0e-9);
        FVector2D Screen;
        // The distance along the ray is arbitrary: a point anywhere on it in front of the camera
        // must project back to the same pixel.
        ASSERT_TRUE(FSceneView::ProjectWorldToScreen(View, Viewport, Origin + Direction * 750.0, Screen));
        EXPECT_NEAR(Screen.X, Point.X, 1.0e-6);
        EXPECT_NEAR(Screen.Y, Point.Y, 1.0e-6);
    }
    FVector Origin;
    FVector Forward;
    FSceneView::DeprojectScreenToWorld(View, Viewport, FVector2D(640.0, 360.0), Origin, Forward);
    EXPECT_TRUE(Forward.Equals(View.Rotation.Vector(), 1.0e-9)) << "the centre looks forward";
    FVector2D Edge;
    ASSERT_TRUE(
        FSceneView::ProjectWorldToScreen(FMinimalViewInfo(), Viewport, FVector(100.0, 100.0, 0.0), Edge));
    EXPECT_NEAR(Edge.X, 1280.0, 1.0e-6) << "45 degrees to the right is the right edge at a 90 degree view";

    FVector2D Behind;
    // A point behind the camera has no place on the screen, and an empty viewport has no screen to
    // place it on; both return false.
    EXPECT_FALSE(FSceneView::ProjectWorldToScreen(View, Viewport,
                                                  View.Location - View.Rotation.Vector() * 100.0, Behind));
    EXPECT_FALSE(FSceneView::ProjectWorldToScreen(View, FIntPoint(0, 0),
                                                  View.Location + View.Rotation.Vector(), Behind));
}

TEST_F(FCameraTest, TheCameraManagerBlendsToANewViewTarget)
{
    APlayerController* Controller = UGameplayStatics::GetPlayerController(World, 0);
    ASSERT_NE(Controller, nullptr);
    APlayerCameraManager* Manager = Controller->PlayerCameraManager;
    ASSERT_NE(Manager, nullptr);
    AActor* From = SpawnCameraRig(false, false);
    // Saved because the next SpawnCameraRig call overwrites Camera.
    UCameraComponent* FromCamera = Camera;
    FromCamera->SetFieldOfView(60.0f);
    AActor* To = SpawnCameraRig(false, false);
    To->SetActorLocation(FVector(0.0, 1000.0, 0.0));
    Camera->SetFieldOfView(100.0f);
    Controller->SetViewTarget(From);
    Game.TickFrames(1);
    EXPECT_TRUE(Manager->GetCameraLocation().Equals(FromCamera->GetComponentLocation(), 1.0e-6));
    EXPECT_FLOAT_EQ(Manager->GetFOVAngle(), 60.0f);

    Controller->SetViewTargetWithBlend(To, 1.0f, VTBlend_Linear);
    // 30 of the blend's 60 frames: location Y is halfway from 0 to 1000 and the field of view
    // halfway from 60 to 100. The old view target stays current until the blend is complete.
    Game.TickFrames(30);
    EXPECT_EQ(Manager->GetViewTarget(), From) << "still blending";
    EXPECT_NEAR(Manager->GetCameraLocation().Y, 500.0, 1.0e-3);
    EXPECT_NEAR(Manager->GetFOVAngle(), 80.0f, 1.0e-3);
    Game.TickFrames(30);
    EXPECT_EQ(Manager->GetViewTarget(), To);
    EXPECT_TRUE(Manager->GetCameraLocation().Equals(Camera->GetComponentLocation(), 1.0e-6));

    struct FBlendCase
    {
        EViewTargetBlendFunction Function;
        float Alpha;
        float Expected;
    };
    // Worked with exponent 2: ease-in gives 0.5 squared, 0.25; ease-out gives the square root of
    // 0.25, 0.5; ease-in-out gives half of (2 x 0.25) squared, 0.125. Cubic at 0.25 is 3 x 0.0625
    // - 2 x 0.015625 = 0.15625, and a pre-blended view counts as complete at any alpha.
    const FBlendCase Cases[] = {
        {VTBlend_Linear, 0.25f, 0.25f},   {VTBlend_Cubic, 0.5f, 0.5f},    {VTBlend_Cubic, 0.25f, 0.15625f},
        {VTBlend_EaseIn, 0.5f, 0.25f},    {VTBlend_EaseOut, 0.25f, 0.5f}, {VTBlend_EaseInOut, 0.25f, 0.125f},
        {VTBlend_PreBlended, 0.1f, 1.0f},
    };
    for (const FBlendCase& Case : Cases)
    {
        EXPECT_NEAR(APlayerCameraManager::BlendAlpha(Case.Function, Case.Alpha, 2.0f), Case.Expected, 1.0e-5)
            << static_cast<int32>(Case.Function);
    }
}
