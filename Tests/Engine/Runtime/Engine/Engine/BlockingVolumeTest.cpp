/*
 * Spawns a blocking volume in a fixture world, scales it into a floor and traces straight down
 * through it on two channels, to show that the actor's scale reaches the collision box.
 */
#include "Engine/BlockingVolume.h"

#include "Components/BoxComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Tests/EngineTestFixture.h"

#include <gtest/gtest.h>

TEST(BlockingVolume, ItsBoxBlocksEverythingAtTheActorsScale)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    ABlockingVolume* Floor = Game.World()->SpawnActor<ABlockingVolume>();
    ASSERT_NE(Floor, nullptr);
    EXPECT_EQ(Floor->GetRootComponent(), Floor->CollisionComponent);
    EXPECT_EQ(Floor->CollisionComponent->GetName(), FString(TEXT("CollisionComp")));
    EXPECT_EQ(Floor->CollisionComponent->GetCollisionProfileName(), FName(TEXT("BlockAll")));

    // Scaled to a floor 800 wide and 20 thick with its top at z 0.
    Floor->SetActorLocation(FVector(0.0, 0.0, -10.0));
    // The unscaled box is 200 a side: 200 * 4 = 800 and 200 * 0.1 = 20. Half the thickness, 10,
    // above the centre at z -10 puts the top at 0.
    Floor->SetActorScale3D(FVector(4.0, 4.0, 0.1));
    struct FCase
    {
        double X;
        ECollisionChannel Channel;
        bool bHit;
    };
    // The floor ends at X 400, so 300 lies over it and 500 beyond it.
    const FCase Cases[] = {
        {300.0, ECC_Visibility, true}, {300.0, ECC_Pawn, true}, {500.0, ECC_Visibility, false}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.X);
        FHitResult Hit;
        const bool bHit = Game.World()->LineTraceSingleByChannel(Hit, FVector(Case.X, 0.0, 100.0),
                                                                 FVector(Case.X, 0.0, -100.0), Case.Channel);
        EXPECT_EQ(bHit, Case.bHit);
        if (Case.bHit)
        {
            EXPECT_NEAR(Hit.Location.Z, 0.0, 0.01);
        }
    }
}
