/*
 * Checks that the game thread is a single identity shared by the whole process, which
 * SetGameThread moves to its caller.
 */
#include "HAL/ThreadingBase.h"

#include <gtest/gtest.h>

#include <thread>

TEST(GameThread, IsTheLoadingThreadUntilTheEngineNamesAnother)
{
    EXPECT_TRUE(IsInGameThread());
    bool bWorkerIsGameThread = true;
    uint32 WorkerId = 0;
    std::thread Worker(
        [&]
        {
            bWorkerIsGameThread = IsInGameThread();
            WorkerId = FPlatformTLS::GetCurrentThreadId();
        });
    Worker.join();
    EXPECT_FALSE(bWorkerIsGameThread);
    EXPECT_NE(WorkerId, 0u);
    EXPECT_NE(WorkerId, FPlatformTLS::GetCurrentThreadId());
    EXPECT_EQ(FPlatformTLS::GetCurrentThreadId(), FPlatformTLS::GetCurrentThreadId());

    // Naming the short-lived thread takes the role away from this one. The later SetGameThread
    // call takes it back, also for tests that run afterwards in the same process.
    std::thread Engine([] { SetGameThread(); });
    Engine.join();
    EXPECT_FALSE(IsInGameThread());
    SetGameThread();
    EXPECT_TRUE(IsInGameThread());
    EXPECT_EQ(GetGameThreadId(), FPlatformTLS::GetCurrentThreadId());
}
