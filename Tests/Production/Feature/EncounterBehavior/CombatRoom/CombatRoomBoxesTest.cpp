// The boxes and walls around a combat room: load and unload boxes, the player's combat-area
// counter, the enemy-state box and the block zones the room raises while it fights.
#include "Feature/Encounter/CombatRoom/CombatRoom.h"

#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Encounter/CombatRoom/BlockZoneInterface.h"
#include "Feature/Encounter/CombatRoom/CombatRoomLoadBoxes.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTriggerBox.h"
#include "Feature/Encounter/CombatRoom/InvaderInterface.h"
#include "Feature/EncounterBehavior/CombatRoom/CheckEnemyStateTriggerbox.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Sets off the boxes and walls around a combat room and reads the effect from the room's flags,
// the player's counter, the level record or the event log. Most tests call a box's overlap handler
// or broadcast its overlap event by hand, with the actors kept away from the boxes so that nothing
// fires by itself. The last test instead moves a real player capsule into each kind of box. The
// room from SetUp has an ID, a record filed under it and no waves, so activating it brings no wave
// enemies into play.
class ABoxesTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(ABoxesTestEnemy, ACharacterAIBase)
};

class ABoxesTestInvader : public ACharacterBase, public IInvaderInterface
{
    DECLARE_CLASS(ABoxesTestInvader, ACharacterBase)
};

// Writes its raising and lowering to the event log.
class ABoxesTestWall : public ABlockZoneActor
{
    DECLARE_CLASS(ABoxesTestWall, ABlockZoneActor)
public:
    void ActiveBlockZone(AActor* Invader) override
    {
        // The two texts differ, so the log shows whether the room passed the invader on to its
        // wall.
        FTestScope::Get().Events().Add(Invader ? TEXT("Raise") : TEXT("Raise without invader"));
    }
    void DeactiveBlockZone(AActor*) override { FTestScope::Get().Events().Add(TEXT("Lower")); }
};

class CombatRoomBoxesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Instance = Game.GameInstanceAs<UProductionGameInstance>();
        Room = Game.World()->SpawnActor<ACombatRoom>(FVector(0.0, 0.0, 0.0), FRotator::ZeroRotator);
        // The ID comes before the record, which is filed under it; Record looks it up by the same
        // name.
        Room->UniqueID = FName(TEXT("Boxes_Room"));
        Room->CombatRoomData.WaveList.Reset();
        Instance->AddCurrentCombatZoneData(Room->UniqueID, CombatRoomSaveData());
    }
    // One log for the whole test scope, in the order of the calls. A test empties it just before
    // the step it wants to see.
    TArray<FString>& Events() { return FTestScope::Get().Events().Events; }
    const CombatRoomSaveData& Record() const
    {
        // The key has to exist, since a map's [] does not add a missing one; SetUp files the
        // record.
        return Instance->CurrentLevelProgressionSaveData.CombatZoneData[FName(TEXT("Boxes_Room"))];
    }

    FEngineTestFixture Game{FEngineTestOptions::WithGameInstance(UProductionGameInstance::StaticClass())};
    UProductionGameInstance* Instance = nullptr;
    ACombatRoom* Room = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ABoxesTestEnemy, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ABoxesTestInvader, "/Script/ProductionTests")
{
    // Names the interface in the class's reflection data as well; the C++ base class alone does
    // not put it there.
    Class.Interface<IInvaderInterface>();
}
IMPLEMENT_CLASS(ABoxesTestWall, "/Script/ProductionTests") {}

TEST_F(CombatRoomBoxesTest, LoadAndUnloadBoxesFireOnceForAnyActor)
{
    ALoadingCombatRoom* Load = Game.World()->SpawnActor<ALoadingCombatRoom>(FVector(5000.0, 0.0, 0.0), FRotator::ZeroRotator);
    // The second entry points at no room and has to be passed over.
    Load->CombatRooms = {TSoftObjectPtr<ACombatRoom>(Room), TSoftObjectPtr<ACombatRoom>()};
    // A plain actor, neither player nor character: these boxes do not ask who enters.
    AActor* Anyone = Game.World()->SpawnActor<AActor>();
    Load->OnActorBeginOverlap.Broadcast(Load, Anyone);
    EXPECT_TRUE(Load->bTriggered);
    EXPECT_FALSE(Room->bLoaded) << "loading leaves the room's flag alone";

    AUnloadingCombatRoom* Unload =
        Game.World()->SpawnActor<AUnloadingCombatRoom>(FVector(-5000.0, 0.0, 0.0), FRotator::ZeroRotator);
    Unload->CombatRooms = {TSoftObjectPtr<ACombatRoom>(Room)};
    // Unloading destroys the room but must not pass it, or the player would find a fight never
    // fought marked as won.
    Unload->OnActorBeginOverlap.Broadcast(Unload, Anyone);
    EXPECT_TRUE(Unload->bTriggered);
    EXPECT_TRUE(Room->IsActorBeingDestroyed());
    EXPECT_FALSE(Room->bIsPassed);
    EXPECT_FALSE(Record().bIsPass) << "an unloaded room is not saved as won";
    // The room is already on its way out when the box is entered again; the second entry must not
    // write the record either.
    Unload->OnActorBeginOverlap.Broadcast(Unload, Anyone);
    EXPECT_FALSE(Record().bIsPass);
}

TEST_F(CombatRoomBoxesTest, ThePlayersCombatAreaCounterNeverGoesBelowZero)
{
    ACharacterPlayerBase* Player = Game.World()->SpawnActor<ACharacterPlayerBase>(FVector(0.0, 0.0, 3000.0), FRotator::ZeroRotator);
    ASSERT_NE(Player, nullptr);
    ACombatRoomTriggerBox* Box = Game.World()->SpawnActor<ACombatRoomTriggerBox>(FVector(9000.0, 0.0, 0.0), FRotator::ZeroRotator);
    ABoxesTestEnemy* Enemy = Game.World()->SpawnActor<ABoxesTestEnemy>(FVector(0.0, 9000.0, 0.0), FRotator::ZeroRotator);
    // The player keeps one counter for each notify type; this picks the one for combat areas.
    const int32 Counter = static_cast<int32>(EPlayerNotifyType::CombatMode);
    // Leaving without having entered, as when the player starts inside a box.
    Box->NotifyActorEndOverlap(Player);
    EXPECT_FALSE(Player->IsNotifyCharacterActive(Counter)) << "leaving first keeps it at 0";
    Box->NotifyActorBeginOverlap(Player);
    // The enemy's entry must not count for the player: the counter would then be 2, and the player
    // leaving would still show it active.
    Box->NotifyActorBeginOverlap(Enemy);
    EXPECT_TRUE(Player->IsNotifyCharacterActive(Counter));
    Box->NotifyActorEndOverlap(Player);
    EXPECT_FALSE(Player->IsNotifyCharacterActive(Counter));
    Box->NotifyActorEndOverlap(Player);
    // Had the extra leave taken the counter to -1, this entry would only bring it back to 0, and
    // the player would not count as in combat.
    Box->NotifyActorBeginOverlap(Player);
    EXPECT_TRUE(Player->IsNotifyCharacterActive(Counter)) << "the counter stayed at 0, not below";
}

TEST_F(CombatRoomBoxesTest, TheEnemyStateBoxFiresOncePerArming)
{
    ABoxesTestInvader* Pawn = Game.World()->SpawnActor<ABoxesTestInvader>(FVector(0.0, 0.0, 3000.0), FRotator::ZeroRotator);
    Pawn->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
    // The box tells the player by possession, since this pawn's class is not a player class;
    // without it nothing would arm the box.
    UGameplayStatics::GetPlayerController(Game.World(), 0)->Possess(Pawn);
    ABoxesTestEnemy* Enemy = Game.World()->SpawnActor<ABoxesTestEnemy>(FVector(0.0, 9000.0, 0.0), FRotator::ZeroRotator);
    ACheckEnemyStateTriggerbox* Box =
        Game.World()->SpawnActor<ACheckEnemyStateTriggerbox>(FVector(9000.0, 0.0, 0.0), FRotator::ZeroRotator);
    Box->TargetStateType = EFSMAIStateType::Dead;
    Box->NotifyActorBeginOverlap(Pawn);
    // An entry without a target is lost: the target set next does not arm the box, only a new
    // entry does.
    EXPECT_FALSE(Box->bArmed) << "without a target nothing arms";
    Box->TargetEnemy = Enemy;
    Box->NotifyActorBeginOverlap(Enemy);
    EXPECT_FALSE(Box->bArmed) << "only the player arms it";
    Box->NotifyActorBeginOverlap(Pawn);
    EXPECT_TRUE(Box->bArmed);
    // The armed box waits through these frames; it compares the enemy's state as it ticks, not
    // only on entry.
    Game.TickFrames(2);
    EXPECT_TRUE(Box->bArmed) << "the enemy is not in the state yet";
    // Set directly, so the enemy is in the awaited state without any fight or death of its own.
    Enemy->CurrentStateType = EFSMAIStateType::Dead;
    Game.TickFrames(1);
    EXPECT_FALSE(Box->bArmed) << "fired";
    // The enemy is still in the state, but the box has fired and stays disarmed until the player
    // enters again.
    Game.TickFrames(2);
    EXPECT_FALSE(Box->bArmed);
    Box->NotifyActorBeginOverlap(Pawn);
    EXPECT_TRUE(Box->bArmed) << "entering again arms it again";
}

TEST_F(CombatRoomBoxesTest, TheRoomRaisesItsWallsWhileItFightsAndLowersThemAfter)
{
    ABoxesTestWall* Wall = Game.World()->SpawnActor<ABoxesTestWall>(FVector(0.0, 500.0, 0.0), FRotator::ZeroRotator);
    // The second entry is a plain actor without block-zone functions; the room has to skip it and
    // still raise the wall.
    Room->CombatRoomData.BlockZone = {Wall, Game.World()->SpawnActor<AActor>()};
    ABoxesTestInvader* Invader = Game.World()->SpawnActor<ABoxesTestInvader>(FVector(0.0, 0.0, 3000.0), FRotator::ZeroRotator);
    Invader->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
    Events().Reset();
    // The walls go up on activation even though this room has no waves to fight.
    Room->SetUpCombatRoomAndActivate(Invader);
    EXPECT_EQ(Events(), (TArray<FString>{TEXT("Raise")}));
    Room->ResetCombatRoom(false, false);
    // One raise and one lowering, so the reset does not lower a wall twice.
    EXPECT_EQ(Events(), (TArray<FString>{TEXT("Raise"), TEXT("Lower")}));
}

// The room's boxes are the engine's trigger boxes; the player's capsule, whose preset after begin
// play is a character's ("CharacterCollision"), must overlap each one it walks into, and a box
// it never reaches reports nothing.
TEST_F(CombatRoomBoxesTest, ThePlayersCapsuleWalkingInOverlapsEachOfTheRoomsBoxes)
{
    ACharacterPlayerBase* Player =
        Game.World()->SpawnActor<ACharacterPlayerBase>(FVector(0.0, 0.0, 3000.0), FRotator::ZeroRotator);
    ASSERT_NE(Player, nullptr);
    // The overlap depends on the object type of the capsule. If this fails, the box checks below
    // would fail for a reason that has nothing to do with the boxes.
    ASSERT_EQ(Player->GetCapsuleComponent()->GetCollisionObjectType(), ECC_GameTraceChannel5)
        << "the player's capsule is a character's";
    UClass* const BoxClasses[] = {ACombatRoomTriggerBox::StaticClass(), ALoadingCombatRoom::StaticClass(),
                                  AUnloadingCombatRoom::StaticClass(), ACheckEnemyStateTriggerbox::StaticClass()};
    double Y = 0.0;
    for (UClass* BoxClass : BoxClasses)
    {
        // 2000 units apart, so that the player standing in one box touches no other.
        Y += 2000.0;
        const FVector Location(9000.0, Y, 0.0);
        AActor* Box = Game.World()->SpawnActor(BoxClass, &Location);
        ASSERT_NE(Box, nullptr) << *BoxClass->GetName();
        // First beside the box, then in its middle: the overlap has to come from the move and not
        // be there already.
        Player->SetActorLocation(Location + FVector(300.0, 0.0, 0.0));
        EXPECT_FALSE(Box->IsOverlappingActor(Player)) << *BoxClass->GetName();
        // The move itself updates the overlaps, so no frame is ticked before the check.
        Player->SetActorLocation(Location);
        EXPECT_TRUE(Box->IsOverlappingActor(Player)) << *BoxClass->GetName() << " does not see the player walk in";
    }
    // The activation box's own work follows the overlap: the player counts as in a combat area.
    EXPECT_FALSE(Player->IsNotifyCharacterActive(static_cast<int32>(EPlayerNotifyType::CombatMode)))
        << "the player is not in the activation box any more";
    // The spot of the first box in BoxClasses, the activation box, which was placed at Y 2000.
    const FVector Inside(9000.0, 2000.0, 0.0);
    Player->SetActorLocation(Inside);
    EXPECT_TRUE(Player->IsNotifyCharacterActive(static_cast<int32>(EPlayerNotifyType::CombatMode)));
}
