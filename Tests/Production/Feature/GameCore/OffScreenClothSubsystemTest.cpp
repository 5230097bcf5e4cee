/*
 * Checks that cloth simulation is suspended for a mesh that has not been drawn for a while, and
 * resumed when it is drawn again or the feature is switched off. The tests steer this through two
 * things only: the mesh's last render time and the game clock. Each test begins with a mesh that
 * counts as just drawn.
 */
#include "Feature/GameCore/OffScreenClothSubsystem.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "GameCoreTestSupport.h"
#include "HAL/IConsoleManager.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A game world with one actor whose skeletal mesh has cloth, drawn when the test says so.
class FOffScreenClothTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        AActor* Actor = Runs.World()->SpawnActor<AActor>();
        Mesh = NewObject<USkeletalMeshComponent>(Actor);
        Actor->SetRootComponent(Mesh);
        // Set before registration, so the component already has cloth when it becomes known to the
        // world.
        Mesh->SetNumClothingSimulations(1);
        Mesh->RegisterComponent();
        Draw();
    }
    void TearDown() override { Runs.Stop(); }

    // Stamps the mesh with the current game time. Nothing else in these tests marks it as drawn,
    // so advancing the clock afterwards counts as time off screen.
    void Draw() { Mesh->SetLastRenderTimeOnScreen(float(Runs.World()->GetTimeSeconds())); }
    void Advance(double Seconds) { Runs.GetLoop().AdvanceSeconds(Seconds); }

    FGameRuns Runs;
    USkeletalMeshComponent* Mesh = nullptr;
};

TEST_F(FOffScreenClothTest, ClothStopsAfterHalfASecondOffScreenAndResumesWithATeleportWhenDrawn)
{
    // The mesh was stamped in the setup: 0.4 seconds later it is still under the half second, and
    // after 0.2 more, at about 0.6, it is over.
    Advance(0.4);
    EXPECT_FALSE(Mesh->IsClothingSimulationSuspended());
    Advance(0.2);
    EXPECT_TRUE(Mesh->IsClothingSimulationSuspended());
    EXPECT_FALSE(Mesh->IsClothTeleportPending());
    Draw();
    Runs.GetLoop().TickFrames(1);
    EXPECT_FALSE(Mesh->IsClothingSimulationSuspended());
    EXPECT_TRUE(Mesh->IsClothTeleportPending());
}

TEST_F(FOffScreenClothTest, ClothSuspendedByOtherCodeIsNeverResumed)
{
    Runs.GetLoop().TickFrames(1);
    // Suspended here by the test and then drawn, which would bring back cloth the subsystem had
    // stopped. It must stay suspended, since the subsystem may resume only what it suspended
    // itself.
    Mesh->SuspendClothingSimulation();
    Draw();
    Advance(0.3);
    EXPECT_TRUE(Mesh->IsClothingSimulationSuspended());
}

TEST_F(FOffScreenClothTest, TurningTheFeatureOffResumesWhatItSuspended)
{
    IConsoleVariable* Switch = IConsoleManager::Get().FindConsoleVariable(TEXT("Cloth.SuspendOffScreen"));
    // Remembers who registered the variable, so that the test removes it at the end only if it
    // created it.
    const bool bRegisteredHere = Switch == nullptr;
    if (bRegisteredHere)
    {
        Switch = IConsoleManager::Get().RegisterConsoleVariable(TEXT("Cloth.SuspendOffScreen"), 1,
                                                                TEXT("test switch"));
    }
    ASSERT_NE(Switch, nullptr);
    Advance(0.7);
    ASSERT_TRUE(Mesh->IsClothingSimulationSuspended());
    Switch->Set(0, ECVF_SetByConsole);
    Runs.GetLoop().TickFrames(1);
    EXPECT_FALSE(Mesh->IsClothingSimulationSuspended());
    Switch->Set(1, ECVF_SetByConsole);
    if (bRegisteredHere)
    {
        IConsoleManager::Get().UnregisterConsoleObject(Switch);
    }
}
} // namespace
