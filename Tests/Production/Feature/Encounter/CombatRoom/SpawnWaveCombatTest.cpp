// A wave's pending spawns: what is left of the current entry and of the entries after it.
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/CombatRoom/SpawnWaveCombat.h"

#include "Engine/World.h"
#include "Tests/EngineTestFixture.h"

#include <gtest/gtest.h>

// Only an active wave can have pending spawns. SpawnedInEntry is set against the current entry
// alone: with amounts {1, 3}, entry 1 and 2 spawned, one of the three is still to come. Entries
// before the current one no longer matter, and later ones count with their whole amount.
TEST(SpawnWaveCombatTest, PendingSpawnsCountTheCurrentEntryAndTheOnesAfterIt)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    ACombatRoom* Room = Game.World()->SpawnActor<ACombatRoom>();
    ASSERT_NE(Room, nullptr);
    struct FCase
    {
        const char* Name;
        TArray<int32> Amounts;
        int32 Entry;
        int32 Spawned;
        bool bActive;
        bool bPending;
    };
    // Index 1 in a wave of one entry lies past the end and must give false, while -1 must still
    // find the first entry.
    const FCase Cases[] = {
        {"a fresh wave", {2, 1}, 0, 0, true, true},
        {"the current entry still has one to go", {2}, 0, 1, true, true},
        {"the current entry is done, the next is not", {2, 1}, 0, 2, true, true},
        {"what the current entry spawned does not count for the next", {1, 3}, 1, 2, true, true},
        {"everything spawned", {2, 1}, 1, 1, true, false},
        {"past the last entry", {2}, 1, 0, true, false},
        {"entries that spawn nothing", {0, 0}, 0, 0, true, false},
        {"an inactive wave has nothing pending", {2}, 0, 0, false, false},
        {"a negative entry index starts at the first", {1}, -1, 0, true, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ::Wave Authored;
        for (const int32 Amount : Case.Amounts)
        {
            Authored.SpawnParameters.AddDefaulted_GetRef().SpawnAmount = Amount;
        }
        // Create returns an active wave with its own starting values, so the state of the case has
        // to be written after it. Setting the three fields by hand reaches each state without
        // spawning an enemy.
        USpawnWaveCombat* SpawnWave = USpawnWaveCombat::Create(Room, Authored);
        ASSERT_TRUE(SpawnWave->IsActive());
        EXPECT_EQ(SpawnWave->SpawnTimer, Authored.SpawnDelay) << "the first spawn waits one delay";
        SpawnWave->CurrentEntryIndex = Case.Entry;
        SpawnWave->SpawnedInEntry = Case.Spawned;
        SpawnWave->bActive = Case.bActive;

        EXPECT_EQ(SpawnWave->HasPendingSpawns(), Case.bPending);
    }
}
