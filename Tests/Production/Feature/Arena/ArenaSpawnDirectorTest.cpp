// The endless arena's spawn director: seeded waves (the same seed replays the same arena), the
// weighted draw within budget and cap, elite waves taking turns, the token bonus of an elite's
// death, the next wave after the last death, pre-placed enemies in wave 1, and the end of the
// mode when a wave has nothing to spawn or every spawn fails.
#include "Feature/Arena/ArenaSpawnDirectorComponent.h"

#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "Feature/Encounter/EndlessCombatRoom.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Encounter/Pool/CombatRoomPoolComponent.h"
#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Token/TokenManagerSubsystem.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{
// The arena's enemies: full hit points, flying (no floor in the test world).
class AArenaTestMinion : public ACharacterAIBase
{
    DECLARE_CLASS(AArenaTestMinion, ACharacterAIBase)
public:
    AArenaTestMinion() : AArenaTestMinion(FObjectInitializer::Get()) {}
    explicit AArenaTestMinion(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
        HitPoint.SetMaxValue(100.0f);
        SetHitPoint(100.0f);
    }
    // A content enemy gets its hit points from its configuration row when drawn again.
    void PrepareForPoolReuse() override
    {
        // The base class prepares first, so the 100 is the last value written. KillAll takes all
        // the hit points of a member, and an enemy drawn again needs them back to count as living
        // in its new wave.
        Super::PrepareForPoolReuse();
        SetHitPoint(100.0f);
    }
    // Where each room notice sent the enemy.
    void OnInvaderEnterCombatRoom(const FVector& AiDestination) override
    {
        // Noted before the base class acts on it. The list keeps growing over an enemy's life, so
        // the tests read its last entry.
        Destinations.Add(AiDestination);
        Super::OnInvaderEnterCombatRoom(AiDestination);
    }
    TArray<FVector> Destinations;
};
// This class and the two below differ in name only, so that a trace shows which config entry an
// enemy came from. As they derive from the minion, they share its hit points and its record of
// destinations.
class AArenaTestBrute : public AArenaTestMinion
{
    DECLARE_CLASS(AArenaTestBrute, AArenaTestMinion)
};
class AArenaTestElite : public AArenaTestMinion
{
    DECLARE_CLASS(AArenaTestElite, AArenaTestMinion)
};
class AArenaTestChampion : public AArenaTestMinion
{
    DECLARE_CLASS(AArenaTestChampion, AArenaTestMinion)
};

// Sets class and cost only. The other fields keep their defaults, and a test that needs an elite
// or an enemy that spawns alone sets them afterwards.
RoguelikeEnemyEntry Entry(UClass* Class, int32 Cost)
{
    RoguelikeEnemyEntry Result;
    Result.CharacterAIClass = Class;
    Result.SpawnCost = Cost;
    return Result;
}

// SetUp builds a room with four spawn rows, a player and a small config, and a listener files each
// spawn under the director's current wave. A test starts the director, lets SpawnOut run until the
// wave's queue is empty, and uses KillAll to bring on the next wave. Trace joins these steps into
// one line of text per wave, which makes whole runs comparable.
class ArenaSpawnDirectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // The pool actor stands far below the room's area, which reaches 1000 units down from the
        // origin.
        Game.World()->SpawnActor<ACharacterPoolActor>(FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator);
        Room = Game.World()->SpawnActor<AEndlessCombatRoom>(FVector::ZeroVector, FRotator::ZeroRotator);
        // The extent is half the box's size, so the arena runs from -5000 to 5000 in X. Tests
        // place enemies at -2000 to be inside and at -9000 to be outside.
        Room->CombatRoomArea->SetBoxExtent(FVector(5000.0, 5000.0, 1000.0), false);
        for (int32 Row = 0; Row < 4; ++Row)
        {
            AISpawnPoints& Points = Room->CombatRoomData.SpawnTransforms.AddDefaulted_GetRef();
            Points.ID = FName(*FString::Printf(TEXT("Row%d"), Row));
            // Without a random offset an enemy appears exactly at its row's X, from which the
            // spawn listener works out the row.
            Points.SpawnRandomRadius = 0.0f;
            Points.SpawnTransform.Add(FTransform(FVector(1000.0 * (Row + 1), 0.0, 200.0)));
        }
        Player = Game.World()->SpawnActor<ACharacterBase>(FVector(0.0, 0.0, 200.0), FRotator::ZeroRotator);
        Player->HitPoint.SetMaxValue(100.0f);
        Player->SetHitPoint(100.0f);
        Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
        Room->AttackingCharacter = Player;
        Director = Room->SpawnDirectorComponent;
        Config = NewObject<URoguelikeCombatConfig>(Room);
        // With costs of 2 and 4 the sum of a wave's costs shows its budget.
        Config->WaveEnemies = {Entry(AArenaTestMinion::StaticClass(), 2), Entry(AArenaTestBrute::StaticClass(), 4)};
        RoguelikeEnemyEntry Elite = Entry(AArenaTestElite::StaticClass(), 1);
        Elite.TokensAddedOnDeath = 2;
        Config->EliteRoomEnemies = {Elite};
        Director->CombatConfig = Config;
        // Both waits equal the 0.05 s step used by SpawnOut and Trace, which keeps runs of many
        // waves short.
        Director->SpawnInterval = 0.05f;
        Director->NextWaveDelay = 0.05f;
        // The delegate is static and so shared by all rooms and tests. The lambda holds this
        // fixture's address, so TearDown must remove it.
        ACombatRoom::OnAnyEnemySpawned().AddLambda(
            [this](ACharacterAIBase* Enemy, USpawnWaveCombat*)
            {
                // Turns the position back into the row's index: row 2 stands at X = 3000, and 3000
                // / 1000 - 1 = 2. Rounding absorbs small shifts in position.
                const int32 Row = int32(FMath::RoundToDouble(Enemy->GetActorLocation().X / 1000.0)) - 1;
                FString Name = Enemy->GetClass()->GetName();
                // Two prefixes are tried, so the short name comes out as "Minion" whether or not
                // the class name carries the leading A.
                Name.RemoveFromStart(TEXT("AArenaTest"));
                Name.RemoveFromStart(TEXT("ArenaTest"));
                SpawnedByWave.FindOrAdd(Director->WaveNumber).Add(FString::Printf(TEXT("%s@%d"), *Name, Row));
            });
    }
    // Runs after a failed assertion too. Without it, a spawn in the next test would call a lambda
    // whose fixture is gone.
    void TearDown() override { ACombatRoom::OnAnyEnemySpawned().Clear(); }

    // Runs until the current wave has spawned everything (at most Seconds).
    void SpawnOut(double Seconds = 3.0)
    {
        for (double Time = 0.0; Time < Seconds; Time += 0.05)
        {
            Game.Tick(0.05);
            // An empty queue alone is not enough: it is also empty before wave 1 and during the
            // pause between waves. If the time runs out, the function returns without a failure,
            // so callers check the state they need.
            if (!Director->bWaveTransitionPending && Director->PendingSpawnQueue.IsEmpty() && Director->WaveNumber > 0)
            {
                return;
            }
        }
    }
    void KillAll()
    {
        // Works on a copy, so that whatever a death does to the director's list cannot disturb the
        // loop.
        const TArray<TWeakObjectPtr<ACharacterAIBase>> Members = Director->SpawnedMembers;
        for (const TWeakObjectPtr<ACharacterAIBase>& Member : Members)
        {
            // A member may be gone or dead already; both are skipped, so a second call does no
            // harm.
            if (ACharacterAIBase* Alive = Member.Get(); Alive && !Alive->IsDead())
            {
                // Damage equal to the remaining hit points kills through the normal damage path,
                // so the director learns of the death as it would in play.
                Alive->AITakeHitPointDamage(Alive->GetHitPoint(), true);
            }
        }
    }
    // "w<N> <E|N> <class@row ...>" for waves 1..Waves, killing each wave to reach the next.
    TArray<FString> Trace(int32 Seed, int32 Waves)
    {
        TArray<FString> Lines;
        // Without this a second trace would add its spawns to the lists of the first, and a replay
        // could never match.
        SpawnedByWave.Reset();
        Director->StartDirector(Seed);
        for (int32 Wave = 1; Wave <= Waves && Director->bActive; ++Wave)
        {
            // Waits for the director to reach the wave. It also leaves when the director stops, so
            // the result can hold fewer lines than Waves; tests that index it check the count
            // first.
            while (Director->WaveNumber < Wave && Director->bActive)
            {
                Game.Tick(0.05);
            }
            SpawnOut();
            Lines.Add(FString::Printf(TEXT("w%d %s %s"), Director->WaveNumber, Director->bEliteWave ? TEXT("E") : TEXT("N"),
                                      *FString::Join(SpawnedByWave.FindOrAdd(Wave), TEXT(" "))));
            KillAll();
            Game.Tick(0.05);
        }
        // Stopping leaves WaveNumber and NextEliteWave as they were, so a test can still read them
        // after the trace.
        Director->StopDirector();
        return Lines;
    }

    FEngineTestFixture Game;
    AEndlessCombatRoom* Room = nullptr;
    UArenaSpawnDirectorComponent* Director = nullptr;
    URoguelikeCombatConfig* Config = nullptr;
    ACharacterBase* Player = nullptr;
    // Keyed by wave number; each list keeps the order of the spawns.
    TMap<int32, TArray<FString>> SpawnedByWave;
};
} // namespace

IMPLEMENT_CLASS(AArenaTestMinion, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AArenaTestBrute, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AArenaTestElite, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AArenaTestChampion, "/Script/ProductionTests") {}

TEST_F(ArenaSpawnDirectorTest, ASeedReplaysTheSameWavesElitesAndSpawnRows)
{
    Director->MinEliteWaveInterval = 2;
    Director->MaxEliteWaveInterval = 3;
    const TArray<FString> First = Trace(12345, 9);
    ASSERT_EQ(First.Num(), 9) << *FString::Join(First, TEXT("\n"));
    // The second run takes place in the same world, after the first has used the pool, so what is
    // left from one run must not affect the next.
    EXPECT_EQ(First, Trace(12345, 9)) << "a replay";
    // The costs of the normal waves show a budget of 10 that grows by 2 a wave: wave 1 has three
    // minions and a brute, 3 x 2 + 4 = 10, and wave 9 has seven and three, 14 + 12 = 26. Within a
    // wave the rows go round in order, 2, 3, 0, 1, from a starting row that can differ between
    // waves.
    const TArray<FString> Golden = {
        TEXT("w1 N Minion@2 Minion@3 Brute@0 Minion@1"),
        TEXT("w2 N Minion@2 Minion@3 Minion@0 Minion@1 Minion@2 Minion@3"),
        TEXT("w3 N Brute@2 Minion@3 Minion@0 Minion@1 Minion@2 Minion@3"),
        TEXT("w4 N Minion@2 Brute@3 Brute@0 Minion@1 Minion@2 Minion@3"),
        TEXT("w5 E Elite@1"),
        TEXT("w6 N Minion@2 Minion@3 Brute@0 Minion@1 Minion@2 Minion@3 Minion@0 Brute@1"),
        TEXT("w7 N Minion@3 Minion@0 Minion@1 Minion@2 Minion@3 Minion@0 Brute@1 Minion@2 Minion@3 Minion@0"),
        TEXT("w8 N Minion@3 Minion@0 Brute@1 Brute@2 Minion@3 Minion@0 Brute@1 Minion@2 Minion@3"),
        TEXT("w9 N Minion@3 Minion@0 Minion@1 Brute@2 Brute@3 Minion@0 Minion@1 Brute@2 Minion@3 Minion@0"),
    };
    // Pins the order of the random draws. One more or one fewer draw from the stream would shift
    // everything after it, while the replay check above would still pass.
    EXPECT_EQ(First, Golden) << *FString::Join(First, TEXT("\n"));
}

TEST_F(ArenaSpawnDirectorTest, ANegativeSeedDrawsANewOneEachRun)
{
    // Fixes the C library's generator, so that seeds drawn from it are the same on each run of the
    // test.
    std::srand(3);
    Director->StartDirector(-1);
    const int32 FirstSeed = Director->RandomStream.GetInitialSeed();
    Director->StopDirector();
    Director->StartDirector(-1);
    EXPECT_NE(Director->RandomStream.GetInitialSeed(), FirstSeed);
    Director->StopDirector();
    // A seed that is not negative is used as it is.
    Director->StartDirector(77);
    EXPECT_EQ(Director->RandomStream.GetInitialSeed(), 77);
}

TEST_F(ArenaSpawnDirectorTest, TheDrawStaysWithinTheBudgetAndTheCapAndWeighsTheCheapMore)
{
    // The minion costs 2 with a weight of 3, the brute 4 with a weight of 1.
    const TArray<ArenaWaveCandidate> Candidates = {{AArenaTestMinion::StaticClass(), 2, 3, nullptr},
                                                   {AArenaTestBrute::StaticClass(), 4, 1, nullptr}};
    int32 Minions = 0;
    int32 Brutes = 0;
    // The seeds are fixed, so the counts below come out the same on each run.
    for (int32 Seed = 0; Seed < 200; ++Seed)
    {
        Director->RandomStream.Initialize(Seed);
        const TArray<SpawnParameter> Drawn = Director->DrawWeightedWaveEntries(Candidates, 10, 2, 5);
        int32 Cost = 0;
        for (const SpawnParameter& Drew : Drawn)
        {
            const UClass* Class = Cast<USpawnInstanceCharacterAI>(Drew.Spawner)->CharacterAIClass.Get();
            const bool bMinion = Class == AArenaTestMinion::StaticClass();
            Cost += bMinion ? 2 : 4;
            (bMinion ? Minions : Brutes) += 1;
            EXPECT_EQ(Drew.SpawnAmount, 1);
        }
        EXPECT_LE(Drawn.Num(), 5);
        EXPECT_LE(Cost, 10);
        // Both costs are even, so at least 9 and at most 10 means exactly 10. The cap of 5 cannot
        // stop the draw earlier, since even five minions cost 5 x 2 = 10.
        EXPECT_GE(Cost, 9) << "the draw goes on while the cheapest fits";
    }
    // The weights alone favour minions 3 to 1, and once 2 points are left only a minion fits.
    // Asking for more than twice as many leaves room for chance.
    EXPECT_GT(Minions, 2 * Brutes);
}

TEST_F(ArenaSpawnDirectorTest, AWaveWhereEveryEnemyIsTooDearEndsTheMode)
{
    // 11 is just above wave 1's budget of 10, and an entry with a cost of 0 is not drawn at all,
    // so no candidate is left.
    Config->WaveEnemies = {Entry(AArenaTestMinion::StaticClass(), 11), Entry(AArenaTestBrute::StaticClass(), 0)};
    // The build is called without a running director, so the wave it builds for is set by hand and
    // put back before the real start.
    Director->WaveNumber = 1;
    EXPECT_EQ(Director->BuildNormalWave(), 0);
    Director->WaveNumber = 0;
    Director->StartDirector(5);
    Game.AdvanceSeconds(0.2);
    EXPECT_FALSE(Director->bActive);
    EXPECT_TRUE(Game.Log().Contains(TEXT("wave 1 has no enemy to spawn")));
}

TEST_F(ArenaSpawnDirectorTest, AChanceOfZeroNeverMakesAnEliteWaveButTheChanceMovesOn)
{
    // With both intervals at 1 each wave is due for an elite, so only the chance of 0 keeps the
    // waves normal.
    Director->EliteWaveTriggerChance = 0.0f;
    Director->MinEliteWaveInterval = 1;
    Director->MaxEliteWaveInterval = 1;
    for (const FString& Line : Trace(9, 6))
    {
        // The letter is the fourth character of "w1 N ...", which holds only for wave numbers of
        // one digit.
        EXPECT_TRUE(Line.StartsWith(TEXT("w")) && Line.Mid(3, 1) == TEXT("N")) << *Line;
    }
    EXPECT_EQ(Director->NextEliteWave, Director->WaveNumber + 1) << "every wave rolled the next chance";
}

TEST_F(ArenaSpawnDirectorTest, TwoElitesTakeTurnsAndAnEliteBuildWithoutCandidatesFallsBack)
{
    RoguelikeEnemyEntry Alone = Entry(AArenaTestChampion::StaticClass(), 3);
    // An enemy that spawns alone counts as an elite candidate even though it is listed among the
    // normal enemies. It joins the one from EliteRoomEnemies, and the two alternate.
    Alone.bSpawnsAlone = true;
    Config->WaveEnemies.Add(Alone);
    Director->EliteWaveTriggerChance = 1.0f;
    Director->MinEliteWaveInterval = 1;
    Director->MaxEliteWaveInterval = 1;
    const TArray<FString> Lines = Trace(1, 3);
    ASSERT_EQ(Lines.Num(), 3);
    EXPECT_TRUE(Lines[0].Contains(TEXT("E Elite@"))) << *Lines[0];
    EXPECT_TRUE(Lines[1].Contains(TEXT("E Champion@"))) << *Lines[1];
    EXPECT_TRUE(Lines[2].Contains(TEXT("E Elite@"))) << *Lines[2];

    Config->EliteRoomEnemies.Reset();
    // Removes the champion added above. With the elite list empty too, no elite candidate remains.
    Config->WaveEnemies.Pop();
    Director->WaveNumber = 1;
    EXPECT_EQ(Director->BuildEliteWave(), 0);
    // The wave keeps its E mark although its enemies come from the normal draw, so the mark alone
    // does not prove that an elite spawned.
    const TArray<FString> Fallback = Trace(2, 1);
    EXPECT_TRUE(Fallback[0].StartsWith(TEXT("w1 E Minion@")) || Fallback[0].StartsWith(TEXT("w1 E Brute@")))
        << *Fallback[0];
}

TEST_F(ArenaSpawnDirectorTest, AnElitesDeathRaisesTheTokensWithinTheirCap)
{
    UTokenManagerSubsystem* Tokens = UTokenManagerSubsystem::Get(Game.World());
    ASSERT_NE(Tokens, nullptr);
    Tokens->DefaultTokenAmount = 1;
    Director->EliteWaveTriggerChance = 1.0f;
    Director->MinEliteWaveInterval = 1;
    Director->MaxEliteWaveInterval = 1;
    struct FCase
    {
        int32 MaxTokenAmount;
        int32 Expected;
    };
    // The elite adds 2 to the default of 1. A cap of 5 lets all 3 through and a cap of 2 cuts them
    // to 2. A cap of 0 lies below the current amount and leaves it at 1 instead of lowering it.
    for (const FCase& Case : {FCase{5, 3}, FCase{2, 2}, FCase{0, 1}})
    {
        Director->MaxTokenAmount = Case.MaxTokenAmount;
        Director->StartDirector(4);
        Game.AdvanceSeconds(0.1);
        ACharacterAIBase* Elite = Director->CurrentElite.Get();
        ASSERT_NE(Elite, nullptr);
        EXPECT_EQ(Tokens->GetCurrentTokenAmount(), 1);
        Elite->AITakeHitPointDamage(Elite->GetHitPoint(), true);
        // No tick lies between the blow and this check: the tokens rise during the damage call
        // itself.
        EXPECT_EQ(Tokens->GetCurrentTokenAmount(), Case.Expected) << "cap " << Case.MaxTokenAmount;
        Director->StopDirector();
        EXPECT_EQ(Tokens->GetCurrentTokenAmount(), 1) << "the default comes back";
        // Enemies standing in the arena join wave 1 at a start, so no survivor may be left for the
        // next case.
        KillAll();
    }
}

TEST_F(ArenaSpawnDirectorTest, TheQueueIsDroppedOnceTheLivingCapIsReached)
{
    Director->StartDirector(3);
    Game.AdvanceSeconds(0.1);
    // Three default entries and a living count set by hand are enough here, since at the cap
    // nothing is spawned from them. The queue is emptied, not kept until somebody dies.
    Director->PendingSpawnQueue.SetNum(3);
    Director->LivingMemberCount = Director->HardMaxEnemyCount;
    Director->SpawnNextQueuedEntry();
    EXPECT_TRUE(Director->PendingSpawnQueue.IsEmpty());
}

TEST_F(ArenaSpawnDirectorTest, TheNextWaveStartsItsDelayAfterTheLastDeath)
{
    // Long enough to look at the state before and after the delay ends. After the deaths 0.05 +
    // 0.9 = 0.95 s pass and wave 1 still stands; another 0.15 s makes 1.1 s, and wave 2 has begun.
    Director->NextWaveDelay = 1.0f;
    Director->StartDirector(8);
    SpawnOut();
    // SpawnOut may have run out of time, so the test first makes sure that wave 1 is there with
    // living members.
    ASSERT_EQ(Director->WaveNumber, 1);
    ASSERT_GT(Director->LivingMemberCount, 0);
    KillAll();
    Game.Tick(0.05);
    Game.AdvanceSeconds(0.9);
    EXPECT_EQ(Director->WaveNumber, 1);
    Game.AdvanceSeconds(0.15);
    EXPECT_EQ(Director->WaveNumber, 2);
}

TEST_F(ArenaSpawnDirectorTest, EnemiesPlacedInTheArenaJoinWaveOneAndCountAgainstItsCap)
{
    AArenaTestMinion* Placed = Game.World()->SpawnActor<AArenaTestMinion>(FVector(-2000.0, 0.0, 200.0), FRotator::ZeroRotator);
    AArenaTestMinion* Outside = Game.World()->SpawnActor<AArenaTestMinion>(FVector(-9000.0, 0.0, 200.0), FRotator::ZeroRotator);
    // At a cost of 1 the budget of 10 would pay for ten minions, so the cap of 5 is what limits
    // the wave. The placed enemy takes one of the five places and four are drawn.
    Config->WaveEnemies = {Entry(AArenaTestMinion::StaticClass(), 1)};
    Director->StartDirector(6);
    SpawnOut();
    EXPECT_TRUE(Director->SpawnedMembers.Contains(TWeakObjectPtr<ACharacterAIBase>(Placed)));
    EXPECT_FALSE(Director->SpawnedMembers.Contains(TWeakObjectPtr<ACharacterAIBase>(Outside)));
    // Joining also gives the placed enemy the room's attacking character as its target.
    EXPECT_EQ(Placed->GetAttackingTarget(), Player);
    EXPECT_EQ(Director->LivingMemberCount, 5) << "the placed one and four drawn";
}

TEST_F(ArenaSpawnDirectorTest, ArenaMembersGiveNoExperienceAndStartNoCutscenesUntilTheirReset)
{
    AArenaTestMinion* Placed =
        Game.World()->SpawnActor<AArenaTestMinion>(FVector(-2000.0, 0.0, 200.0), FRotator::ZeroRotator);
    AArenaTestMinion* Outside =
        Game.World()->SpawnActor<AArenaTestMinion>(FVector(-9000.0, 0.0, 200.0), FRotator::ZeroRotator);
    Config->WaveEnemies = {Entry(AArenaTestMinion::StaticClass(), 1)};
    Director->StartDirector(6);
    SpawnOut();
    // More than one member means that the loop checks drawn enemies as well as the placed one.
    ASSERT_GT(Director->SpawnedMembers.Num(), 1);
    for (const TWeakObjectPtr<ACharacterAIBase>& Member : Director->SpawnedMembers)
    {
        auto* Minion = Cast<AArenaTestMinion>(Member.Get());
        ASSERT_NE(Minion, nullptr);
        SCOPED_TRACE(*Minion->GetName());
        EXPECT_EQ(Minion->ExpMultiplier, 0.0f);
        EXPECT_FALSE(Minion->bAllowNotifyCutscenes);
        ASSERT_FALSE(Minion->Destinations.IsEmpty());
        // The zero vector stands for "no destination". The list is checked first, so an enemy that
        // was never notified fails instead of passing.
        EXPECT_EQ(Minion->Destinations.Last(), FVector::ZeroVector) << "the arena sends its members nowhere";
    }
    EXPECT_TRUE(Outside->bAllowNotifyCutscenes) << "not a member";

    // Both settings belong to membership in the arena; the reset must undo them, or an enemy used
    // again elsewhere would go on giving no experience.
    Placed->ResetCharacter();
    EXPECT_TRUE(Placed->bAllowNotifyCutscenes) << "the reset allows them again";
    EXPECT_EQ(Placed->ExpMultiplier, 1.0f);
}

TEST_F(ArenaSpawnDirectorTest, AWaveWhoseEverySpawnFailsEndsTheModeWithALogLine)
{
    // Only the places are removed. The wave is still drawn and queued, so this ends the mode by
    // another path than a wave with nothing to spawn, and with another log line.
    Room->CombatRoomData.SpawnTransforms.Reset();
    Director->StartDirector(10);
    // Wave 1 holds at most five entries, so at 0.05 s each the whole queue is tried well within
    // the second.
    Game.AdvanceSeconds(1.0);
    EXPECT_FALSE(Director->bActive) << "the arena does not wait for ever";
    EXPECT_TRUE(Game.Log().Contains(TEXT("every spawn of wave 1 failed")));
}
