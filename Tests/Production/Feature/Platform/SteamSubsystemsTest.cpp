/*
 * Checks how the game follows the Steam client: connected controllers drive a flag that the input
 * icons read, and opening the overlay during play opens the pause menu. Each test calls Start,
 * which sets the client state before the game starts, then changes the controllers or queues an
 * overlay callback and ticks the loop so the game takes it up. The client state is static and
 * shared by all tests, so it is reset on both sides of a game.
 */
#include "../GameCore/GameCoreTestSupport.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/MenuBase/InputIconControllerQuery.h"
#include "Feature/Platform/SteamApiSubsystem.h"
#include "Feature/Platform/SteamworksSubsystem.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "SteamworksApi.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// A game with the platform client's state set before start-up; the stand-in is reset after.
class FSteamTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The game shuts down first, while the client state it started with is still in place.
        Runs.Reset();
        SteamworksStandIn::Reset();
    }

    void Start(bool bClientRunning)
    {
        SteamworksStandIn::Reset();
        SteamworksStandIn::SetClientRunning(bClientRunning);
        // The game is created here and not with the fixture, because the client state has to be
        // set before start-up.
        Runs = MakeUnique<FGameRuns>();
        ASSERT_TRUE(Runs->Start(nullptr, GameCoreTestMaps::Play));
        Controller = Cast<AControllerPlayerBase>(Runs->World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
    }

    USteamApiSubsystem* Api() const
    {
        return Runs->World()->GetGameInstance()->GetSubsystem<USteamApiSubsystem>();
    }

    TUniquePtr<FGameRuns> Runs;
    AControllerPlayerBase* Controller = nullptr;
};

TEST_F(FSteamTest, PlayStationControllerFlagFollowsTheConnectedControllersEachFrame)
{
    Start(true);
    ASSERT_NE(Api(), nullptr);
    EXPECT_TRUE(Api()->bSteamInitialised);
    EXPECT_TRUE(SteamworksStandIn::IsSteamInputInitialized());
    EXPECT_FALSE(Api()->bPlayStationControllerConnected);

    // The PlayStation pad comes second, so looking at the first controller alone would miss it.
    const ESteamInputType WithPad[] = {k_ESteamInputType_XBoxOneController, k_ESteamInputType_PS5Controller};
    SteamworksStandIn::SetConnectedControllers(WithPad, 2);
    Runs->GetLoop().TickFrames(1);
    EXPECT_TRUE(Api()->bPlayStationControllerConnected);
    const UGameInstance* Game = Runs->World()->GetGameInstance();
    EXPECT_TRUE(FInputIconControllerQuery::IsPlayStationControllerConnected(Game))
        << "the input icons hear it";
    const ESteamInputType WithoutPad[] = {k_ESteamInputType_XBoxOneController};
    SteamworksStandIn::SetConnectedControllers(WithoutPad, 1);
    Runs->GetLoop().TickFrames(1);
    EXPECT_FALSE(Api()->bPlayStationControllerConnected);
    EXPECT_FALSE(FInputIconControllerQuery::IsPlayStationControllerConnected(Game));
    EXPECT_FALSE(FInputIconControllerQuery::IsPlayStationControllerConnected(nullptr));
}

TEST_F(FSteamTest, WithoutARunningClientEverythingStaysInert)
{
    Start(false);
    EXPECT_FALSE(SteamworksStandIn::IsSteamInputInitialized());
    const ESteamInputType Pad[] = {k_ESteamInputType_PS4Controller};
    SteamworksStandIn::SetConnectedControllers(Pad, 1);
    // Queued as well as the pad, so that a callback delivered without a client would show up as a
    // paused game.
    SteamworksStandIn::QueueOverlayActivated(true);
    Runs->GetLoop().TickFrames(2);
    EXPECT_FALSE(Api()->bPlayStationControllerConnected);
    EXPECT_FALSE(UGameplayStatics::IsGamePaused(Runs->World()));
}

TEST_F(FSteamTest, OverlayOpensThePauseMenuDuringPlayOnly)
{
    Start(true);
    SteamworksStandIn::QueueOverlayActivated(false);
    Runs->GetLoop().TickFrames(1);
    EXPECT_FALSE(Controller->IsPauseMenuOpening()) << "closing the overlay does nothing";

    SteamworksStandIn::QueueOverlayActivated(true);
    Runs->GetLoop().TickFrames(1);
    EXPECT_TRUE(Controller->IsPauseMenuOpening());
    EXPECT_TRUE(UGameplayStatics::IsGamePaused(Runs->World()));
}

TEST_F(FSteamTest, OverlayCallbackFromAnotherThreadIsQueuedAndDoesNotWait)
{
    Start(true);
    SteamworksStandIn::QueueOverlayActivated(true);
    // The platform calls back from a thread of its own; the handler must return at once.
    std::thread Platform([] { SteamworksStandIn::DeliverQueuedCallbacks(); });
    // The join finishes the delivery before the checks, so they do not race with it. It also
    // proves the handler does not wait: this is the game thread, and a handler waiting for it
    // would never return.
    Platform.join();
    EXPECT_FALSE(Controller->IsPauseMenuOpening()) << "the game thread has not run the task yet";
    Runs->GetLoop().TickFrames(1);
    EXPECT_TRUE(Controller->IsPauseMenuOpening());
}

TEST_F(FSteamTest, OverlayWhilePausedChangesNothing)
{
    Start(true);
    // Paused directly and not through the menu, so IsPauseMenuOpening can only become true if the
    // overlay opens it.
    UGameplayStatics::SetGamePaused(Runs->World(), true);
    SteamworksStandIn::QueueOverlayActivated(true);
    Runs->GetLoop().TickFrames(1);
    EXPECT_FALSE(Controller->IsPauseMenuOpening());
}
} // namespace
