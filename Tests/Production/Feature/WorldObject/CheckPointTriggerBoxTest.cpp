// Checkpoints: the box's identifier, taking it by walking in (respawn points, notice, record,
// save), its taken state across reloads, the retriggerable box's notice cooldown, the falling box,
// a combat room's save, and the player's respawn with its fall penalty, qi and currencies.
#include "Feature/WorldObject/CheckPointTriggerBox.h"
#include "../GameCore/GameCoreTestSupport.h"
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "Feature/Camera/Controller/PlayerCameraControllerRotateBehind.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Checkpoint/CheckPointComponent.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/CheckPointWidget.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Where the player waits between walks. The boxes stand at X 500 to 1300 and reach 100 cm each
// way, so this point overlaps none of them.
const FVector Away(-2000.0, 0.0, 100.0);

// A running play map with an empty save in Slot1 and a possessed player at Away. The tests compare
// three places a checkpoint can reach: the respawn points in the player's component, the record in
// the game instance and the save on disk.
class CheckPointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Game = Runs.GameInstance();
        ASSERT_NE(Game, nullptr);
        // An empty save has to be on disk first: SavedCheckPoint can then load it and give None
        // until a box really saves, which keeps "nothing saved yet" apart from "no save found".
        ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(NewObject<UMainSaveGame>(), TEXT("Slot1"), 0));
        Game->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), FName(TEXT("Slot1")));
        Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        // Assigned by hand so that Notices has a widget whose renders it can count.
        Controller->CheckPointWidget = CreateWidget<UCheckPointWidget>(Controller);
        Player = Runs.World()->SpawnActor<ACharacterPlayerBase>(Away, FRotator::ZeroRotator);
        ASSERT_NE(Player, nullptr);
        // Without this the player could drift or fall while the loop ticks; here it moves by
        // SetActorLocation and by the respawns alone.
        Player->GetCharacterMovement()->DisableMovement();
        Controller->Possess(Player);
        CheckPoint = Player->GetCheckPointComponent();
        ASSERT_NE(CheckPoint, nullptr);
    }
    void TearDown() override { Runs.Stop(); }

    // A box 200 cm wide at Location whose spawn point is 50 cm ahead of it, turned to face +Y; the
    // box is set up before its begin play.
    ACheckPointTriggerBox* SpawnBox(const FVector& Location,
                                    const std::function<void(ACheckPointTriggerBox&)>& SetUpBox = {},
                                    FName ID = FName(TEXT("CP_A")))
    {
        const FTransform Where(Location);
        auto* Box = Runs.World()->SpawnActorDeferred<ACheckPointTriggerBox>(
            ACheckPointTriggerBox::StaticClass(), Where);
        Box->UniqueID = ID;
        // Relative to the box, so a box at X 500 gives a spawn point at X 550 with yaw 90, the
        // numbers the tests below expect.
        Box->SpawnTransform = FTransform(FRotator(0.0, 90.0, 0.0), FVector(50.0, 0.0, 0.0));
        Cast<UBoxComponent>(Box->GetCollisionComponent())->SetBoxExtent(FVector(100.0));
        if (SetUpBox)
        {
            // Runs after the defaults above and before FinishSpawning, so a test can override them
            // and the box still sees its switches when its play begins.
            SetUpBox(*Box);
        }
        Box->FinishSpawning(Where);
        return Box;
    }
    // Two teleports make one visit: the first starts the overlap and the second ends it. Without
    // the step back to Away, the next walk would begin inside the box and start no new overlap.
    void WalkThrough(const ACheckPointTriggerBox& Box)
    {
        Player->SetActorLocation(Box.GetActorLocation());
        Player->SetActorLocation(Away);
    }
    // Counts notices through the widget's renders, so a test compares totals rather than asking
    // whether a notice is up at the moment.
    int32 Notices() const { return Controller->GetCheckPointWidget()->GetRenderCount(); }
    FName SavedCheckPoint() const
    {
        const auto* OnDisk = Cast<UMainSaveGame>(UGameplayStatics::LoadGameFromSlot(TEXT("Slot1"), 0));
        return OnDisk ? OnDisk->CurrentLevelProgressionSaveData.CheckPointData.UniqueID
                      : FName(TEXT("<none>"));
    }
    // The record in memory. It can be ahead of SavedCheckPoint, as it is for a box without
    // bInstantSave.
    const CheckPointData& Record() const { return Game->CurrentLevelProgressionSaveData.CheckPointData; }

    FGameRuns Runs;
    UProductionGameInstance* Game = nullptr;
    AControllerPlayerBase* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    UCheckPointComponent* CheckPoint = nullptr;
};
} // namespace

TEST_F(CheckPointTest, ConstructionNamesTheBoxOnceWithAnUpperCaseGuid)
{
    // NAME_None leaves the box without an identifier, so it must make its own: map name, box name
    // and a GUID, joined by underscores.
    ACheckPointTriggerBox* Box = SpawnBox(FVector(500.0, 0.0, 100.0), {}, NAME_None);
    const FString ID = Box->GetUniqueID().ToString();
    const FString Prefix = Runs.World()->GetMapName() + TEXT("_") + Box->GetName() + TEXT("_");
    ASSERT_TRUE(ID.StartsWith(*Prefix, ESearchCase::CaseSensitive)) << *ID;
    const FString Digits = ID.Mid(Prefix.Len());
    // A GUID written as bare digits is 32 characters long; the loop then refuses lower-case hex
    // digits as well as separators.
    ASSERT_EQ(Digits.Len(), 32) << *ID;
    for (int32 Index = 0; Index < Digits.Len(); ++Index)
    {
        const TCHAR Digit = Digits[Index];
        EXPECT_TRUE((Digit >= '0' && Digit <= '9') || (Digit >= 'A' && Digit <= 'F')) << *Digits;
    }
    // Construction can run more than once for an actor. A second run that made a new GUID would
    // cut the box off from what was saved under the old one.
    Box->OnConstruction(Box->GetActorTransform());
    EXPECT_EQ(Box->GetUniqueID().ToString(), ID) << "an identifier once set stays";
    // The box is registered under the identifier it just made, and has its entry in the level's
    // record before anyone walks in.
    EXPECT_EQ(Game->GetCurrentLevelCheckPointTriggerBoxByID(Box->GetUniqueID()), Box);
    EXPECT_TRUE(Game->CurrentLevelProgressionSaveData.CheckPointCollisionData.Contains(Box->GetUniqueID()));
}

TEST_F(CheckPointTest, AFreshBoxSetsBothPointsShowsTheNoticeAndSavesOnce)
{
    // Values set by the test, so the hit points and qi found in the record below can have come
    // from this player alone.
    Player->HitPoint.Value = 70.0f;
    Player->Qi.Value = 2;
    ACheckPointTriggerBox* Box = SpawnBox(FVector(500.0, 0.0, 100.0));
    ASSERT_FALSE(Box->WasTriggered());
    WalkThrough(*Box);

    // The box at X 500 plus the 50 cm of its spawn transform. An ordinary box sets the falling
    // point to the same place as the respawn point.
    const FVector Spawn(550.0, 0.0, 100.0);
    EXPECT_TRUE(CheckPoint->SpawnLocation.Equals(Spawn, 0.01));
    EXPECT_TRUE(CheckPoint->FallingSpawnLocation.Equals(Spawn, 0.01));
    EXPECT_NEAR(CheckPoint->SpawnRotation.Yaw, 90.0, 0.01);
    EXPECT_NEAR(CheckPoint->FallingSpawnRotation.Yaw, 90.0, 0.01);
    EXPECT_TRUE(Box->WasTriggered());
    EXPECT_EQ(Notices(), 1);
    EXPECT_EQ(Record().UniqueID, FName(TEXT("CP_A")));
    EXPECT_EQ(Record().LevelName, FName(*Runs.World()->GetMapName()));
    EXPECT_TRUE(Record().CurrentPlayerTransform.GetLocation().Equals(Spawn, 0.01));
    EXPECT_EQ(Record().CurrentPlayerHP, 70.0f);
    EXPECT_EQ(Record().CurrentPlayerQi, 2.0f);
    // Find gives a pointer to the entry. The entry itself must be true, not merely present, since
    // an untaken box has one too.
    EXPECT_TRUE(*Game->CurrentLevelProgressionSaveData.CheckPointCollisionData.Find(FName(TEXT("CP_A"))));
    EXPECT_EQ(SavedCheckPoint(), FName(TEXT("CP_A")));

    // Taken: walking in again changes nothing.
    CheckPoint->UpdateSpawnLocation(FVector::ZeroVector);
    // Both traces of the first visit are wiped, so a second taking would show up as a new point or
    // a new identifier.
    Game->CurrentLevelProgressionSaveData.CheckPointData.UniqueID = NAME_None;
    WalkThrough(*Box);
    EXPECT_EQ(CheckPoint->SpawnLocation, FVector::ZeroVector);
    EXPECT_EQ(Notices(), 1);
    EXPECT_TRUE(Record().UniqueID.IsNone());
}

TEST_F(CheckPointTest, WithoutInstantSaveTheRecordStaysInMemory)
{
    // The switch is turned off before the box begins play. Taking it still fills the record, while
    // the slot on disk keeps the empty save from SetUp.
    ACheckPointTriggerBox* Box =
        SpawnBox(FVector(500.0, 0.0, 100.0), [](ACheckPointTriggerBox& B) { B.bInstantSave = false; });
    WalkThrough(*Box);
    EXPECT_EQ(Record().UniqueID, FName(TEXT("CP_A")));
    EXPECT_TRUE(SavedCheckPoint().IsNone());
}

TEST_F(CheckPointTest, TheTakenStateComesBackFromTheLevelRecord)
{
    // Entered before the box is spawned, because the box takes its state from the record as it
    // starts.
    Game->CurrentLevelProgressionSaveData.CheckPointCollisionData.Add(FName(TEXT("CP_Taken")), true);
    ACheckPointTriggerBox* Taken = SpawnBox(FVector(500.0, 0.0, 100.0), {}, FName(TEXT("CP_Taken")));
    ACheckPointTriggerBox* Unknown = SpawnBox(FVector(900.0, 0.0, 100.0), {}, FName(TEXT("CP_Unknown")));
    EXPECT_TRUE(Taken->WasTriggered());
    EXPECT_FALSE(Unknown->WasTriggered()) << "no entry: untaken";
    WalkThrough(*Taken);
    // A box restored as taken is silent: no notice and no new record, just like one taken in this
    // session.
    EXPECT_EQ(Notices(), 0);
    EXPECT_TRUE(Record().UniqueID.IsNone());
    WalkThrough(*Unknown);
    EXPECT_EQ(Record().UniqueID, FName(TEXT("CP_Unknown")));

    // A retriggerable box starts untaken whatever the record says.
    Game->CurrentLevelProgressionSaveData.CheckPointCollisionData.Add(FName(TEXT("CP_Again")), true);
    ACheckPointTriggerBox* Again = SpawnBox(
        FVector(1300.0, 0.0, 100.0), [](ACheckPointTriggerBox& B) { B.bRetriggerable = true; },
        FName(TEXT("CP_Again")));
    EXPECT_FALSE(Again->WasTriggered());
    // Spawning the box also turns its entry back from true to false, so the record agrees with the
    // box.
    EXPECT_FALSE(
        *Game->CurrentLevelProgressionSaveData.CheckPointCollisionData.Find(FName(TEXT("CP_Again"))));
}

// The walks fall at 0, 5, 14.9 and 24.91 s. The one at 14.9 s is more than 10 s after the first
// notice and still shows none, because the walk at 5 s restarted the wait; the last comes 10.01 s
// after the walk before it and shows the second notice.
TEST_F(CheckPointTest, ARetriggerableBoxSavesEveryTimeAndShowsTheNoticeOncePerTenSeconds)
{
    ACheckPointTriggerBox* Box =
        SpawnBox(FVector(500.0, 0.0, 100.0), [](ACheckPointTriggerBox& B) { B.bRetriggerable = true; });
    WalkThrough(*Box);
    // Cleared so that the next walk has to write the identifier again to pass.
    Game->CurrentLevelProgressionSaveData.CheckPointData.UniqueID = NAME_None;
    Runs.GetLoop().Tick(5.0);
    WalkThrough(*Box);
    EXPECT_EQ(Record().UniqueID, FName(TEXT("CP_A"))) << "saved again";
    // It never stays taken, which is what lets each walk save again.
    EXPECT_FALSE(Box->WasTriggered());
    EXPECT_EQ(Notices(), 1);
    // The second walk restarted the cooldown: 9.9 s later still no notice, after 10 s one.
    Runs.GetLoop().Tick(9.9);
    WalkThrough(*Box);
    EXPECT_EQ(Notices(), 1);
    Runs.GetLoop().Tick(10.01);
    WalkThrough(*Box);
    EXPECT_EQ(Notices(), 2);
}

TEST_F(CheckPointTest, AFallingBoxMovesOnlyTheFallingPointAndSavesNothing)
{
    ACheckPointTriggerBox* Box = SpawnBox(
        FVector(500.0, 0.0, 100.0), [](ACheckPointTriggerBox& B) { B.bRespawnFromFallingCheckPoint = true; },
        FName(TEXT("CP_Fall")));
    // Kept for comparison: the falling box must leave the ordinary respawn point exactly as it
    // was.
    const FVector Ordinary = CheckPoint->SpawnLocation;
    WalkThrough(*Box);
    EXPECT_TRUE(CheckPoint->FallingSpawnLocation.Equals(FVector(550.0, 0.0, 100.0), 0.01));
    EXPECT_EQ(CheckPoint->SpawnLocation, Ordinary);
    EXPECT_TRUE(Record().UniqueID.IsNone());
    EXPECT_TRUE(SavedCheckPoint().IsNone());
    EXPECT_EQ(Notices(), 0);
    EXPECT_FALSE(Box->WasTriggered());
    // A falling box keeps no taken state, so it has neither a registration nor an entry in the
    // level's record, unlike the boxes above.
    EXPECT_EQ(Game->GetCurrentLevelCheckPointTriggerBoxByID(FName(TEXT("CP_Fall"))), nullptr)
        << "unregistered";
    EXPECT_FALSE(
        Game->CurrentLevelProgressionSaveData.CheckPointCollisionData.Contains(FName(TEXT("CP_Fall"))));
}

TEST_F(CheckPointTest, ACombatRoomSaveRecordsTheBoxTransformWhereverThePlayerStands)
{
    ACheckPointTriggerBox* Box = SpawnBox(FVector(500.0, 0.0, 100.0));
    // Called directly, with the player still at Away. The recorded X of 550 therefore comes from
    // the box and not from the player's own X of -2000.
    Box->OnSaveData(Player);
    ASSERT_TRUE(Box->WasTriggered());
    EXPECT_TRUE(Record().CurrentPlayerTransform.GetLocation().Equals(FVector(550.0, 0.0, 100.0), 0.01));

    // Taken already: the respawn point stays, the record is written and saved again.
    CheckPoint->UpdateSpawnLocation(FVector::ZeroVector);
    Game->CurrentLevelProgressionSaveData.CheckPointData.UniqueID = NAME_None;
    // A new value shows that the second save reads the player again rather than repeating the
    // first record.
    Player->HitPoint.Value = 12.0f;
    Box->OnSaveData(Player);
    EXPECT_EQ(CheckPoint->SpawnLocation, FVector::ZeroVector);
    EXPECT_EQ(Record().UniqueID, FName(TEXT("CP_A")));
    EXPECT_EQ(Record().CurrentPlayerHP, 12.0f);
    EXPECT_TRUE(Record().CurrentPlayerTransform.GetLocation().Equals(FVector(550.0, 0.0, 100.0), 0.01));
    // Two saves but one notice: the second, on a taken box, shows none.
    EXPECT_EQ(Notices(), 1);
}

TEST_F(CheckPointTest, WalkingInAfterBeginPlayLeavesTheSavedCurrenciesAndOthersDoNothing)
{
    Game->CurrentCharacterProgressionData.Currencies.Add(EPlayerCurrencyType::Exp, 10);
    // The player carries 50 while the saved progression holds 10. If taking the box copied the
    // purse, the saved amount would become 50.
    Player->GetPlayerCurrencyComponent()->SetCurrency(EPlayerCurrencyType::Exp, 50);
    ACheckPointTriggerBox* Box = SpawnBox(FVector(500.0, 0.0, 100.0));
    WalkThrough(*Box);
    EXPECT_EQ(Game->CurrentCharacterProgressionData.Currencies[EPlayerCurrencyType::Exp], 10);

    // An enemy (any character that is not the player) walking into a fresh box does nothing.
    ACheckPointTriggerBox* Other = SpawnBox(FVector(900.0, 0.0, 100.0), {}, FName(TEXT("CP_B")));
    // Spawned 500 cm to the side of Away so that it doesn't start inside the player.
    auto* Enemy =
        Runs.World()->SpawnActor<ACharacterBase>(Away + FVector(0.0, 500.0, 0.0), FRotator::ZeroRotator);
    ASSERT_NE(Enemy, nullptr);
    Enemy->SetActorLocation(Other->GetActorLocation());
    EXPECT_FALSE(Other->WasTriggered());
    // Still the first box's identifier: the enemy wrote no record either.
    EXPECT_EQ(Record().UniqueID, FName(TEXT("CP_A")));
}

TEST_F(CheckPointTest, AFallCostsItsShareButNeverKills)
{
    struct FCase
    {
        float HitPoints;
        float Expected;
    };
    // The penalty is 25 percent of the maximum of 200, so 50 points whatever the player has left:
    // 200 gives 150, 100 gives 50, and 30 would give -20 but stops at 1.
    const FCase Cases[] = {{30.0f, 1.0f}, {100.0f, 50.0f}, {200.0f, 150.0f}};
    CheckPoint->HealthPenaltyPercentile = 25.0f;
    CheckPoint->UpdateFallingSpawnLocation(FVector(0.0, 300.0, 100.0));
    Player->HitPoint.MaxValue = 200.0f;
    for (const FCase& Case : Cases)
    {
        Player->HitPoint.Value = Case.HitPoints;
        // True asks for the respawn after a fall, which uses the falling point set above; false,
        // in the next test, is the ordinary one.
        CheckPoint->Respawn(true);
        EXPECT_EQ(Player->GetHitPoint(), Case.Expected) << Case.HitPoints;
        EXPECT_TRUE(Player->GetActorLocation().Equals(FVector(0.0, 300.0, 100.0), 0.01));
    }
}

TEST_F(CheckPointTest, AnOrdinaryRespawnRestoresFullHitPointsTheSavedQiAndTheSavedCurrencies)
{
    // Four different starting values, so full hit points (200) and kept qi (4) can't be mistaken
    // for one another or for a reset to the maximum.
    Player->HitPoint.MaxValue = 200.0f;
    Player->HitPoint.Value = 20.0f;
    Player->Qi.MaxValue = 5;
    Player->Qi.Value = 4;
    CheckPoint->Respawn(false);
    EXPECT_EQ(Player->GetHitPoint(), 200.0f);
    EXPECT_EQ(Player->GetQiValue(), 4) << "no checkpoint taken: the qi stays";

    ACheckPointTriggerBox* Box = SpawnBox(FVector(500.0, 0.0, 100.0));
    // The walk records a qi of 1, and the player then gains up to 5. The respawn must bring back
    // the 1, neither the current amount nor the maximum.
    Player->Qi.Value = 1;
    WalkThrough(*Box);
    Player->Qi.Value = 5;
    // Saved 10, carried 50. An ordinary respawn replaces the carried amount with the saved one.
    Game->CurrentCharacterProgressionData.Currencies.Add(EPlayerCurrencyType::Exp, 10);
    Player->GetPlayerCurrencyComponent()->SetCurrency(EPlayerCurrencyType::Exp, 50);
    CheckPoint->Respawn(false);
    EXPECT_EQ(Player->GetQiValue(), 1);
    EXPECT_TRUE(Player->GetActorLocation().Equals(FVector(550.0, 0.0, 100.0), 0.01));
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 90.0, 0.01);
    EXPECT_EQ(Player->GetPlayerCurrencyComponent()->GetCurrency(EPlayerCurrencyType::Exp), 10)
        << "what was earned since the save is lost";
    const UPlayerCameraControllerRotateBehind* RotateBehind =
        Player->GetPlayerCameraComponent()->GetCameraControllerRotateBehind();
    ASSERT_NE(RotateBehind, nullptr);
    EXPECT_TRUE(RotateBehind->IsActive()) << "the view turns behind the player";

    // A temporary progression keeps the currencies the player has.
    Game->CurrentCharacterProgressionData.bUseTemporaryProgression = true;
    // The last respawn left 10, so the purse is filled again; the saved amount is still 10, and
    // staying at 50 proves it was not applied.
    Player->GetPlayerCurrencyComponent()->SetCurrency(EPlayerCurrencyType::Exp, 50);
    CheckPoint->Respawn(false);
    EXPECT_EQ(Player->GetPlayerCurrencyComponent()->GetCurrency(EPlayerCurrencyType::Exp), 50);
}
