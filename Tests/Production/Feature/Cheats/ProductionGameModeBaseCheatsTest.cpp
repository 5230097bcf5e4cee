/*
 * Types console lines into a freshly started test game and checks what the cheat commands did and
 * what they answered. A typed line goes from a fixture's Run through the game loop's Exec, and the
 * result is read back from the player, the game instance, the slot files, the on-screen messages
 * or the captured log. The fixtures start the game in SetUp; those for stats and skills also give
 * it a current save, because the commands they test refuse to work without one or write into it.
 * Many tests walk a table of lines against one running game, so a row often starts from the state
 * the row before it left. Engine-wide state such as on-screen messages, the configuration object
 * and the asset registry outlives a single step, so it is cleared or put back around the checks.
 */
#include "../Codex/CodexTestSupport.h"
#include "../Level/LevelTestSupport.h"
#include "../Skill/SkillTestSupport.h"
#include "../StatusEffect/StatusEffectEventLog.h"
#include "Blueprint/UserWidget.h"
#include "Components/SceneComponent.h"
#include "Data/DataTable.h"
#include "Engine/Engine.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Feature/Cheats/ProductionGameModeBase.h"
#include "Feature/Codex/CodexManagerSubsystem.h"
#include "Feature/GameCore/ChaptersDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/PlayerStatProgressionComponent.h"
#include "Feature/Roguelike/Reward/RoguelikeRewardManager.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Feature/WorldObject/CheckPointTriggerBox.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/WorldSettings.h"
#include "GameplayTagsManager.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogSafeText.h"
#include "Logging/OutputDeviceRedirector.h"
#include "Misc/FileSystem.h"
#include "NativeGameplayTags.h"
#include "SaveGame/SaveGameSlots.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The colour is part of a slot command's answer: red for a refusal or failure, green for a change
// that was made, cyan for a version that was only read.
const FColor Red(255, 0, 0);
const FColor Green(0, 255, 0);
const FColor Cyan(0, 255, 255);

// Base fixture for the cheats that need no current save. googletest builds a new fixture object
// for each test, so Game, and with it the player and the save state in it, starts over every time;
// nothing may rely on what an earlier test typed.
class GameModeCheatsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps googletest from running the test body, which is why the
        // bodies can use Game.Player() without testing it for null again.
        ASSERT_TRUE(Game.Start());
        ASSERT_NE(Game.Player(), nullptr);
        // The message list belongs to the global engine object, not to this fixture. Clearing it
        // after the start means that the first message a test sees comes from a line the test
        // typed.
        GEngine->ClearOnScreenDebugMessages();
    }

    // Passes the text through the console as a player would type it, so argument parsing and
    // refusals are tested together with the command itself. Nothing is returned: a test has to
    // look at the game state, LastMessage or Game.Runs().Log() to learn how the line went.
    void Run(const FString& Line) { Game.Runs().GetLoop().Exec(Line, *GLog); }

    const FOnScreenDebugMessage* LastMessage() const
    {
        const TArray<FOnScreenDebugMessage>& Messages = GEngine->GetOnScreenDebugMessages();
        // Index 0 is taken as the newest message. The result is null when nothing was shown, and
        // otherwise points into the engine's own array, so it must be read before the next Run or
        // clear, either of which can change that array.
        return Messages.IsEmpty() ? nullptr : &Messages[0];
    }

    void ExpectLastMessage(const FString& Text, const FColor& Color)
    {
        const FOnScreenDebugMessage* Message = LastMessage();
        // ASSERT_NE leaves this helper only, not the test that called it. It protects the
        // dereferences below, while the calling test records the failure and goes on with its next
        // case.
        ASSERT_NE(Message, nullptr) << *Text;
        EXPECT_EQ(Message->Message, Text);
        EXPECT_EQ(Message->DisplayColor, Color) << *Text;
        // The slot commands show their answer for 10 seconds. A command with another display time,
        // such as GoTo with its 15 seconds, can't use this helper and has to check the fields
        // itself.
        EXPECT_FLOAT_EQ(Message->TimeToDisplay, 10.0f) << *Text;
    }

    // Writes a save straight to its slot, around the cheats and the game instance. The file then
    // exists while no save is current, which is what the tests of refused loads depend on. The
    // function returns void because ASSERT_TRUE needs that.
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
    // Fixes the starting point: if the player were already immune, the check after "GodMode true"
    // would pass without the command having done anything.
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

    // The default scale is asked from the game mode rather than written as a number, so this test
    // keeps working when the player's default gravity is tuned. The 0.25 set first makes the reset
    // visible.
    AProductionGameModeBase* GameMode = AProductionGameModeBase::GetInstance(Game.World());
    Run(TEXT("SetPlayerGravityScale 0.25"));
    EXPECT_FLOAT_EQ(Game.Player()->GetCharacterMovement()->GravityScale, 0.25f);
    Run(TEXT("ResetPlayerGravityScale"));
    EXPECT_FLOAT_EQ(Game.Player()->GetCharacterMovement()->GravityScale,
                    GameMode->GetDefaultPlayerGravityScale());
}

TEST_F(GameModeCheatsTest, TeleportMovesThePlayer)
{
    // The vector is typed in the engine's (X=,Y=,Z=) text form, without spaces, so that it stays
    // one console argument. An absolute teleport stores the given numbers, hence the exact
    // comparison.
    Run(TEXT("TeleportToLocation (X=100,Y=200,Z=300)"));
    EXPECT_EQ(Game.Player()->GetActorLocation(), FVector(100.0, 200.0, 300.0));
    // Start and Forward must be read before the second teleport, since the expected place is
    // computed from them. The first argument goes along the forward vector and the second straight
    // up: from (100,200,300) and facing (1,0,0), "50 10" would end at (150,200,310). The sum is
    // compared with a tolerance because the forward vector is a computed value.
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
    // The rows form one story about SaveSlot2 and can't be reordered. The copy creates it with
    // version 1.2.0, the next row reads that back, SetSaveGameVersion restamps it to 0.9.1 with
    // the migration flag, and the following read shows both. After the first delete the slot is
    // gone, so the second delete and the last read answer in red.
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
        // Without this clear, a command that shows nothing would be judged by the message of the
        // row before it. With it, LastMessage returns null and the row fails.
        GEngine->ClearOnScreenDebugMessages();
        Run(Case.Line);
        ExpectLastMessage(Case.Message, Case.Color);
    }
    // A version set on an empty slot writes nothing and says so.
    GEngine->ClearOnScreenDebugMessages();
    Run(TEXT("SetSaveGameVersion Nothing 1.0 false"));
    ExpectLastMessage(TEXT("[SetSaveGameVersion] No save in slot: Nothing"), Red);
    // DoesSaveGameExist rules out that setting a version creates the slot in passing, which the
    // message alone would not show.
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Nothing"), 0));
}

TEST_F(GameModeCheatsTest, ReservedAndMissingSlotNamesAreRefusedAndTouchNoFile)
{
    WriteSave(TEXT("SaveSlot1"), TEXT("1.2.0"));
    // Reads the raw file and not the save object, so any rewrite that changes a byte is noticed,
    // even one that would load to the same settings. A file that can't be read gives an empty
    // array.
    const auto Bytes = [](const TCHAR* Slot)
    {
        TArray<uint8> Data;
        IFileSystem::Get().LoadFileToArray(Data, FSaveGameSlots::GetSlotFilePath(Slot));
        return Data;
    };
    // The start-up wrote both settings slots.
    const TArray<uint8> Options = Bytes(TEXT("OptionSetting"));
    const TArray<uint8> Settings = Bytes(TEXT("GameSettings"));
    // Two failed reads would both be empty and compare equal at the end of the test. These checks
    // make sure there is real content to compare.
    ASSERT_FALSE(Options.IsEmpty());
    ASSERT_FALSE(Settings.IsEmpty());
    struct FCase
    {
        const TCHAR* Line;
        const TCHAR* Message;
    };
    // Reserved names are refused as destination, as source, for deletion and for a version change.
    // "gamesettings" in lower case shows that the comparison ignores case, while the answer
    // repeats the name as it was typed. A quoted empty argument is still an argument, so it gets
    // past the argument count and is answered by the command's own missing-name message.
    const FCase Cases[] = {
        {TEXT("CopySaveSlot SaveSlot1 OptionSetting"),
         TEXT("[CopySaveSlot] Refused slot name: OptionSetting (the game keeps its own settings in this "
              "slot)")},
        {TEXT("CopySaveSlot GameSettings SaveSlot2"), TEXT("[CopySaveSlot] Refused slot name: GameSettings "
                                                           "(the game keeps its own settings in this slot)")},
        {TEXT("DeleteSaveSlot OptionSetting"), TEXT("[DeleteSaveSlot] Refused slot name: OptionSetting (the "
                                                    "game keeps its own settings in this slot)")},
        {TEXT("DeleteSaveSlot gamesettings"), TEXT("[DeleteSaveSlot] Refused slot name: gamesettings (the "
                                                   "game keeps its own settings in this slot)")},
        {TEXT("SetSaveGameVersion CostumeSave 0.1 true"),
         TEXT("[SetSaveGameVersion] Refused slot name: CostumeSave (the game keeps its own settings in this "
              "slot)")},
        {TEXT("CopySaveSlot SaveSlot1 \"\""),
         TEXT("[CopySaveSlot] Missing slot name. Usage: CopySaveSlot <SrcSlotName> <DestSlotName>")},
        {TEXT("DeleteSaveSlot \"\""),
         TEXT("[DeleteSaveSlot] Missing slot name. Usage: DeleteSaveSlot <SlotName>")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        GEngine->ClearOnScreenDebugMessages();
        Run(Case.Line);
        ExpectLastMessage(Case.Message, Red);
    }
    EXPECT_EQ(Bytes(TEXT("OptionSetting")), Options);
    EXPECT_EQ(Bytes(TEXT("GameSettings")), Settings);
    // An empty FName is written as "None" in Unreal, so an empty destination that slipped through
    // could end up as a slot of that name. SaveSlot2 is checked for the refused copy out of
    // GameSettings.
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("None"), 0));
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("SaveSlot2"), 0));
}

// A NUL would end the line where C text is read and run a shorter command ("Sl\0ot1" made "Sl"):
// the whole line is refused. Any other control character in a slot name is refused with the name
// escaped. Either way no slot file is written, and the one answer says why.
TEST_F(GameModeCheatsTest, SlotNamesHoldingANulOrAControlCharacterAreRefusedBeforeAnyWrite)
{
    WriteSave(TEXT("SaveSlot1"), TEXT("1.2.0"));
    // Lists the save folder by name. The result is sorted because a file system promises no order,
    // and two listings of the same files must compare equal. A stray file under any name shows up
    // here, also one under a shortened name such as "Sl".
    const auto SlotFiles = []
    {
        TArray<FString> Files;
        IFileSystem::Get().FindFiles(Files, FSaveGameSlots::GetSaveGamesDir(), TEXT("*"));
        Files.Sort();
        return Files;
    };
    const TArray<FString> Before = SlotFiles();
    using namespace std::string_view_literals;
    struct FCase
    {
        // A string_view made with the sv suffix carries its length, so the NUL inside the text is
        // kept. A plain character pointer would end at the NUL, and the test would type a shorter
        // line than the one it means to.
        std::string_view Line;
        const TCHAR* Answer;
    };
    // The first three lines hold a NUL and are refused by the console before a command is picked,
    // so the answer quotes the text up to the NUL and names no command as its sender. The others
    // reach their command and fail on the slot name. The bytes C2 9B are the UTF-8 form of one
    // control character and are escaped byte by byte. In the quoted name the backslash and t are
    // typed as two characters, which the console turns into a tab.
    const FCase Cases[] = {
        {"NewSaveSlot Sl\0ot1 None 0"sv,
         TEXT("Console line refused: it holds a NUL byte after \"NewSaveSlot Sl\"; nothing was run")},
        {"CopySaveSlot SaveSlot1 Sl\0ot1"sv, TEXT("Console line refused: it holds a NUL byte after "
                                                  "\"CopySaveSlot SaveSlot1 Sl\"; nothing was run")},
        {"Arena.UseSlot Sl\0ot1"sv,
         TEXT("Console line refused: it holds a NUL byte after \"Arena.UseSlot Sl\"; nothing was run")},
        {"NewSaveSlot Sl\x01ot1 None 0"sv,
         TEXT("[NewSaveSlot] Refused slot name: Sl\\x01ot1 (the name holds a control character)")},
        {"CopySaveSlot SaveSlot1 Sl\x1Bot1"sv,
         TEXT("[CopySaveSlot] Refused slot name: Sl\\x1Bot1 (the name holds a control character)")},
        {"CopySaveSlot SaveSlot1 Sl\x7Fot1"sv,
         TEXT("[CopySaveSlot] Refused slot name: Sl\\x7Fot1 (the name holds a control character)")},
        {"CopySaveSlot SaveSlot1 Sl\xC2\x9Bot1"sv,
         TEXT("[CopySaveSlot] Refused slot name: Sl\\xC2\\x9Bot1 (the name holds a control character)")},
        {"LoadSaveSlot Sl\x07ot1"sv,
         TEXT("[LoadSaveSlot] Refused slot name: Sl\\x07ot1 (the name holds a control character)")},
        {"CopySaveSlot SaveSlot1 \"Sl\\tot1\""sv,
         TEXT("[CopySaveSlot] Refused slot name: Sl\\tot1 (the name holds a control character)")},
        {"Arena.UseSlot Sl\x1Bot1"sv,
         TEXT("Arena.UseSlot: the slot name \"Sl\\x1Bot1\" is refused (the name holds a control character); "
              "nothing happens")},
    };
    for (const FCase& Case : Cases)
    {
        // The label is escaped as well, because a failing test prints it and the raw control bytes
        // would go to the terminal.
        SCOPED_TRACE(*LogSafeText::Escape(Case.Line));
        Game.Runs().Log().Clear();
        // Building the FString from the view, not from its data pointer, keeps the full length
        // including the NUL.
        Run(FString(Case.Line));
        EXPECT_TRUE(Game.Runs().Log().Contains(Case.Answer)) << *Game.Runs().Log().Text();
        // A line cut at the NUL or split at a control character could also fail as an unknown
        // command. That would leave the files alone too, so the reason for the refusal has to be
        // checked separately from the file list.
        EXPECT_FALSE(Game.Runs().Log().Contains(TEXT("Command not recognized"))) << *Game.Runs().Log().Text();
        EXPECT_EQ(SlotFiles(), Before);
    }
    // NewSaveSlot and LoadSaveSlot make their save current when they succeed, so a null here shows
    // that neither of them got as far as that.
    EXPECT_EQ(Game.Runs().GameInstance()->GetCurrentSaveGameData(), nullptr);
}

TEST_F(GameModeCheatsTest, EveryTypedCheatAnswersWithOneLineAndABadArgumentGetsTheUsage)
{
    struct FCase
    {
        const TCHAR* Line;
        const TCHAR* Answer;
    };
    // An answer is matched as a part of the log line, so a row may give just its beginning, as
    // "OpenNextLevel: " does. GodMode is switched off again before PlayerTakeDamage, which needs a
    // player that can be hit. Both kinds of wrong argument count are covered: "GodMode" has too
    // few and "SetHPToMax extra" one too many.
    const FCase Cases[] = {
        {TEXT("GodMode true"), TEXT("GodMode: on: the player takes no hit-point damage")},
        {TEXT("GodMode false"), TEXT("GodMode: off: the player takes hit-point damage")},
        {TEXT("GodMode maybe"), TEXT("GodMode: bad argument bEnable")},
        {TEXT("GodMode"), TEXT("GodMode needs its arguments. Usage: GodMode <bEnable:bool>")},
        {TEXT("SetHPToMax extra"), TEXT("SetHPToMax takes 0 arguments. Usage: SetHPToMax")},
        {TEXT("SetHPToMax"), TEXT("SetHPToMax: hit points")},
        {TEXT("PlayerTakeDamage 5 Normal Forward Normal"), TEXT("PlayerTakeDamage: hit the player for 5")},
        {TEXT("KillAllEnemies"), TEXT("KillAllEnemies: hit 0 enemies")},
        {TEXT("KillEnemiesInCombatRoom"), TEXT("KillEnemiesInCombatRoom: the player is in no combat room")},
        {TEXT("ShowCheckPointIDList"), TEXT("ShowCheckPointIDList: this level has no checkpoints")},
        {TEXT("OpenNextLevel"), TEXT("OpenNextLevel: ")},
        {TEXT("OpenChapter NoSuchChapter 0"), TEXT("OpenChapter: ")},
        {TEXT("NewSaveAndOpenCurrentLevel Slot1"), TEXT("NewSaveAndOpenCurrentLevel: ")},
        {TEXT("SetQiToMax"), TEXT("SetQiToMax: done")},
        {TEXT("CopySaveSlot"), TEXT("CopySaveSlot needs its arguments. Usage: CopySaveSlot "
                                    "<SrcSlotName:FName> <DestSlotName:FName>")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        Game.Runs().Log().Clear();
        Run(Case.Line);
        // Takes the command name, meaning the text before the first space. "GodMode maybe" has its
        // space at 7, so Left(7) gives "GodMode"; a line without a space makes Find negative, and
        // the full length is used instead.
        const FString Name = FString(Case.Line).Left(FString(Case.Line).Find(TEXT(" ")) >= 0
                                                         ? FString(Case.Line).Find(TEXT(" "))
                                                         : FString(Case.Line).Len());
        EXPECT_EQ(Game.Runs().Log().Count(Case.Answer), 1) << *Game.Runs().Log().Text();
        // The expected answer appearing once is not enough, since a second line with other words
        // could follow it. A usage answer holds the command name twice, as in "GodMode needs its
        // arguments. Usage: GodMode", so the count of 1 is one of log lines and not of
        // occurrences.
        EXPECT_EQ(Game.Runs().Log().Count(Name), 1)
            << "one line names the command: " << *Game.Runs().Log().Text();
        EXPECT_FALSE(Game.Runs().Log().Contains(TEXT("LogScript"))) << "no second report";
    }
}

TEST_F(GameModeCheatsTest, DeletingASlotWhoseFolderCannotBeFlushedReportsTheDeletion)
{
    WriteSave(TEXT("SaveSlot1"), TEXT("1.2.0"));
    // Makes only the flush of the folder fail, after the file itself has been removed. The slot is
    // gone by then, so the player is told that it was deleted, and the doubt about whether the
    // removal survives a power cut goes to the log.
    Game.Runs().FileSystem().FailOperationsOfKind(EFileOp::FlushDirectory);
    Run(TEXT("DeleteSaveSlot SaveSlot1"));
    // The injected failure stays in force until it is cleared. It is lifted before the checks and
    // before the next WriteSave, so that it hits nothing but the command under test.
    Game.Runs().FileSystem().ClearFailures();
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("SaveSlot1"), 0));
    ExpectLastMessage(TEXT("[DeleteSaveSlot] Deleted slot: SaveSlot1"), Green);
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("could not be flushed"))) << "durability goes to the log";

    // The first half deleted the slot, so it is written again for the opposite case: the delete
    // itself fails, the file stays and the answer turns red. The two answers differ in text, so
    // the message left from the first half can't satisfy the last check.
    WriteSave(TEXT("SaveSlot1"), TEXT("1.2.0"));
    Game.Runs().FileSystem().FailOperationsOfKind(EFileOp::Delete);
    Run(TEXT("DeleteSaveSlot SaveSlot1"));
    Game.Runs().FileSystem().ClearFailures();
    EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(TEXT("SaveSlot1"), 0));
    ExpectLastMessage(TEXT("[DeleteSaveSlot] Failed to delete slot: SaveSlot1"), Red);
}

TEST_F(GameModeCheatsTest, TypedSlotNamesThatNameNoSlotAreRefusedAndTouchNoFile)
{
    WriteSave(TEXT("SaveSlot1"), TEXT("1.2.0"));
    // Covers a path as destination and as source, with forward and with backward slashes.
    // "../SaveGames/SaveSlot1" is the telling one: read as a path, it can lead back to the real
    // slot file, so checking whether the file exists behind the name would not be enough to refuse
    // it.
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
    const UMainSaveGame* Save = Cast<UMainSaveGame>(UGameplayStatics::LoadGameFromSlot(TEXT("SaveSlot1"), 0));
    ASSERT_NE(Save, nullptr);
    // Version and migration flag are both checked because the last typed line asks for 0.1 and
    // true. If it had reached the file through its path, both values would have changed.
    EXPECT_EQ(Save->GetSaveGameVersion(), TEXT("1.2.0"));
    EXPECT_FALSE(Save->IsMigrationFailed());
}

TEST_F(GameModeCheatsTest, GoToMovesThePlayerAboveTheCheckpointOfTheRowAndRefusesOtherRows)
{
    UProductionGameInstance* GameInstance = Game.Runs().GameInstance();
    // The box registers itself under its identifier at begin play.
    ACheckPointTriggerBox* Box = Game.World()->SpawnActorDeferred<ACheckPointTriggerBox>(
        ACheckPointTriggerBox::StaticClass(), FTransform::Identity);
    // The identifier has to be set between the deferred spawn and FinishSpawning, because
    // finishing the spawn is what leads to begin play, and the box reads its identifier there.
    Box->UniqueID = TEXT("CP_Gate");
    Box->FinishSpawning(FTransform::Identity);
    // An actor takes its place in the world from its root component, so the box gets one before it
    // is moved. Without a root the location and rotation set below would have nothing to act on,
    // and GoTo would have no place to go to.
    USceneComponent* Root = NewObject<USceneComponent>(Box);
    Box->SetRootComponent(Root);
    Root->RegisterComponent();
    Box->SetActorLocation(FVector(500.0, -200.0, 40.0));
    Box->SetActorRotation(FRotator(0.0, 90.0, 0.0));
    // Adds the box to the level's list by hand under the same identifier. The list still has one
    // row afterwards: row 0 is what ShowCheckPointIDList shows last, and GoTo 1 is refused.
    GameInstance->AddCurrentLevelCheckPointTriggerBox(Box->UniqueID, Box);

    Run(TEXT("ShowCheckPointIDList"));
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->Message, TEXT("0 : CP_Gate"));

    const FVector Start = Game.Player()->GetActorLocation();
    // With one checkpoint in the list, -1 and 1 are the nearest rows on both sides of the valid
    // row 0. The player's place is compared exactly, since a refused line must not move it at all.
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
    // The box stands at height 40 and the player arrives at 140, 100 units above it, while X and Y
    // are taken over unchanged. The player also turns to the yaw of the box, 90 degrees.
    EXPECT_TRUE(Game.Player()->GetActorLocation().Equals(FVector(500.0, -200.0, 140.0), 1e-3));
    EXPECT_NEAR(Game.Player()->GetActorRotation().Yaw, 90.0, 1e-3);
}

namespace
{
// The codex rows of the level: Lore and Keep (Stray has none).
class GameModeCodexCheatsTest : public GameModeCheatsTest
{
protected:
    // Members of the derived fixture are built before SetUp runs, so the table is already in place
    // when the base class starts the game. Moving this into a test body would install it after the
    // start.
    FScopedCodexTable Table{
        {MakeCodexRow(CodexTestTags::Lore, ECodexCategory::Narrative, TEXT("Lore entry")),
         MakeCodexRow(CodexTestTags::Keep, ECodexCategory::Location, TEXT("Keep entry"))}};
};

// "Lore Traced notify, Stray Veiled": the saved codex items in order.
FString SavedCodex()
{
    TArray<FString> Parts;
    // Goes through the saved items in their stored order without sorting, so a test also pins
    // where an entry was inserted. Codex.Test.Lore in state Traced with its flag set becomes "Lore
    // Traced notify"; an empty save gives an empty string.
    for (const CodexSaveDataItem& Item : UCodexManagerSubsystem::GetAllCodexSaveData())
    {
        Parts.Add(
            FString::Printf(TEXT("%s %s%s"), *Item.CodexTag.GetTagLeafName().ToString(),
                            *StaticEnum<ECodexState>()->GetNameStringByValue(static_cast<int64>(Item.State)),
                            Item.bShouldNotify ? TEXT(" notify") : TEXT("")));
    }
    return FString::Join(Parts, TEXT(", "));
}
} // namespace

TEST_F(GameModeCodexCheatsTest, CodexCheatsSetOneEntryOrEveryRowAndTheDumpListsTheSave)
{
    using namespace CodexTestTags;
    UCodexManagerSubsystem* Codex = UCodexManagerSubsystem::Get(Game.World());
    ASSERT_NE(Codex, nullptr);
    // Drops whatever entries the start-up may have saved, so that the dump can be expected to say
    // "no entries saved" and later lists hold just what this test adds.
    Game.Runs().GameInstance()->GetProgressionDataRef().CodexSaveData.Reset();
    Run(TEXT("Codex.Dump"));
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("Codex.Dump: no entries saved; 2 rows")));

    Run(TEXT("SetCodexState Codex.Test.Lore Traced"));
    // Stray has no row in the table, so it is set through the subsystem instead of the command.
    // Its notify flag is then cleared, which makes it easy to see if SetAllCodexState touches it
    // by mistake.
    Codex->SetCodexState(Stray, ECodexState::Veiled, false);
    Codex->ClearCodexShouldNotify(Stray);
    EXPECT_EQ(SavedCodex(), TEXT("Lore Traced notify, Stray Veiled"));

    Run(TEXT("SetAllCodexState Unveiled"));
    // Lore is changed where it stands, Stray keeps its state and its cleared flag, and Keep, which
    // had no entry yet, is added at the end. The command follows the table's rows, not the saved
    // entries.
    EXPECT_EQ(SavedCodex(), TEXT("Lore Unveiled notify, Stray Veiled, Keep Unveiled notify"))
        << "every row, and only the rows";
    Run(TEXT("Codex.Dump"));
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT(
        "Codex.Dump: 3 saved: Codex.Test.Lore Unveiled notify (Narrative \"Lore entry\"), Codex.Test.Stray "
        "Veiled (no row), Codex.Test.Keep Unveiled notify (Location \"Keep entry\"); 2 rows")));
}

TEST_F(GameModeCheatsTest, LoadingASlotMakesItCurrentAndARefusedNameLoadsNothing)
{
    WriteSave(TEXT("SaveSlot1"), TEXT("1.2.0"));
    UProductionGameInstance* GameInstance = Game.Runs().GameInstance();
    // The slot name after the start is remembered instead of assumed. The refused path and the
    // slot without a save must both leave exactly this name current, and the last command then has
    // to replace it.
    const FName Before = GameInstance->GetCurrentSlotName();

    Run(TEXT("LoadSaveSlot ../SaveSlot1"));
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_TRUE(LastMessage()->Message.StartsWith(TEXT("[LoadSaveSlot] Refused slot name: ../SaveSlot1")))
        << *LastMessage()->Message;
    EXPECT_EQ(GameInstance->GetCurrentSlotName(), Before);

    Run(TEXT("LoadSaveSlot Empty"));
    EXPECT_EQ(GameInstance->GetCurrentSlotName(), Before);

    Run(TEXT("LoadSaveSlotAndOpenCurrentLevel SaveSlot1"));
    EXPECT_EQ(GameInstance->GetCurrentSlotName(), FName(TEXT("SaveSlot1")));
    ASSERT_NE(GameInstance->GetCurrentSaveGameData(), nullptr);
}

// ---- Player resources, stats and movement --------------------------------------------------------

namespace
{
// Records the stat broadcasts in the order they arrive.
class UCheatStatListener : public UObject
{
    DECLARE_CLASS(UCheatStatListener, UObject)
public:
    // Dynamic delegates bind to reflected functions, so the handlers need the parameter list of
    // the delegate they are added to and a REFLECT_FUNCTION entry in the class body further down.
    // A new handler has to be added in both places.
    void HandleMaxHitPoint(int32 OldMaxHitPoint, int32 NewMaxHitPoint, bool bInstant)
    {
        Record(TEXT("HP"), OldMaxHitPoint, NewMaxHitPoint, bInstant);
    }
    void HandleMaxQi(int32 OldMaxQi, int32 NewMaxQi, bool bInstant)
    {
        Record(TEXT("Qi"), OldMaxQi, NewMaxQi, bInstant);
    }
    void HandleAttack(int32 OldAttack, int32 NewAttack, bool bInstant)
    {
        Record(TEXT("Attack"), OldAttack, NewAttack, bInstant);
    }
    void HandleHideAll(bool bHide)
    {
        Events.Add(FString::Printf(TEXT("Hide %s"), bHide ? TEXT("on") : TEXT("off")));
    }

    // Grows with each broadcast and is not emptied by the listener. A test that wants the events
    // of one command resets it before typing the line.
    TArray<FString> Events;

private:
    // Gives all three stats one text form, so a test can compare a list of strings: a maximum
    // going from 100 to 150 is "HP 100->150", with " instant" added when the flag is set. A
    // broadcast that changes nothing is recorded too, as "HP 350->350".
    void Record(const TCHAR* Stat, int32 Old, int32 New, bool bInstant)
    {
        Events.Add(
            FString::Printf(TEXT("%s %d->%d%s"), Stat, Old, New, bInstant ? TEXT(" instant") : TEXT("")));
    }
};

// An empty widget class that stands in for the debug menu. It gives OpenCheatMode something to
// create, and its own type lets the test tell that the class set on the game mode was the one
// used.
class UCheatMenuWidget : public UUserWidget
{
    DECLARE_CLASS(UCheatMenuWidget, UUserWidget)
public:
};
} // namespace

IMPLEMENT_CLASS(UCheatStatListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleMaxHitPoint, {"OldMaxHitPoint", "NewMaxHitPoint", "bInstant"});
    REFLECT_FUNCTION(Class, HandleMaxQi, {"OldMaxQi", "NewMaxQi", "bInstant"});
    REFLECT_FUNCTION(Class, HandleAttack, {"OldAttack", "NewAttack", "bInstant"});
    REFLECT_FUNCTION(Class, HandleHideAll, {"bHide"});
}

IMPLEMENT_CLASS(UCheatMenuWidget, "/Script/ProductionTests") {}

TEST_F(GameModeCheatsTest, ResourceCheatsFillResetOrSetThePlayersGauges)
{
    ACharacterPlayerBase* Player = Game.Player();
    // Gives the ignite component its settings before a stack can be gained. It is done once,
    // because the loop resets the gauges and the stack count but leaves the settings alone.
    Player->IgniteSkillComponent->ApplyIgniteSkillSetting(PlayerIgniteSkillSetting());
    struct FCase
    {
        const TCHAR* Line;
        float HitPoint;
        int32 Qi;
        int32 Attack;
        float Ignite;
        int32 IgniteStacks;
    };
    // Every case starts from: 30 of 100 hit points, qi 1 of 5 with a cracked bar, attack 7,
    // ignite gauge 10 of 100, no ignite stack.
    const FCase Cases[] = {
        {TEXT("SetHPToMax"), 100.0f, 1, 7, 10.0f, 0},
        {TEXT("SetQiToMax"), 30.0f, 5, 7, 10.0f, 0},
        {TEXT("SetPlayerAttackDamage 12.9"), 30.0f, 1, 12, 10.0f, 0},
        {TEXT("SetPlayerAttackDamage -3.7"), 30.0f, 1, -3, 10.0f, 0},
        {TEXT("AddBurningBuff 25"), 30.0f, 1, 7, 35.0f, 0},
        {TEXT("AddBurningBuff 500"), 30.0f, 1, 7, 100.0f, 0},
        {TEXT("AddBurningBuff -5"), 30.0f, 1, 7, 10.0f, 0},
        {TEXT("AddIgniteSkillStack"), 30.0f, 1, 7, 10.0f, 1},
    };
    // The expected numbers follow from the common start. Attack takes whole numbers by cutting
    // towards zero, so 12.9 becomes 12 and -3.7 becomes -3. The ignite gauge goes from 10 by 25 to
    // 35, stops at its maximum of 100 for 500, and ignores -5, because the command adds but does
    // not take away.
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        // All values are set again for each row, since each row checks all of them to catch a
        // cheat that changes a neighbour. The maximum comes before the current hit points, so that
        // whatever setting the maximum does to them is overwritten by the 30.
        Player->SetMaxHitPoint(100.0f);
        Player->SetHitPoint(30.0f);
        Player->Qi.MaxValue = 5;
        Player->Qi.Value = 1;
        Player->CrackAmount = 1;
        Player->SetBaseStatusAttackDamage(7);
        Player->IgniteGauge.MaxValue = 100.0f;
        Player->IgniteGauge.Value = 10.0f;
        Player->IgniteSkillComponent->StacksCount.SetValue(0);

        Run(Case.Line);
        EXPECT_FLOAT_EQ(Player->GetHitPoint(), Case.HitPoint);
        EXPECT_EQ(Player->GetQiValue(), Case.Qi);
        EXPECT_EQ(Player->BaseStatusAttackDamage.Value, Case.Attack);
        EXPECT_FLOAT_EQ(Player->GetIgniteGaugeRawValue(), Case.Ignite);
        EXPECT_EQ(Player->IgniteSkillComponent->StacksCount.Value, Case.IgniteStacks);
        // The stack cheat leaves the skill gauge at zero: the fill that earns the stack is used up
        // by it. For the other rows this shows that they don't touch that gauge.
        EXPECT_FLOAT_EQ(Player->IgniteSkillComponent->IgniteSkillGauge.Value, 0.0f);
    }
    // A refill of the qi bar also mends its cracks.
    Player->CrackAmount = 1;
    Player->CriticalCrackAmount = 1;
    Run(TEXT("SetQiToMax"));
    EXPECT_EQ(Player->CrackAmount, 0);
    EXPECT_EQ(Player->CriticalCrackAmount, 0);
}

// A number the console reads is finite, or the line is refused with the command's usage, as a
// number too large for its type is: nothing of the player changes.
TEST_F(GameModeCheatsTest, NumbersThatAreNotFiniteAreRefusedWithTheUsage)
{
    ACharacterPlayerBase* Player = Game.Player();
    Player->SetBaseStatusAttackDamage(7);
    // Gives the gauge a known 10 of 100, so an "AddBurningBuff nan" that got through would show.
    // Location, gravity and attack are noted for the same reason.
    Player->IgniteGauge.MaxValue = 100.0f;
    Player->IgniteGauge.Value = 10.0f;
    const FVector Location = Player->GetActorLocation();
    const float Gravity = Player->GetCharacterMovement()->GravityScale;
    struct FCase
    {
        const TCHAR* Line;
        const TCHAR* Answer;
    };
    // Two layers refuse here. Text that gives no finite number, or 1e999 which is too large for
    // the type, is stopped while the arguments are read, and the answer names the parameter, for a
    // vector even its component. 1e30 fits in a float, so it reaches the command, which refuses it
    // because it is far above the 2147483647 that an int32 can hold. The typed spelling is kept,
    // as 'NaN' shows.
    const FCase Cases[] = {
        {TEXT("SetPlayerAttackDamage nan"),
         TEXT("SetPlayerAttackDamage: bad argument Damage: 'nan' is not a finite number. Usage: "
              "SetPlayerAttackDamage <Damage:float>")},
        {TEXT("SetPlayerAttackDamage -inf"),
         TEXT("SetPlayerAttackDamage: bad argument Damage: '-inf' is not a finite number")},
        {TEXT("SetPlayerAttackDamage 1e999"), TEXT("SetPlayerAttackDamage: bad argument Damage")},
        {TEXT("SetPlayerAttackDamage 1e30"),
         TEXT("SetPlayerAttackDamage: 1e+30 is no attack damage; nothing was changed")},
        {TEXT("TeleportToLocation (X=nan,Y=0,Z=0)"),
         TEXT("TeleportToLocation: bad argument InLocation: InLocation.X is not a finite number. Usage: "
              "TeleportToLocation <InLocation:FVector>")},
        {TEXT("TeleportToLocation (X=0,Y=0,Z=Inf)"),
         TEXT("TeleportToLocation: bad argument InLocation: InLocation.Z is not a finite number")},
        {TEXT("TeleportForward nan 0"),
         TEXT("TeleportForward: bad argument ForwardRange: 'nan' is not a finite number")},
        {TEXT("TeleportForward 0 NaN"),
         TEXT("TeleportForward: bad argument UpwardRange: 'NaN' is not a finite number")},
        {TEXT("SetPlayerGravityScale nan"),
         TEXT("SetPlayerGravityScale: bad argument GravityScale: 'nan' is not a finite number")},
        {TEXT("AddBurningBuff nan"),
         TEXT("AddBurningBuff: bad argument Value: 'nan' is not a finite number")},
        {TEXT("SetTimeDilation inf"),
         TEXT("SetTimeDilation: bad argument TimeDilation: 'inf' is not a finite number")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        Game.Runs().Log().Clear();
        Run(Case.Line);
        EXPECT_EQ(Game.Runs().Log().Count(Case.Answer), 1) << *Game.Runs().Log().Text();
        // A refusal followed by ": done" would contradict itself, so its absence is checked as
        // well. All values are compared after each row, whichever command it typed, because a NaN
        // written into one of them would spread into later arithmetic.
        EXPECT_FALSE(Game.Runs().Log().Contains(TEXT(": done"))) << *Game.Runs().Log().Text();
        EXPECT_EQ(Player->BaseStatusAttackDamage.Value, 7);
        EXPECT_FLOAT_EQ(Player->GetIgniteGaugeRawValue(), 10.0f);
        EXPECT_EQ(Player->GetActorLocation(), Location);
        EXPECT_FLOAT_EQ(Player->GetCharacterMovement()->GravityScale, Gravity);
        EXPECT_FLOAT_EQ(Game.World()->GetWorldSettings()->TimeDilation, 1.0f);
    }
}

TEST_F(GameModeCheatsTest, IgniteStackCheatGainsNothingWhileTheStacksAreFull)
{
    UPlayerIgniteSkillComponent* Ignite = Game.Player()->IgniteSkillComponent;
    Ignite->ApplyIgniteSkillSetting(PlayerIgniteSkillSetting());
    // Starts from a partly filled gauge. The cheat gives a whole stack and the 40 is gone
    // afterwards, not carried over. With these settings one stack is already full, so the second
    // line leaves the count at 1 and also puts nothing into the gauge.
    Ignite->IgniteSkillGauge.SetValue(40.0f);
    Run(TEXT("AddIgniteSkillStack"));
    EXPECT_EQ(Ignite->StacksCount.Value, 1);
    EXPECT_FLOAT_EQ(Ignite->IgniteSkillGauge.Value, 0.0f);
    Run(TEXT("AddIgniteSkillStack"));
    EXPECT_EQ(Ignite->StacksCount.Value, 1);
    EXPECT_FLOAT_EQ(Ignite->IgniteSkillGauge.Value, 0.0f);
    // A partial fill stays in the gauge.
    Game.Player()->AddIgniteSkillGauge(30.0f);
    EXPECT_FLOAT_EQ(Ignite->IgniteSkillGauge.Value, 30.0f);
}

TEST_F(GameModeCheatsTest, GravityTogglesRememberTheScaleTheyTookAway)
{
    UCharacterMovementComponent* Movement = Game.Player()->GetCharacterMovement();
    Movement->GravityScale = 2.5f;
    Run(TEXT("DisableGravity"));
    EXPECT_FLOAT_EQ(Movement->GravityScale, 0.0f);
    // The second call finds a scale of 0. If it stored that as the scale to bring back,
    // EnableGravity would leave the player weightless instead of returning to 2.5.
    Run(TEXT("DisableGravity"));
    Run(TEXT("EnableGravity"));
    EXPECT_FLOAT_EQ(Movement->GravityScale, 2.5f);
}

namespace
{
// Adds a current save and a listener to the base fixture. The listener is bound after the game has
// started, so the broadcasts it records come from the commands of the test.
class GameModeStatCheatsTest : public GameModeCheatsTest
{
protected:
    void SetUp() override
    {
        GameModeCheatsTest::SetUp();
        // The upgrade commands refuse to work without a loaded save, and their counts are written
        // to the slot named here. The save object is made in memory, so SaveSlot1 exists as a file
        // only once something has saved it.
        Game.Runs().GameInstance()->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), TEXT("SaveSlot1"));
        Stats = Game.Player()->GetPlayerStatProgressionComponent();
        ASSERT_NE(Stats, nullptr);
        Listener = NewObject<UCheatStatListener>();
        Stats->OnStatMaxHitPointUpdated.AddDynamic(Listener, &UCheatStatListener::HandleMaxHitPoint);
        Stats->OnStatMaxQiUpdated.AddDynamic(Listener, &UCheatStatListener::HandleMaxQi);
        Stats->OnStatAttackUpdated.AddDynamic(Listener, &UCheatStatListener::HandleAttack);
    }

    // Returns a reference to the live data in the game instance, so each call sees the counts as
    // the last command left them.
    const CharacterProgressionData& Progression()
    {
        return Game.Runs().GameInstance()->CurrentCharacterProgressionData;
    }

    UPlayerStatProgressionComponent* Stats = nullptr;
    UCheatStatListener* Listener = nullptr;
};
} // namespace

TEST_F(GameModeStatCheatsTest, UpgradeCheatsStoreClampedCountsAndRecomputeTheStats)
{
    // Default tuning: 50 hit points and 1 qi per step (5 steps at most), 1 attack per upgrade;
    // the player's row gives 100 hit points and attack 10, qi starts from 5.
    struct FCase
    {
        const TCHAR* Line;
        int32 HitPointSteps;
        int32 QiSteps;
        int32 AttackUpgrades;
        int32 MaxHitPoint;
        int32 MaxQi;
        int32 Attack;
        const TCHAR* Event;
    };
    // Counts carry over from row to row. 2 steps give 100 + 2 * 50 = 200 hit points, 2 more give
    // 300, and 9 more stop at 5 steps and 350; -3 is raised to 0. Qi goes 5 + 3 = 8, then 3 + 4
    // steps are cut to 5 and give 10. Attack goes 10 + 4 = 14, and 4 - 6 is raised to 0. Attack
    // upgrades have no such step limit, so count and attack both stop at 2147483647.
    const FCase Cases[] = {
        {TEXT("SetMaxHitPointUpgrade 2"), 2, 0, 0, 200, 5, 10, TEXT("HP 100->200")},
        {TEXT("AddMaxHitPointUpgrade 2"), 4, 0, 0, 300, 5, 10, TEXT("HP 200->300")},
        {TEXT("AddMaxHitPointUpgrade 9"), 5, 0, 0, 350, 5, 10, TEXT("HP 300->350")},
        {TEXT("SetMaxHitPointUpgrade 99"), 5, 0, 0, 350, 5, 10, TEXT("HP 350->350")},
        {TEXT("SetMaxHitPointUpgrade -3"), 0, 0, 0, 100, 5, 10, TEXT("HP 350->100")},
        {TEXT("SetMaxQiUpgrade 3"), 0, 3, 0, 100, 8, 10, TEXT("Qi 5->8")},
        {TEXT("AddMaxQiUpgrade 4"), 0, 5, 0, 100, 10, 10, TEXT("Qi 8->10")},
        {TEXT("SetAttackUpgrade 4"), 0, 5, 4, 100, 10, 14, TEXT("Attack 10->14")},
        {TEXT("AddAttackUpgrade -6"), 0, 5, 0, 100, 10, 10, TEXT("Attack 14->10")},
        // Counts from the console saturate instead of overflowing.
        {TEXT("AddAttackUpgrade 2147483647"), 0, 5, 2147483647, 100, 10, 2147483647,
         TEXT("Attack 10->2147483647")},
        {TEXT("AddAttackUpgrade 2147483647"), 0, 5, 2147483647, 100, 10, 2147483647,
         TEXT("Attack 2147483647->2147483647")},
        {TEXT("SetAttackUpgrade -2147483648"), 0, 5, 0, 100, 10, 10, TEXT("Attack 2147483647->10")},
        {TEXT("AddMaxHitPointUpgrade 2147483647"), 5, 5, 0, 350, 10, 10, TEXT("HP 100->350")},
        {TEXT("AddMaxHitPointUpgrade 2147483647"), 5, 5, 0, 350, 10, 10, TEXT("HP 350->350")},
        {TEXT("AddMaxQiUpgrade 2147483647"), 5, 5, 0, 350, 10, 10, TEXT("Qi 10->10")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        Listener->Events.Reset();
        Run(Case.Line);
        EXPECT_EQ(Progression().MaxHitPointUpgradeCount, Case.HitPointSteps);
        EXPECT_EQ(Progression().MaxQiUpgradeCount, Case.QiSteps);
        EXPECT_EQ(Progression().AttackUpgradeCount, Case.AttackUpgrades);
        EXPECT_EQ(Stats->GetCurrentMaxHitPoint(), Case.MaxHitPoint);
        EXPECT_FLOAT_EQ(Game.Player()->GetMaxHitPoint(), static_cast<float>(Case.MaxHitPoint));
        EXPECT_EQ(Game.Player()->GetMaxQiValue(), Case.MaxQi);
        EXPECT_EQ(Game.Player()->BaseStatusAttackDamage.Value, Case.Attack);
        // Comparing the whole list shows that a command broadcasts its own stat once and leaves
        // the other two silent. The broadcast also comes when the clamped result is the old one,
        // as in "HP 350->350".
        EXPECT_EQ(Listener->Events, TArray<FString>({Case.Event}));
    }
    // The counts reached the save slot.
    const UMainSaveGame* Saved =
        Cast<UMainSaveGame>(UGameplayStatics::LoadGameFromSlot(TEXT("SaveSlot1"), 0));
    ASSERT_NE(Saved, nullptr);
    // Reading the slot again shows that the counts were saved and not just kept in memory. The 5
    // qi steps differ from a new save's zero, so an untouched file would fail here.
    EXPECT_EQ(Saved->CharacterProgressionData.MaxQiUpgradeCount, 5);
    EXPECT_EQ(Saved->CharacterProgressionData.AttackUpgradeCount, 0);
}

TEST_F(GameModeStatCheatsTest, ReloadingTheStatsReportsTheBaseValuesAsTheOldOnes)
{
    Run(TEXT("SetMaxHitPointUpgrade 1"));
    Run(TEXT("SetAttackUpgrade 2"));
    // Drops the broadcasts of the two upgrades above, so the list holds nothing but what the
    // reload sends.
    Listener->Events.Reset();
    Run(TEXT("LoadStatProgression"));
    // The old values are the base ones, 100, 5 and 10, and not the 150 and 12 that were current
    // just before the reload. The new ones are 100 + 1 * 50 and 10 + 2 * 1. Qi is reported
    // although it has no upgrade, and all three carry the instant flag, in the order hit points,
    // qi, attack.
    EXPECT_EQ(Listener->Events, TArray<FString>({TEXT("HP 100->150 instant"), TEXT("Qi 5->5 instant"),
                                                 TEXT("Attack 10->12 instant")}));
}

TEST_F(GameModeStatCheatsTest, RaisingTheMaximumHealsByTheRaiseOnlyWhenAsked)
{
    ACharacterPlayerBase* Player = Game.Player();
    Player->SetMaxHitPoint(100.0f);
    Player->SetHitPoint(60.0f);
    // With false the raise from 100 to 150 leaves the 60 hit points alone. With true the next
    // raise, from 150 to 200, adds its 50 and gives 110. Lowering the maximum to 80 cuts the
    // current value to 80, whatever the flag says about healing.
    Player->SetMaxHitPoint(150.0f, false);
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 60.0f);
    Player->SetMaxHitPoint(200.0f, true);
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 110.0f);
    Player->SetMaxHitPoint(80.0f, true);
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 80.0f);

    Player->Qi.MaxValue = 5;
    Player->Qi.Value = 2;
    // Qi gains the raise even with the flag false: 2 + (7 - 5) = 4. Lowering the maximum to 3 then
    // cuts the 4 to 3. The flag of SetMaxQi therefore must not be read like the one of
    // SetMaxHitPoint.
    Player->SetMaxQi(7, false);
    EXPECT_EQ(Player->GetQiValue(), 4);
    Player->SetMaxQi(3, true);
    EXPECT_EQ(Player->GetQiValue(), 3);
}

// ---- HUD, sub-levels and the debug menu -----------------------------------------------------------

TEST_F(GameModeCheatsTest, HideHudHidesTheWidgetsUntilTheGameModeLetsGo)
{
    AControllerPlayerBase* Controller =
        Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(Game.World(), 0));
    ASSERT_NE(Controller, nullptr);
    UCheatStatListener* Listener = NewObject<UCheatStatListener>();
    Controller->OnHideAllWidget.AddDynamic(Listener, &UCheatStatListener::HandleHideAll);
    Run(TEXT("HideHud"));
    // Typed twice on purpose. Requests are kept per requester and not counted, so a single release
    // by the game mode further down is enough to undo both lines.
    Run(TEXT("HideHud"));
    EXPECT_TRUE(Controller->IsHideAllWidget());
    // A second requester keeps the widgets hidden after the game mode lets go.
    UObject* Dialogue = NewObject<UCheatStatListener>();
    Controller->EnableHideAllWidget(Dialogue);
    // HideHud files its request under the game mode, so the same object has to be passed to
    // release it. The widgets stay hidden because the second requester still holds its own
    // request.
    Controller->DisableHideAllWidget(AProductionGameModeBase::GetInstance(Game.World()));
    EXPECT_TRUE(Controller->IsHideAllWidget());
    Controller->DisableHideAllWidget(Dialogue);
    EXPECT_FALSE(Controller->IsHideAllWidget());
    // The broadcast marks a change of the overall state: three requests and two releases make one
    // "on" and one "off". Widgets that listen are not told about a request that changes nothing.
    EXPECT_EQ(Listener->Events, TArray<FString>({TEXT("Hide on"), TEXT("Hide off")}));
}

TEST_F(GameModeCheatsTest, SublevelCheatsStreamAndToggleTheNamedLevel)
{
    ULevelStreaming* Sub = Game.Streaming(LevelTestMaps::SubA);
    ASSERT_NE(Sub, nullptr);
    ASSERT_FALSE(Sub->IsLevelLoaded());
    Run(TEXT("LoadSublevel LevelTest_SubA"));
    // Streaming works over several frames, so the state is read after some ticks. Checking
    // directly after the typed line would still see the old state.
    Game.TickFrames(3);
    EXPECT_TRUE(Sub->IsLevelLoaded());
    EXPECT_TRUE(Sub->IsLevelVisible());
    Run(TEXT("HideSublevel LevelTest_SubA"));
    Game.TickFrames(3);
    // Hiding keeps the level in memory and changes its visibility, which is why ShowSublevel can
    // bring it back without a load. Both flags are checked to tell hiding from unloading.
    EXPECT_TRUE(Sub->IsLevelLoaded());
    EXPECT_FALSE(Sub->IsLevelVisible());
    Run(TEXT("ShowSublevel LevelTest_SubA"));
    Game.TickFrames(3);
    EXPECT_TRUE(Sub->IsLevelVisible());
    Run(TEXT("UnloadSublevel LevelTest_SubA"));
    Game.TickFrames(3);
    EXPECT_FALSE(Sub->IsLevelLoaded());
    // A name that no streaming level has changes nothing.
    Run(TEXT("ShowSublevel LevelTest_Nowhere"));
    Game.TickFrames(1);
    // SubB has not been named by any line so far. It is checked to show that an unknown name does
    // not fall through to some other streaming level.
    EXPECT_FALSE(Game.Streaming(LevelTestMaps::SubB)->IsLevelLoaded());
}

TEST_F(GameModeCheatsTest, OpenCheatModeTogglesTheDebugMenuAndTheInputMode)
{
    AProductionGameModeBase* GameMode = AProductionGameModeBase::GetInstance(Game.World());
    AControllerPlayerBase* Controller =
        Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(Game.World(), 0));
    ASSERT_NE(Controller, nullptr);

    // Without a menu class nothing opens.
    Run(TEXT("OpenCheatMode"));
    // The class is not set at this point, so the toggle has to leave the widget pointer null and
    // must not crash on the missing class.
    EXPECT_EQ(GameMode->CheatModeWidget, nullptr);

    GameMode->DebugUIWidgetClass = UCheatMenuWidget::StaticClass();
    Run(TEXT("OpenCheatMode"));
    // Keeps its own pointer to the widget. Closing the menu clears the one in the game mode, and
    // this copy is then needed to check that the widget really left the viewport.
    UUserWidget* Menu = GameMode->CheatModeWidget;
    ASSERT_NE(Menu, nullptr);
    EXPECT_TRUE(Menu->IsA(UCheatMenuWidget::StaticClass()));
    EXPECT_TRUE(Menu->IsInViewport());
    EXPECT_TRUE(Menu->HasUserFocus(Controller));
    EXPECT_EQ(Controller->GetInputModeKind(), EInputModeKind::GameAndUI);
    EXPECT_TRUE(Controller->bShowMouseCursor);
    // Opening the menu pauses the game along with changing the focus, the input mode and the
    // cursor. Closing has to undo each of these, or the player would be left in a game that
    // doesn't react.
    EXPECT_TRUE(UGameplayStatics::IsGamePaused(Game.World()));

    Run(TEXT("OpenCheatMode"));
    EXPECT_EQ(GameMode->CheatModeWidget, nullptr);
    EXPECT_FALSE(Menu->IsInViewport());
    EXPECT_EQ(Controller->GetInputModeKind(), EInputModeKind::GameOnly);
    EXPECT_FALSE(Controller->bShowMouseCursor);
    EXPECT_FALSE(UGameplayStatics::IsGamePaused(Game.World()));

    // A paused game opens no menu.
    Controller->SetPause(true);
    Run(TEXT("OpenCheatMode"));
    EXPECT_EQ(GameMode->CheatModeWidget, nullptr);
    Controller->SetPause(false);

    // A menu closed and freed elsewhere is not held dangling: the next toggle opens a new one.
    Run(TEXT("OpenCheatMode"));
    UUserWidget* Freed = GameMode->CheatModeWidget;
    ASSERT_NE(Freed, nullptr);
    Freed->RemoveFromParent();
    // Marks the widget as garbage so that the collection below really frees it. The game mode's
    // pointer has to be null afterwards; otherwise the next toggle would try to close an object
    // that no longer exists.
    Freed->MarkAsGarbage();
    CollectGarbage();
    EXPECT_EQ(GameMode->CheatModeWidget, nullptr);
    // The widget was removed without the toggle, so the pause set when it opened is still on. As a
    // paused game opens no menu, the pause must be lifted before the command can be tried again.
    Controller->SetPause(false);
    Run(TEXT("OpenCheatMode"));
    ASSERT_NE(GameMode->CheatModeWidget, nullptr);
    EXPECT_TRUE(GameMode->CheatModeWidget->IsInViewport());
    Run(TEXT("OpenCheatMode"));
    EXPECT_EQ(GameMode->CheatModeWidget, nullptr);
}

// ---- New saves -------------------------------------------------------------------------------------

namespace
{
// One path for the registry entry and for the configuration's soft pointer. The two have to agree,
// because the pointer finds the asset by looking up this path.
constexpr const TCHAR* CheatChaptersPath = TEXT("/Game/Data/DA_CheatChapters.DA_CheatChapters");

// Chapter "First": the running map, a map that never loads and a level without a map; chapter
// "Second": one map that never loads. The configuration's chapters and editor slot come back at
// the end.
class FScopedCheatChapters
{
public:
    // Saves the configuration's values before changing any of them, then builds the chapters,
    // registers them under their path and points the configuration at that path. The initialiser
    // list reads the old values through Config, which works because Config is declared ahead of
    // the members that hold them.
    FScopedCheatChapters()
        : Config(GetMutableDefault<UConfigGame>()), PreviousChapters(Config->ChaptersDataAsset),
          PreviousEditorSlot(Config->EditorSaveDataName), PreviousCodex(Config->InitialUnlockCodex)
    {
        Chapters = NewObject<UChaptersDataAsset>();
        // A reference into the Chapters array. Adding the second chapter can move the array's
        // elements, so the first one has to be complete before that and must not be used
        // afterwards.
        LevelInChapter& First = Chapters->Chapters.AddDefaulted_GetRef();
        First.ChapterName = TEXT("First");
        AddLevel(First, LevelRef(LevelTestMaps::Main).ToSoftObjectPath().ToString(), false);
        AddLevel(First, TEXT("/Game/Maps/CheatNever.CheatNever"), true);
        // Adds level index 2 without a map. It makes an index that is inside the chapter and still
        // can't start a save, which is a different refusal from an index outside it.
        First.Levels.AddDefaulted();
        LevelInChapter& Second = Chapters->Chapters.AddDefaulted_GetRef();
        Second.ChapterName = TEXT("Second");
        AddLevel(Second, TEXT("/Game/Maps/CheatSecond.CheatSecond"), true);
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(CheatChaptersPath), Chapters);
        Config->ChaptersDataAsset = TSoftObjectPtr<UChaptersDataAsset>(FSoftObjectPath(CheatChaptersPath));
    }
    // Puts the configuration back first and then removes the registry entries, so the
    // configuration doesn't point at a path that has just been unregistered. Running in a
    // destructor, it also happens when a failed ASSERT leaves the test early.
    ~FScopedCheatChapters()
    {
        Config->ChaptersDataAsset = PreviousChapters;
        Config->EditorSaveDataName = PreviousEditorSlot;
        Config->InitialUnlockCodex = PreviousCodex;
        for (const FString& Path : Factories)
        {
            FAssetRegistry::Get().Unregister(FSoftObjectPath(Path));
        }
        FAssetRegistry::Get().Unregister(FSoftObjectPath(CheatChaptersPath));
        Chapters->MarkAsGarbage();
    }
    // A copy would run the restoring destructor a second time and mark the same chapters object as
    // garbage twice.
    FScopedCheatChapters(const FScopedCheatChapters&) = delete;
    FScopedCheatChapters& operator=(const FScopedCheatChapters&) = delete;

    // This is the mutable default object that the whole process shares, which is why its values
    // are put back at the end. It is public so that a test can change further settings; those the
    // destructor restores are the chapters, the editor slot and the initial codex list.
    UConfigGame* Config;

private:
    // Appends a level that refers to its map by path and loads nothing. With bNeverLoads a factory
    // that returns null is registered for the path, so a load attempt ends there, and the path is
    // remembered for the destructor to unregister.
    void AddLevel(LevelInChapter& Chapter, const FString& Path, bool bNeverLoads)
    {
        Chapter.Levels.AddDefaulted_GetRef().Level = TSoftObjectPtr<UWorld>(FSoftObjectPath(Path));
        if (bNeverLoads)
        {
            FAssetRegistry::Get().RegisterFactory(FSoftObjectPath(Path),
                                                  [](const FSoftObjectPath&) -> UObject* { return nullptr; });
            Factories.Add(Path);
        }
    }

    TSoftObjectPtr<UChaptersDataAsset> PreviousChapters;
    FName PreviousEditorSlot;
    TArray<FGameplayTag> PreviousCodex;
    UChaptersDataAsset* Chapters = nullptr;
    TArray<FString> Factories;
};
} // namespace

TEST_F(GameModeCheatsTest, NewSaveSlotWritesASaveOnlyForALevelThatHasAMap)
{
    FScopedCheatChapters Chapters;
    UProductionGameInstance* GameInstance = Game.Runs().GameInstance();
    struct FCase
    {
        const TCHAR* Line;
        const TCHAR* Slot;
        FName Chapter;
        int32 LevelIndex;
    };
    // Each row fails for its own reason: an unknown chapter, index 3 in a chapter with indices 0
    // to 2, a negative index, index 2 which has no map, and a name that is a path. They all aim at
    // SaveSlot1, so a file of that name after any row means that a refusal came too late.
    const FCase Refused[] = {
        {TEXT("NewSaveSlot SaveSlot1 Unknown 0"), TEXT("SaveSlot1"), NAME_None, 0},
        {TEXT("NewSaveSlot SaveSlot1 First 3"), TEXT("SaveSlot1"), NAME_None, 0},
        {TEXT("NewSaveSlot SaveSlot1 First -1"), TEXT("SaveSlot1"), NAME_None, 0},
        {TEXT("NewSaveSlot SaveSlot1 First 2"), TEXT("SaveSlot1"), NAME_None, 0},
        {TEXT("NewSaveSlot ../SaveSlot1 First 0"), TEXT("SaveSlot1"), NAME_None, 0},
    };
    for (const FCase& Case : Refused)
    {
        SCOPED_TRACE(Case.Line);
        Run(Case.Line);
        EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(Case.Slot, 0));
        EXPECT_EQ(GameInstance->GetCurrentSaveGameData(), nullptr);
    }
    // "First 1" names the map whose factory returns null and is still accepted: a save needs a
    // level that names a map, and the map is not loaded to find out. Each row uses its own slot,
    // so a file left by the row before can't make it pass.
    const FCase Accepted[] = {
        {TEXT("NewSaveSlot SaveSlot2 Second 0"), TEXT("SaveSlot2"), TEXT("Second"), 0},
        {TEXT("NewSaveSlot SaveSlot3 First 1"), TEXT("SaveSlot3"), TEXT("First"), 1},
        // No chapter: the first one.
        {TEXT("NewSaveSlot SaveSlot4 None 0"), TEXT("SaveSlot4"), TEXT("First"), 0},
    };
    for (const FCase& Case : Accepted)
    {
        SCOPED_TRACE(Case.Line);
        Run(Case.Line);
        EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(Case.Slot, 0));
        EXPECT_EQ(GameInstance->GetCurrentSlotName(), FName(Case.Slot));
        EXPECT_EQ(GameInstance->GetCurrentChapterProgressionSaveData().ChapterName, Case.Chapter);
        EXPECT_EQ(GameInstance->GetCurrentChapterProgressionSaveData().LevelIndex, Case.LevelIndex);
        const UMainSaveGame* Save = GameInstance->GetCurrentSaveGameData();
        ASSERT_NE(Save, nullptr);
        // The three saves are made one after the other in the same game. A count of 1 shows that
        // each begins with just its starting level and takes over nothing from the save before it.
        EXPECT_EQ(Save->GetAllLevelsProgressionSaveData().Num(), 1);
    }
}

TEST_F(GameModeCheatsTest, NewSaveSlotWithoutANameUsesTheEditorSlotThenTheGeneratedOne)
{
    FScopedCheatChapters Chapters;
    // The editor slot comes first when it is set, so it is emptied to reach the generated name.
    // The second half then sets it and types the same line again. The scoped object puts the
    // configured name back at the end.
    Chapters.Config->EditorSaveDataName = NAME_None;
    Run(TEXT("NewSaveSlot None Second 0"));
    EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(TEXT("AutoGeneratedSaveSlot"), 0));

    Chapters.Config->EditorSaveDataName = TEXT("EditorSlot");
    Run(TEXT("NewSaveSlot None Second 0"));
    EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(TEXT("EditorSlot"), 0));
}

TEST_F(GameModeCheatsTest, NewSaveSlotUnveilsTheInitialCodexEntries)
{
    FScopedCheatChapters Chapters;
    // Any registered tag will do as a codex entry here, so one that the game already defines is
    // borrowed. The validity check keeps a missing tag from turning into an empty list entry.
    const FGameplayTag Entry = FGameplayTag::RequestGameplayTag(TEXT("Item.CharmSlot"));
    ASSERT_TRUE(Entry.IsValid());
    Chapters.Config->InitialUnlockCodex = {Entry};
    Run(TEXT("NewSaveSlot SaveSlot1 Second 0"));
    ASSERT_NE(UCodexManagerSubsystem::Get(Game.World()), nullptr);
    const TArray<CodexSaveDataItem> Entries = UCodexManagerSubsystem::GetAllCodexSaveData();
    // Exactly one entry means that the new save holds the configured list and nothing else. The
    // check is fatal because the next lines read element 0.
    ASSERT_EQ(Entries.Num(), 1);
    EXPECT_EQ(Entries[0].CodexTag, Entry);
    EXPECT_EQ(Entries[0].State, ECodexState::Unveiled);
}

TEST_F(GameModeCheatsTest, NewSaveAndOpenCurrentLevelFindsTheRunningMapInTheChapters)
{
    UProductionGameInstance* GameInstance = Game.Runs().GameInstance();
    // Without the running map in any chapter nothing is written.
    Run(TEXT("NewSaveAndOpenCurrentLevel SaveSlot1"));
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("SaveSlot1"), 0));

    // Built in the middle of the test on purpose. Its chapter "First" contains the running map at
    // index 0, so the line that was refused a moment ago now finds its chapter and level.
    FScopedCheatChapters Chapters;
    Run(TEXT("NewSaveAndOpenCurrentLevel SaveSlot1"));
    EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(TEXT("SaveSlot1"), 0));
    EXPECT_EQ(GameInstance->GetCurrentChapterProgressionSaveData().ChapterName, FName(TEXT("First")));
    EXPECT_EQ(GameInstance->GetCurrentChapterProgressionSaveData().LevelIndex, 0);
}

// Cheats that find nothing to do, or refuse what they were given, answer that instead of "done",
// change nothing, and never put a save of one kind into a slot of another.
TEST_F(GameModeCheatsTest, CheatsThatDoNothingSaySoInsteadOfDone)
{
    FScopedCheatChapters Chapters;
    WriteSave(TEXT("SaveSlot1"), TEXT("1.2.0"));
    const FString Damaged = FSaveGameSlots::GetSaveGamesDir() / TEXT("SaveSlot1.damaged-20260101-000000.sav");
    // The file name follows the pattern of a kept copy of a damaged save. The content is plain
    // text and no valid save, which is enough, since the test asks whether the file survives and
    // not whether it loads.
    ASSERT_TRUE(IFileSystem::Get().SaveStringToFile(TEXT("kept"), Damaged));
    UProductionGameInstance* GameInstance = Game.Runs().GameInstance();
    const int32 AttackUpgrades = GameInstance->CurrentCharacterProgressionData.AttackUpgradeCount;
    struct FCase
    {
        const TCHAR* Line;
        const TCHAR* Answer;
    };
    // The first two rows show that an empty name and "None" both count as missing. The upgrade
    // rows depend on no save being current, which holds because WriteSave does not load what it
    // writes and none of these lines succeeds. The side-slot rows try two suffixes, the second in
    // lower case, and the last row tries to delete the kept copy by name.
    const FCase Cases[] = {
        {TEXT("LoadSaveSlot \"\""), TEXT("[LoadSaveSlot] Missing slot name. Usage: LoadSaveSlot <SlotName>")},
        {TEXT("LoadSaveSlot None"), TEXT("[LoadSaveSlot] Missing slot name. Usage: LoadSaveSlot <SlotName>")},
        {TEXT("LoadSaveSlot Empty"), TEXT("[LoadSaveSlot] No save in slot: Empty")},
        {TEXT("LoadSaveSlotAndOpenCurrentLevel \"\""),
         TEXT("[LoadSaveSlotAndOpenCurrentLevel] Missing slot name. Usage: LoadSaveSlotAndOpenCurrentLevel "
              "<SlotName>")},
        {TEXT("SetAttackUpgrade 3"),
         TEXT("SetAttackUpgrade: no save is loaded (load or make one first); nothing was changed")},
        {TEXT("AddMaxQiUpgrade 1"),
         TEXT("AddMaxQiUpgrade: no save is loaded (load or make one first); nothing was changed")},
        {TEXT("NewSaveAndOpenCurrentLevel OptionSetting"),
         TEXT(
             "[NewSaveAndOpenCurrentLevel] Refused slot name: OptionSetting (the game keeps its own settings "
             "in this slot)")},
        {TEXT("SetTimeDilation nan"),
         TEXT("SetTimeDilation: bad argument TimeDilation: 'nan' is not a finite number")},
        {TEXT("CopySaveSlot SaveSlot1 SaveSlot1_Run"),
         TEXT("[CopySaveSlot] Refused slot name: SaveSlot1_Run (the slot is a run side slot of "
              "\"SaveSlot1\")")},
        {TEXT("CopySaveSlot SaveSlot1 SaveSlot1_stagerun"),
         TEXT("[CopySaveSlot] Refused slot name: SaveSlot1_stagerun (the slot is a run side slot of "
              "\"SaveSlot1\")")},
        {TEXT("DeleteSaveSlot SaveSlot1.damaged-20260101-000000"),
         TEXT("[DeleteSaveSlot] Refused slot name: SaveSlot1.damaged-20260101-000000 (the slot is the kept "
              "copy "
              "of a damaged save)")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        Game.Runs().Log().Clear();
        Run(Case.Line);
        const FString Name = FString(Case.Line).Left(FString(Case.Line).Find(TEXT(" ")));
        EXPECT_TRUE(Game.Runs().Log().Contains(Case.Answer)) << *Game.Runs().Log().Text();
        // Looks for the command's own name with ": done", because a command that answers with a
        // refusal must not report success in a second line. "new save" is excluded for the
        // commands that would announce one.
        EXPECT_FALSE(Game.Runs().Log().Contains(Name + TEXT(": done"))) << *Game.Runs().Log().Text();
        EXPECT_FALSE(Game.Runs().Log().Contains(TEXT("new save"))) << *Game.Runs().Log().Text();
    }
    EXPECT_EQ(GameInstance->GetCurrentSaveGameData(), nullptr);
    EXPECT_EQ(GameInstance->CurrentCharacterProgressionData.AttackUpgradeCount, AttackUpgrades);
    EXPECT_FLOAT_EQ(Game.World()->GetWorldSettings()->TimeDilation, 1.0f);
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("SaveSlot1_Run"), 0));
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("SaveSlot1_stagerun"), 0));
    EXPECT_TRUE(IFileSystem::Get().FileExists(Damaged));

    // With no chapters configured, a new save has nowhere to start.
    Chapters.Config->ChaptersDataAsset.Reset();
    Game.Runs().Log().Clear();
    Run(TEXT("NewSaveSlot SaveSlot2 None 0"));
    EXPECT_TRUE(Game.Runs().Log().Contains(
        TEXT("NewSaveSlot: the configuration has no chapters; nothing was written")))
        << *Game.Runs().Log().Text();
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("SaveSlot2"), 0));
}

// Typed text that a command echoes goes through the log's escaping: terminal control bytes are
// written as \xNN and a long token is cut with its length, so no answer drives the terminal or
// floods the log; a version that is no version is refused before the slot is written.
TEST_F(GameModeCheatsTest, EchoedTokensAreEscapedAndCut)
{
    WriteSave(TEXT("SaveSlot1"), TEXT("1.2.0"));
    FScopedCheatChapters Chapters;
    // Far longer than the limits in the answers, so that the cut can be seen. The cut text still
    // tells the full length, here 5000 bytes.
    const FString Long = FString::ChrN(5000, 'a');
    struct FCase
    {
        FString Line;
        FString Answer;
    };
    // Names are cut at 200 characters and a version at 64. For the montage path the limit covers
    // the whole token: the 6 characters of "/Game/" and 194 letters make 200. Commands outside the
    // slot group are included because each builds its own answer, and one that echoes its argument
    // raw would fail here.
    const FCase Cases[] = {
        {TEXT("LoadSaveSlot Sl\x1B[31mot\x07"),
         TEXT("[LoadSaveSlot] Refused slot name: Sl\\x1B[31mot\\x07 (the name holds a control character)")},
        {TEXT("CopySaveSlot SaveSlot1 ") + Long, TEXT("[CopySaveSlot] Refused slot name: ") +
                                                     FString::ChrN(200, 'a') +
                                                     TEXT("... (cut; 5000 bytes in all)")},
        {TEXT("LogSaveSlotVersion \x1B]0;x\x07"),
         TEXT("[LogSaveSlotVersion] Refused slot name: \\x1B]0;x\\x07 (the name holds a control character)")},
        {TEXT("NewSaveSlot SaveSlot2 Ch\x1B[2Japter 0"),
         TEXT("NewSaveSlot: no chapter is called Ch\\x1B[2Japter; nothing was written")},
        {TEXT("SetSaveGameVersion SaveSlot1 1.0\x1B[0m false"),
         TEXT("[SetSaveGameVersion] Refused version: 1.0\\x1B[0m (a version is up to four dot-separated "
              "numbers, "
              "the fourth may be {build})")},
        {TEXT("SetSaveGameVersion SaveSlot1 ") + FString::ChrN(3000, '1') + TEXT(" false"),
         TEXT("[SetSaveGameVersion] Refused version: ") + FString::ChrN(64, '1') +
             TEXT("... (cut; 3000 bytes in all)")},
        {TEXT("OpenChapter Ch\x1B[2Japter 0"),
         TEXT("OpenChapter: chapter Ch\\x1B[2Japter has no level 0 with a map; nothing was changed")},
        {TEXT("LoadSublevel Le\x07vel"),
         TEXT("LoadSublevel: this map has no streaming level Le\\x07vel; nothing was changed")},
        {TEXT("LoadSublevel ") + Long, TEXT("LoadSublevel: this map has no streaming level ") +
                                           FString::ChrN(200, 'a') + TEXT("... (cut; 5000 bytes in all)")},
        {TEXT("Enemy.PlayMontage /Game/\x1B[31m"),
         TEXT("Enemy.PlayMontage: '/Game/\\x1B[31m' is not a content path")},
        {TEXT("Enemy.PlayMontage /Game/") + Long,
         TEXT("Enemy.PlayMontage: no montage at /Game/") + FString::ChrN(194, 'a') + TEXT("... (cut;")},
        {TEXT("StageRun.Start Stage\x1B[31m"), TEXT("StageRun.Start: no run started for \"Stage\\x1B[31m\"")},
        {TEXT("Roguelike.Start Run\x1B[31m"), TEXT("Roguelike.Start: run Run\\x1B[31m did not start")},
        {TEXT("UI.SkillSwitcher Tab\x1B[31m"), TEXT("UI.SkillSwitcher: unknown argument 'Tab\\x1B[31m'")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*LogSafeText::Escape(Case.Line.View(), 80));
        Game.Runs().Log().Clear();
        Run(Case.Line);
        const FString Text = Game.Runs().Log().Text();
        EXPECT_TRUE(Text.Contains(Case.Answer.View())) << *LogSafeText::Escape(Text.View(), 2000);
        // Searches the complete log text and not just the expected answer, so a raw control byte
        // in any other line written during the command is found as well.
        EXPECT_FALSE(Text.Contains("\x1B") || Text.Contains("\x07"))
            << *LogSafeText::Escape(Text.View(), 2000);
        TArray<FString> Lines;
        Text.ParseIntoArray(Lines, TEXT("\n"), true);
        for (const FString& Line : Lines)
        {
            // A limit per line catches a long token that was echoed uncut somewhere besides the
            // expected answer. The 5000 letters would break it, while a cut token with its message
            // stays well below 1000.
            EXPECT_LT(Line.Len(), 1000) << *Line.Left(120);
        }
    }
    const UMainSaveGame* Save = Cast<UMainSaveGame>(UGameplayStatics::LoadGameFromSlot(TEXT("SaveSlot1"), 0));
    ASSERT_NE(Save, nullptr);
    // Two rows tried to set a bad version on this slot. The old version shows that the text was
    // checked before the save was written.
    EXPECT_EQ(Save->GetSaveGameVersion(), TEXT("1.2.0"));
}

// ---- Log dumps -------------------------------------------------------------------------------------

TEST_F(GameModeCheatsTest, LogCheatsWriteWhatTheyRead)
{
    UProductionGameInstance* GameInstance = Game.Runs().GameInstance();
    const FGameplayTag Skill = FGameplayTag::RequestGameplayTag(TEXT("Item.CharmSlot"));
    ASSERT_TRUE(Skill.IsValid());
    // A reference into the OwnedSkills array, filled in before anything else is added there, since
    // a further entry could move the elements.
    OwnedSkillData& Owned =
        GameInstance->GetProgressionDataRef().SkillCharacterData.OwnedSkills.AddDefaulted_GetRef();
    Owned.SkillTag = Skill;
    Owned.SkillLevel = 2;
    GameInstance->GetProgressionDataRef().SkillCharacterData.DiscoverySkills.Add(Skill);
    GameInstance->AddObjectToCurrentLevelProgressionSaveData(TEXT("Chest_07"));
    QiDrainFilterData& Filter = Game.Player()->QiDrainFilterDataArray.AddDefaulted_GetRef();
    Filter.Tag = Skill;
    Filter.Count = 3;

    const TCHAR* const Lines[] = {TEXT("LogSkill"),           TEXT("LogCurrentLevelObjectID"),
                                  TEXT("LogObjectProgress"),  TEXT("LogQiDrainFilterTags"),
                                  TEXT("LogStatProgression"), TEXT("ShowCameraDebug true")};
    // Types all the lines first and reads the log afterwards without clearing it in between. Most
    // answers carry the command's name in brackets, which keeps them apart in the shared text.
    for (const TCHAR* Line : Lines)
    {
        Run(Line);
    }
    FLogCapture& Log = Game.Runs().Log();
    EXPECT_TRUE(Log.Contains(TEXT("[LogSkill] Owned: Item.CharmSlot level 2"))) << *Log.Text();
    EXPECT_TRUE(Log.Contains(TEXT("[LogSkill] Discovered: Item.CharmSlot")));
    EXPECT_TRUE(Log.Contains(TEXT("[LogCurrentLevelObjectID]")));
    EXPECT_TRUE(Log.Contains(TEXT("Chest_07")));
    EXPECT_TRUE(Log.Contains(TEXT("[LogObjectProgress]")));
    EXPECT_TRUE(Log.Contains(TEXT("[LogQiDrainFilterTags] Item.CharmSlot x3")));
    // No upgrade was made in this test, so the stat dump shows the base value of 100 hit points.
    EXPECT_TRUE(Log.Contains(TEXT("[LogStatProgression] MaxHitPoint 100")));
    EXPECT_TRUE(Log.Contains(TEXT("ShowCameraDebug: this command has no effect yet")));
}

TEST_F(GameModeCheatsTest, StatusEffectCheatsApplyWithTheProfilesDurationAndReset)
{
    UStatusEffectComponent* StatusEffects = Game.Player()->GetStatusEffectComponent();
    ASSERT_NE(StatusEffects, nullptr);
    UStatusEffectEventLog* Events = UStatusEffectEventLog::Listen(StatusEffects);
    // Burn gets a default profile with a duration of its own and Cold gets none. The command takes
    // the duration from the profile when there is one, so the test sees both ways: 4.5 for Burn
    // and the fallback of 1.0 for Cold.
    StatusEffectProfileData Burn;
    Burn.ActiveDuration = 4.5f;
    StatusEffects->DefaultProfiles.Add(FGameplayTag::RequestGameplayTag(TEXT("StatusEffect.Burn")), Burn);

    Run(TEXT("PlayerApplyStatusEffect StatusEffect.Burn 30"));
    Run(TEXT("PlayerApplyStatusEffect StatusEffect.Cold 12.5"));
    Run(TEXT("PlayerResetStatusEffects"));
    // The recording ends before the results are looked at. The last recorded line must be "Reset",
    // which shows that the reset came after both applications.
    Events->StopListening();
    EXPECT_EQ(Events->Lines.Last(), FString(TEXT("Reset")));
    const TArray<StatusEffectApplicationData> Received = Events->Applications;
    ASSERT_EQ(Received.Num(), 2);
    const struct
    {
        const TCHAR* Type;
        float Duration;
        float BuildUp;
    } Expected[] = {{TEXT("StatusEffect.Burn"), 4.5f, 30.0f}, {TEXT("StatusEffect.Cold"), 1.0f, 12.5f}};
    for (int32 Index = 0; Index < 2; ++Index)
    {
        SCOPED_TRACE(Expected[Index].Type);
        const StatusEffectApplicationData& Data = Received[Index];
        EXPECT_EQ(Data.TypeTag, FGameplayTag::RequestGameplayTag(Expected[Index].Type));
        EXPECT_FLOAT_EQ(Data.ActiveDuration, Expected[Index].Duration);
        EXPECT_FLOAT_EQ(Data.BuildUpDamage, Expected[Index].BuildUp);
        // The typed line gives the type and the build-up and nothing more. These checks pin what
        // the command fills in for the rest, which is the same for both effects, including the
        // cooldown of 10.
        EXPECT_EQ(Data.ProfilePolicy, EStatusEffectProfilePolicy::Default);
        EXPECT_FALSE(Data.ProfileTag.IsValid());
        EXPECT_FLOAT_EQ(Data.CooldownDuration, 10.0f);
        EXPECT_FALSE(Data.bForceActivate);
        EXPECT_FALSE(Data.Config.IsValid());
    }
}

// ---- Skills ------------------------------------------------------------------------------------------

namespace
{
// The test catalogue, which the world's skill manager picks up when the map starts; a current
// save takes the writes.
class GameModeSkillCheatsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        Skills = USkillManagerSubsystem::Get(Game.World());
        ASSERT_NE(Skills, nullptr);
        // Compares the pointers to make sure the manager took the test catalogue at the start.
        // With another catalogue, the CheatDash or CheatVigor tags would be unknown and the steps
        // below would fail for the wrong reason.
        ASSERT_EQ(Skills->PlayerSkillData, Catalogue.Catalogue);
        Game.Runs().GameInstance()->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), TEXT("SaveSlot1"));
    }

    void Run(const FString& Line) { Game.Runs().GetLoop().Exec(Line, *GLog); }

    // Gives the live record in the game instance and not the content of the slot. Tests that care
    // about the file load the slot themselves.
    SkillCharacterData& Record()
    {
        return Game.Runs().GameInstance()->GetProgressionDataRef().SkillCharacterData;
    }

    // The record in short: owned skills with their levels (t: temporary), then the instant,
    // ignite, passive, charm and temporary-charm lists, "-" for an empty slot.
    FString Describe()
    {
        // Shortens a tag to the part after "Cheat". Dot is the position of the last dot, and + 6
        // skips the dot and the five letters, so "Player.Skill.Instant.CheatDash" becomes "Dash".
        // It suits tags whose last part begins with "Cheat"; a tag that is not valid marks an
        // empty slot and becomes "-".
        auto Short = [](const FGameplayTag& Tag)
        {
            FString Name = Tag.ToString();
            int32 Dot = INDEX_NONE;
            return Tag.IsValid() && Name.FindLastChar('.', Dot) ? Name.Mid(Dot + 6) : FString(TEXT("-"));
        };
        auto List = [&Short](const TArray<FGameplayTag>& Tags)
        {
            FString Text;
            for (const FGameplayTag& Tag : Tags)
            {
                // An empty slot adds "-", so the text is no longer empty after the first entry and
                // the commas stay right: two empty slots give "-,-", while a list without entries
                // gives nothing.
                Text += (Text.IsEmpty() ? TEXT("") : TEXT(",")) + Short(Tag);
            }
            return Text;
        };
        FString Owned;
        for (const OwnedSkillData& Entry : Record().OwnedSkills)
        {
            Owned += FString::Printf(TEXT("%s%s:%d%s"), Owned.IsEmpty() ? TEXT("") : TEXT(","),
                                     *Short(Entry.SkillTag), Entry.SkillLevel,
                                     Entry.bIsTemporary ? TEXT("t") : TEXT(""));
        }
        return FString::Printf(
            TEXT("O[%s] I[%s] G[%s] P[%s] C[%s] T[%s]"), *Owned, *List(Record().EquippedInstantSkills),
            *List(Record().EquippedIgniteSkills), *List(Record().EquippedPassiveSkills),
            *List(Record().EquippedCharmPassiveSkills), *List(Record().TemporaryEquippedCharmPassiveSkills));
    }

    struct FStep
    {
        const TCHAR* Line;
        const TCHAR* Expected;
    };
    // Runs the steps in one game and compares the whole record after each, so a step that also
    // changes some other list is noticed. Steps build on each other, and taking one out changes
    // what the later ones should expect.
    void RunSteps(std::initializer_list<FStep> Steps)
    {
        for (const FStep& Step : Steps)
        {
            SCOPED_TRACE(Step.Line);
            Run(Step.Line);
            EXPECT_EQ(Describe(), FString(Step.Expected));
        }
    }

    // Member order matters: the catalogue is built before the game and destroyed after it, so the
    // running world's skill manager has it for as long as the game exists.
    FScopedSkillCatalogue Catalogue;
    FLevelTestGame Game;
    USkillManagerSubsystem* Skills = nullptr;
};
} // namespace

TEST_F(GameModeSkillCheatsTest, OwnershipCheatsAddLevelsTheCatalogueKnowsAndRemoveThem)
{
    // CheatDash has levels 0 to 2, so 3 and -1 change nothing, and neither does a tag the
    // catalogue lacks. Adding a skill that is already owned sets its level in place, also
    // downwards: Dash:1 becomes Dash:0 and there is still one entry.
    RunSteps({
        {TEXT("AddOwnedSkill Player.Skill.Instant.CheatDash 1"),
         TEXT("O[Dash:1] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("AddOwnedSkill Player.Skill.Instant.CheatDash 3"),
         TEXT("O[Dash:1] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("AddOwnedSkill Player.Skill.Instant.CheatDash -1"),
         TEXT("O[Dash:1] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("AddOwnedSkill Player.Skill.Passive.CheatUnknown 0"),
         TEXT("O[Dash:1] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("AddOwnedSkill Player.Skill.Instant.CheatDash 0"),
         TEXT("O[Dash:0] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("AddOwnedSkill Player.Skill.IgniteSkill.CheatBlaze 0"),
         TEXT("O[Dash:0,Blaze:0] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("RemoveOwnedSkill Player.Skill.Instant.CheatDash"),
         TEXT("O[Blaze:0] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("ClearOwnedSkills"), TEXT("O[] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
    });
    // The record reached the slot.
    const UMainSaveGame* Saved =
        Cast<UMainSaveGame>(UGameplayStatics::LoadGameFromSlot(TEXT("SaveSlot1"), 0));
    ASSERT_NE(Saved, nullptr);
    EXPECT_TRUE(Saved->CharacterProgressionData.SkillCharacterData.OwnedSkills.IsEmpty());
}

TEST_F(GameModeSkillCheatsTest, SlotCheatsMoveSkillsBetweenSlotsOfTheirKind)
{
    // Equipping a skill that sits in another slot moves it, so Dash goes from slot 1 to slot 0 and
    // slot 1 becomes empty. Slot 2 does not exist for instant skills and is refused without losing
    // the old place. Blaze goes into ignite slots although the owned list holds just Dash, so
    // ignite equips don't ask for ownership. The last argument of EquipInstantSkill is also
    // accepted as 0 for false.
    RunSteps({
        {TEXT("AddOwnedSkill Player.Skill.Instant.CheatDash 0"),
         TEXT("O[Dash:0] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("EquipInstantSkill 1 Player.Skill.Instant.CheatDash false"),
         TEXT("O[Dash:0] I[-,Dash] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("EquipInstantSkill 0 Player.Skill.Instant.CheatDash true"),
         TEXT("O[Dash:0] I[Dash,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("EquipInstantSkill 2 Player.Skill.Instant.CheatDash false"),
         TEXT("O[Dash:0] I[Dash,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("EquipIgniteSkill 2 Player.Skill.IgniteSkill.CheatBlaze"),
         TEXT("O[Dash:0] I[Dash,-] G[-,-,Blaze] P[] C[-,-,-,-] T[]")},
        {TEXT("EquipIgniteSkill 1 Player.Skill.IgniteSkill.CheatBlaze"),
         TEXT("O[Dash:0] I[Dash,-] G[-,Blaze,-] P[] C[-,-,-,-] T[]")},
        // Only ignite skills of the catalogue go to ignite slots.
        {TEXT("EquipIgniteSkill 0 Player.Skill.Instant.CheatDash"),
         TEXT("O[Dash:0] I[Dash,-] G[-,Blaze,-] P[] C[-,-,-,-] T[]")},
        {TEXT("UnequipInstantSkillWithSkillTag Player.Skill.Instant.CheatDash"),
         TEXT("O[Dash:0] I[-,-] G[-,Blaze,-] P[] C[-,-,-,-] T[]")},
        {TEXT("UnequipIgniteSkill 1"), TEXT("O[Dash:0] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("EquipIgniteSkill 0 Player.Skill.IgniteSkill.CheatBlaze"),
         TEXT("O[Dash:0] I[-,-] G[Blaze,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("UnequipIgniteSkillWithSkillTag Player.Skill.IgniteSkill.CheatBlaze"),
         TEXT("O[Dash:0] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("EquipInstantSkill 1 Player.Skill.Instant.CheatDash 0"),
         TEXT("O[Dash:0] I[-,Dash] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("UnequipInstantSkill 1"), TEXT("O[Dash:0] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("EquipIgniteSkill 2 Player.Skill.IgniteSkill.CheatBlaze"),
         TEXT("O[Dash:0] I[-,-] G[-,-,Blaze] P[] C[-,-,-,-] T[]")},
        {TEXT("EquipInstantSkill 0 Player.Skill.Instant.CheatDash false"),
         TEXT("O[Dash:0] I[Dash,-] G[-,-,Blaze] P[] C[-,-,-,-] T[]")},
        {TEXT("ClearEquippedIgniteSkills"), TEXT("O[Dash:0] I[Dash,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("ClearEquippedInstantSkills"), TEXT("O[Dash:0] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
    });
}

TEST_F(GameModeSkillCheatsTest, PassiveAndCharmCheatsNeedAnOwnedSkillOfTheRightType)
{
    // Vigor is a permanent passive and Ember a charm. The lists shrink in different ways: removing
    // a passive takes its entry out and gives P[], while removing a temporary charm leaves an
    // empty place, T[-]. Ember in charm slot 2 blocks both another slot and the temporary list
    // until it is taken off. LockAllPassiveSkills empties the passive, charm and temporary lists
    // but leaves the skills owned.
    RunSteps({
        // Not owned: nothing, also as a temporary charm.
        {TEXT("EquipPassiveSkill Player.Skill.Passive.CheatVigor"),
         TEXT("O[] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("EquipCharmSkill Player.Skill.Passive.CheatEmber true 0"),
         TEXT("O[] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("EquipCharmSkill Player.Skill.Passive.CheatEmber false 2"),
         TEXT("O[] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("AddOwnedSkill Player.Skill.Passive.CheatVigor 0"),
         TEXT("O[Vigor:0] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("AddOwnedSkill Player.Skill.Passive.CheatEmber 0"),
         TEXT("O[Vigor:0,Ember:0] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("EquipPassiveSkill Player.Skill.Passive.CheatVigor"),
         TEXT("O[Vigor:0,Ember:0] I[-,-] G[-,-,-] P[Vigor] C[-,-,-,-] T[]")},
        {TEXT("EquipPassiveSkill Player.Skill.Passive.CheatVigor"),
         TEXT("O[Vigor:0,Ember:0] I[-,-] G[-,-,-] P[Vigor] C[-,-,-,-] T[]")},
        // A charm is no permanent passive, and a permanent passive no charm.
        {TEXT("EquipPassiveSkill Player.Skill.Passive.CheatEmber"),
         TEXT("O[Vigor:0,Ember:0] I[-,-] G[-,-,-] P[Vigor] C[-,-,-,-] T[]")},
        {TEXT("EquipCharmSkill Player.Skill.Passive.CheatVigor false 0"),
         TEXT("O[Vigor:0,Ember:0] I[-,-] G[-,-,-] P[Vigor] C[-,-,-,-] T[]")},
        {TEXT("EquipCharmSkill Player.Skill.Passive.CheatEmber false 2"),
         TEXT("O[Vigor:0,Ember:0] I[-,-] G[-,-,-] P[Vigor] C[-,-,Ember,-] T[]")},
        // Equipped once at most.
        {TEXT("EquipCharmSkill Player.Skill.Passive.CheatEmber false 0"),
         TEXT("O[Vigor:0,Ember:0] I[-,-] G[-,-,-] P[Vigor] C[-,-,Ember,-] T[]")},
        {TEXT("EquipCharmSkill Player.Skill.Passive.CheatEmber true 0"),
         TEXT("O[Vigor:0,Ember:0] I[-,-] G[-,-,-] P[Vigor] C[-,-,Ember,-] T[]")},
        {TEXT("UnEquipCharmSkill false 2"),
         TEXT("O[Vigor:0,Ember:0] I[-,-] G[-,-,-] P[Vigor] C[-,-,-,-] T[]")},
        {TEXT("EquipCharmSkill Player.Skill.Passive.CheatEmber true 0"),
         TEXT("O[Vigor:0,Ember:0] I[-,-] G[-,-,-] P[Vigor] C[-,-,-,-] T[Ember]")},
        {TEXT("UnEquipCharmSkill true 0"),
         TEXT("O[Vigor:0,Ember:0] I[-,-] G[-,-,-] P[Vigor] C[-,-,-,-] T[-]")},
        {TEXT("UnequipPassiveSkill Player.Skill.Passive.CheatVigor"),
         TEXT("O[Vigor:0,Ember:0] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[-]")},
        {TEXT("EquipPassiveSkill Player.Skill.Passive.CheatVigor"),
         TEXT("O[Vigor:0,Ember:0] I[-,-] G[-,-,-] P[Vigor] C[-,-,-,-] T[-]")},
        {TEXT("EquipCharmSkill Player.Skill.Passive.CheatEmber false 1"),
         TEXT("O[Vigor:0,Ember:0] I[-,-] G[-,-,-] P[Vigor] C[-,Ember,-,-] T[-]")},
        {TEXT("LockAllPassiveSkills"), TEXT("O[Vigor:0,Ember:0] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
    });
}

TEST_F(GameModeSkillCheatsTest, UnlockCheatsWalkThePassiveTableInOrderByType)
{
    AProductionGameModeBase* GameMode = AProductionGameModeBase::GetInstance(Game.World());
    UDataTable* Table = NewObject<UDataTable>();
    // The row type has to be set before rows are added, because the table uses it to store them.
    ASSERT_TRUE(Table->SetRowStruct(FGameplayTagTableRow::StaticStruct()));
    for (const TCHAR* Tag :
         {TEXT("Player.Skill.Passive.CheatFrost"), TEXT("Player.Skill.Passive.CheatVigor"),
          TEXT("Player.Skill.Passive.CheatUnknown"), TEXT("Player.Skill.Passive.CheatEmber")})
    {
        Table->AddRow(FName(Tag), FGameplayTagTableRow(FName(Tag)));
    }
    GameMode->PassiveSkillDataTable = Table;
    // Rows stand in the order Frost, Vigor, Unknown, Ember. The charm cheat takes Frost and Ember
    // in that order and passes over Vigor, which is a permanent passive, and Unknown, which has no
    // skill information. The second cheat then adds Vigor behind them and equips it as well, while
    // the charms are left unequipped.
    RunSteps({
        {TEXT("UnlockAllCharmPassiveSkills"), TEXT("O[Frost:0,Ember:0] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")},
        {TEXT("UnlockAllPassiveSkills"),
         TEXT("O[Frost:0,Ember:0,Vigor:0] I[-,-] G[-,-,-] P[Vigor] C[-,-,-,-] T[]")},
    });
    GameMode->PassiveSkillDataTable = nullptr;
}

TEST_F(GameModeSkillCheatsTest, RoguelikeCharmCheatGrantsATemporaryCharmOnlyDuringARun)
{
    URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(Game.World());
    ASSERT_NE(Roguelike, nullptr);
    RunSteps({{TEXT("AddRoguelikeTempCharmSkill Player.Skill.Passive.CheatFrost"),
               TEXT("O[] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[]")}});
    // Puts the subsystem into a state that the cheat accepts as a live run, without starting a
    // real one. The same line was refused just above, so the difference comes from this flag
    // alone.
    Roguelike->bTutorialContext = true;
    RunSteps({
        {TEXT("AddRoguelikeTempCharmSkill Player.Skill.Passive.CheatFrost"),
         TEXT("O[Frost:0t] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[Frost]")},
        {TEXT("AddRoguelikeTempCharmSkill Player.Skill.Passive.CheatFrost"),
         TEXT("O[Frost:0t] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[Frost]")},
        // Without skill information it is not owned, but still worn for the run.
        {TEXT("AddRoguelikeTempCharmSkill Player.Skill.Passive.CheatUnknown"),
         TEXT("O[Frost:0t] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[Frost,Unknown]")},
        // What is no charm is not worn as one.
        {TEXT("AddRoguelikeTempCharmSkill Player.Skill.Instant.CheatDash"),
         TEXT("O[Frost:0t] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[Frost,Unknown]")},
        {TEXT("AddRoguelikeTempCharmSkill Player.Skill.Passive.CheatVigor"),
         TEXT("O[Frost:0t] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[Frost,Unknown]")},
        {TEXT("AddRoguelikeTempCharmSkill Developer.Attack.Cmd"),
         TEXT("O[Frost:0t] I[-,-] G[-,-,-] P[] C[-,-,-,-] T[Frost,Unknown]")},
    });
    EXPECT_TRUE(Game.Runs().Log().Contains(
        TEXT("AddRoguelikeTempCharmSkill: Developer.Attack.Cmd is no charm; nothing was granted")))
        << *Game.Runs().Log().Text();
    // The reward manager keeps its own list of the charms given in this run. It holds Frost once,
    // although it was typed twice, and also Unknown, which is worn but not owned. EndRun has to
    // empty it, so that the next run starts without them.
    EXPECT_EQ(Roguelike->GetRewardManager()->RunCharms,
              TArray<FGameplayTag>({SkillTestTags::Frost.GetTag(), SkillTestTags::Unknown.GetTag()}));
    Roguelike->EndRun();
    EXPECT_TRUE(Roguelike->GetRewardManager()->RunCharms.IsEmpty());
}

// Each line is refused: it changes no skill, no slot count and nothing in the slot, and its one
// answer says why.
TEST_F(GameModeSkillCheatsTest, RefusedSkillCheatsChangeNothingAndSayWhy)
{
    // Ember is owned so that its charm rows fail because of the slot number and not for lack of
    // ownership. Dash and Vigor stay unowned for the rows that test exactly that.
    Run(TEXT("AddOwnedSkill Player.Skill.Passive.CheatEmber 0"));
    const FString Before = Describe();
    struct FCase
    {
        const TCHAR* Line;
        const TCHAR* Answer;
    };
    // The answers also show which check comes first. Slot 99 with the unowned Dash is answered
    // with the slot range, so the range is tested before ownership; Developer.Attack.Cmd in the
    // valid slot 1 is refused for its kind. Charm slots end at 3, instant slots at 1 and ignite
    // slots at 2, while the temporary list has no fixed range and answers that the place holds no
    // charm.
    const FCase Cases[] = {
        {TEXT("EquipInstantSkill 99 Player.Skill.Instant.CheatDash no"),
         TEXT("EquipInstantSkill: there is no instant slot 99 (slots 0 to 1); nothing was changed")},
        {TEXT("EquipInstantSkill -1 Player.Skill.Instant.CheatDash no"),
         TEXT("EquipInstantSkill: there is no instant slot -1 (slots 0 to 1); nothing was changed")},
        {TEXT("EquipInstantSkill 1 Developer.Attack.Cmd no"),
         TEXT("EquipInstantSkill: Developer.Attack.Cmd is no instant skill; nothing was equipped")},
        {TEXT("EquipInstantSkill 1 Player.Skill.Instant.CheatDash no"),
         TEXT("EquipInstantSkill: the player does not own Player.Skill.Instant.CheatDash; nothing was "
              "equipped")},
        {TEXT("EquipIgniteSkill 99 Player.Skill.IgniteSkill.CheatBlaze"),
         TEXT("EquipIgniteSkill: there is no ignite slot 99 (slots 0 to 2); nothing was changed")},
        {TEXT("EquipIgniteSkill -1 Player.Skill.IgniteSkill.CheatBlaze"),
         TEXT("EquipIgniteSkill: there is no ignite slot -1 (slots 0 to 2); nothing was changed")},
        {TEXT("EquipCharmSkill Player.Skill.Passive.CheatEmber false 99"),
         TEXT("EquipCharmSkill: there is no charm slot 99 (slots 0 to 3); nothing was changed")},
        {TEXT("EquipCharmSkill Player.Skill.Passive.CheatEmber false -1"),
         TEXT("EquipCharmSkill: there is no charm slot -1 (slots 0 to 3); nothing was changed")},
        {TEXT("EquipCharmSkill Player.Skill.Passive.CheatVigor false 3"),
         TEXT("EquipCharmSkill: the player does not own Player.Skill.Passive.CheatVigor; nothing was "
              "equipped")},
        {TEXT("UnEquipCharmSkill false 99"),
         TEXT("UnEquipCharmSkill: there is no charm slot 99 (slots 0 to 3); nothing was changed")},
        {TEXT("UnEquipCharmSkill false -1"),
         TEXT("UnEquipCharmSkill: there is no charm slot -1 (slots 0 to 3); nothing was changed")},
        {TEXT("UnEquipCharmSkill false 0"),
         TEXT("UnEquipCharmSkill: charm slot 0 holds no charm; nothing was changed")},
        {TEXT("UnEquipCharmSkill true 99"),
         TEXT("UnEquipCharmSkill: temporary charm 99 holds no charm; nothing was changed")},
        {TEXT("UnEquipCharmSkill true -1"),
         TEXT("UnEquipCharmSkill: temporary charm -1 holds no charm; nothing was changed")},
        {TEXT("UnequipIgniteSkill 99"),
         TEXT("UnequipIgniteSkill: there is no ignite slot 99 (slots 0 to 2); nothing was changed")},
        {TEXT("UnequipIgniteSkill -1"),
         TEXT("UnequipIgniteSkill: there is no ignite slot -1 (slots 0 to 2); nothing was changed")},
        {TEXT("UnequipInstantSkill 99"),
         TEXT("UnequipInstantSkill: there is no instant slot 99 (slots 0 to 1); nothing was changed")},
        {TEXT("UnequipInstantSkill -1"),
         TEXT("UnequipInstantSkill: there is no instant slot -1 (slots 0 to 1); nothing was changed")},
        {TEXT("UnequipInstantSkill 1"),
         TEXT("UnequipInstantSkill: instant slot 1 holds nothing; nothing was changed")},
        {TEXT("AddOwnedSkill No.Such.Tag 1"),
         TEXT("AddOwnedSkill: No.Such.Tag is no skill of the catalogue; nothing was added")},
        {TEXT("AddOwnedSkill Player.Skill.Instant.CheatDash 3"),
         TEXT("AddOwnedSkill: Player.Skill.Instant.CheatDash has levels 0 to 2, not 3; nothing was added")},
        {TEXT("RemoveOwnedSkill Player.Skill.Instant.CheatDash"),
         TEXT("RemoveOwnedSkill: the player does not own Player.Skill.Instant.CheatDash; nothing was "
              "removed")},
        {TEXT("UnequipPassiveSkill Player.Skill.Passive.CheatEmber"),
         TEXT("UnequipPassiveSkill: Player.Skill.Passive.CheatEmber is not equipped; nothing was changed")},
        {TEXT("AddRoguelikeTempCharmSkill Player.Skill.Passive.CheatEmber"),
         TEXT("AddRoguelikeTempCharmSkill: no roguelike run is live; nothing was granted")},
        {TEXT("AddExp -100"), TEXT("AddExp: -100 is no Exp to earn (1 or more); nothing was added")},
        {TEXT("AddExp 0"), TEXT("AddExp: 0 is no Exp to earn (1 or more); nothing was added")},
        {TEXT("LoadSublevel NoSuchLevel"),
         TEXT("LoadSublevel: this map has no streaming level NoSuchLevel; nothing was changed")},
        {TEXT("UnloadSublevel NoSuchLevel"),
         TEXT("UnloadSublevel: this map has no streaming level NoSuchLevel; nothing was changed")},
        {TEXT("ShowSublevel NoSuchLevel"),
         TEXT("ShowSublevel: this map has no streaming level NoSuchLevel; nothing was changed")},
        {TEXT("HideSublevel NoSuchLevel"),
         TEXT("HideSublevel: this map has no streaming level NoSuchLevel; nothing was changed")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        Game.Runs().Log().Clear();
        Run(Case.Line);
        const FString Name = FString(Case.Line).Left(FString(Case.Line).Find(TEXT(" ")));
        EXPECT_EQ(Game.Runs().Log().Count(Case.Answer), 1) << *Game.Runs().Log().Text();
        // The colon is part of the search because it follows the name at the start of an answer.
        // One match means that the refusal was not followed by a second report from the same
        // command.
        EXPECT_EQ(Game.Runs().Log().Count(Name + TEXT(":")), 1)
            << "one answer: " << *Game.Runs().Log().Text();
        EXPECT_EQ(Describe(), Before);
        // An equip can buy the slot it needs, so a refusal could leave that slot behind even
        // though no skill moved. Instant slot 1 with the unowned Dash is such a row: the slot has
        // to be bought first, and the count must still be 0 afterwards.
        EXPECT_EQ(Skills->GetExtraInstantSlots(), 0);
        EXPECT_EQ(Skills->GetExtraCharmSlots(), 0);
        EXPECT_EQ(Skills->GetExtraIgniteSlots(), 0);
    }
    // What the slot holds after the lines: no unlock reached it either.
    const UMainSaveGame* Saved =
        Cast<UMainSaveGame>(UGameplayStatics::LoadGameFromSlot(TEXT("SaveSlot1"), 0));
    ASSERT_NE(Saved, nullptr);
    EXPECT_EQ(Saved->CharacterProgressionData.StageRunProgression.ExtraInstantSlots, 0);
    EXPECT_EQ(Saved->CharacterProgressionData.StageRunProgression.ExtraCharmSlots, 0);
}

// An equip that needs a slot bought keeps it; the same equip of a slot that cannot be reached
// gives back what it bought.
TEST_F(GameModeSkillCheatsTest, AnInstantEquipBuysItsSlotOnlyWhenItHappens)
{
    Run(TEXT("AddOwnedSkill Player.Skill.Instant.CheatDash 0"));
    // Slot 1 is inside the valid range but still locked, which is the condition this test needs.
    // If it were open from the start, the count of extra slots would stay 0 and say nothing about
    // buying.
    ASSERT_FALSE(Skills->IsInstantSlotUnlocked(1));
    Game.Runs().Log().Clear();
    Run(TEXT("EquipInstantSkill 1 Player.Skill.Instant.CheatDash no"));
    EXPECT_TRUE(Game.Runs().Log().Contains(
        TEXT("EquipInstantSkill: Player.Skill.Instant.CheatDash in instant slot 1 (1 extra instant slots)")))
        << *Game.Runs().Log().Text();
    // One extra slot is what it takes to reach index 1, so exactly one is bought, and it is kept
    // because the equip succeeded.
    EXPECT_EQ(Skills->GetExtraInstantSlots(), 1);
    EXPECT_EQ(Describe(), TEXT("O[Dash:0] I[-,Dash] G[-,-,-] P[] C[-,-,-,-] T[]"));
}
