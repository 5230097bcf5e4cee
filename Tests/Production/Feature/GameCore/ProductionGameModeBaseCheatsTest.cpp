/*
 * Runs the game mode's cheat commands as typed console lines and checks their effect on the
 * player, the world, the save slots, the checkpoints and the codex. A line goes through the engine
 * loop's command handling, so parsing of the arguments is tested along with the command. Many
 * commands answer only with an on-screen message, so the fixture clears the message list and
 * helpers compare text, color and display time. Saves are written to slots through the same slot
 * functions the game uses, and results are read back from there.
 */
#include "Components/SceneComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/Checkpoint/CheckPointTriggerBox.h"
#include "Feature/Codex/CodexManagerSubsystem.h"
#include "Feature/GameCore/MainSaveGame.h"
#include "Feature/GameCore/ProductionGameInstance.h"
#include "Feature/GameCore/ProductionGameModeBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "Level/LevelTestSupport.h"
#include "Logging/OutputDeviceRedirector.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The messages use color as a status: red for a refusal or a missing save, green for a finished
// change, cyan for a plain report.
const FColor Red(255, 0, 0);
const FColor Green(0, 255, 0);
const FColor Cyan(0, 255, 255);

class GameModeCheatsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        ASSERT_NE(Game.Player(), nullptr);
        // Messages left over from starting the game would otherwise be taken for the answer to the
        // first command.
        GEngine->ClearOnScreenDebugMessages();
    }

    void Run(const FString& Line) { Game.Runs().GetLoop().Exec(Line, *GLog); }

    // Takes the entry at index 0 as the latest message, or null when there is none. The pointer
    // refers into the message array, so fetch it again after a clear or another command.
    const FOnScreenDebugMessage* LastMessage() const
    {
        const TArray<FOnScreenDebugMessage>& Messages = GEngine->GetOnScreenDebugMessages();
        return Messages.IsEmpty() ? nullptr : &Messages[0];
    }

    // A failed ASSERT leaves only this helper, not the calling test, so a loop over several
    // commands goes on to its next case. It expects ten seconds of display time; messages with
    // another duration need their own checks.
    void ExpectLastMessage(const FString& Text, const FColor& Color)
    {
        const FOnScreenDebugMessage* Message = LastMessage();
        ASSERT_NE(Message, nullptr) << *Text;
        EXPECT_EQ(Message->Message, Text);
        EXPECT_EQ(Message->DisplayColor, Color) << *Text;
        EXPECT_FLOAT_EQ(Message->TimeToDisplay, 10.0f) << *Text;
    }

    // Creates a save that holds nothing but a version, for user index 0, which the checks below
    // use as well.
    static void WriteSave(const TCHAR* Slot, const TCHAR* Version)
    {
        UMainSaveGame* Save = NewObject<UMainSaveGame>();
        Save->SetSaveGameVersion(Version);
        ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Save, Slot, 0));
    }

    FLevelTestGame Game;
};
} // namespace

TEST_F(GameModeCheatsTest, GodModeOnMakesThePlayerImmuneAndOffMakesItDamageable)
{
    ACharacterPlayerBase* Player = Game.Player();
    // Establishes the starting state, since a player who was immune from the beginning would make
    // the next check pass without the command.
    ASSERT_TRUE(Player->CanTakeHitPointDamage());
    Run(TEXT("GodMode true"));
    EXPECT_FALSE(Player->CanTakeHitPointDamage());
    Run(TEXT("GodMode false"));
    EXPECT_TRUE(Player->CanTakeHitPointDamage());
}

TEST_F(GameModeCheatsTest, TimeAndGravityCheatsSetAndReset)
{
    Run(TEXT("SetTimeDilation 0.5"));
    EXPECT_FLOAT_EQ(Game.World()->GetWorldSettings()->TimeDilation, 0.5f);
    Run(TEXT("ResetTimeDilation"));
    EXPECT_FLOAT_EQ(Game.World()->GetWorldSettings()->TimeDilation, 1.0f);

    AProductionGameModeBase* GameMode = AProductionGameModeBase::GetInstance(Game.World());
    Run(TEXT("SetPlayerGravityScale 0.25"));
    EXPECT_FLOAT_EQ(Game.Player()->GetCharacterMovement()->GravityScale, 0.25f);
    Run(TEXT("ResetPlayerGravityScale"));
    // The reset is compared with the default kept by the game mode, not with a fixed 1.0, because
    // a character may have another gravity scale of its own.
    EXPECT_FLOAT_EQ(Game.Player()->GetCharacterMovement()->GravityScale,
                    GameMode->GetDefaultPlayerGravityScale());
}

TEST_F(GameModeCheatsTest, TeleportMovesThePlayer)
{
    Run(TEXT("TeleportToLocation (X=100,Y=200,Z=300)"));
    EXPECT_EQ(Game.Player()->GetActorLocation(), FVector(100.0, 200.0, 300.0));
    // Position and direction are sampled before the move, as the distance is relative to both.
    // With a forward of (1, 0, 0) the player would go from (100, 200, 300) to (150, 200, 310): 50
    // along the facing and 10 straight up.
    const FVector Start = Game.Player()->GetActorLocation();
    const FVector Forward = Game.Player()->GetRootComponent()->GetForwardVector();
    Run(TEXT("TeleportForward 50 10"));
    EXPECT_TRUE(
        Game.Player()->GetActorLocation().Equals(Start + Forward * 50.0 + FVector(0.0, 0.0, 10.0), 1e-3));
}

TEST_F(GameModeCheatsTest, SaveSlotCommandsReportWhatTheyDid)
{
    WriteSave(TEXT("SaveSlot1"), TEXT("1.2.0"));
    struct FCase
    {
        FString Line;
        FString Message;
        FColor Color;
    };
    // The rows build on each other and must stay in this order. The copy creates SaveSlot2, the
    // next rows read 1.2.0, change it to 0.9.1 and read it again, and the deletion makes the last
    // two rows report a missing save.
    const FCase Cases[] = {
        {TEXT("CopySaveSlot Empty SaveSlot2"), TEXT("[CopySaveSlot] No save in slot: Empty"), Red},
        {TEXT("CopySaveSlot SaveSlot1 SaveSlot2"), TEXT("[CopySaveSlot] Copied SaveSlot1 => SaveSlot2"),
         Green},
        {TEXT("LogSaveSlotVersion SaveSlot2"),
         TEXT("[LogSaveSlotVersion] Slot: SaveSlot2, Version: 1.2.0, MigrationFailed: false"), Cyan},
        {TEXT("SetSaveGameVersion SaveSlot2 0.9.1 true"),
         TEXT("[SetSaveGameVersion] Slot SaveSlot2 => version 0.9.1, MigrationFailed=true"), Green},
        {TEXT("LogSaveSlotVersion SaveSlot2"),
         TEXT("[LogSaveSlotVersion] Slot: SaveSlot2, Version: 0.9.1, MigrationFailed: true"), Cyan},
        {TEXT("DeleteSaveSlot SaveSlot2"), TEXT("[DeleteSaveSlot] Deleted slot: SaveSlot2"), Green},
        {TEXT("DeleteSaveSlot SaveSlot2"), TEXT("[DeleteSaveSlot] No save in slot: SaveSlot2"), Red},
        {TEXT("LogSaveSlotVersion SaveSlot2"), TEXT("[LogSaveSlotVersion] No save in slot: SaveSlot2"), Red},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*Case.Line);
        // Cleared for each row, so a command that says nothing fails instead of passing on the
        // previous answer.
        GEngine->ClearOnScreenDebugMessages();
        Run(Case.Line);
        ExpectLastMessage(Case.Message, Case.Color);
    }
    // A version set on an empty slot writes nothing and says nothing.
    GEngine->ClearOnScreenDebugMessages();
    Run(TEXT("SetSaveGameVersion Nothing 1.0 false"));
    EXPECT_EQ(LastMessage(), nullptr);
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Nothing"), 0));
}

TEST_F(GameModeCheatsTest, TypedSlotNamesThatNameNoSlotAreRefusedAndTouchNoFile)
{
    WriteSave(TEXT("SaveSlot1"), TEXT("1.2.0"));
    // The names climb out of the folder with either kind of slash, and some could lead back to the
    // existing save. One line per command shows that copying, deleting, reading and writing all
    // refuse them.
    const TCHAR* const Lines[] = {
        TEXT("CopySaveSlot SaveSlot1 ../SaveSlot1"),
        TEXT("DeleteSaveSlot ../SaveGames/SaveSlot1"),
        TEXT("LogSaveSlotVersion ..\\SaveSlot1"),
        TEXT("SetSaveGameVersion ../SaveSlot1 0.1 true"),
    };
    for (const TCHAR* Line : Lines)
    {
        SCOPED_TRACE(Line);
        GEngine->ClearOnScreenDebugMessages();
        Run(Line);
        const FOnScreenDebugMessage* Message = LastMessage();
        ASSERT_NE(Message, nullptr);
        EXPECT_TRUE(Message->Message.Contains(TEXT("Refused slot name"))) << *Message->Message;
        EXPECT_EQ(Message->DisplayColor, Red);
    }
    // Loads the slot again from storage. Had the last line gone through to this save, the version
    // would be 0.1 and the migration flag true.
    const UMainSaveGame* Save = Cast<UMainSaveGame>(UGameplayStatics::LoadGameFromSlot(TEXT("SaveSlot1"), 0));
    ASSERT_NE(Save, nullptr);
    EXPECT_EQ(Save->GetSaveGameVersion(), TEXT("1.2.0"));
    EXPECT_FALSE(Save->IsMigrationFailed());
}

TEST_F(GameModeCheatsTest, GoToMovesThePlayerAboveTheCheckpointOfTheRowAndRefusesOtherRows)
{
    UProductionGameInstance* GameInstance = Game.Runs().GameInstance();
    ACheckPointTriggerBox* Box = Game.World()->SpawnActor<ACheckPointTriggerBox>();
    Box->UniqueID = TEXT("CP_Gate");
    // An actor keeps its transform on its root component, so the root is attached before the
    // location and rotation are set.
    USceneComponent* Root = NewObject<USceneComponent>(Box);
    Box->SetRootComponent(Root);
    Root->RegisterComponent();
    Box->SetActorLocation(FVector(500.0, -200.0, 40.0));
    Box->SetActorRotation(FRotator(0.0, 90.0, 0.0));
    // Registers the box by hand under its ID, which makes it row 0 of the list that the commands
    // below use.
    GameInstance->AddCurrentLevelCheckPointTriggerBox(Box->UniqueID, Box);

    Run(TEXT("ShowCheckPointIDList"));
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->Message, TEXT("0 : CP_Gate"));

    const FVector Start = Game.Player()->GetActorLocation();
    // With a single checkpoint only row 0 exists, so -1 and 1 are the nearest values outside the
    // range on either side. The player must not move for them.
    for (const TCHAR* Line : {TEXT("GoTo -1"), TEXT("GoTo 1")})
    {
        GEngine->ClearOnScreenDebugMessages();
        Run(Line);
        ASSERT_NE(LastMessage(), nullptr) << Line;
        EXPECT_EQ(LastMessage()->Message, TEXT("There Is No Check Point In This Row!"));
        EXPECT_EQ(LastMessage()->DisplayColor, Red);
        EXPECT_FLOAT_EQ(LastMessage()->TimeToDisplay, 15.0f);
        EXPECT_EQ(Game.Player()->GetActorLocation(), Start) << Line;
    }
    Run(TEXT("GoTo 0"));
    // The player arrives 100 units above the box, 40 + 100 = 140, and takes over its yaw of 90
    // degrees.
    EXPECT_TRUE(Game.Player()->GetActorLocation().Equals(FVector(500.0, -200.0, 140.0), 1e-3));
    EXPECT_NEAR(Game.Player()->GetActorRotation().Yaw, 90.0, 1e-3);
}

TEST_F(GameModeCheatsTest, CodexCheatsSetOneEntryOrAllOfThem)
{
    UCodexManagerSubsystem* Codex = UCodexManagerSubsystem::Get(Game.World());
    ASSERT_NE(Codex, nullptr);
    const FGameplayTag First = FGameplayTag::RequestGameplayTag(TEXT("Item.CharmSlot"));
    const FGameplayTag Second = FGameplayTag::RequestGameplayTag(TEXT("Item.MaxQiUpgrade"));
    // Both tags must be registered, as the codex entries are identified by them.
    ASSERT_TRUE(First.IsValid() && Second.IsValid());
    // One entry is set through the command and the other through the subsystem, so the command for
    // all entries later finds two different states to overwrite.
    Run(TEXT("SetCodexState Item.CharmSlot Traced"));
    Codex->SetCodexState(Second, ECodexState::Veiled, false);
    TArray<CodexSaveDataItem> Entries = Codex->GetAllCodexInfos();
    ASSERT_EQ(Entries.Num(), 2);
    EXPECT_EQ(Entries[0].CodexTag, First);
    EXPECT_EQ(Entries[0].State, ECodexState::Traced);
    EXPECT_FALSE(Entries[0].bShouldNotify);

    Run(TEXT("SetAllCodexState Unveiled"));
    // The local array is a copy, so it has to be fetched again to see the new states. The count
    // stays at two: the command changes existing entries and adds none.
    Entries = Codex->GetAllCodexInfos();
    ASSERT_EQ(Entries.Num(), 2);
    EXPECT_EQ(Entries[0].State, ECodexState::Unveiled);
    EXPECT_EQ(Entries[1].State, ECodexState::Unveiled);
}

TEST_F(GameModeCheatsTest, LoadingASlotMakesItCurrentAndARefusedNameLoadsNothing)
{
    WriteSave(TEXT("SaveSlot1"), TEXT("1.2.0"));
    UProductionGameInstance* GameInstance = Game.Runs().GameInstance();
    // Kept for comparison, because neither a refused name nor a slot without a save may change the
    // current slot.
    const FName Before = GameInstance->GetCurrentSlotName();

    Run(TEXT("LoadSaveSlot ../SaveSlot1"));
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_TRUE(LastMessage()->Message.StartsWith(TEXT("[LoadSaveSlot] Refused slot name: ../SaveSlot1")))
        << *LastMessage()->Message;
    EXPECT_EQ(GameInstance->GetCurrentSlotName(), Before);

    Run(TEXT("LoadSaveSlot Empty"));
    EXPECT_EQ(GameInstance->GetCurrentSlotName(), Before);

    // Only the slot name and the loaded data are checked here; the test does not go on to examine
    // the level that the command opens.
    Run(TEXT("LoadSaveSlotAndOpenCurrentLevel SaveSlot1"));
    EXPECT_EQ(GameInstance->GetCurrentSlotName(), FName(TEXT("SaveSlot1")));
    ASSERT_NE(GameInstance->GetCurrentSaveGameData(), nullptr);
}
