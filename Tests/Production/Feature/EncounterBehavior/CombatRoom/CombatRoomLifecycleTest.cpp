// A combat room's lifecycle: activation by its boxes, the fight to its end with the pass record,
// the reset after the player's death and the load and unload boxes.
#include "Feature/Encounter/CombatRoom/CombatRoom.h"

#include "Components/ShapeComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Combat/PlayerFightSubsystem.h"
#include "Feature/Encounter/CombatRoom/CombatRoomProgressEvents.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTriggerBox.h"
#include "Feature/Encounter/CombatRoom/InvaderInterface.h"
#include "Feature/Encounter/CombatRoom/SpawnWaveCombat.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Plays a combat room from its boxes through its waves to a pass, a reset or an unload, and checks
// what it tells the outside in which order. The invader and a listener on the room's events write
// to one shared log, so their calls can be compared as a single sequence. A test fills the room
// with AddWave and AddBox, calls Init so that the room takes them up, and starts the fight by
// Enter or a direct call; WinWaves then ticks the world and defeats members as they appear. A room
// that is won destroys itself, so Room must not be used after that.
class ALifecycleTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(ALifecycleTestEnemy, ACharacterAIBase)
};

// Writes what the room tells it to the event log.
class ALifecycleTestInvader : public ACharacterBase, public IInvaderInterface
{
    DECLARE_CLASS(ALifecycleTestInvader, ACharacterBase)
public:
    void StartInvadingCombatRoom(ACombatRoom*) override { FTestScope::Get().Events().Add(TEXT("Invade")); }
    void EndInvadingCombatRoom() override { FTestScope::Get().Events().Add(TEXT("Leave")); }
    void OnCombatRoomStatusUpdate(ECombatRoomState State, int32 Wave, bool, bool) override
    {
        // Logs the state as a number and then the wave index: "Status 1 0" is state 1 in the first
        // wave. The two flags are left out.
        FTestScope::Get().Events().Add(FString::Printf(TEXT("Status %d %d"), int32(State), Wave));
    }
};

// A character without the invader interface.
class ALifecycleTestBystander : public ACharacterBase
{
    DECLARE_CLASS(ALifecycleTestBystander, ACharacterBase)
};

// Draws its enemies straight into the world (the pool is only asked to exist).
class ULifecycleTestSpawner : public USpawnInstanceCharacterAI
{
    DECLARE_CLASS(ULifecycleTestSpawner, USpawnInstanceCharacterAI)
public:
    ACharacter* SpawnCharacter(ACharacterPoolActor* Pool, const FTransform& Transform) override
    {
        // The world is taken from the pool, so the room needs a pool actor even though nothing is
        // drawn from it.
        ALifecycleTestEnemy* Enemy =
            Pool->GetWorld()->SpawnActor<ALifecycleTestEnemy>(Transform.GetLocation(), FRotator::ZeroRotator);
        // Without hit points of its own the enemy could count as dead from the start.
        Enemy->HitPoint.SetMaxValue(100.0f);
        Enemy->SetHitPoint(100.0f);
        // Keeps the enemy where it was spawned, as there is no floor to stand on.
        Enemy->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
        return Enemy;
    }
};

// Writes the room's start, end and reset to the event log.
class ULifecycleTestListener : public UObject
{
    DECLARE_CLASS(ULifecycleTestListener, UObject)
public:
    void HandleStart() { FTestScope::Get().Events().Add(TEXT("Start")); }
    void HandleEnd() { FTestScope::Get().Events().Add(TEXT("End")); }
    void HandleReset() { FTestScope::Get().Events().Add(TEXT("Reset")); }
};

class CombatRoomLifecycleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Instance = Game.GameInstanceAs<UProductionGameInstance>();
        ASSERT_NE(Instance, nullptr);
        Room = Game.World()->SpawnActor<ACombatRoom>(FVector(1000.0, 0.0, 0.0), FRotator::ZeroRotator);
        Room->UniqueID = FName(TEXT("Lifecycle_Room"));
        Room->PoolCharacter =
            Game.World()->SpawnActor<ACharacterPoolActor>(FVector(5000.0, 0.0, 0.0), FRotator::ZeroRotator);
        Room->CombatRoomData.WaveList.Reset();
        // The record has to be there before the fight; the tests read from it whether the room was
        // passed.
        Instance->AddCurrentCombatZoneData(Room->UniqueID, CombatRoomSaveData());
        Invader = Game.World()->SpawnActor<ALifecycleTestInvader>(FVector(0.0, 0.0, 500.0), FRotator::ZeroRotator);
        // A room ends only for a living attacker, so the invader needs hit points.
        Invader->HitPoint.SetMaxValue(100.0f);
        Invader->SetHitPoint(100.0f);
        Invader->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
        ULifecycleTestListener* Listener = NewObject<ULifecycleTestListener>(Room);
        // These bindings go through reflection, so each handler is also registered by name where
        // the class is implemented.
        Room->OnCombatRoomStart.AddDynamic(Listener, &ULifecycleTestListener::HandleStart);
        Room->OnCombatRoomEnd.AddDynamic(Listener, &ULifecycleTestListener::HandleEnd);
        Room->OnCombatRoomReset.AddDynamic(Listener, &ULifecycleTestListener::HandleReset);
    }

    SpawnParameter Entry(int32 Amount)
    {
        SpawnParameter Result;
        // A spawner of its own for each entry, with the room as its outer.
        Result.Spawner = NewObject<ULifecycleTestSpawner>(Room);
        Result.SpawnAmount = Amount;
        return Result;
    }
    void AddWave(int32 Amount, bool bManual = false)
    {
        ::Wave& Added = Room->CombatRoomData.WaveList.AddDefaulted_GetRef();
        // Added refers into the wave list, so it must not be kept past the next AddWave, which may
        // move the array.
        Added.SpawnParameters = {Entry(Amount)};
        // The members come a little after the wave begins. Right after activation the wave has
        // none yet; frames have to be ticked first.
        Added.SpawnDelay = 0.1f;
        if (bManual)
        {
            Added.bOverrideWaveMode = true;
            Added.WaveMode = EWaveMode::ManualActivate;
        }
    }
    // An activation box of the room far from the invader; the room binds it at begin play.
    ACombatRoomTriggerBox* AddBox(TArray<AActor*>* List, const FVector& Location)
    {
        ACombatRoomTriggerBox* Box = Game.World()->SpawnActor<ACombatRoomTriggerBox>(Location, FRotator::ZeroRotator);
        if (List)
        {
            List->Add(Box);
        }
        else
        {
            // Without a list the box becomes an activation box; those are kept in a list of their
            // own type, which List cannot point to.
            Room->CombatRoomData.ActivationBoxes.Add(Box);
        }
        return Box;
    }
    void Init()
    {
        // SetUp spawned the room before it had waves or boxes, so both steps are run by hand.
        // Boxes added after this call stay unbound.
        Room->OnInitSpawnWaves();
        Room->BindTriggerBoxes();
    }
    // The invader walks into the box: the box tells whoever the room bound to it.
    void Enter(AActor* Box) { Box->OnActorBeginOverlap.Broadcast(Box, Invader); }
    // Ticks until every spawned member is down, defeating them as they come (at most Frames).
    void WinWaves(int32 Frames = 600)
    {
        // Winning the last wave destroys the room inside this loop, so the weak pointer is asked
        // before Room is touched again.
        const TWeakObjectPtr<ACombatRoom> Alive(Room);
        // Stops when the room is gone or no wave is running. After Frames ticks it simply gives
        // up, and the caller's own checks have to notice.
        for (int32 Frame = 0; Frame < Frames && Alive.IsValid() && !Room->IsActorBeingDestroyed() &&
                              Room->CurrentWaveIndex >= 0;
             ++Frame)
        {
            // A copy, because LeaveCombatRoom changes the room's list while the loop runs over it.
            const TArray<TWeakObjectPtr<ACharacterAIBase>> Members = Room->SpawnedMembers;
            for (const TWeakObjectPtr<ACharacterAIBase>& Member : Members)
            {
                if (ACharacterAIBase* Alive = Member.Get(); Alive && !Alive->IsDead())
                {
                    // The hit points go first, so that the member leaves as defeated.
                    Alive->SetHitPoint(0.0f);
                    Room->LeaveCombatRoom(Alive);
                }
            }
            // Lets the next wave's delay run and its members spawn.
            Game.TickFrames(1);
        }
    }
    TArray<FString>& Events() { return FTestScope::Get().Events().Events; }
    const CombatRoomSaveData& Record() const
    {
        return Instance->CurrentLevelProgressionSaveData.CombatZoneData[FName(TEXT("Lifecycle_Room"))];
    }

    FEngineTestFixture Game{FEngineTestOptions::WithGameInstance(UProductionGameInstance::StaticClass())};
    UProductionGameInstance* Instance = nullptr;
    ACombatRoom* Room = nullptr;
    ALifecycleTestInvader* Invader = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ALifecycleTestEnemy, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ALifecycleTestInvader, "/Script/ProductionTests")
{
    // Makes the interface known to reflection too. The bystander class goes without it and so
    // stands for a character that is no invader.
    Class.Interface<IInvaderInterface>();
}
IMPLEMENT_CLASS(ALifecycleTestBystander, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ULifecycleTestSpawner, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ULifecycleTestListener, "/Script/ProductionTests")
{
    // AddDynamic binds by function, so a handler missing here could not be bound in SetUp.
    REFLECT_FUNCTION(Class, HandleStart);
    REFLECT_FUNCTION(Class, HandleEnd);
    REFLECT_FUNCTION(Class, HandleReset);
}

TEST_F(CombatRoomLifecycleTest, AFightFromItsBoxToItsEndIsSavedPassedOnceAndLeavesNothing)
{
    AddWave(2);
    AddWave(1);
    ACombatRoomTriggerBox* Box = AddBox(nullptr, FVector(3000.0, 0.0, 500.0));
    AActor* Load = AddBox(&Room->CombatRoomData.LoadCombatRoomBoxes, FVector(3000.0, 3000.0, 500.0));
    AActor* Fight = AddBox(&Room->CombatRoomData.FightAreaTriggerBoxes, FVector(3000.0, -3000.0, 500.0));
    Init();
    // No members were given to the world list, so their placing is marked as done by hand.
    Room->bMembersPlaced = true;
    Enter(Box);
    ASSERT_EQ(Room->CurrentWaveIndex, 0);
    // The invader hears of the invasion first, then the start is broadcast, and the status with
    // wave 0 comes last.
    EXPECT_EQ(Events(), (TArray<FString>{TEXT("Invade"), TEXT("Start"), TEXT("Status 1 0")}));
    EXPECT_FALSE(Box->GetActorEnableCollision()) << "the running room's boxes are off";
    EXPECT_TRUE(Room->bLoaded);
    UPlayerFightSubsystem* Fights = UPlayerFightSubsystem::Get(Game.World());
    ASSERT_NE(Fights, nullptr);
    EXPECT_TRUE(Fights->IsInFight()) << "the running room counts as the player's fight";
    // Cuts off the start, so that the next comparison sees the end alone.
    Events().Reset();

    // Taken before the win, while all four actors live; weak pointers can still be asked once the
    // room has taken its boxes with it.
    const TArray<TWeakObjectPtr<AActor>> Parts = {Room, Box, Load, Fight};
    WinWaves();
    EXPECT_FALSE(Fights->IsInFight());
    // Each of the two waves reports state 2. The closing status carries -1, since no wave is
    // running by then.
    EXPECT_EQ(Events(), (TArray<FString>{TEXT("Status 2 0"), TEXT("Status 2 1"), TEXT("End"), TEXT("Leave"),
                                         TEXT("Status 3 -1")}));
    EXPECT_TRUE(Record().bIsPass);
    EXPECT_TRUE(Record().bSummonCacheMonster);
    Game.TickFrames(1);
    for (int32 Index = 0; Index < Parts.Num(); ++Index)
    {
        // Either already collected or marked for destruction counts as gone.
        EXPECT_FALSE(Parts[Index].IsValid() && !Parts[Index]->IsActorBeingDestroyed()) << "part " << Index;
    }
    // The room was destroyed by its win, so the pointer is dropped.
    Room = nullptr;
}

TEST_F(CombatRoomLifecycleTest, TheLastMemberLeavingEndsTheRoomOnlyForALivingAttacker)
{
    enum class EAttacker
    {
        Alive,
        Dead,
        Gone,
    };
    struct FCase
    {
        const char* Name;
        EAttacker Attacker;
        bool bEnds;
    };
    const FCase Cases[] = {
        {"a living attacker wins the room", EAttacker::Alive, true},
        {"a dead attacker's room neither ends nor is passed", EAttacker::Dead, false},
        {"a room whose attacker is gone is won by nobody", EAttacker::Gone, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // A new room for each case, since the one that is won destroys itself.
        ACombatRoom* Fought =
            Game.World()->SpawnActor<ACombatRoom>(FVector(1000.0, 0.0, 0.0), FRotator::ZeroRotator);
        // The ID is built from the attacker's value, as in Lifecycle_EndRoom_0 for the living one.
        // Each case thus has its own record, and the pass of the first cannot show up in the next.
        const FName RoomID(FString::Printf(TEXT("Lifecycle_EndRoom_%d"), int32(C.Attacker)));
        Fought->UniqueID = RoomID;
        Fought->PoolCharacter = Room->PoolCharacter;
        Instance->AddCurrentCombatZoneData(Fought->UniqueID, CombatRoomSaveData());
        Fought->CombatRoomData.WaveList.Reset();
        ::Wave& Only = Fought->CombatRoomData.WaveList.AddDefaulted_GetRef();
        SpawnParameter One;
        One.Spawner = NewObject<ULifecycleTestSpawner>(Fought);
        One.SpawnAmount = 1;
        Only.SpawnParameters = {One};
        Only.SpawnDelay = 0.1f;
        Fought->OnInitSpawnWaves();
        Fought->bMembersPlaced = true;
        ALifecycleTestInvader* Attacker =
            Game.World()->SpawnActor<ALifecycleTestInvader>(FVector(0.0, 0.0, 500.0), FRotator::ZeroRotator);
        Attacker->HitPoint.SetMaxValue(100.0f);
        Attacker->SetHitPoint(100.0f);
        Attacker->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
        // The gone attacker is collected while the room goes on: asked after by a weak pointer.
        const TWeakObjectPtr<ALifecycleTestInvader> WeakAttacker(Attacker);
        Fought->SetUpCombatRoomAndActivate(Attacker);
        // Long enough for the wave's delay of 0.1 seconds to pass and its member to appear.
        Game.TickFrames(30);
        ASSERT_FALSE(Fought->SpawnedMembers.IsEmpty());
        // Every member but the last dies first.
        while (Fought->SpawnedMembers.Num() > 1)
        {
            // Always the first: leaving takes the member off the list, which is also what brings
            // this loop to its end.
            ACharacterAIBase* Member = Fought->SpawnedMembers[0].Get();
            ASSERT_NE(Member, nullptr);
            Member->SetHitPoint(0.0f);
            Fought->LeaveCombatRoom(Member);
        }
        if (C.Attacker == EAttacker::Dead)
        {
            // The attacker is dead but still in the world, unlike in the next branch, where the
            // room's reference to it comes up empty.
            Attacker->SetHitPoint(0.0f);
        }
        else if (C.Attacker == EAttacker::Gone)
        {
            Attacker->Destroy();
            Game.TickFrames(1);
        }
        // The room may destroy itself when the last member leaves, so the outcome is asked through
        // a weak pointer.
        const TWeakObjectPtr<ACombatRoom> Weak(Fought);
        ACharacterAIBase* Last = Fought->SpawnedMembers[0].Get();
        ASSERT_NE(Last, nullptr);
        Last->SetHitPoint(0.0f);
        Fought->LeaveCombatRoom(Last);
        // Gives a room time to end late; the cases that expect no end would be worth little if
        // checked at once.
        Game.TickFrames(60);
        const bool bEnded = !Weak.IsValid() || Weak->IsActorBeingDestroyed();
        EXPECT_EQ(bEnded, C.bEnds);
        // Read from the game instance by ID, because the room may no longer exist.
        EXPECT_EQ(Instance->CurrentLevelProgressionSaveData.CombatZoneData[RoomID].bIsPass, C.bEnds)
            << "the pass record is written with the end alone";
        if (!bEnded)
        {
            // A room that did not end would otherwise stand in the same place as the next case's
            // room.
            Fought->Destroy();
        }
        if (WeakAttacker.IsValid())
        {
            WeakAttacker->Destroy();
        }
        Game.TickFrames(1);
    }
}

TEST_F(CombatRoomLifecycleTest, TheFightAnnouncesItsStartEachWavesMembersAndEndAndThePass)
{
    AddWave(2);
    AddWave(1);
    ACombatRoomTriggerBox* Box = AddBox(nullptr, FVector(3000.0, 0.0, 500.0));
    Init();
    Room->bMembersPlaced = true;
    TArray<FString> Heard;
    // Both events are static and outlive the test, while the functions added hold references to
    // its locals. The handles are kept so that they can be removed again below.
    const FDelegateHandle Progress = FCombatRoomProgressEvents::OnAnyProgress().AddLambda(
        [&Heard](ACombatRoom*, ECombatRoomProgress What, int32 Wave)
        {
            // Indexed by the value of the progress, so the names have to stay in the order of the
            // enum.
            const TCHAR* Names[] = {TEXT("Started"), TEXT("WaveStarted"), TEXT("WaveEnded"), TEXT("Passed")};
            // Only the wave events carry a number: "WaveStarted 0", but plain "Started".
            Heard.Add(What == ECombatRoomProgress::Started || What == ECombatRoomProgress::Passed
                          ? FString(Names[int32(What)])
                          : FString::Printf(TEXT("%s %d"), Names[int32(What)], Wave));
        });
    const FDelegateHandle Spawned = ACombatRoom::OnAnyEnemySpawned().AddLambda(
        [&Heard, this](ACharacterAIBase*, USpawnWaveCombat*)
        { Heard.Add(FString::Printf(TEXT("Member %d"), Room->CurrentWaveIndex)); });

    Enter(Box);
    WinWaves();
    FCombatRoomProgressEvents::OnAnyProgress().Remove(Progress);
    ACombatRoom::OnAnyEnemySpawned().Remove(Spawned);
    // Waves of two and one give two members under 0 and one under 1. Each wave ends before the
    // next starts, and the pass comes last.
    EXPECT_EQ(Heard, (TArray<FString>{TEXT("Started"), TEXT("WaveStarted 0"), TEXT("Member 0"), TEXT("Member 0"),
                                      TEXT("WaveEnded 0"), TEXT("WaveStarted 1"), TEXT("Member 1"),
                                      TEXT("WaveEnded 1"), TEXT("Passed")}));
    Room = nullptr;
}

TEST_F(CombatRoomLifecycleTest, ARoomThatEndsTheDialogClearsTheSubtitlesWhenItStarts)
{
    USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(Game.World());
    ASSERT_NE(Subtitles, nullptr);
    for (const bool bEnd : {false, true})
    {
        SCOPED_TRACE(bEnd);
        // Lasts 30 seconds and no time passes here, so only the room can have cleared it.
        Subtitles->ShowSubtitle(FText(), FText::FromString(TEXT("line")), ESubtitlePriority::Dialogue, 0, 30.0f);
        Room->CombatRoomData.WaveList.Reset();
        AddWave(1);
        Room->bEndSubtitleDialog = bEnd;
        // Activated directly, without an invader: clearing the subtitles does not depend on who
        // starts the room.
        Room->ActivateCombatRoom();
        EXPECT_EQ(Subtitles->GetSubtitles().IsEmpty(), bEnd);
        Room->ResetCombatRoom(false, false);
        // Back to no running wave, so that the second pass can activate the same room again.
        Room->CurrentWaveIndex = -1;
        // The first pass leaves its line standing, which must not be counted in the second.
        Subtitles->ClearAllSubtitles();
    }
}

TEST_F(CombatRoomLifecycleTest, APassedRoomDestroyedAgainSavesNothing)
{
    // Only the room's flag is set; the record still says false, so a new write would show as true.
    Room->bIsPassed = true;
    Room->DestroyCombatZone(true);
    EXPECT_FALSE(Record().bIsPass) << "the record was not written again";
    EXPECT_TRUE(Room->IsActorBeingDestroyed());
}

TEST_F(CombatRoomLifecycleTest, ActivationBoxesStartOnlyAnAlertRoomForANativeInvader)
{
    struct FCase
    {
        const char* Name;
        bool bManual;
        bool bBystander;
        bool bStarts;
    };
    const FCase Cases[] = {
        {"an alert room", false, false, true},
        {"a first wave overridden to manual", true, false, false},
        {"a character that is no invader", false, true, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Each case adds its own wave, so the list is emptied first; otherwise the automatic wave
        // of the first case would stay the first wave of the second.
        Room->CombatRoomData.WaveList.Reset();
        AddWave(1, Case.bManual);
        Init();
        AActor* Actor = Case.bBystander
                            ? static_cast<AActor*>(Game.World()->SpawnActor<ALifecycleTestBystander>())
                            : static_cast<AActor*>(Invader);
        // The handler is called directly and without a box: what counts here is the first wave's
        // mode and who enters.
        Room->OnActivateBoxEnter(nullptr, Actor);
        EXPECT_EQ(Room->CurrentWaveIndex, Case.bStarts ? 0 : -1);
        if (Case.bManual)
        {
            // Shows that the manual wave is sound and was only held back from the box.
            Room->SetUpCombatRoomAndActivate(Invader);
            EXPECT_EQ(Room->CurrentWaveIndex, 0) << "started by a call, not by the box";
        }
        // Ends the fight, if there was one, so that the next case finds the room at rest.
        Room->ResetCombatRoom(false, false);
    }
}

TEST_F(CombatRoomLifecycleTest, ActivationBoxesTakeTheGamesTriggerPreset)
{
    ACombatRoomTriggerBox* Box = AddBox(nullptr, FVector(3000.0, 0.0, 500.0));
    const UShapeComponent* Shape = Box->GetCollisionComponent();
    ASSERT_NE(Shape, nullptr);
    EXPECT_EQ(Shape->GetCollisionProfileName(), FName(TEXT("TriggerBoxPreset")));
    EXPECT_EQ(Shape->GetCollisionResponseToChannel(ECC_Pawn), ECR_Overlap) << "the player's capsule";
    // Walls and floors around the box are ignored, so only moving things such as the player's
    // capsule set it off.
    EXPECT_EQ(Shape->GetCollisionResponseToChannel(ECC_WorldStatic), ECR_Ignore);
}

TEST_F(CombatRoomLifecycleTest, ASecondBoxOfARunningRoomDoesNothing)
{
    AddWave(3);
    ACombatRoomTriggerBox* First = AddBox(nullptr, FVector(3000.0, 0.0, 500.0));
    ACombatRoomTriggerBox* Second = AddBox(nullptr, FVector(-3000.0, 0.0, 500.0));
    Init();
    Enter(First);
    ASSERT_EQ(Room->CurrentWaveIndex, 0);
    Events().Reset();
    // Called past the overlap event, because a running room switches the collision of its boxes
    // off; the handler has to refuse by itself too.
    Room->OnActivateBoxEnter(Second, Invader);
    // An empty log means no second invasion, start or status.
    EXPECT_TRUE(Events().IsEmpty());
    EXPECT_EQ(Room->CurrentWaveIndex, 0);
}

TEST_F(CombatRoomLifecycleTest, ARoomWithoutWavesOrMembersActivatesAndNeverEnds)
{
    Init();
    Room->SetUpCombatRoomAndActivate(Invader);
    // The wave index in the status is -1, as there is no wave to be in.
    EXPECT_EQ(Events(), (TArray<FString>{TEXT("Start"), TEXT("Status 1 -1")})) << "no invasion without a fight";
    EXPECT_EQ(Room->CurrentWaveIndex, -1);
    // The end comes with the last member leaving. With no members nobody can leave, so time alone
    // must not win the room.
    Game.AdvanceSeconds(2.0);
    EXPECT_FALSE(Room->IsActorBeingDestroyed());
    EXPECT_FALSE(Record().bIsPass);
}

TEST_F(CombatRoomLifecycleTest, AResetWithoutMembersBroadcastsNothing)
{
    // Both flags are on, and still nothing is broadcast: the room has no members to return and
    // none to place.
    EXPECT_FALSE(Room->ResetCombatRoom(true, true));
    EXPECT_TRUE(Events().IsEmpty());
}

TEST_F(CombatRoomLifecycleTest, ThePlayersDeathReturnsTheMembersAndPlacesThemAgainUnlessTheRoomUnloadsThem)
{
    for (const bool bUnload : {false, true})
    {
        SCOPED_TRACE(bUnload ? "unloading on death" : "placing again");
        Room->CombatRoomData.bIsUnloadCombatMemeberOnPlayerDead = bUnload;
        Room->CombatRoomData.WaveList.Reset();
        AddWave(1);
        // Two members that stand in the room apart from the wave, each from an entry of one.
        Room->CombatMemberInWorld = {Entry(1), Entry(1)};
        Init();
        Room->SetUpCombatRoomAndActivate(Invader);
        ASSERT_EQ(Room->CurrentWaveIndex, 0);
        // Only the two placed members; the wave's own enemy is still held back by its delay.
        ASSERT_EQ(Room->SpawnedMembers.Num(), 2);
        // Copied before the reset, which fills the list with new members when it places them
        // again.
        const TArray<TWeakObjectPtr<ACharacterAIBase>> Before = Room->SpawnedMembers;
        Events().Reset();

        const bool bHasMembers = Room->ResetCombatRoom(true, true);
        EXPECT_EQ(Room->CurrentWaveIndex, -1);
        for (const TWeakObjectPtr<ACharacterAIBase>& Old : Before)
        {
            EXPECT_FALSE(Old.IsValid() && !Old->IsActorBeingDestroyed()) << "an old member stayed";
        }
        // The result tells whether the room has members after the reset, so it is false when they
        // are unloaded.
        EXPECT_EQ(bHasMembers, !bUnload);
        // The old members are gone in both cases; two new ones stand in their place unless the
        // room unloads them.
        EXPECT_EQ(Room->SpawnedMembers.Num(), bUnload ? 0 : 2);
        EXPECT_EQ(Events()[0], TEXT("Reset"));
        EXPECT_TRUE(Events().Contains(TEXT("Leave")));
        // The room counts as not loaded even when its members have been placed again.
        EXPECT_FALSE(Room->bLoaded);
        // Clears away the members placed again, so that the second pass starts with none.
        Room->ResetCombatRoom(false, false);
        Events().Reset();
    }
}

TEST_F(CombatRoomLifecycleTest, AnUnloadBoxResetsTheRoomAndDestroysItUnpassed)
{
    AddWave(2);
    AActor* Load = AddBox(&Room->CombatRoomData.LoadCombatRoomBoxes, FVector(3000.0, 3000.0, 500.0));
    AActor* Unload = AddBox(&Room->CombatRoomData.UnloadCombatRoomBoxes, FVector(3000.0, -3000.0, 500.0));
    Room->CombatMemberInWorld = {Entry(1)};
    // Comes after the boxes and the member are added, so that the load and unload boxes are bound.
    Init();
    // Called directly, before the load box was entered: the room has nothing to unload and must
    // stay.
    Room->OnUnloadCombatRoom(Unload, Invader);
    EXPECT_FALSE(Room->IsActorBeingDestroyed()) << "a room not loaded ignores its unload box";
    Enter(Load);
    EXPECT_TRUE(Room->bLoaded);
    EXPECT_EQ(Room->SpawnedMembers.Num(), 1) << "the load box placed the member";
    // A running fight makes the unload stricter: it has to stop the wave as well as remove the
    // member.
    Room->SetUpCombatRoomAndActivate(Invader);
    ASSERT_EQ(Room->CurrentWaveIndex, 0);
    // Weak, because the unload destroys the member.
    const TWeakObjectPtr<ACharacterAIBase> Member = Room->SpawnedMembers[0];

    Enter(Unload);
    EXPECT_TRUE(Room->IsActorBeingDestroyed());
    EXPECT_FALSE(Room->bIsPassed);
    EXPECT_FALSE(Record().bIsPass) << "a fight never won is not saved as won";
    EXPECT_FALSE(Member.IsValid() && !Member->IsActorBeingDestroyed());
}

TEST_F(CombatRoomLifecycleTest, AFailReportsTheWaveReachedCountingFromOne)
{
    AddWave(1);
    AddWave(1);
    Room->OnInitSpawnWaves();
    // With two waves the report is the index plus one, held at 2: no wave gives 0, index 0 gives
    // 1, and an index of 2, past the last wave, still gives 2.
    const struct
    {
        int32 Index;
        int32 Reported;
    } Cases[] = {{-1, 0}, {0, 1}, {1, 2}, {2, 2}};
    for (const auto& Case : Cases)
    {
        // Set by hand; no fight runs, so the report depends only on the index and the number of
        // waves.
        Room->CurrentWaveIndex = Case.Index;
        EXPECT_EQ(Room->GetReportedWave(), Case.Reported) << "wave index " << Case.Index;
    }
    // Leaves the room as one without a running wave before the world is taken down.
    Room->CurrentWaveIndex = -1;
}
