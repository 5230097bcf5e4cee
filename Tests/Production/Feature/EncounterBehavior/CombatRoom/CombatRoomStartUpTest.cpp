// A combat room's start-up: its identifiers from placement, the search for the level's pool, the
// initialisation from the level save and its part in the loading screen's warm-up.
#include "Feature/Encounter/CombatRoom/CombatRoom.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTriggerBox.h"
#include "Feature/Encounter/CombatRoom/InvaderInterface.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Loading/LoadingCheckerSubsystem.h"
#include "Components/CapsuleComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>


namespace
{
// A plain enemy that the passed-room test places inside and outside the room's area.
class AStartUpTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AStartUpTestEnemy, ACharacterAIBase)
};

// Stands in for the player: a character that also carries the invader interface.
class AStartUpTestInvader : public ACharacterBase, public IInvaderInterface
{
    DECLARE_CLASS(AStartUpTestInvader, ACharacterBase)
};

class CombatRoomStartUpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Instance = Game.GameInstanceAs<UProductionGameInstance>();
        ASSERT_NE(Instance, nullptr);
    }

    // A room spawned at Location with the identifier Name: it starts up as it begins play.
    ACombatRoom* SpawnRoom(const TCHAR* Name, const FVector& Location, bool bPassed = false)
    {
        // The record must be stored before the room finishes spawning, since start-up reads it
        // under the room's identifier and decides there whether the room was already passed.
        if (bPassed)
        {
            CombatRoomSaveData Record;
            Record.bIsPass = true;
            Instance->AddCurrentCombatZoneData(FName(Name), Record);
        }
        FActorSpawnParameters Parameters;
        // Construction is deferred so that the identifier is set before start-up uses it to find
        // the save record. Set after FinishSpawning, it would come too late for a passed record to
        // be found.
        Parameters.bDeferConstruction = true;
        ACombatRoom* Room = Game.World()->SpawnActor<ACombatRoom>(ACombatRoom::StaticClass(), FTransform(Location),
                                                                  Parameters);
        Room->UniqueID = FName(Name);
        Room->CombatRoomData.WaveList.Reset();
        Room->FinishSpawning(FTransform(Location));
        return Room;
    }
    ACharacterPoolActor* SpawnPool()
    {
        return Game.World()->SpawnActor<ACharacterPoolActor>(FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator);
    }
    // The box joins the room after its start-up, which is early enough for the warm-up tests
    // because they begin the warm-up later.
    ACombatRoomTriggerBox* AddActivationBox(ACombatRoom* Room, const FVector& Location)
    {
        ACombatRoomTriggerBox* Box = Game.World()->SpawnActor<ACombatRoomTriggerBox>(Location, FRotator::ZeroRotator);
        Room->CombatRoomData.ActivationBoxes.Add(Box);
        return Box;
    }
    // The player's pawn, possessed by player 0.
    AStartUpTestInvader* SpawnPlayerPawn(const FVector& Location)
    {
        AStartUpTestInvader* Pawn = Game.World()->SpawnActor<AStartUpTestInvader>(Location, FRotator::ZeroRotator);
        // Flying keeps gravity from pulling the pawn down in a world without a floor. Its distance
        // to the boxes and its overlaps stay as placed while time advances.
        Pawn->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
        UGameplayStatics::GetPlayerController(Game.World(), 0)->Possess(Pawn);
        return Pawn;
    }
    // The level's loading gate, held open (a test world's gate may have finished already).
    void HoldLoadingGate()
    {
        ULoadingCheckerSubsystem* Gate = ULoadingCheckerSubsystem::Get(Game.World());
        ASSERT_NE(Gate, nullptr);
        Gate->bIsFinished = false;
    }

    FEngineTestFixture Game{FEngineTestOptions::WithGameInstance(UProductionGameInstance::StaticClass())};
    UProductionGameInstance* Instance = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AStartUpTestEnemy, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AStartUpTestInvader, "/Script/ProductionTests")
{
    // The C++ base class alone does not tell the reflection system about the interface, so it is
    // registered here.
    Class.Interface<IInvaderInterface>();
}

// Follows one room through repeated construction. The room's identifier is made once and kept,
// while the checkpoint's is made when the flag is on, kept as long as it stays on, and cleared
// when it goes off.
TEST_F(CombatRoomStartUpTest, PlacementNamesTheRoomOnceAndItsCheckpointOnlyWithItsFlag)
{
    ACombatRoom* Room = Game.World()->SpawnActor<ACombatRoom>(FVector::ZeroVector, FRotator::ZeroRotator);
    // Both identifiers begin with the map name and the actor name, each followed by an underscore.
    const FString Prefix = Game.World()->GetMapName() + TEXT("_") + Room->GetName() + TEXT("_");
    // 32 upper-case hexadecimal digits, then Suffix.
    const auto IsGuidThen = [](const FString& Text, const FString& Suffix)
    {
        // The length is checked first, so the loop below can read indices 0 to 31 without leaving
        // the text. With "_CheckPoint" (11 characters) the expected length is 32 + 11 = 43.
        if (Text.Len() != 32 + Suffix.Len() || !Text.EndsWith(*Suffix))
        {
            return false;
        }
        for (int32 Index = 0; Index < 32; ++Index)
        {
            const TCHAR C = Text[Index];
            if (!((C >= '0' && C <= '9') || (C >= 'A' && C <= 'F')))
            {
                return false;
            }
        }
        return true;
    };
    const FString ID = Room->UniqueID.ToString();
    ASSERT_TRUE(ID.StartsWith(*Prefix)) << *ID;
    EXPECT_TRUE(IsGuidThen(ID.Mid(Prefix.Len()), FString())) << *ID;
    EXPECT_TRUE(Room->CheckPointUniqueID.IsNone());

    // Calling construction by hand repeats what happens when a placed actor is constructed again.
    // A new identifier here would cut the room off from its save record.
    Room->OnConstruction(Room->GetActorTransform());
    EXPECT_EQ(Room->UniqueID.ToString(), ID) << "placed again, the identifier is kept";

    Room->bIsUseNewCheckPointTransform = true;
    Room->OnConstruction(Room->GetActorTransform());
    const FString CheckPoint = Room->CheckPointUniqueID.ToString();
    ASSERT_TRUE(CheckPoint.StartsWith(*Prefix)) << *CheckPoint;
    EXPECT_TRUE(IsGuidThen(CheckPoint.Mid(Prefix.Len()), TEXT("_CheckPoint"))) << *CheckPoint;
    EXPECT_FALSE(CheckPoint.StartsWith(*ID)) << "the checkpoint has a GUID of its own";
    // With the flag still on, another construction must keep the checkpoint's identifier and not
    // generate a second one.
    Room->OnConstruction(Room->GetActorTransform());
    EXPECT_EQ(Room->CheckPointUniqueID.ToString(), CheckPoint);

    // Turning the flag off takes effect at the next construction and clears only the checkpoint's
    // identifier.
    Room->bIsUseNewCheckPointTransform = false;
    Room->OnConstruction(Room->GetActorTransform());
    EXPECT_TRUE(Room->CheckPointUniqueID.IsNone());
    EXPECT_EQ(Room->UniqueID.ToString(), ID);
}

// The room searches as it spawns, then again after 1 s and 2 s. InitAttempts counts the searches
// that failed: a pool appearing at 1.5 s is found by the third search, leaving 2, while one
// appearing at 2.5 s comes after three failures, leaving 3.
TEST_F(CombatRoomStartUpTest, APoolAppearingBeforeTheThirdSearchIsUsedALaterOneNever)
{
    struct FCase
    {
        const char* Name;
        double PoolAt;
        bool bFound;
    };
    const FCase Cases[] = {{"pool at 1.5 s, found by the search at 2 s", 1.5, true},
                           {"pool at 2.5 s, after the last search", 2.5, false}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The case name doubles as the room's identifier, so the two rooms never share a save
        // record.
        ACombatRoom* Room = SpawnRoom(*FString(Case.Name), FVector(0.0, 0.0, 0.0));
        EXPECT_EQ(Room->InitAttempts, 1);
        EXPECT_FALSE(Room->bInitialized);
        Game.AdvanceSeconds(Case.PoolAt);
        ACharacterPoolActor* Pool = SpawnPool();
        // Brings both cases to 3 s in total (1.5 + 1.5 and 2.5 + 0.5), past the last search.
        Game.AdvanceSeconds(3.0 - Case.PoolAt);
        // bInitialized turns true even when the searches are given up, so it does not prove that a
        // pool was found. bInitStarted is the flag that tells the two outcomes apart.
        EXPECT_TRUE(Room->bInitialized) << "the gate is not held up either way";
        EXPECT_EQ(Room->bInitStarted, Case.bFound);
        EXPECT_EQ(Room->GetPoolCharacter() == Pool, Case.bFound);
        EXPECT_EQ(Room->InitAttempts, Case.bFound ? 2 : 3);
        EXPECT_EQ(Instance->CurrentLevelProgressionSaveData.CombatZoneData.Contains(Room->UniqueID), Case.bFound)
            << "only an initialised room reads and writes its record";
        // The pool has to be gone before the next case. Otherwise the next room would find it in
        // its first search and the expected failure count of 1 would not hold.
        Pool->Destroy();
        Room->Destroy();
        Game.TickFrames(1);
    }
}

TEST_F(CombatRoomStartUpTest, APassedRoomTakesItsEnemiesOutAndDestroysItself)
{
    // With the pool already present, the room's first search succeeds and start-up completes
    // inside SpawnRoom.
    SpawnPool();
    AStartUpTestEnemy* Inside = Game.World()->SpawnActor<AStartUpTestEnemy>(FVector(0.0, 0.0, 0.0), FRotator::ZeroRotator);
    AStartUpTestEnemy* Outside =
        Game.World()->SpawnActor<AStartUpTestEnemy>(FVector(3000.0, 0.0, 0.0), FRotator::ZeroRotator);
    // Weak pointers can still be asked about an actor after it is destroyed, which the raw
    // pointers cannot.
    const TWeakObjectPtr<AActor> InsideRef(Inside);
    const TWeakObjectPtr<AActor> OutsideRef(Outside);
    ACombatRoom* Passed = SpawnRoom(TEXT("Passed"), FVector::ZeroVector, true);
    EXPECT_TRUE(Passed->bIsPassed);
    // The room destroys itself during its own start-up, so the returned pointer may already be
    // marked. Either sign of destruction is accepted.
    EXPECT_TRUE(Passed->IsActorBeingDestroyed() || !IsValid(Passed));
    Game.TickFrames(2);
    EXPECT_FALSE(InsideRef.IsValid()) << "the enemy standing in the area is taken out";
    EXPECT_TRUE(OutsideRef.IsValid());
    EXPECT_TRUE(Instance->CurrentLevelProgressionSaveData.CombatZoneData[FName(TEXT("Passed"))].bIsPass)
        << "the record stays passed";

    // The control: a room without a record, placed 3000 units from the surviving enemy. It must
    // write a record that is not passed, get its spawn command and stay alive.
    ACombatRoom* Fresh = SpawnRoom(TEXT("Fresh"), FVector(6000.0, 0.0, 0.0));
    EXPECT_TRUE(Fresh->bInitialized);
    EXPECT_FALSE(Fresh->bIsPassed);
    ASSERT_TRUE(Instance->CurrentLevelProgressionSaveData.CombatZoneData.Contains(FName(TEXT("Fresh"))));
    EXPECT_FALSE(Instance->CurrentLevelProgressionSaveData.CombatZoneData[FName(TEXT("Fresh"))].bIsPass);
    EXPECT_NE(Fresh->SpawnCommand, nullptr);
    EXPECT_FALSE(Fresh->IsActorBeingDestroyed());
}

// All three rooms stand at the origin, so only their activation boxes decide which is nearest to
// the pawn. The passed room's box is closest at 200 units but does not count, which leaves Near at
// 800 ahead of Far at 1500.
TEST_F(CombatRoomStartUpTest, WarmUpWaitsForThePawnAndOnlyTheNearestRoomPreloads)
{
    HoldLoadingGate();
    SpawnPool();
    ACombatRoom* Near = SpawnRoom(TEXT("Near"), FVector(0.0, 0.0, 0.0));
    ACombatRoom* Far = SpawnRoom(TEXT("Far"), FVector(0.0, 0.0, 0.0));
    ACombatRoom* PassedInSave = SpawnRoom(TEXT("PassedInSave"), FVector(0.0, 0.0, 0.0));
    AddActivationBox(Near, FVector(800.0, 0.0, 0.0));
    AddActivationBox(Far, FVector(1500.0, 0.0, 0.0));
    AddActivationBox(PassedInSave, FVector(200.0, 0.0, 0.0));
    // Marked as passed only after the room has started up. Had the record been passed before that,
    // the room would have destroyed itself and could not be asked below.
    Instance->CurrentLevelProgressionSaveData.CombatZoneData[FName(TEXT("PassedInSave"))].bIsPass = true;
    for (ACombatRoom* Room : {Near, Far})
    {
        // Both rooms get music to preload, so the missing handle on Far follows from its distance
        // and not from having nothing to load.
        Room->BackgroundMusic = TSoftObjectPtr<USoundBase>(FSoftObjectPath(TEXT("/Game/Audio/RoomMusic.RoomMusic")));
        Room->BeginLevelWarmUp();
        EXPECT_TRUE(Room->bWarmUpRetryPending) << "no pawn yet";
        EXPECT_FALSE(Room->IsLevelWarmUpFinished());
    }
    // Long enough for several retries at 0.1 s, all of them without a pawn, so the room must
    // neither give up nor count as finished.
    Game.AdvanceSeconds(0.35);
    EXPECT_TRUE(Near->bWarmUpRetryPending) << "still retrying every 0.1 s";
    EXPECT_FALSE(Near->IsLevelWarmUpFinished());

    SpawnPlayerPawn(FVector(0.0, 0.0, 0.0));
    // Longer than one retry interval, so at least one retry falls after the pawn was possessed.
    Game.AdvanceSeconds(0.15);
    EXPECT_TRUE(Near->bWarmUpStarted);
    EXPECT_TRUE(Far->bWarmUpStarted);
    EXPECT_TRUE(Near->bPreloadOnWarmUp) << "its box is the nearest of the rooms not passed";
    EXPECT_NE(Near->WarmUpPreloadHandle, nullptr);
    EXPECT_FALSE(Far->bPreloadOnWarmUp);
    EXPECT_EQ(Far->WarmUpPreloadHandle, nullptr);
    // Asked directly, because the warm-up was never begun on this room.
    EXPECT_FALSE(PassedInSave->IsNearestRoomToPlayer()) << "a room passed in the save never counts";
    // Lets the preload complete. Far finishes as well, since a room with nothing to preload must
    // not hold up the loading screen.
    Game.TickFrames(2);
    EXPECT_TRUE(Near->IsLevelWarmUpFinished());
    EXPECT_TRUE(Far->IsLevelWarmUpFinished());
}

// The room stands 3000 units from the pawn while its load box surrounds the pawn, so it is the box
// and not the distance to the room that causes the loading.
TEST_F(CombatRoomStartUpTest, ThePlayerStartingInALoadBoxPlacesTheRoomAtWarmUp)
{
    HoldLoadingGate();
    SpawnPool();
    ACombatRoom* Room = SpawnRoom(TEXT("Loading"), FVector(3000.0, 0.0, 0.0));
    ACombatRoomTriggerBox* Load = Game.World()->SpawnActor<ACombatRoomTriggerBox>(FVector::ZeroVector, FRotator::ZeroRotator);
    Room->CombatRoomData.LoadCombatRoomBoxes.Add(Load);
    AStartUpTestInvader* Pawn = SpawnPlayerPawn(FVector(0.0, 0.0, 0.0));
    // The test character's own profile overlaps no trigger: it is a pawn, as the player is, which
    // the room's boxes overlap.
    Pawn->GetCapsuleComponent()->SetCollisionProfileName(FName(TEXT("Pawn")));
    // Standing in the box for a frame does not load the room here; the checks below tie the
    // loading to the warm-up.
    Game.TickFrames(1);
    EXPECT_FALSE(Room->bLoaded);
    // The pawn is already possessed, so the warm-up starts within this call and needs no retry.
    Room->BeginLevelWarmUp();
    EXPECT_TRUE(Room->bWarmUpStarted);
    EXPECT_TRUE(Room->bLoaded) << "the player stands in its load box";
}
