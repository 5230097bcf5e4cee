// A combat room's members: registration and its announcement, pre-placed members (the first wave
// placed as members, retries and the all-or-nothing placement), resolved spawn entries and
// commands to the members.
#include "Feature/Encounter/CombatRoom/CombatRoom.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Encounter/CombatRoom/SpawnWaveCombat.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Save/MainSaveGame.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// An enemy that notes each message from the room before handing it to the base class, so the
// normal behaviour still runs.
class AMemberTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AMemberTestEnemy, ACharacterAIBase)
public:
    // What the room told the member, in order.
    TArray<FString> Notices;
    void OnInvaderEnterCombatRoom(const FVector& AiDestination) override
    {
        // %g drops trailing zeros, so a destination of (300, -200, 50) is noted as "Go 300 -200
        // 50".
        Notices.Add(FString::Printf(TEXT("Go %g %g %g"), AiDestination.X, AiDestination.Y, AiDestination.Z));
        Super::OnInvaderEnterCombatRoom(AiDestination);
    }
    void OnInsideFightArea(AActor* FightArea) override
    {
        Notices.Add(TEXT("In ") + GetNameSafe(FightArea));
        Super::OnInsideFightArea(FightArea);
    }
    void OnOutsideFightArea(AActor* FightArea) override
    {
        Notices.Add(TEXT("Out ") + GetNameSafe(FightArea));
        Super::OnOutsideFightArea(FightArea);
    }
};

// Draws its enemies straight into the world (the pool is only asked to exist); fails while
// Failures is above zero.
class UMemberTestSpawner : public USpawnInstanceCharacterAI
{
    DECLARE_CLASS(UMemberTestSpawner, USpawnInstanceCharacterAI)
public:
    // Each failing call uses one up: with 2, the first two calls return null and the third gives
    // an enemy.
    int32 Failures = 0;
    ACharacter* SpawnCharacter(ACharacterPoolActor* Pool, const FTransform& Transform) override
    {
        if (Failures > 0)
        {
            --Failures;
            return nullptr;
        }
        // Only the location of the transform is used; its rotation and scale do not reach the
        // enemy.
        AMemberTestEnemy* Enemy =
            Pool->GetWorld()->SpawnActor<AMemberTestEnemy>(Transform.GetLocation(), FRotator::ZeroRotator);
        Enemy->HitPoint.SetMaxValue(100.0f);
        Enemy->SetHitPoint(100.0f);
        // Flying movement has no gravity, so the enemy stays at its height without a floor being
        // placed under it.
        Enemy->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
        return Enemy;
    }
};

// Writes the commands a member receives to the event log under the member's name.
class UMemberCommandListener : public UObject
{
    DECLARE_CLASS(UMemberCommandListener, UObject)
public:
    // The handler receives only the command, so the listener itself has to know whose command it
    // was; one listener serves one enemy.
    FString MemberName;
    void HandleCommand(UCommandBase* InCommand)
    {
        (void)InCommand;
        FTestScope::Get().Events().Add(FString::Printf(TEXT("Command %s"), *MemberName));
    }
};

// Gives each test a room at X = 1000 with no waves and a pool actor well outside it. Entry builds
// spawn entries that can be made to fail, and Enemy builds enemies that are not yet members; the
// test decides how they join the room.
class CombatRoomMembersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // Away from the origin, so a test can tell a location relative to the room from one in the
        // world.
        Room = Game.World()->SpawnActor<ACombatRoom>(FVector(1000.0, 0.0, 0.0), FRotator::ZeroRotator);
        Room->UniqueID = FName(TEXT("Members_Room"));
        Room->bDontSaveCombtRoom = true;
        Room->PoolCharacter =
            Game.World()->SpawnActor<ACharacterPoolActor>(FVector(5000.0, 0.0, 0.0), FRotator::ZeroRotator);
        // Cleared so that the wave a test adds is the one at index 0.
        Room->CombatRoomData.WaveList.Reset();
    }

    // Each entry gets a spawner of its own, so the failures asked for are spent by that entry
    // alone and not by its neighbours.
    SpawnParameter Entry(int32 Amount, int32 Failures = 0)
    {
        SpawnParameter Result;
        UMemberTestSpawner* Spawner = NewObject<UMemberTestSpawner>(Room);
        Spawner->Failures = Failures;
        Result.Spawner = Spawner;
        Result.SpawnAmount = Amount;
        return Result;
    }
    // Spawns a living enemy and ties a command listener to it. Name is what the event log shows,
    // not the actor's object name.
    AMemberTestEnemy* Enemy(const TCHAR* Name)
    {
        AMemberTestEnemy* Spawned = Game.World()->SpawnActor<AMemberTestEnemy>();
        Spawned->HitPoint.SetMaxValue(100.0f);
        Spawned->SetHitPoint(100.0f);
        Spawned->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
        // The enemy is the listener's outer, so every enemy carries its own listener.
        UMemberCommandListener* Listener = NewObject<UMemberCommandListener>(Spawned);
        Listener->MemberName = Name;
        Spawned->OnExecuteCommand.AddDynamic(Listener, &UMemberCommandListener::HandleCommand);
        return Spawned;
    }

    FEngineTestFixture Game;
    ACombatRoom* Room = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AMemberTestEnemy, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UMemberTestSpawner, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UMemberCommandListener, "/Script/ProductionTests")
{
    // Needed for the AddDynamic call in Enemy, which binds the handler through reflection.
    REFLECT_FUNCTION(Class, HandleCommand, {"InCommand"});
}

TEST_F(CombatRoomMembersTest, ARegisteredMemberIsAnnouncedOnceAndGetsTheRoomsAgentCheck)
{
    TArray<ACharacterAIBase*> Announced;
    // The delegate belongs to the class, not to one room, and the lambda refers to a local array.
    // The handle is kept so that the binding is removed before that array goes out of scope.
    const FDelegateHandle Handle = ACombatRoom::OnAnyEnemySpawned().AddLambda(
        [&Announced](ACharacterAIBase* Member, USpawnWaveCombat*) { Announced.Add(Member); });
    // The override flag makes the room's setting count for its members; the value below is then
    // handed to the new member.
    Room->CombatRoomData.bIsOverrideIsEnableAgentCheck = true;
    Room->CombatRoomData.bIsEnableAgentCheck = false;
    AMemberTestEnemy* Member = Enemy(TEXT("A"));
    EXPECT_TRUE(Room->RegisterSpawnedMember(Member, SpawnParameter(), FVector::ZeroVector, false));
    // A member already in the list is refused, which the single announcement further down
    // confirms.
    EXPECT_FALSE(Room->RegisterSpawnedMember(Member, SpawnParameter(), FVector::ZeroVector, false));
    AMemberTestEnemy* Dead = Enemy(TEXT("B"));
    // Killed before it is offered: an enemy without hit points is refused and not announced.
    Dead->SetHitPoint(0.0f);
    EXPECT_FALSE(Room->RegisterSpawnedMember(Dead, SpawnParameter(), FVector::ZeroVector, false));
    ACombatRoom::OnAnyEnemySpawned().Remove(Handle);

    // Three attempts, one announcement: neither the duplicate nor the dead enemy reached the
    // delegate.
    EXPECT_EQ(Announced, TArray<ACharacterAIBase*>({Member}));
    EXPECT_EQ(Room->SpawnedMembers.Num(), 1);
    EXPECT_TRUE(Room->bHasMembers);
    EXPECT_FALSE(Member->bIsEnableAgentCheck);
    EXPECT_EQ(Member->GetCombatRoomReference(), Room);
}

TEST_F(CombatRoomMembersTest, TheRoomTellsItsMembersWhereToGoAndWhichFightAreaTheyCrossed)
{
    AMemberTestEnemy* Member = Enemy(TEXT("A"));
    AMemberTestEnemy* Stranger = Enemy(TEXT("B"));
    AActor* Area = Game.World()->SpawnActor<AActor>();
    ASSERT_TRUE(Member && Stranger && Area);
    const FVector Destination(300.0, -200.0, 50.0);
    // The third argument is the destination the member is told to go to on registration; it
    // becomes its first notice.
    ASSERT_TRUE(Room->RegisterSpawnedMember(Member, SpawnParameter(), Destination, false));
    Room->OnInsideFightArea(Area, Member);
    Room->OnInsideFightArea(Area, Stranger);
    Room->OnOutsideFightArea(Area, Member);
    // The comparison covers order too: the destination comes with registration, then the two
    // crossings as they were reported.
    EXPECT_EQ(Member->Notices,
              TArray<FString>({FString(TEXT("Go 300 -200 50")), TEXT("In ") + Area->GetName(),
                               TEXT("Out ") + Area->GetName()}));
    EXPECT_TRUE(Stranger->Notices.IsEmpty()) << "only members hear of the fight areas";
}

TEST_F(CombatRoomMembersTest, CommandsGoToEveryLivingMemberButTheSenderAndTheExcluded)
{
    AMemberTestEnemy* Sender = Enemy(TEXT("Sender"));
    AMemberTestEnemy* Excluded = Enemy(TEXT("Excluded"));
    AMemberTestEnemy* Dead = Enemy(TEXT("Dead"));
    AMemberTestEnemy* Other = Enemy(TEXT("Other"));
    for (AMemberTestEnemy* Member : {Sender, Excluded, Dead, Other})
    {
        // Put straight into the list, so that only the filter in SendCommandToMembers decides who
        // is reached.
        Room->SpawnedMembers.Add(Member);
    }
    // Killed after joining, so it is still listed and only its hit points can keep the command
    // from it.
    Dead->SetHitPoint(0.0f);
    // The command itself is null, as the listeners look only at who receives one. Of four listed
    // members, the sender, the excluded one and the dead one drop out.
    Room->SendCommandToMembers(Sender, nullptr, {Excluded});
    EXPECT_EQ(Game.Events().Events, TArray<FString>({TEXT("Command Other")})) << *Game.Events().Join();
}

TEST_F(CombatRoomMembersTest, APrePlacedFirstWaveBecomesMembersWithAtLeastOneEnemyAnEntry)
{
    Room->bPrePlaceFirstWave = true;
    ::Wave& First = Room->CombatRoomData.WaveList.AddDefaulted_GetRef();
    // Amounts of 0 and 2 give max(1, 0) + 2 = 3 entries, each for a single enemy.
    First.SpawnParameters = {Entry(0), Entry(2)};
    // Runs before loading so that the wave objects already exist; the placement then has to empty
    // their entries as well as those in WaveList.
    Room->OnInitSpawnWaves();
    Room->LoadCombatRoom();
    EXPECT_EQ(Room->CombatMemberInWorld.Num(), 3) << "an entry of amount 0 still gives one";
    EXPECT_EQ(Room->SpawnedMembers.Num(), 3);
    EXPECT_TRUE(Room->bMembersPlaced);
    EXPECT_TRUE(Room->CombatRoomData.WaveList[0].SpawnParameters.IsEmpty());
    // SpawnWaves holds its own copy of the wave data. If only WaveList were emptied, the wave
    // would later spawn the same enemies a second time.
    EXPECT_TRUE(Room->SpawnWaves[0]->Wave.SpawnParameters.IsEmpty()) << "the wave does not spawn them again";

    Room->LoadCombatRoom();
    EXPECT_EQ(Room->SpawnedMembers.Num(), 3) << "a second load places nothing more";
}

TEST_F(CombatRoomMembersTest, GatheredEnemiesKeepTheFirstWaveFromBeingPrePlaced)
{
    Room->bPrePlaceFirstWave = true;
    ::Wave& First = Room->CombatRoomData.WaveList.AddDefaulted_GetRef();
    First.SpawnParameters = {Entry(2)};
    // One gathered entry is enough to stop the pre-placement although the switch is on: the member
    // placed below comes from this entry and not from the wave.
    Room->CombatMemberInWorld.Add(Entry(1));
    Room->LoadCombatRoom();
    EXPECT_EQ(Room->CombatMemberInWorld.Num(), 1);
    EXPECT_EQ(Room->SpawnedMembers.Num(), 1);
    EXPECT_EQ(Room->CombatRoomData.WaveList[0].SpawnParameters.Num(), 1) << "the wave keeps its entry";
}

TEST_F(CombatRoomMembersTest, PrePlacingTheFirstWaveAsksNothingOfTheRoomsOwnSwitchButOfItsState)
{
    // WaveIndex is -1 for a room that has not started and 0 for one in its first wave. Members is
    // the total after the call, including those placed before it.
    struct FCase
    {
        const char* Name;
        int32 FirstWaveEntries;
        int32 WaveIndex;
        bool bPlacedBefore;
        bool bResult;
        int32 Members;
    };
    const FCase Cases[] = {
        {"a waiting room places its first wave", 2, -1, false, true, 2},
        {"a running room places nothing", 2, 0, false, false, 0},
        {"a room without a first-wave entry places nothing", 0, -1, false, false, 0},
        {"a room with enemies placed places nothing more", 2, -1, true, false, 1},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Room->CombatRoomData.WaveList.Reset();
        Room->SpawnedMembers.Reset();
        Room->CombatMemberInWorld.Reset();
        // The cursor and the flag below outlive a case. Left as they were, the next case would
        // count as already placed and start past its first entry.
        Room->NextMemberToPlace = 0;
        Room->bMembersPlaced = false;
        Room->CurrentWaveIndex = Case.WaveIndex;
        ::Wave& First = Room->CombatRoomData.WaveList.AddDefaulted_GetRef();
        for (int32 Index = 0; Index < Case.FirstWaveEntries; ++Index)
        {
            // The amounts are 0 and 1, which place one enemy each, so two entries give two
            // members.
            First.SpawnParameters.Add(Entry(Index));
        }
        // Called again for each case, after the wave is filled, so the wave objects are made from
        // this case's entries.
        Room->OnInitSpawnWaves();
        if (Case.bPlacedBefore)
        {
            Room->CombatMemberInWorld.Add(Entry(1));
            // Places the one gathered entry, which leaves the room with a member and its placement
            // done; the first wave must then stay untouched.
            Room->SpawnPendingMembers(nullptr, 0, nullptr);
        }
        EXPECT_EQ(Room->PrePlaceFirstWave(), Case.bResult) << "the room's bPrePlaceFirstWave stays off";
        EXPECT_EQ(Room->SpawnedMembers.Num(), Case.Members);
        // The entries leave the wave only when they were placed; a refused call must keep them, or
        // those enemies would be lost. The case without entries is empty from the start.
        EXPECT_EQ(Room->CombatRoomData.WaveList[0].SpawnParameters.IsEmpty(),
                  Case.bResult || Case.FirstWaveEntries == 0);
    }
    Room->CurrentWaveIndex = -1;
}

TEST_F(CombatRoomMembersTest, APrePlacedMemberIsRetriedUntilItsThirdFailure)
{
    struct FCase
    {
        const char* Name;
        int32 Failures;
        // Counted from 1; -1 means that the entry was never placed.
        int32 PlacedOnTry;
    };
    const FCase Cases[] = {{"placed at once", 0, 1}, {"failing twice", 2, 3}, {"failing three times", 3, -1}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Room->SpawnedMembers.Reset();
        Room->CombatMemberInWorld = {Entry(1, Case.Failures)};
        Room->NextMemberToPlace = 0;
        Room->bMembersPlaced = false;
        // The retry list and the failure counts are cleared too, otherwise failures of one case
        // would use up the tries of the next.
        Room->RetryMemberIndices.Reset();
        Room->MemberSpawnFailures.Reset();
        int32 PlacedOnTry = -1;
        // Four tries, one beyond the limit. With 3 failures the spawner would succeed on the
        // fourth call, so a result of -1 shows that the room no longer asks. With 2 failures,
        // tries one and two fail and try three places the enemy.
        for (int32 Try = 1; Try <= 4 && PlacedOnTry < 0; ++Try)
        {
            Room->SpawnPendingMembers(nullptr, 0, nullptr);
            PlacedOnTry = Room->SpawnedMembers.IsEmpty() ? -1 : Try;
        }
        EXPECT_EQ(PlacedOnTry, Case.PlacedOnTry);
        // Empty in both outcomes: a placed entry needs no retry and a given-up one gets none.
        EXPECT_TRUE(Room->RetryMemberIndices.IsEmpty());
    }
    EXPECT_TRUE(Game.Log().Contains("pre-placed member 0 failed 3 times; it is given up"));
}

TEST_F(CombatRoomMembersTest, APlacementThatCannotPlaceEveryEnemyIsRolledBack)
{
    ::Wave& First = Room->CombatRoomData.WaveList.AddDefaulted_GetRef();
    First.SpawnParameters = {Entry(1)};
    AMemberTestEnemy* Standing = Enemy(TEXT("Standing"));
    Room->SpawnedMembers.Add(Standing);
    // The first entry succeeds and the second has more failures than the three tries allow, so the
    // placement breaks down with one enemy already in the world.
    TArray<SpawnParameter> Entries = {Entry(1), Entry(1, 5)};
    EXPECT_FALSE(Room->PlaceMembersInWorld(Entries));
    EXPECT_EQ(Room->SpawnedMembers.Num(), 1) << "only the member from before";
    EXPECT_EQ(Room->SpawnedMembers[0].Get(), Standing);
    // From here on the room's bookkeeping must look as it did before the call, so that a later
    // placement starts at the first entry with no old failures.
    EXPECT_TRUE(Room->CombatMemberInWorld.IsEmpty());
    EXPECT_TRUE(Room->RetryMemberIndices.IsEmpty());
    EXPECT_TRUE(Room->MemberSpawnFailures.IsEmpty());
    EXPECT_FALSE(Room->bMembersPlaced);
    EXPECT_EQ(Room->NextMemberToPlace, 0);
    EXPECT_EQ(Room->CombatRoomData.WaveList[0].SpawnParameters.Num(), 1) << "the wave keeps its entry";
    int32 SwitchedOff = 0;
    for (TActorIterator<AMemberTestEnemy> It(Game.World()); It; ++It)
    {
        // The rolled-back enemy still exists in the world, so it is recognised by its disabled AI
        // control. The member from before is left out of the count.
        SwitchedOff += *It != Standing && !It->IsAIControlEnabled() ? 1 : 0;
    }
    EXPECT_EQ(SwitchedOff, 1) << "the enemy placed before the failure went back to the pool";
}

TEST_F(CombatRoomMembersTest, AResolvedEntryStandsAtTheListItsLocationNamesPlacedByTheRoom)
{
    AISpawnPoints& First = Room->CombatRoomData.SpawnTransforms.AddDefaulted_GetRef();
    First.ID = FName(TEXT("Front"));
    // A radius of zero leaves no random offset, so the exact location can be compared.
    First.SpawnRandomRadius = 0.0f;
    // Given relative to the room: 100 plus the room's 1000 is 1100 in the world. The scale of 2 is
    // there to show that it does not reach the resolved entry.
    First.SpawnTransform = {FTransform(FRotator::ZeroRotator, FVector(100.0, 0.0, 0.0), FVector(2.0))};
    AISpawnPoints& Second = Room->CombatRoomData.SpawnTransforms.AddDefaulted_GetRef();
    Second.ID = FName(TEXT("Side"));
    Second.SpawnRandomRadius = 0.0f;
    Second.SpawnTransform = {FTransform(FVector(0.0, 300.0, 0.0))};
    struct FCase
    {
        const TCHAR* LocationID;
        FVector Expected;
        int32 Index;
    };
    // "1" picks the second list by position and "Side" picks the same list by ID. An ID that
    // matches nothing falls back to the room's own location with index -1. Index is the place
    // within the chosen list, hence 0 for the second list too.
    const FCase Cases[] = {
        {TEXT(""), FVector(1100.0, 0.0, 0.0), 0},
        {TEXT("1"), FVector(1000.0, 300.0, 0.0), 0},
        {TEXT("Side"), FVector(1000.0, 300.0, 0.0), 0},
        {TEXT("Nowhere"), FVector(1000.0, 0.0, 0.0), -1},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.LocationID);
        SpawnParameter Authored = Entry(1);
        Authored.SpawnLocationID = FName(Case.LocationID);
        TArray<SpawnParameter> Entries;
        // Starts at a value no case expects, so an index that was not written shows up.
        int32 LastIndex = 7;
        Room->AppendResolvedSpawnParameter(Authored, LastIndex, Entries);
        ASSERT_EQ(Entries.Num(), 1);
        EXPECT_TRUE(Entries[0].StartInGameTransform.GetLocation().Equals(Case.Expected, 1e-3));
        EXPECT_TRUE(Entries[0].StartInGameTransform.GetScale3D().Equals(FVector::OneVector, 1e-6));
        EXPECT_EQ(LastIndex, Case.Index);
    }
}

TEST_F(CombatRoomMembersTest, TheAreaHoldsItsBoxFacesAndNothingBeyond)
{
    Room->SetActorScale3D(FVector(2.0, 1.0, 1.0)); // 200 units to each side along X
    struct FCase
    {
        FVector Location;
        bool bInside;
    };
    // The room stands at X = 1000, so the area runs from 800 to 1200 along X and from -100 to 100
    // along Y and Z. The faces themselves count as inside.
    const FCase Cases[] = {
        {FVector(1200.0, 0.0, 0.0), true},     // on the face of the scaled axis
        {FVector(1200.5, 0.0, 0.0), false},    // just beyond it
        {FVector(800.0, -100.0, 100.0), true}, // a corner of three faces
        {FVector(1000.0, 100.5, 0.0), false},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Room->IsLocationInsideCombatRoomArea(Case.Location), Case.bInside)
            << Case.Location.X << ", " << Case.Location.Y << ", " << Case.Location.Z;
    }
}

TEST(CombatRoomSavedMembersTest, APrePlacedEnemyTheLevelSaveListsAsKilledNeverReturns)
{
    // The game instance is needed because the level save that lists the killed enemies is reached
    // through it.
    FEngineTestFixture Game{FEngineTestOptions::WithGameInstance(UProductionGameInstance::StaticClass())};
    ASSERT_TRUE(Game.IsReady());
    UProductionGameInstance* Instance = Game.GameInstanceAs<UProductionGameInstance>();
    ASSERT_NE(Instance, nullptr);
    ACombatRoom* Room = Game.World()->SpawnActor<ACombatRoom>();
    Room->bDontSaveCombtRoom = true;
    Room->PoolCharacter =
        Game.World()->SpawnActor<ACharacterPoolActor>(FVector(5000.0, 0.0, 0.0), FRotator::ZeroRotator);
    // These spawners have no failures set, so only the ID can keep an enemy from being placed.
    const auto Named = [Room](const TCHAR* UniqueID)
    {
        SpawnParameter Entry;
        Entry.Spawner = NewObject<UMemberTestSpawner>(Room);
        Entry.UniqueID = FName(UniqueID);
        return Entry;
    };
    Room->CombatMemberInWorld = {Named(TEXT("Grunt_Alive")), Named(TEXT("Grunt_Killed"))};

    Instance->CurrentSaveGameData = nullptr;
    ACharacterAIBase* Member = nullptr;
    // Index 0 is the living one, so the refusal comes from the missing save and not from a
    // recorded kill.
    EXPECT_FALSE(Room->SpawnMemberAt(0, Room->GetPoolCharacter(), Member)) << "no level save to ask";

    Instance->CurrentSaveGameData = NewObject<UMainSaveGame>(Instance);
    // The kill is written into the save the room reads, before any placement is tried.
    Instance->GetCurrentLevelProgressionSaveData().KilledCharacterID.Add(FName(TEXT("Grunt_Killed")));
    Room->SpawnPendingMembers(nullptr, 0, nullptr);
    ASSERT_EQ(Room->SpawnedMembers.Num(), 1);
    EXPECT_EQ(Room->CombatMemberInWorld.Num(), 2) << "the killed one's entry stays";
    // A recorded kill is a final answer, not a failed spawn, so it must not enter the retry list.
    EXPECT_TRUE(Room->RetryMemberIndices.IsEmpty()) << "and it is not retried";
}
