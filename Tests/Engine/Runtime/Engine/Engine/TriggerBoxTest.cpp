/*
 * Spawns a trigger box in a fixture game and checks that its collision component is a box, is the
 * root, and carries the expected name and profile.
 */
#include "Engine/TriggerBox.h"

#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "Tests/EngineTestFixture.h"

#include <gtest/gtest.h>

TEST(TriggerBox, ItsBoxVolumeIsTheRootAndOnlyOverlaps)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    ATriggerBox* Trigger = Game.World()->SpawnActor<ATriggerBox>();
    ASSERT_NE(Trigger, nullptr);
    UShapeComponent* Volume = Trigger->GetCollisionComponent();
    ASSERT_NE(Volume, nullptr);
    EXPECT_TRUE(Volume->IsA<UBoxComponent>());
    EXPECT_EQ(Trigger->GetRootComponent(), Volume);
    EXPECT_EQ(Volume->GetName(), FString(TEXT("CollisionComp")));
    EXPECT_EQ(Volume->GetCollisionProfileName(), FName(TEXT("Trigger")));
    // Overlap rather than block: pawns can enter the volume and still be noticed.
    EXPECT_EQ(Volume->GetCollisionResponseToChannel(ECC_Pawn), ECR_Overlap);
}
