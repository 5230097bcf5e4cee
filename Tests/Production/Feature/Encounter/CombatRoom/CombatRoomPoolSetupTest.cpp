/*
 * Checks how a room prepares its character pool from the enemies standing in its area and from the
 * entries of its waves. SetupCharacterPool turns each suitable placed enemy into a record in
 * CombatMemberInWorld and removes the actor, then pre-warms the pool with one count for each
 * class. The tests place enemies and fill waves, run the set-up and read the result back from the
 * pool's lists and the room's records. The pool has to be assigned before the set-up, as nothing
 * is gathered without one.
 */
#include "Feature/Encounter/CombatRoom/CombatRoom.h"

#include "Engine/World.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"
#include "Feature/Encounter/SpawnPoint/SpawnPointActor.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// This class and the ones below exist to be different keys: the pool keeps one list for each
// class.
class ASetupGrunt : public ACharacterAIBase
{
    DECLARE_CLASS(ASetupGrunt, ACharacterAIBase)
};
class ASetupArcher : public ACharacterAIBase
{
    DECLARE_CLASS(ASetupArcher, ACharacterAIBase)
};
class ASetupBrute : public ACharacterAIBase
{
    DECLARE_CLASS(ASetupBrute, ACharacterAIBase)
};
class ASetupBoss : public ACharacterAIBase
{
    DECLARE_CLASS(ASetupBoss, ACharacterAIBase)
public:
    // Forwards to the constructor below, so the rank is set whichever way the object is made.
    ASetupBoss() : ASetupBoss(FObjectInitializer::Get()) {}
    explicit ASetupBoss(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
        EnemyRank = EEnemyRank::Boss;
    }
};
// Inherits the boss rank; only its class tells it from the boss that was placed.
class ASetupLoopBoss : public ASetupBoss
{
    DECLARE_CLASS(ASetupLoopBoss, ASetupBoss)
};
// A spawner of another kind: the pool set-up leaves its entries alone.
class UOtherSpawner : public USpawnInstanceCharacter
{
    DECLARE_CLASS(UOtherSpawner, USpawnInstanceCharacter)
};

class CombatRoomPoolSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Room = Game.World()->SpawnActor<ACombatRoom>();
        ASSERT_NE(Room, nullptr);
        Room->SetActorScale3D(FVector(5.0)); // an area 1000 units wide
        Pool =
            Game.World()->SpawnActor<ACharacterPoolActor>(FVector(5000.0, 0.0, 0.0), FRotator::ZeroRotator);
        Room->PoolCharacter = Pool;
        Room->UniqueID = FName(TEXT("Map_Room_1"));
    }

    // Enemies stand on the X axis at a height of 100, so X alone decides whether they are within
    // the area.
    template <class T> T* Place(double X, const TCHAR* UniqueID = TEXT(""))
    {
        T* Enemy = Game.World()->SpawnActor<T>(FVector(X, 0.0, 100.0), FRotator::ZeroRotator);
        Enemy->CharacterUniqueID = FName(UniqueID);
        return Enemy;
    }
    // Builds a wave entry by hand; the class sits on the spawner and the amount on the entry.
    static SpawnParameter EntryOf(UClass* Class, int32 Amount)
    {
        SpawnParameter Entry;
        auto* Spawner = NewObject<USpawnInstanceCharacterAI>();
        Spawner->CharacterAIClass = Class;
        Entry.Spawner = Spawner;
        Entry.SpawnAmount = Amount;
        return Entry;
    }
    // The pool's classes in the order they were pre-warmed, with their list lengths.
    TArray<TPair<UClass*, int32>> Prewarmed() const
    {
        TArray<TPair<UClass*, int32>> Result;
        for (const auto& Pair : Pool->PoolActors)
        {
            Result.Add({Pair.Key.Get(), Pair.Value.Object.Num()});
        }
        return Result;
    }

    FEngineTestFixture Game;
    ACombatRoom* Room = nullptr;
    ACharacterPoolActor* Pool = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ASetupGrunt, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ASetupArcher, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ASetupBrute, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ASetupBoss, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ASetupLoopBoss, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UOtherSpawner, "/Script/ProductionTests") {}

TEST_F(CombatRoomPoolSetupTest, EachClassGetsTheLargestNeedOfItsPlacedEnemiesAndItsEntries)
{
    ASetupGrunt* PlacedGrunt = Place<ASetupGrunt>(200.0, TEXT("Map_Grunt_1"));
    ASetupArcher* PlacedArcher = Place<ASetupArcher>(-200.0, TEXT("Map_Archer_1"));
    // Far beyond the area, which reaches 500 units to each side of the origin.
    ASetupGrunt* Far = Place<ASetupGrunt>(3000.0);
    ACombatRoom* OtherRoom =
        Game.World()->SpawnActor<ACombatRoom>(FVector(0.0, 2000.0, 0.0), FRotator::ZeroRotator);
    ASetupGrunt* Taken = Place<ASetupGrunt>(0.0);
    // Stands in the middle of this room's area but is registered with the other room first, so the
    // set-up must pass it over.
    ASSERT_TRUE(OtherRoom->RegisterSpawnedMember(Taken, SpawnParameter(), FVector::ZeroVector, false));
    ASpawnPointActor* Point =
        Game.World()->SpawnActor<ASpawnPointActor>(FVector(100.0, 100.0, 0.0), FRotator::ZeroRotator);

    // This amount is added to each entry's own: the grunt entries need 2 + 1 = 3 and 2 + 4 = 6,
    // and the brute entry 2 + 0 = 2. The largest need of a class counts, not the sum.
    Room->CombatRoomData.NextWaveConditionAmount = 2;
    Room->CombatRoomData.WaveList = {Wave(), Wave()};
    Room->CombatRoomData.WaveList[0].SpawnParameters = {EntryOf(ASetupGrunt::StaticClass(), 1)};
    Wave& Second = Room->CombatRoomData.WaveList[1];
    Second.bOverrideNextWaveConditionAmount = true; // not used by the set-up
    // A telling value: were it used, the second wave would need only 4 grunts and no brutes, not 6
    // and 2.
    Second.NextWaveConditionAmount = 0;
    SpawnParameter Other;
    Other.Spawner = NewObject<UOtherSpawner>();
    // The last two entries, one with another kind of spawner and one with none, must add no class
    // and not stop the set-up.
    Second.SpawnParameters = {EntryOf(ASetupGrunt::StaticClass(), 4), EntryOf(ASetupBrute::StaticClass(), 0),
                              Other, SpawnParameter()};

    Room->SetupCharacterPool();

    // The placed enemies' classes come first (in the area's overlap order), then the new ones.
    const TArray<TPair<UClass*, int32>> Classes = Prewarmed();
    ASSERT_EQ(Classes.Num(), 3);
    // Copied into a map because the order of the two placed classes depends on the overlap query;
    // only the brute's place at the end is fixed.
    TMap<UClass*, int32> Counts;
    for (const TPair<UClass*, int32>& Pair : Classes)
    {
        Counts.Add(Pair.Key, Pair.Value);
    }
    EXPECT_EQ(Counts.FindRef(ASetupGrunt::StaticClass()), 6) << "max(1, 2 + 1, 2 + 4)";
    EXPECT_EQ(Counts.FindRef(ASetupArcher::StaticClass()), 1) << "placed only";
    EXPECT_EQ(Classes[2].Key, ASetupBrute::StaticClass());
    EXPECT_EQ(Classes[2].Value, 2) << "max(0, 2 + 0)";

    ASSERT_EQ(Room->CombatMemberInWorld.Num(), 2);
    // Looked up by ID for the same reason: the records follow the overlap order.
    const SpawnParameter* Grunt = Room->CombatMemberInWorld.FindByPredicate(
        [](const SpawnParameter& Entry) { return Entry.UniqueID == FName(TEXT("Map_Grunt_1")); });
    ASSERT_NE(Grunt, nullptr);
    // The record keeps the spot where the enemy stood, so its replacement can appear there.
    EXPECT_TRUE(Grunt->StartInGameTransform.GetLocation().Equals(FVector(200.0, 0.0, 100.0)));
    const auto* Recorded = Cast<USpawnInstanceCharacterAI>(Grunt->Spawner);
    ASSERT_NE(Recorded, nullptr);
    EXPECT_EQ(Recorded->CharacterAIClass.Get(), ASetupGrunt::StaticClass());
    EXPECT_TRUE(Room->CombatMemberInWorld.ContainsByPredicate(
        [](const SpawnParameter& Entry) { return Entry.UniqueID == FName(TEXT("Map_Archer_1")); }));
    EXPECT_FALSE(IsValid(PlacedGrunt)) << "the placed enemy is replaced by its record";
    EXPECT_FALSE(IsValid(PlacedArcher));
    EXPECT_TRUE(IsValid(Far)) << "outside the area";
    EXPECT_TRUE(IsValid(Taken)) << "already another room's";
    EXPECT_FALSE(Room->bLoopBossApplied);
    ASSERT_EQ(Room->SpawnPointActors.Num(), 1);
    EXPECT_EQ(Room->SpawnPointActors[0].Get(), Point);
}

TEST_F(CombatRoomPoolSetupTest, APlacedBossTakesTheLoopsBossClassAndWithoutAPoolNothingIsGathered)
{
    ASetupBoss* Boss = Place<ASetupBoss>(0.0);
    Room->PoolCharacter = nullptr;
    Room->SetupCharacterPool();
    TMap<TSubclassOf<ACharacter>, int32> Counts;
    // Called directly as well, since the check for a pool has to hold here too. The boss must
    // survive both calls, because removing it without a record would lose it.
    Room->GatherPrePlacedMembers(Counts);
    EXPECT_TRUE(IsValid(Boss));
    EXPECT_TRUE(Counts.IsEmpty());
    EXPECT_TRUE(Room->CombatMemberInWorld.IsEmpty());

    Room->PoolCharacter = Pool;
    // With a loop boss class set, the placed boss is swapped for it in the pool and in the record
    // alike; otherwise the pool would be warmed for a class that is never spawned.
    Room->ActiveLoopSettings.BossClass = ASetupLoopBoss::StaticClass();
    Room->SetupCharacterPool();
    // A single pair also shows that the class of the placed boss got no list of its own.
    const TArray<TPair<UClass*, int32>> Expected = {{ASetupLoopBoss::StaticClass(), 1}};
    EXPECT_EQ(Prewarmed(), Expected);
    EXPECT_TRUE(Room->bLoopBossApplied);
    ASSERT_EQ(Room->CombatMemberInWorld.Num(), 1);
    EXPECT_EQ(Cast<USpawnInstanceCharacterAI>(Room->CombatMemberInWorld[0].Spawner)->CharacterAIClass.Get(),
              ASetupLoopBoss::StaticClass());
}
