// A running combat room's waves: spawning through the pool, the next-wave condition, cutscenes,
// manual waves, the tokens, the stalker fight and the two kinds of spawn entries that spawn nothing.
#include "Feature/Encounter/CombatRoom/CombatRoom.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Encounter/CombatRoom/InvaderInterface.h"
#include "Feature/Encounter/CombatRoom/SpawnWaveCombat.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"
#include "Feature/Encounter/StalkerManager.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Token/TokenManagerSubsystem.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Narrative/Cutscene/CutsceneCombatBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Adds nothing to its base: it gives the tests a concrete enemy class to spawn.
class AWaveTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AWaveTestEnemy, ACharacterAIBase)
};

// The invader writes the filters put on it and taken off it to the event log.
class AWaveTestInvader : public ACharacterBase, public IInvaderInterface
{
    DECLARE_CLASS(AWaveTestInvader, ACharacterBase)
public:
    void AddFilter(AActor* Requester, EFilterVariableID FilterID, FilterDataContent Filter,
                   FGameplayTag FilterChannelTag) override
    {
        ACharacterBase::AddFilter(Requester, FilterID, Filter, FilterChannelTag);
        // Logged after the base has handled the call. The log keeps the order of adds and removes,
        // which the filter test compares as a whole.
        FTestScope::Get().Events().Add(TEXT("Add ") + FilterChannelTag.ToString());
    }
    void RemoveFilter(AActor* Requester, EFilterVariableID FilterID, FGameplayTag FilterChannelTag) override
    {
        ACharacterBase::RemoveFilter(Requester, FilterID, FilterChannelTag);
        FTestScope::Get().Events().Add(TEXT("Remove ") + FilterChannelTag.ToString());
    }
};

// Overrides nothing, so whether it can play is decided by the base class from the fields a test
// sets.
class UWaveTestCutscene : public UCutsceneCombatBase
{
    DECLARE_CLASS(UWaveTestCutscene, UCutsceneCombatBase)
};

// Draws its enemies straight into the world (the pool is only asked to exist); fails while
// Failures is above zero.
class UWaveTestSpawner : public USpawnInstanceCharacterAI
{
    DECLARE_CLASS(UWaveTestSpawner, USpawnInstanceCharacterAI)
public:
    // Each failed call takes one off, so a value of 1 fails the first call and lets the later ones
    // through.
    int32 Failures = 0;
    int32 Calls = 0;
    ACharacter* SpawnCharacter(ACharacterPoolActor* Pool, const FTransform& Transform) override
    {
        // Counted before the failure check, so Calls includes the attempts that returned no enemy.
        ++Calls;
        if (Failures > 0)
        {
            --Failures;
            return nullptr;
        }
        const FVector Location = Transform.GetLocation();
        // The pool serves here just to reach the world; no character is taken out of it.
        AWaveTestEnemy* Enemy = Pool->GetWorld()->SpawnActor<AWaveTestEnemy>(Location, FRotator::ZeroRotator);
        // The maximum is raised first, so that the 100 set next lies within it.
        Enemy->HitPoint.SetMaxValue(100.0f);
        Enemy->SetHitPoint(100.0f);
        // The tests put no floor into the world; flying keeps the enemy from falling away while
        // frames are ticked.
        Enemy->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
        return Enemy;
    }
};

// Another kind of spawner: it spawns no enemy.
class UWaveTestOtherSpawner : public USpawnInstanceCharacter
{
    DECLARE_CLASS(UWaveTestOtherSpawner, USpawnInstanceCharacter)
};

// Gives each test its own world with one room, a pool and an invader. A test adds its waves, calls
// Start, lets SpawnAll run the current wave out and uses Defeat to thin the members, then looks at
// the wave index. The room may destroy itself once its fight is over, so a test that ticks past
// that point has to let go of Room.
class CombatRoomWavesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Room = Game.World()->SpawnActor<ACombatRoom>();
        Room->UniqueID = FName(TEXT("Waves_Room"));
        Room->bDontSaveCombtRoom = true;
        Room->PoolCharacter =
            Game.World()->SpawnActor<ACharacterPoolActor>(FVector(5000.0, 0.0, 0.0), FRotator::ZeroRotator);
        Invader = Game.World()->SpawnActor<AWaveTestInvader>(FVector(0.0, 0.0, 500.0), FRotator::ZeroRotator);
        Invader->HitPoint.SetMaxValue(100.0f);
        Invader->SetHitPoint(100.0f);
        Invader->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
        // A new room already holds one empty wave. Removing it makes wave index 0 the first wave
        // that a test adds.
        Room->CombatRoomData.WaveList.Reset();
    }

    SpawnParameter Entry(int32 Amount)
    {
        SpawnParameter Result;
        // Each entry gets its own spawner object, so Failures and Calls are kept per entry.
        Result.Spawner = NewObject<UWaveTestSpawner>(Room);
        Result.SpawnAmount = Amount;
        return Result;
    }
    ::Wave& AddWave(const TArray<SpawnParameter>& Entries)
    {
        ::Wave& Added = Room->CombatRoomData.WaveList.AddDefaulted_GetRef();
        Added.SpawnParameters = Entries;
        Added.SpawnDelay = 0.1f;
        // The reference points into WaveList and holds until the next wave is added, since growing
        // the array can move its elements. Finish changing one wave before adding another.
        return Added;
    }
    void Start()
    {
        // The waves are set up first; activating the room then starts the fight against the
        // invader.
        Room->OnInitSpawnWaves();
        Room->SetUpCombatRoomAndActivate(Invader);
    }
    // Ticks until the current wave has spawned everything (at most Frames frames).
    void SpawnAll(int32 Frames = 300)
    {
        // Stops as soon as the wave has spawned its last entry, or when there is no current wave.
        // The frame limit turns a wave that never finishes into a failed expectation instead of an
        // endless loop.
        for (int32 Frame = 0; Frame < Frames && Room->GetCurrentWave() && Room->GetCurrentWave()->IsActive();
             ++Frame)
        {
            Game.TickFrames(1);
        }
    }
    // Whether the room ends (and goes) within Frames frames; the room is not used after.
    bool EndsWithin(int32 Frames)
    {
        // The room can be destroyed during the ticks below, so it is followed through a weak
        // pointer and the fixture's raw pointer is cleared beforehand.
        const TWeakObjectPtr<ACombatRoom> Ended(Room);
        Room = nullptr;
        Game.TickFrames(Frames);
        // A destroyed actor may still exist as an object for a while, so being marked for
        // destruction counts as gone too.
        return !Ended.IsValid() || Ended->IsActorBeingDestroyed();
    }
    // The first Count members die and leave (a missing one fails the test, not the binary).
    void Defeat(int32 Count)
    {
        for (int32 Index = 0; Index < Count; ++Index)
        {
            // A failed assertion leaves just this helper; the calling test goes on with its next
            // line.
            ASSERT_FALSE(Room->SpawnedMembers.IsEmpty())
                << "member " << Index << " of " << Count << " to defeat";
            // Index 0 is taken each time, which relies on LeaveCombatRoom removing the member so
            // that the next one moves to the front.
            ACharacterAIBase* Member = Room->SpawnedMembers[0].Get();
            ASSERT_NE(Member, nullptr);
            // The hit points go to zero before the member leaves, so that it leaves as a defeated
            // one and can be counted as a kill.
            Member->SetHitPoint(0.0f);
            Room->LeaveCombatRoom(Member);
        }
    }

    FEngineTestFixture Game;
    ACombatRoom* Room = nullptr;
    AWaveTestInvader* Invader = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AWaveTestEnemy, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AWaveTestInvader, "/Script/ProductionTests")
{
    // Makes the interface known to the reflected class as well, besides naming it in the C++ base
    // list.
    Class.Interface<IInvaderInterface>();
}
IMPLEMENT_CLASS(UWaveTestSpawner, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UWaveTestCutscene, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UWaveTestOtherSpawner, "/Script/ProductionTests") {}

TEST_F(CombatRoomWavesTest, TheNextWaveStartsOnceItsConditionHoldsAndEverythingSpawned)
{
    // Four enemies in two entries. If the 99 counted, four living members would already satisfy it
    // and the room would move on as soon as the last one had spawned.
    AddWave({Entry(3), Entry(1)}).NextWaveConditionAmount = 99; // not overridden: the room's 2 holds
    AddWave({Entry(1)});
    Room->CombatRoomData.NextWaveConditionAmount = 2;
    Start();
    ASSERT_EQ(Room->CurrentWaveIndex, 0);
    Game.TickFrames(1);
    EXPECT_EQ(Room->CurrentWaveIndex, 0) << "no member is left, but the wave still has to spawn";
    // This lands between the first spawn at 0.1 s and the second at 0.2 s, so exactly one member
    // is expected.
    Game.AdvanceSeconds(0.15);
    EXPECT_EQ(Room->SpawnedMembers.Num(), 1) << "one enemy each 0.1 s, the first 0.1 s after the start";
    SpawnAll();
    ASSERT_EQ(Room->SpawnedMembers.Num(), 4);
    Game.TickFrames(2);
    EXPECT_EQ(Room->CurrentWaveIndex, 0);
    // Three members are still more than the room's limit of 2, so nothing may happen yet.
    Defeat(1);
    Game.TickFrames(2);
    EXPECT_EQ(Room->CurrentWaveIndex, 0) << "three are left";
    Defeat(1);
    Game.TickFrames(1);
    EXPECT_EQ(Room->CurrentWaveIndex, 1) << "two are left: the next wave starts in that frame";

    // The last wave is over only when no member is left.
    SpawnAll();
    // Two members from the first wave and one from the second make three; one stays alive here.
    // That would satisfy the limit of 2 if another wave followed, but it does not finish the last
    // wave.
    Defeat(2);
    Game.TickFrames(2);
    EXPECT_EQ(Room->CurrentWaveIndex, 1);
    Defeat(1);
    Game.TickFrames(1);
    EXPECT_EQ(Room->CurrentWaveIndex, 2) << "past the last wave";
    // All defeats so far: 1 + 1 in the first wave, then 2 + 1 in the second.
    EXPECT_EQ(Room->PlayerKillCount, 5);
    const TWeakObjectPtr<ACombatRoom> Ended(Room);
    // Moving past the last wave and ending the room happen in separate frames, so one more tick is
    // needed. The weak pointer is taken before it, because the room may be gone afterwards.
    Game.TickFrames(1);
    EXPECT_FALSE(Ended.IsValid() && !Ended->IsActorBeingDestroyed()) << "the room ended (its attacker lives) and went";
    Room = nullptr;
}

TEST_F(CombatRoomWavesTest, ACutsceneHoldsAWaveUnlessTheWaveMaySpawnDuringIt)
{
    for (const bool bCanSpawn : {false, true})
    {
        SCOPED_TRACE(bCanSpawn ? "spawning during cutscenes" : "held by cutscenes");
        // Both passes use the same room, so the waves, the member list and the index go back to
        // their state before a start. Without this, the two enemies of the first pass would be
        // counted in the second.
        Room->CombatRoomData.WaveList.Reset();
        Room->SpawnedMembers.Reset();
        Room->CurrentWaveIndex = -1;
        AddWave({Entry(2)}).bCanSpawnWaveDuringCutscene = bCanSpawn;
        Start();
        UCutSceneManager* Cutscenes = UCutSceneManager::Get(Room);
        ASSERT_NE(Cutscenes, nullptr);
        Cutscenes->bIsPlaying = true;
        // Long enough for both spawns, due at 0.1 s and 0.2 s, so a count of zero means that the
        // wave was held and not that it was slow.
        Game.AdvanceSeconds(0.5);
        EXPECT_EQ(Room->SpawnedMembers.Num(), bCanSpawn ? 2 : 0);
        Cutscenes->bIsPlaying = false;
        // The held wave now catches up and reaches 2, while the other one has to stay at 2 and
        // spawn nothing twice.
        Game.AdvanceSeconds(0.5);
        EXPECT_EQ(Room->SpawnedMembers.Num(), 2);
    }
}

TEST_F(CombatRoomWavesTest, AManualWavePausesTheRoomUntilAMemberNoticesThePlayer)
{
    AddWave({Entry(1)});
    ::Wave& Manual = AddWave({Entry(1)});
    // The flag lets the wave's own mode replace the room's default, which is Alert.
    Manual.bOverrideWaveMode = true;
    Manual.WaveMode = EWaveMode::ManualActivate;
    Start();
    EXPECT_FALSE(Room->IsWaitingForManualStart()) << "only a manual first wave waits";
    // A request for the next wave is refused while the current one still has enemies to spawn, and
    // a refusal must not leave the room paused.
    EXPECT_FALSE(Room->SpawnNextWaveCombatRoom()) << "the wave still spawns";
    EXPECT_FALSE(Room->IsPauseNextWaveCombatRoom());
    SpawnAll();
    Defeat(1);
    // The next-wave condition holds now that no member is left, but because the coming wave is
    // manual the room pauses instead of advancing.
    Game.TickFrames(1);
    EXPECT_EQ(Room->CurrentWaveIndex, 0);
    EXPECT_TRUE(Room->IsPauseNextWaveCombatRoom());
    EXPECT_FALSE(Room->SpawnNextWaveCombatRoom()) << "the room is paused";
    Game.AdvanceSeconds(1.0);
    EXPECT_EQ(Room->CurrentWaveIndex, 0) << "it stays paused";

    // Lifts the pause and starts the waiting wave within the call itself; no frame is ticked
    // before the checks.
    Room->OnMemberPerceivedInvader(Invader);
    EXPECT_EQ(Room->CurrentWaveIndex, 1);
    EXPECT_FALSE(Room->IsPauseNextWaveCombatRoom());
    SpawnAll();
    EXPECT_EQ(Room->SpawnedMembers.Num(), 1);
}

TEST_F(CombatRoomWavesTest, ARoomWhoseFirstWaveIsManualWaitsForAMemberToStartIt)
{
    ::Wave& Manual = AddWave({Entry(1)});
    Manual.bOverrideWaveMode = true;
    Manual.WaveMode = EWaveMode::ManualActivate;
    // Start is not used here, as it would activate the room with the invader; this room is
    // initialized and left waiting.
    Room->OnInitSpawnWaves();
    EXPECT_TRUE(Room->IsWaitingForManualStart());
    EXPECT_FALSE(Room->IsInProgress());
    // One call both starts wave 0 and makes the noticed character the target of the fight.
    Room->OnMemberPerceivedInvader(Invader);
    EXPECT_EQ(Room->CurrentWaveIndex, 0);
    EXPECT_FALSE(Room->IsWaitingForManualStart());
    EXPECT_EQ(Room->GetAttackingTargetCharacter(), Invader);
}

TEST_F(CombatRoomWavesTest, WithoutAdvancingByItselfTheRoomStillEndsPastTheLastWave)
{
    AddWave({Entry(1)});
    AddWave({Entry(1)});
    Room->bDisableNextWaveWhenEmptyEnemy = true;
    Start();
    SpawnAll();
    Defeat(1);
    // With nobody left the default condition of 1 holds, so it is the flag alone that keeps the
    // index at 0 during this second.
    Game.AdvanceSeconds(1.0);
    EXPECT_EQ(Room->CurrentWaveIndex, 0) << "it never advances by itself";
    EXPECT_TRUE(Room->SpawnNextWaveCombatRoom());
    EXPECT_EQ(Room->CurrentWaveIndex, 1);
    SpawnAll();
    Defeat(1);
    // The second request moves the index from 1 to 2, past the two waves. It is still accepted
    // there, and the room itself ends in the following frame.
    EXPECT_TRUE(Room->SpawnNextWaveCombatRoom());
    EXPECT_EQ(Room->CurrentWaveIndex, 2);
    EXPECT_TRUE(EndsWithin(1)) << "past the last wave it ends through its wave step";
}

TEST_F(CombatRoomWavesTest, EntriesThatSpawnNothingArePassedOver)
{
    SpawnParameter NoSpawner;
    SpawnParameter OtherKind;
    OtherKind.Spawner = NewObject<UWaveTestOtherSpawner>(Room);
    // Entries 0 and 5 can spawn; those between them have no spawner, a spawner of another kind, an
    // amount of zero and a negative amount. A wave that got stuck on one of them would never reach
    // entry 5.
    AddWave({Entry(1), NoSpawner, OtherKind, Entry(0), Entry(-2), Entry(1)});
    Start();
    // The low limit leaves ample time for two spawns, and a stuck wave would still be active
    // afterwards.
    SpawnAll(60);
    EXPECT_FALSE(Room->GetCurrentWave()->IsActive()) << "the wave finishes";
    EXPECT_EQ(Room->SpawnedMembers.Num(), 2) << "one each from the first and the last entry";
    EXPECT_TRUE(Game.Log().Contains("spawn entry 1 has no spawner; it is skipped"));
    EXPECT_TRUE(Game.Log().Contains("spawn entry 2 has a spawner that spawns no enemy; it is skipped"));
    Defeat(2);
    EXPECT_TRUE(EndsWithin(2)) << "so the fight can end";
}

TEST_F(CombatRoomWavesTest, APoolMissUsesUpItsSpawn)
{
    SpawnParameter Missing = Entry(3);
    // The entry in the wave is a copy of Missing but shares its spawner, so a setting made here
    // reaches the wave and the calls can be read back later.
    Cast<UWaveTestSpawner>(Missing.Spawner)->Failures = 1;
    AddWave({Missing});
    Start();
    SpawnAll();
    // Three calls for an amount of 3, the first of them without an enemy, leave two members. Had
    // the miss been retried, there would be four calls and three members.
    EXPECT_EQ(Cast<UWaveTestSpawner>(Missing.Spawner)->Calls, 3);
    EXPECT_EQ(Room->SpawnedMembers.Num(), 2);
}

TEST_F(CombatRoomWavesTest, EachWaveSetsTheTokensAndTheRoomsComeBackAfterTheLast)
{
    UTokenManagerSubsystem* Tokens = UTokenManagerSubsystem::Get(Room);
    ASSERT_NE(Tokens, nullptr);
    Room->CombatRoomData.TokenAmount = 2;
    Room->CombatRoomData.TokenCooldown = 1.5f;
    ::Wave& First = AddWave({Entry(1)});
    // The first wave replaces the amount and the second the cooldown, so each wave shows one value
    // of its own beside one of the room's.
    First.bOverrideTokenAmount = true;
    First.TokenAmount = 4;
    ::Wave& Second = AddWave({Entry(1)});
    Second.bOverrideTokenCooldown = true;
    Second.TokenCooldown = 0.25f;
    Start();
    EXPECT_EQ(Tokens->GetCurrentTokenAmount(), 4);
    EXPECT_FLOAT_EQ(Tokens->GetCurrentTokenCooldown(), 1.5f);
    SpawnAll();
    Defeat(1);
    Game.TickFrames(1);
    // The amount falls back from 4 to the room's 2: an override lasts for its own wave and is not
    // carried into the next.
    EXPECT_EQ(Tokens->GetCurrentTokenAmount(), 2);
    EXPECT_FLOAT_EQ(Tokens->GetCurrentTokenCooldown(), 0.25f);
    SpawnAll();
    Defeat(1);
    Game.TickFrames(1);
    EXPECT_EQ(Room->CurrentWaveIndex, 2);
    // Past the last wave both values are the room's again, 2 and 1.5, with no override left
    // behind.
    EXPECT_EQ(Tokens->GetCurrentTokenAmount(), 2);
    EXPECT_FLOAT_EQ(Tokens->GetCurrentTokenCooldown(), 1.5f);
}

TEST_F(CombatRoomWavesTest, ADestinationIsNeverThePointAtTheSpawnTransformsIndex)
{
    ::CombatRoomData Data;
    AIDestinationPoints& Points = Data.AIDestinations.AddDefaulted_GetRef();
    Points.ID = FName(TEXT("Line"));
    Points.Locations = {FVector(0.0), FVector(100.0), FVector(200.0)};
    // The wave is not started; it is made just so that GetAIDestination can be called on it
    // directly with the data above.
    USpawnWaveCombat* SpawnWave = USpawnWaveCombat::Create(Room, ::Wave());
    SpawnParameter ByName;
    ByName.DestinationID = FName(TEXT("Line"));
    SpawnParameter ByNumber;
    // An ID can also be a number, which is then the index into AIDestinations; "0" and "Line" both
    // lead to the same list here.
    ByNumber.DestinationID = FName(TEXT("0"));
    // A fixed seed makes the std::rand sequence the same in each run, so a failure can be
    // repeated.
    std::srand(7);
    for (int32 Draw = 0; Draw < 60; ++Draw)
    {
        // The base runs through 0, 1, 2 while even draws use the number and odd ones the name, so
        // each of the six combinations comes up ten times.
        const int32 Base = Draw % 3;
        SpawnWave->LastSpawnTransformIndex = Base;
        const FVector Destination = SpawnWave->GetAIDestination(Data, Draw % 2 ? ByName : ByNumber);
        EXPECT_NE(SpawnWave->LastDestinationIndex, Base);
        // The recorded index has to belong to the point that was returned, since the check above
        // relies on it.
        EXPECT_EQ(Destination, Points.Locations[SpawnWave->LastDestinationIndex]);
    }
    SpawnParameter Outside;
    // There is one destination list, at index 0, so 3 matches neither a name nor an index. The
    // result is the zero vector, and the index is reset to -1 instead of keeping the last draw.
    Outside.DestinationID = FName(TEXT("3"));
    EXPECT_EQ(SpawnWave->GetAIDestination(Data, Outside), FVector::ZeroVector);
    EXPECT_EQ(SpawnWave->LastDestinationIndex, -1);
}

TEST_F(CombatRoomWavesTest, TheStalkerFightEndsWhenEitherSideIsDownToOneHitPoint)
{
    struct FCase
    {
        const char* Name;
        float PlayerHitPoints;
        float StalkerHitPoints;
        bool bEnds;
    };
    // The limit includes 1 itself: 1.5 goes on and 1.0 ends the fight, whichever side it is on.
    const FCase Cases[] = {
        {"both above", 1.5f, 50.0f, false},
        {"the player at 1", 1.0f, 50.0f, true},
        {"the stalker at 1", 100.0f, 1.0f, true},
    };
    AStalkerManager* Manager = Game.World()->SpawnActor<AStalkerManager>();
    Room->StalkerManager = Manager;
    Room->AttackingCharacter = Invader;
    AWaveTestEnemy* Stalker = Game.World()->SpawnActor<AWaveTestEnemy>();
    Stalker->HitPoint.SetMaxValue(100.0f);
    Manager->CurrentStalker = Stalker;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // A case that ends the fight clears this flag, so it is set again for each case.
        Room->bStalkerFight = true;
        Room->CurrentWaveIndex = 0; // past the room's no waves
        Invader->SetHitPoint(Case.PlayerHitPoints);
        Stalker->SetHitPoint(Case.StalkerHitPoints);
        // The player starts each case unable to die, so that CanDie turning true can be traced to
        // the end of the fight.
        Invader->SetCanDie(false);
        // Called directly instead of through a tick, to read its result: true means that the fight
        // is over.
        EXPECT_EQ(Room->UpdateWave(0.1f), Case.bEnds);
        EXPECT_EQ(Room->bStalkerFight, !Case.bEnds);
        EXPECT_EQ(Invader->CanDie(), Case.bEnds) << "the player may die again once it ended";
    }
}

TEST_F(CombatRoomWavesTest, AForcedStalkerFollowsTheLastWave)
{
    AStalkerManager* Manager = Game.World()->SpawnActor<AStalkerManager>();
    Room->StalkerManager = Manager;
    AddWave({Entry(1)});
    Room->StalkerSpawnPolicy = EStalkerSpawnPolicy::NoSpawn;
    // The manager decides by the policy of its current zone, so the room has to be set before
    // asking. Changing the policy afterwards is picked up without setting the zone again.
    Manager->SetCurrentCombatZone(Room);
    EXPECT_FALSE(Manager->ShouldSpawnStalker()) << "no saved list without a game of our own";
    Room->StalkerSpawnPolicy = EStalkerSpawnPolicy::ForceSpawn;
    EXPECT_TRUE(Manager->ShouldSpawnStalker());
    Start();
    SpawnAll();
    Defeat(1);
    Game.TickFrames(2);
    // With its last member gone the room would normally end; the forced stalker keeps it in
    // progress, and the player cannot die meanwhile.
    EXPECT_TRUE(Room->bStalkerFight);
    EXPECT_TRUE(Room->IsInProgress());
    EXPECT_FALSE(Invader->CanDie());
}

TEST_F(CombatRoomWavesTest, EachWaveClearsTheFiltersItsWaveBeforeLeftOnThePlayerThenPutsOnItsOwn)
{
    // The containers can stay at their defaults, because the log records just the channel tags.
    Room->CombatRoomData.CombatRoomFilterMap.Add(TAG_Character_Type_Fire, FilterContainer());
    AddWave({Entry(1)});
    ::Wave& Second = AddWave({Entry(1)});
    Second.bOverrideFilter = true;
    Second.FilterMap.Add(TAG_Character_Type_Ice, FilterContainer());
    Start();
    SpawnAll();
    Defeat(1);
    Game.TickFrames(1);
    ASSERT_EQ(Room->CurrentWaveIndex, 1);
    SpawnAll();
    Defeat(1);
    Game.TickFrames(1);
    ASSERT_EQ(Room->CurrentWaveIndex, 2);
    // The first wave puts on the room's Fire. The second takes Fire off before it adds its own
    // Ice, and does not put Fire back, because its map replaces the room's. Passing the last wave
    // takes Ice off, so each add has its remove.
    const TArray<FString> Expected = {TEXT("Add Character.Type.Fire"), TEXT("Remove Character.Type.Fire"),
                                      TEXT("Add Character.Type.Ice"), TEXT("Remove Character.Type.Ice")};
    EXPECT_EQ(Game.Events().Events, Expected) << *Game.Events().Join();
    EXPECT_TRUE(Room->CurrentFilters.IsEmpty());
}

TEST_F(CombatRoomWavesTest, AnEarlyWaveWaitsForACutsceneStartWhenItsEndWaveCutsceneCannotPlayNow)
{
    UWaveTestCutscene* Cutscene = NewObject<UWaveTestCutscene>(Room);
    Cutscene->bCheckPlayerState = true; // and the invader tells no state: it cannot play now
    Room->CombatRoomData.Cutscenes.Add(ECombatRoomState::EndWave, ::CutScene{Cutscene});
    // One living member is more than 0, so the ticks do not advance the room and the request below
    // is the only cause of a change.
    Room->CombatRoomData.NextWaveConditionAmount = 0; // the living member holds the wave
    AddWave({Entry(1)});
    AddWave({Entry(1)});
    Start();
    SpawnAll();
    // True means that the request was accepted, not that the wave has changed: the index stays at
    // 0 until a cutscene starts.
    EXPECT_TRUE(Room->SpawnNextWaveCombatRoom());
    EXPECT_EQ(Room->CurrentWaveIndex, 0) << "it waits for a cutscene to start";
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(Room);
    ASSERT_NE(Cutscenes, nullptr);
    // Any cutscene's start releases the waiting wave; the context sent here is an empty one.
    Cutscenes->OnCutsceneStarted.Broadcast(CutsceneContext());
    EXPECT_EQ(Room->CurrentWaveIndex, 1);
    SpawnAll();
    // The second wave is fully spawned and could be left early, so an index of 1 shows that the
    // first start also ended the waiting.
    Cutscenes->OnCutsceneStarted.Broadcast(CutsceneContext());
    EXPECT_EQ(Room->CurrentWaveIndex, 1) << "it waited for one start only";
}
