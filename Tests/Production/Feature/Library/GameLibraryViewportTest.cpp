/*
 * Checks the library's viewport helpers against a fixed camera, so that each expected answer can
 * be worked out by hand. SetUp starts a run on the play map, gives the player's controller a
 * viewport size and makes an actor at the origin its view target. The tests then place points or
 * colliding boxes at chosen depths, or ask for the view angles, and compare the answers with that
 * geometry. Each test also passes null and expects a plain negative answer or untouched outputs.
 */
#include "../GameCore/GameCoreTestSupport.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"

#include "Components/BoxComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The game's player controller looking along +X from the origin with a 90 degree horizontal view
// onto a 1000 x 500 viewport: a point at depth d is on screen while |y| <= d and |z| <= d / 2.
class GameLibraryViewport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameCoreTestMaps::Register();
        ASSERT_TRUE(Game.Start(nullptr, GameCoreTestMaps::Play));
        Controller = Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(Game.World(), 0));
        ASSERT_NE(Controller, nullptr);
        Controller->SetViewportSize(FIntPoint(1000, 500));
        Controller->SetViewTarget(Place(FVector::ZeroVector));
        // One frame lets the new view target reach the camera before a test asks about the view.
        Game.GetLoop().TickFrames(1);
    }

    // A bare actor has no root and so no location of its own; the registered scene component gives
    // it one.
    AActor* Place(const FVector& Location)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        USceneComponent* Root = NewObject<USceneComponent>(Actor);
        Actor->SetRootComponent(Root);
        Root->RegisterComponent();
        Root->SetWorldLocation(Location);
        return Actor;
    }

    // A colliding box of the given half extent centred at Location.
    AActor* PlaceBox(const FVector& Location, const FVector& Extent)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        // Extent and collision profile are set before registration, so the box enters the world
        // with its final shape and responses.
        Box->SetBoxExtent(Extent);
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(Location);
        return Actor;
    }

    FGameRuns Game;
    AControllerPlayerBase* Controller = nullptr;
};
} // namespace

TEST_F(GameLibraryViewport, PointsInAndOutOfView)
{
    const FVector2D Size = UGameLibrarySystem::GetViewportSize(Game.World());
    EXPECT_EQ(Size.X, 1000.0);
    EXPECT_EQ(Size.Y, 500.0);
    struct Case
    {
        const char* Name;
        FVector Location;
        bool bInView;
    };
    // At depth 100 the screen spans 100 to each side and 50 up and down. So y = 100 lies exactly
    // on the edge and counts as in view, 101 does not, and z = 49 and 51 fall on either side of
    // the limit. In the last case, dividing by the negative depth would give an on-screen
    // position, so the depth's sign has to be checked as well.
    const Case Cases[] = {
        {"centre", FVector(100.0, 0.0, 0.0), true},
        {"right edge", FVector(100.0, 100.0, 0.0), true},
        {"past the right edge", FVector(100.0, 101.0, 0.0), false},
        {"top edge", FVector(100.0, 0.0, 49.0), true},
        {"above the top", FVector(100.0, 0.0, 51.0), false},
        {"straight behind", FVector(-100.0, 0.0, 0.0), false},
        {"behind, mirrored onto the screen", FVector(-100.0, 10.0, 5.0), false},
    };
    for (const Case& Each : Cases)
    {
        FVector2D Position(-1.0, -1.0);
        EXPECT_EQ(UGameLibrarySystem::IsInCameraView(Game.World(), Each.Location, Size, Position),
                  Each.bInView)
            << Each.Name;
        // The actor route must agree with the point route for the same location.
        EXPECT_EQ(UGameLibrarySystem::IsInViewport(Place(Each.Location)), Each.bInView) << Each.Name;
    }
    FVector2D Position;
    EXPECT_FALSE(UGameLibrarySystem::IsInCameraView(nullptr, FVector(100.0, 0.0, 0.0), Size, Position));
    EXPECT_FALSE(UGameLibrarySystem::IsInViewport(nullptr));
}

TEST_F(GameLibraryViewport, BoundsCountCornersOnScreen)
{
    // Centred on the left edge at depth 200: the four corners with y > -200 are inside.
    AActor* HalfOff = PlaceBox(FVector(200.0, -200.0, 0.0), FVector(1.0, 50.0, 20.0));
    struct Case
    {
        float Required;
        bool bExpected;
    };
    // The corners lie at y = -250 and y = -150 at depths 199 and 201, so four of eight are on
    // screen, a share of 0.5. A requirement of 0.5 is met and 0.51 is not: the share must be at
    // least the required one.
    const Case Cases[] = {{0.f, true}, {0.25f, true}, {0.5f, true}, {0.51f, false}, {1.f, false}};
    for (const Case& Each : Cases)
    {
        EXPECT_EQ(UGameLibrarySystem::IsInViewportUsingBounds(HalfOff, Each.Required), Each.bExpected)
            << Each.Required;
    }
    // All eight corners are on screen, giving a share of 1. That meets 1 exactly, while 1.01 is
    // out of reach for any box.
    AActor* Inside = PlaceBox(FVector(200.0, 0.0, 0.0), FVector(10.0, 10.0, 10.0));
    EXPECT_TRUE(UGameLibrarySystem::IsInViewportUsingBounds(Inside, 1.f));
    EXPECT_FALSE(UGameLibrarySystem::IsInViewportUsingBounds(Inside, 1.01f));
    // A null actor fails even a requirement of 0, which any real box meets.
    EXPECT_FALSE(UGameLibrarySystem::IsInViewportUsingBounds(nullptr, 0.f));
}

TEST_F(GameLibraryViewport, AnglesOfView)
{
    float Horizontal = -1.f;
    float Vertical = -1.f;
    // With 90 degrees across and a 2:1 viewport the vertical angle works out as 2 * atan(0.5),
    // about 53 degrees. The test only asks that it lies between zero and the horizontal angle.
    UGameLibrarySystem::CalculateViewportAngle(Game.World(), Horizontal, Vertical);
    EXPECT_NEAR(Horizontal, 90.f, 0.01f);
    EXPECT_GT(Vertical, 0.f);
    EXPECT_LT(Vertical, Horizontal);

    float Untouched = 7.f;
    // Both outputs refer to the same variable, so one comparison shows that neither was written.
    UGameLibrarySystem::CalculateViewportAngle(nullptr, Untouched, Untouched);
    EXPECT_EQ(Untouched, 7.f);
    // Higher values are drawn on top, so the loading scene covers the background.
    EXPECT_EQ(UGameLibrarySystem::GetViewportZOrderIndex(EWidgetLayer::LoadingScene), 9);
    EXPECT_EQ(UGameLibrarySystem::GetViewportZOrderIndex(EWidgetLayer::Background), 0);
}
