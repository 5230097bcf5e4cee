/*
 * Checks which enemies the voice director's static gather function returns around a dead one:
 * those that are alive, have an ally-died line and stand no farther away than the configured
 * radius. The fixture puts the dead enemy at the origin, so a case's location is also its offset
 * from it. The radius is changed on the config's default object, which is shared beyond a single
 * test, so SetUp saves the old value and TearDown restores it.
 */
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyVoiceDirectorSubsystem.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Narrative/Subtitle/SoundSubtitleSetAsset.h"

#include "Engine/World.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
class AVoiceTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AVoiceTestEnemy, ACharacterAIBase)
};

// A dead enemy at the origin and an ally-died radius of 300.
class EnemyVoiceGatherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Config = GetMutableDefault<UConfigGame>();
        SavedRadius = Config->EnemyVoiceAllyDiedRadius;
        Config->EnemyVoiceAllyDiedRadius = 300.0f;
        Lines = NewObject<USoundSubtitleSetAsset>();
        Dead = Spawn(FVector::ZeroVector, true);
        Dead->SetHitPoint(0.0f);
    }
    void TearDown() override
    {
        // gtest also calls TearDown after a failed test body, so tests that run later get the
        // configured radius back.
        Config->EnemyVoiceAllyDiedRadius = SavedRadius;
        Lines->MarkAsGarbage();
    }

    AVoiceTestEnemy* Spawn(const FVector& Location, bool bWithLine)
    {
        AVoiceTestEnemy* Enemy = Game.World()->SpawnActor<AVoiceTestEnemy>(Location, FRotator::ZeroRotator);
        Enemy->HitPoint.SetMaxValue(100.0f);
        Enemy->SetHitPoint(100.0f);
        if (bWithLine)
        {
            Enemy->VoiceLines.Add(TAG_Voice_AllyDied, Lines);
        }
        return Enemy;
    }

    FEngineTestFixture Game;
    UConfigGame* Config = nullptr;
    float SavedRadius = 0.0f;
    USoundSubtitleSetAsset* Lines = nullptr;
    AVoiceTestEnemy* Dead = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AVoiceTestEnemy, "/Script/ProductionTests") {}

TEST_F(EnemyVoiceGatherTest, LivingAlliesWithALineWithinTheRadiusAreGathered)
{
    struct Case
    {
        const char* Name;
        FVector Location;
        bool bWithLine;
        bool bExpected;
    };
    // The second case lies exactly on the radius: 100² + 200² + 200² = 90000 = 300², so the limit
    // is inclusive. The case at 301 straight up shows that height counts and not just the distance
    // on the ground.
    const Case Cases[] = {
        {"close", FVector(100.0, 0.0, 0.0), true, true},
        {"on the radius, in 3D", FVector(100.0, 200.0, 200.0), true, true},
        {"just beyond", FVector(300.01, 0.0, 0.0), true, false},
        {"straight above, beyond", FVector(0.0, 0.0, 301.0), true, false},
        {"close but silent", FVector(50.0, 0.0, 0.0), false, false},
    };
    TArray<AVoiceTestEnemy*> Spawned;
    for (const Case& C : Cases)
    {
        Spawned.Add(Spawn(C.Location, C.bWithLine));
    }
    const TArray<ACharacterAIBase*> Speakers =
        UEnemyVoiceDirectorSubsystem::GatherNearbyEnemiesWithVoiceLine(Dead);
    for (int32 Index = 0; Index < Spawned.Num(); ++Index)
    {
        // Spawned is filled in the order of Cases, so one index serves both. The order of Speakers
        // itself is not checked.
        EXPECT_EQ(Speakers.Contains(Spawned[Index]), Cases[Index].bExpected) << Cases[Index].Name;
    }
    // Dead has a line and is at distance 0, so neither of those two conditions would leave it out.
    EXPECT_FALSE(Speakers.Contains(Dead));
}

TEST_F(EnemyVoiceGatherTest, DeadAndDestroyedAlliesAreLeftOut)
{
    AVoiceTestEnemy* AlsoDead = Spawn(FVector(10.0, 0.0, 0.0), true);
    AlsoDead->SetHitPoint(0.0f);
    AVoiceTestEnemy* Leaving = Spawn(FVector(20.0, 0.0, 0.0), true);
    // This enemy still has full hit points, so a check for life alone would let it through.
    Leaving->Destroy();
    AVoiceTestEnemy* Alive = Spawn(FVector(30.0, 0.0, 0.0), true);

    const TArray<ACharacterAIBase*> Speakers =
        UEnemyVoiceDirectorSubsystem::GatherNearbyEnemiesWithVoiceLine(Dead);
    ASSERT_EQ(Speakers.Num(), 1);
    EXPECT_EQ(Speakers[0], Alive);
    EXPECT_TRUE(UEnemyVoiceDirectorSubsystem::GatherNearbyEnemiesWithVoiceLine(nullptr).IsEmpty());
}
