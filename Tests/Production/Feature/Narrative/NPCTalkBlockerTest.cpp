/*
 * Checks that the subtitle subsystem reports its world as blocked from the first registered actor
 * until the last one is unregistered, with null accepted and ignored throughout.
 */
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Tests/EngineTestFixture.h"

#include <gtest/gtest.h>

TEST(NPCTalkBlockers, TheWorldIsBlockedWhileALiveBlockerIsRegistered)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(Game.World());
    ASSERT_NE(Subtitles, nullptr);
    EXPECT_EQ(USubtitleSubsystem::GetSubtitleSubsystem(nullptr), nullptr);
    AActor* First = Game.World()->SpawnActor<AActor>();
    AActor* Second = Game.World()->SpawnActor<AActor>();

    EXPECT_FALSE(Subtitles->HasNPCTalkBlocker(First));
    Subtitles->RegisterNPCTalkBlocker(First);
    // The repeat must not add a second entry. The check after First leaves cannot show this, since
    // Second still blocks; the one after Second leaves can, because a leftover First would keep
    // the world blocked.
    Subtitles->RegisterNPCTalkBlocker(First);
    Subtitles->RegisterNPCTalkBlocker(Second);
    EXPECT_TRUE(Subtitles->HasNPCTalkBlocker(Game.World()));
    Subtitles->UnregisterNPCTalkBlocker(First);
    EXPECT_TRUE(Subtitles->HasNPCTalkBlocker(Game.World()))
        << "registered twice, listed once; the second blocks";
    Subtitles->UnregisterNPCTalkBlocker(Second);
    EXPECT_FALSE(Subtitles->HasNPCTalkBlocker(Game.World()));
    EXPECT_FALSE(Subtitles->HasNPCTalkBlocker(nullptr));
    // A null blocker must not count as an entry, or the world would stay blocked with nobody to
    // unregister.
    Subtitles->RegisterNPCTalkBlocker(nullptr);
    EXPECT_FALSE(Subtitles->HasNPCTalkBlocker(Game.World()));
}
