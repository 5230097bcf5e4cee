/*
 * Runs console lines against a started test game and checks what they answer and what they change.
 * The text tables hold the expected names and help of two groups: entries that exist as long as
 * the module is loaded, and commands that come and go with the game instance. Lines go through the
 * engine loop's Exec, and answers are read back from the on-screen messages or from the captured
 * log. Many case tables run in one game without a reset, so a row often starts from the state the
 * row before it left.
 */
#include "../Level/LevelTestSupport.h"
#include "../RoguelikeBehavior/RoguelikeTestRun.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Console/ConsoleCommandSubsystem.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTriggerBox.h"
#include "Feature/GameCore/GameplaySubsystem.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/Settings/SaveOptionSetting.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "HAL/IConsoleManager.h"
#include "Logging/OutputDeviceRedirector.h"
#include "TimerManager.h"

#include <gtest/gtest.h>

namespace
{
// One expected console entry. Both texts are compared exactly, so a changed help text in the game
// must be changed here too.
struct FConsoleText
{
    const TCHAR* Name;
    const TCHAR* Help;
};

// What the module registers on load: two variables, then the commands.
const FConsoleText StaticVariables[] = {
    {TEXT("AI.Dormancy.Enable"), TEXT("Idle enemies that are off screen and out of the player's reach stop "
                                      "ticking until something needs them.")},
    {TEXT("Cloth.SuspendOffScreen"), TEXT("Suspends cloth simulation on skeletal meshes that are off screen "
                                          "and resumes it when they are drawn again.")},
};
// These stay registered while no game instance exists, unlike the rows of SubsystemCommands.
const FConsoleText StaticCommands[] = {
    {TEXT("AI.Dormancy.Dump"), TEXT("Logs every enemy, whether it sleeps and what last kept it awake.")},
    {TEXT("CVNK.DumpSharedBehaviorKeys"), TEXT("Print every shared behavior key (crowd cooldown / burst "
                                               "budget / pity ramp), grouped by CombatRoom.")},
    {TEXT("Demo.End"), TEXT("Show the demo end screen now, as the end of the demo would: deletes the current "
                            "save, any key returns to the main menu")},
    {TEXT("Demo.PreviewEndScreen"),
     TEXT("Show the demo end screen with its music in any gameplay level, keeping the save: any key closes "
          "it and the game goes on (its background music stays stopped)")},
    {TEXT("Loading.Dump"), TEXT("Prints what the loading gate is waiting on.")},
    {TEXT("PlayerStat.AddHpFragment"), TEXT("PlayerStat.AddHpFragment [Count=1] [StepUp=1] - add max HP "
                                            "fragments; StepUp 0 keeps them unspent")},
    {TEXT("PlayerStat.AddQiFragment"), TEXT("PlayerStat.AddQiFragment [Count=1] [StepUp=1] - add max Qi "
                                            "fragments; StepUp 0 keeps them unspent")},
    {TEXT("PlayerStat.SetHpFragments"),
     TEXT("PlayerStat.SetHpFragments <Count> - set the unspent max HP fragments (no step-up)")},
    {TEXT("PlayerStat.SetHpSteps"),
     TEXT("PlayerStat.SetHpSteps <Steps> - set the extra max HP steps (clamped to the cap)")},
    {TEXT("PlayerStat.SetQiFragments"),
     TEXT("PlayerStat.SetQiFragments <Count> - set the unspent max Qi fragments (no step-up)")},
    {TEXT("PlayerStat.SetQiSteps"),
     TEXT("PlayerStat.SetQiSteps <Steps> - set the extra max Qi steps (clamped to the cap)")},
    {TEXT("PlayerStat.Status"), TEXT("Log max HP/Qi: base, steps/cap, fragments/per step, totals")},
    {TEXT("PlayerStat.StepUpHp"), TEXT("Spend one step's worth of max HP fragments for one max HP step")},
    {TEXT("PlayerStat.StepUpQi"), TEXT("Spend one step's worth of max Qi fragments for one max Qi step")},
    {TEXT("StageRun.AddBankedXP"),
     TEXT("StageRun.AddBankedXP <Amount> - add banked (Hub) XP, the yellow currency")},
    {TEXT("StageRun.AddExtraCharmSlots"),
     TEXT("StageRun.AddExtraCharmSlots [Count] - permanently unlock extra charm slots on top of the "
          "owned-charm thresholds (default 1, capped)")},
    {TEXT("StageRun.AddExtraIgniteSlots"), TEXT("StageRun.AddExtraIgniteSlots [Count] - permanently unlock "
                                                "extra ignite skill slots (default 1, capped)")},
    {TEXT("StageRun.AddExtraInstantSlots"),
     TEXT("StageRun.AddExtraInstantSlots [Count] - permanently unlock extra instant skill slots, i.e. Guard "
          "+ Light Attack (default 1, capped)")},
    {TEXT("StageRun.AddXP"), TEXT("StageRun.AddXP <Amount> - add run XP as if earned")},
    {TEXT("StageRun.Buy"), TEXT("StageRun.Buy <SkillTag> <temp|perm>")},
    {TEXT("StageRun.BuyIgniteStack"), TEXT("Buy the next ignite stack tier from the run shop")},
    {TEXT("StageRun.BuyRevive"), TEXT("Buy one revive point from the run shop")},
    {TEXT("StageRun.ClearStage"), TEXT("StageRun.ClearStage <StageTag> [Count] - set a stage's permanent "
                                       "clear count (default 1) so stages that require it become available")},
    {TEXT("StageRun.Complete"), TEXT("Win the current stage")},
    {TEXT("StageRun.End"), TEXT("Give up the current run and return to the hub")},
    {TEXT("StageRun.Fail"), TEXT("Fail the current run (as on death)")},
    {TEXT("StageRun.Pick"), TEXT("Open the level-up charm pick without holding the input")},
    {TEXT("StageRun.QuitAndContinue"),
     TEXT("Simulate quitting to the main menu and pressing Continue, from any level (prologue, Biome 0, hub, "
          "stages): resumes a saved run, forces an unfinished boss charm pick in the hub, or reopens the "
          "saved chapter level at its checkpoint. In PIE the editor save is first pointed at the current "
          "level, as a played save would be")},
    {TEXT("StageRun.SetExtraCharmSlots"), TEXT("StageRun.SetExtraCharmSlots <Count> - set the extra charm "
                                               "slots (clamped to the maximum; relocking unequips)")},
    {TEXT("StageRun.SetExtraIgniteSlots"),
     TEXT(
         "StageRun.SetExtraIgniteSlots <Count> - set the extra ignite skill slots (clamped to the maximum)")},
    {TEXT("StageRun.SetExtraInstantSlots"),
     TEXT("StageRun.SetExtraInstantSlots <Count> - set the extra instant skill slots (clamped to the "
          "maximum; relocking unequips)")},
    {TEXT("StageRun.SetIgniteStacks"),
     TEXT(
         "StageRun.SetIgniteStacks <Tiers> - set the bought ignite stack tiers (clamped to the tier count)")},
    {TEXT("StageRun.SetLoop"),
     TEXT("StageRun.SetLoop <Loop> - for this session, make every combat room play this New Game+ loop's "
          "Loop Settings and Random Enemy Pool entry instead of its stage's clears + 1 (0 turns it off). "
          "Reload the level (or start the run again) to see it")},
    {TEXT("StageRun.SetRevive"),
     TEXT("StageRun.SetRevive <Points> - set the held revive points (clamped to the maximum)")},
    {TEXT("StageRun.SkipToHub"),
     TEXT("StageRun.SkipToHub [SaveSlot] - from any level or the main menu: start a New Game that skips the "
          "intro movie, prologue and Biome 0 and opens the hub with the progression a player has there. Uses "
          "the first free save slot (the editor save in PIE); naming a slot, e.g. SaveSlot1, overwrites it")},
    {TEXT("StageRun.Start"),
     TEXT("StageRun.Start <Stage tag> - start a run, e.g. StageRun.Start Stage.MockA")},
    {TEXT("StageRun.Status"), TEXT("Log the current run and permanent stage-run progression")},
    {TEXT("StageRun.UnlockRevive"),
     TEXT("StageRun.UnlockRevive [Count] - permanently raise the revive point maximum (default 1)")},
};
// Registered while a game instance lives. The table has one row more than
// UConsoleCommandSubsystem::NumCommands counts, which the registration test checks.
const FConsoleText SubsystemCommands[] = {
    {TEXT("Game.ResetTutorial"), TEXT("Reset tutorial in the game settings.")},
    {TEXT("Game.SetTutorial"), TEXT("Set tutorial in the game settings.")},
    {TEXT("Game.DisplayPlayerHUD"),
     TEXT("Display player HUD. Set 'true' to show player HUD, 'false' to hide player HUD.")},
    {TEXT("Game.SetSubtitleLanguage"),
     TEXT("Set subtitle language. Set language code to change subtitle language.")},
    {TEXT("Game.SetVoiceLanguage"), TEXT("Set voice language. Set language code to change voice language.")},
    {TEXT("Game.Localization"), TEXT("Localization command. -list to display current localization")},
    {TEXT("AddMaxHp"),
     TEXT("Add temporary max HP to the active roguelike run. Usage: AddMaxHp <Amount> (negative removes)")},
    {TEXT("RogueStartRun"),
     TEXT("Start a roguelike run for repro/testing. Usage: RogueStartRun <RunId> [Seed]")},
    {TEXT("RogueEndRun"), TEXT("End the active roguelike run for repro/testing.")},
    {TEXT("DebugDamagePlayer"),
     TEXT("Damage the player. Reaches the same path as the game mode's Exec PlayerTakeDamage, but as a real "
          "console command a headless caller can drive.")},
    {TEXT("DebugEnterCombat"),
     TEXT(
         "Teleport the player into the nearest combat room trigger box so the fight starts the normal way.")},
    {TEXT("LogPlayerStats"),
     TEXT("Write current player HP/Qi/progression/HUD-widget state to the log (not the screen).")},
    {TEXT("GameplaySubsystem.ShowEnemiesKillingDialogue"),
     TEXT("Determine whether the killing dialogue should be shown when player are killed by enemies.")},
};

// Counts the entries whose full name equals Name, ignoring case. The comparison keeps out longer
// names that the query may also return: StageRun.Buy is the beginning of StageRun.BuyRevive and
// StageRun.BuyIgniteStack.
int32 CountRegistered(const TCHAR* Name)
{
    int32 Count = 0;
    for (const FConsoleObjectInfo& Info : IConsoleManager::Get().GetConsoleObjectInfos(Name))
    {
        Count += Info.Name.Equals(Name, ESearchCase::IgnoreCase) ? 1 : 0;
    }
    return Count;
}

// Checks one row in both directions, from name to object and from object back to name. A failed
// ASSERT leaves just this function, so the caller's loop still goes on to the remaining rows.
void ExpectRegistered(const FConsoleText& Row, bool bVariable)
{
    SCOPED_TRACE(Row.Name);
    IConsoleObject* Object = IConsoleManager::Get().FindConsoleObject(Row.Name);
    ASSERT_NE(Object, nullptr);
    EXPECT_EQ(CountRegistered(Row.Name), 1);
    EXPECT_STREQ(Object->GetHelp(), Row.Help);
    // AsVariable gives null for a command, which is how the two kinds are told apart.
    EXPECT_EQ(Object->AsVariable() != nullptr, bVariable);
    EXPECT_EQ(IConsoleManager::Get().FindConsoleObjectName(Object), FString(Row.Name));
}

class ConsoleCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        // The message list belongs to the global engine object, so lines shown before the test
        // would otherwise be taken for its own.
        GEngine->ClearOnScreenDebugMessages();
    }

    // Takes the whole line, arguments included, the way a typed console line would arrive. GLog is
    // the output device, so direct answers land in the log that the tests search.
    void Run(const TCHAR* Line) { Game.Runs().GetLoop().Exec(Line, *GLog); }

    // The newest on-screen line.
    const FOnScreenDebugMessage* LastMessage() const
    {
        const TArray<FOnScreenDebugMessage>& Messages = GEngine->GetOnScreenDebugMessages();
        return Messages.IsEmpty() ? nullptr : &Messages[0];
    }

    // Looked up on each call and not stored, because stopping and starting the game replaces the
    // game instance and its subsystems.
    URoguelikeSubsystem* Roguelike()
    {
        return URoguelikeSubsystem::GetRoguelikeSubsystem(Game.Runs().GameInstance());
    }

    FLevelTestGame Game;
};

// A running roguelike run without starting one.
struct FRoguelikeAccess
{
    // Sets the running state directly, so tests need no run data to get a running run.
    static void SetRunning(URoguelikeSubsystem& Subsystem, bool bRunning)
    {
        RoguelikeTestRun::SetRunning(Subsystem, bRunning);
    }
};
} // namespace

TEST_F(ConsoleCommandsTest, EveryVariableAndCommandIsRegisteredOnceWithItsHelpText)
{
    for (const FConsoleText& Row : StaticVariables)
    {
        ExpectRegistered(Row, true);
        // Both variables are on by default.
        EXPECT_TRUE(IConsoleManager::Get().FindConsoleVariable(Row.Name)->GetBool()) << Row.Name;
    }
    for (const FConsoleText& Row : StaticCommands)
    {
        ExpectRegistered(Row, false);
    }
    for (const FConsoleText& Row : SubsystemCommands)
    {
        ExpectRegistered(Row, false);
    }
    // 13 rows against 12 + 1. A command added to the subsystem without a row here breaks this
    // count, which the loops above could not notice.
    EXPECT_EQ(std::size(SubsystemCommands), UConsoleCommandSubsystem::NumCommands + 1u);
}

TEST_F(ConsoleCommandsTest, SubsystemCommandsGoWithTheGameInstanceAndComeBackWithTheNext)
{
    // Ends the game instance and with it the subsystems that own these commands.
    Game.Runs().Stop();
    for (const FConsoleText& Row : SubsystemCommands)
    {
        EXPECT_FALSE(IConsoleManager::Get().IsNameRegistered(Row.Name)) << Row.Name;
    }
    // The module's own commands must survive the stop, or they would be missing from the next
    // game.
    for (const FConsoleText& Row : StaticCommands)
    {
        EXPECT_TRUE(IConsoleManager::Get().IsNameRegistered(Row.Name)) << Row.Name;
    }
    ASSERT_TRUE(Game.Start());
    for (const FConsoleText& Row : SubsystemCommands)
    {
        // ExpectRegistered also counts the entries, so a command left over from the first game and
        // registered again would show as 2.
        ExpectRegistered(Row, false);
    }
}

// Runs each line in a prepared run state and checks text, colour and display time of the newest
// message. Refusals are red and successes green.
TEST_F(ConsoleCommandsTest, RuntimeCommandsReportWhyTheyRefuse)
{
    const FColor Red(255, 0, 0);
    const FColor Green(0, 255, 0);
    const FColor Yellow(255, 255, 0);
    struct FCase
    {
        const TCHAR* Line;
        bool bRunning;
        // Goes into bTutorialContext, which makes the subsystem hold a live run state without the
        // run being marked as running.
        bool bStarting;
        const TCHAR* Message;
        FColor Color;
    };
    // The commands do not all ask for the same state. AddMaxHp wants a running run. RogueStartRun
    // and RogueEndRun also respect one that is merely live: with bRunning false and bStarting true
    // the first refuses and the second ends it.
    const FCase Cases[] = {
        {TEXT("AddMaxHp"), true, false, TEXT("AddMaxHp: needs an amount, e.g. AddMaxHp 100"), Red},
        {TEXT("AddMaxHp lots"), true, false, TEXT("AddMaxHp: 'lots' is not a number"), Red},
        {TEXT("AddMaxHp 0"), true, false, TEXT("AddMaxHp: 0 changes nothing, e.g. AddMaxHp 100"), Red},
        {TEXT("AddMaxHp 50"), false, false,
         TEXT("AddMaxHp: no roguelike run active. Start one first: RogueStartRun"), Red},
        {TEXT("AddMaxHp -20"), true, false, TEXT("AddMaxHp: temporary max HP bonus -20"), Green},
        {TEXT("AddMaxHp 20"), true, false, TEXT("AddMaxHp: temporary max HP bonus +20"), Green},
        {TEXT("RogueStartRun"), false, false,
         TEXT("RogueStartRun: needs a RunId, e.g. RogueStartRun MainRun. There is no project-wide default to "
              "fall back on."),
         Red},
        {TEXT("RogueStartRun MainRun"), false, true,
         TEXT("RogueStartRun: a run is already active. End it first: RogueEndRun"), Red},
        {TEXT("RogueEndRun"), false, false, TEXT("RogueEndRun: no roguelike run active"), Red},
        {TEXT("RogueEndRun"), false, true, TEXT("RogueEndRun: run ended"), Green},
        {TEXT("DebugDamagePlayer"), false, false, TEXT("DebugDamagePlayer: usage DebugDamagePlayer <amount>"),
         Red},
        {TEXT("DebugDamagePlayer ten"), false, false,
         TEXT("DebugDamagePlayer: usage DebugDamagePlayer <amount>"), Red},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        // Both flags are written for every case, so a state left by the previous line, such as an
        // ended run, does not carry over.
        FRoguelikeAccess::SetRunning(*Roguelike(), Case.bRunning);
        Roguelike()->bTutorialContext = Case.bStarting;
        // With the list emptied, a command that says nothing fails the null check below instead of
        // passing on an older message.
        GEngine->ClearOnScreenDebugMessages();
        Run(Case.Line);
        const FOnScreenDebugMessage* Message = LastMessage();
        ASSERT_NE(Message, nullptr);
        EXPECT_EQ(Message->Message, Case.Message);
        EXPECT_EQ(Message->DisplayColor, Case.Color);
        EXPECT_FLOAT_EQ(Message->TimeToDisplay, 5.0f);
    }
}

TEST_F(ConsoleCommandsTest, TemporaryMaxHpBonusAddsUpDuringARunAndEndsWithIt)
{
    FRoguelikeAccess::SetRunning(*Roguelike(), true);
    Run(TEXT("AddMaxHp 100"));
    Run(TEXT("AddMaxHp -30"));
    // 100 - 30 = 70: amounts add up, and a negative one takes away from the bonus.
    EXPECT_EQ(Roguelike()->GetRunTempMaxHealthBonus(), 70);
    Run(TEXT("RogueEndRun"));
    EXPECT_FALSE(Roguelike()->IsRunning());
    // Ending the run clears the bonus, so the next run does not inherit it.
    EXPECT_EQ(Roguelike()->GetRunTempMaxHealthBonus(), 0);
}

TEST_F(ConsoleCommandsTest, RogueStartRunWarnsAboutABadSeedAndLeavesALiveRunAlone)
{
    Run(TEXT("RogueStartRun MainRun lucky"));
    const TArray<FOnScreenDebugMessage>& Messages = GEngine->GetOnScreenDebugMessages();
    // The newest message comes first. The seed warning is shown before the outcome of the start,
    // so it sits at index 1 and index 0 holds the outcome. An unreadable seed is thus a warning in
    // yellow and does not stop the command.
    ASSERT_GE(Messages.Num(), 2);
    EXPECT_EQ(Messages[1].Message, TEXT("RogueStartRun: invalid seed 'lucky', using 0"));
    EXPECT_EQ(Messages[1].DisplayColor, FColor(255, 255, 0));

    // Stands in for a live run. The second start has to leave it as it is, and the state must
    // still be there afterwards.
    Roguelike()->bTutorialContext = true;
    Run(TEXT("RogueStartRun OtherRun"));
    EXPECT_TRUE(Roguelike()->HasLiveRunState());
}

TEST_F(ConsoleCommandsTest, KillingDialogueSwitchReadsItsFirstArgumentAsABool)
{
    UGameplaySubsystem* Gameplay = UGameplaySubsystem::GetGameplaySubsystem(Game.World());
    ASSERT_NE(Gameplay, nullptr);
    // A null world context gives null and not a crash.
    EXPECT_EQ(UGameplaySubsystem::GetGameplaySubsystem(nullptr), nullptr);
    struct FCase
    {
        const TCHAR* Line;
        bool bExpected;
    };
    // The order of the rows matters. A line without an argument keeps the current value: the first
    // row shows the default true, the third keeps the false set by the second. Moving a row
    // changes what the bare lines should expect.
    const FCase Cases[] = {
        {TEXT("GameplaySubsystem.ShowEnemiesKillingDialogue"), true},
        {TEXT("GameplaySubsystem.ShowEnemiesKillingDialogue 0"), false},
        {TEXT("GameplaySubsystem.ShowEnemiesKillingDialogue"), false},
        {TEXT("GameplaySubsystem.ShowEnemiesKillingDialogue true"), true},
        {TEXT("GameplaySubsystem.ShowEnemiesKillingDialogue off"), false},
        {TEXT("GameplaySubsystem.ShowEnemiesKillingDialogue 1"), true},
    };
    for (const FCase& Case : Cases)
    {
        Run(Case.Line);
        EXPECT_EQ(Gameplay->bIsShowEnemiesKillingDialogue, Case.bExpected) << Case.Line;
    }
}

TEST_F(ConsoleCommandsTest, TheLoopSetForCombatRoomsIsTheStageRunsUntilTurnedOff)
{
    UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(Game.World());
    ASSERT_NE(StageRun, nullptr);
    Run(TEXT("StageRun.SetLoop 5"));
    // GetLoop answers with the override although no run is active.
    EXPECT_EQ(StageRun->GetLoop(), 5);
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("StageRun.SetLoop: combat rooms started from now on play loop 5")));
    // Each of these follows a valid 5. A refused line must leave that 5 in place and not fall back
    // to 0, which would silently turn the override off.
    for (const TCHAR* Line : {TEXT("StageRun.SetLoop -1"), TEXT("StageRun.SetLoop many"), TEXT("StageRun.SetLoop")})
    {
        Run(Line);
        EXPECT_EQ(StageRun->LoopOverride, 5) << Line << ": a loop below 0 or no number changes nothing";
    }
    Run(TEXT("StageRun.SetLoop 0"));
    EXPECT_EQ(StageRun->LoopOverride, 0) << "0 turns the override off";
    // With the override gone the loop is worked out again, and without a run that gives 1 and not
    // 0.
    EXPECT_EQ(StageRun->GetLoop(), 1) << "no run: loop 1";
}

// No combat room has stored any keys here, so the dump consists of its heading, which names the
// world it was run from, and the line for an empty list.
TEST_F(ConsoleCommandsTest, TheSharedKeysDumpNamesTheConsoleWorld)
{
    Run(TEXT("CVNK.DumpSharedBehaviorKeys"));
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT(" [console world] ===\nShared behavior keys: (none)")));
}

// The test level holds no enemies; the command still answers with a count of 0 instead of staying
// silent.
TEST_F(ConsoleCommandsTest, TheDormancyDumpCountsTheEnemiesOfTheWorld)
{
    Run(TEXT("AI.Dormancy.Dump"));
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("AI.Dormancy.Dump: 0 enemies")));
}

TEST_F(ConsoleCommandsTest, HudCommandChangesTheOptionRecordOnly)
{
    UProductionGameInstance* GameInstance = Game.Runs().GameInstance();
    USaveOptionSetting* Options = GameInstance->GetCurrentSaveOptionSetting();
    ASSERT_NE(Options, nullptr);
    // The game instance has a hide flag of its own next to the one in the option record. It is
    // noted before the commands and compared at the end, since they should write the record alone.
    const bool bMirror = GameInstance->IsHidePlayerHUD();
    // The argument says whether to show the HUD while the record says whether to hide it, so false
    // here stores true there.
    Run(TEXT("Game.DisplayPlayerHUD false"));
    EXPECT_TRUE(Options->IsHidePlayerHUD());
    // Without an argument nothing is toggled: the HUD stays hidden.
    Run(TEXT("Game.DisplayPlayerHUD"));
    EXPECT_TRUE(Options->IsHidePlayerHUD());
    // The word yes is read as true, so the HUD is shown again.
    Run(TEXT("Game.DisplayPlayerHUD yes"));
    EXPECT_FALSE(Options->IsHidePlayerHUD());
    EXPECT_EQ(GameInstance->IsHidePlayerHUD(), bMirror);
}

TEST_F(ConsoleCommandsTest, LanguageCommandsChangeOnlyToASelectableLanguage)
{
    UInstanceLocalize* Localize = Game.Runs().GameInstance()->GetInstanceLocalize();
    ASSERT_NE(Localize, nullptr);
    // The languages come from the game's own selectable lists, so the test names no particular
    // language and holds when the lists change.
    const TArray<ESubtitleLanguageSelector> Subtitles = UInstanceLocalize::GetSelectableSubtitleLanguages();
    const TArray<EVoiceLanguageSelector> Voices = UInstanceLocalize::GetSelectableVoiceLanguages();
    ASSERT_FALSE(Subtitles.IsEmpty());
    ASSERT_FALSE(Voices.IsEmpty());
    const ESubtitleLanguageSelector Subtitle = Subtitles.Last();
    const EVoiceLanguageSelector Voice = Voices.Last();

    // The command is built from the name the game itself gives the language, so the same name has
    // to be understood on the way back in.
    Run(*(FString(TEXT("Game.SetSubtitleLanguage ")) +
          UInstanceLocalize::GetSubtitleLanguageName(Subtitle).ToString()));
    Run(*(FString(TEXT("Game.SetVoiceLanguage ")) +
          UInstanceLocalize::GetVoiceLanguageName(Voice).ToString()));
    EXPECT_EQ(Localize->GetCurrentSubtitleLanguage(), Subtitle);
    EXPECT_EQ(Localize->GetCurrentVoiceLanguage(), Voice);

    EXPECT_TRUE(Game.Runs().Log().Contains(FString(TEXT("Game.SetSubtitleLanguage: ")) +
                                           UInstanceLocalize::GetSubtitleLanguageName(Subtitle).ToString()))
        << *Game.Runs().Log().Text();

    struct FCase
    {
        const TCHAR* Line;
        const TCHAR* Answer;
    };
    // Two ways to be refused for each command: a word that is no language code, and no argument at
    // all. Each has an answer of its own.
    const FCase Cases[] = {
        {TEXT("Game.SetSubtitleLanguage Klingon"),
         TEXT("Game.SetSubtitleLanguage: \"Klingon\" is no language code; nothing was changed")},
        {TEXT("Game.SetSubtitleLanguage"),
         TEXT("Game.SetSubtitleLanguage: usage Game.SetSubtitleLanguage <language code>")},
        {TEXT("Game.SetVoiceLanguage Klingon"),
         TEXT("Game.SetVoiceLanguage: \"Klingon\" is no language code; nothing was changed")},
        {TEXT("Game.SetVoiceLanguage"),
         TEXT("Game.SetVoiceLanguage: usage Game.SetVoiceLanguage <language code>")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        // Clearing the log makes the count below cover this line alone. A count of 1 also rules
        // out an answer printed twice.
        Game.Runs().Log().Clear();
        Run(Case.Line);
        EXPECT_EQ(Game.Runs().Log().Count(Case.Answer), 1) << *Game.Runs().Log().Text();
        // Both languages are compared after every line, so a subtitle command that disturbed the
        // voice language, or the reverse, would be caught too.
        EXPECT_EQ(Localize->GetCurrentSubtitleLanguage(), Subtitle);
        EXPECT_EQ(Localize->GetCurrentVoiceLanguage(), Voice);
    }
}

TEST_F(ConsoleCommandsTest, StepCommandsSetTheClampedStepsOfThePlayersProgression)
{
    // A reference into the game instance, so each check below sees the value the last command
    // left.
    const CharacterProgressionData& Progression = Game.Runs().GameInstance()->CurrentCharacterProgressionData;
    struct FCase
    {
        const TCHAR* Line;
        int32 HitPointSteps;
        int32 QiSteps;
    };
    // Five steps at most by default; a command without its number changes nothing.
    const FCase Cases[] = {
        {TEXT("PlayerStat.SetHpSteps 3"), 3, 0},    {TEXT("PlayerStat.SetHpSteps"), 3, 0},
        {TEXT("PlayerStat.SetQiSteps 99"), 3, 5},   {TEXT("PlayerStat.SetQiSteps -2"), 3, 0},
        {TEXT("PlayerStat.SetHpSteps many"), 0, 0},
    };
    for (const FCase& Case : Cases)
    {
        Run(Case.Line);
        EXPECT_EQ(Progression.MaxHitPointUpgradeCount, Case.HitPointSteps) << Case.Line;
        EXPECT_EQ(Progression.MaxQiUpgradeCount, Case.QiSteps) << Case.Line;
    }
    // The slot commands reach the skill manager instead of saying they do nothing.
    for (const TCHAR* Line : {TEXT("StageRun.AddExtraInstantSlots 1"),
                              TEXT("StageRun.SetExtraInstantSlots 1"), TEXT("StageRun.SetExtraCharmSlots 2")})
    {
        Run(Line);
    }
    EXPECT_FALSE(Game.Runs().Log().Contains(TEXT("has no effect yet"))) << *Game.Runs().Log().Text();
    // The first line adds one slot and the second sets the count to one, so the result is 1 and
    // not 2.
    EXPECT_EQ(Progression.StageRunProgression.ExtraInstantSlots, 1);
}

TEST_F(ConsoleCommandsTest, TheExtraSlotCommandsAnswerTheCounterBeforeAndAfter)
{
    // The class defaults: one instant and one ignite slot, at most one and two more; no stage-run
    // configuration, so every charm slot is usable and none can be bought.
    struct FCase
    {
        const TCHAR* Line;
        const TCHAR* Answer;
    };
    // The rows run in order and each "before" is the previous "after" of the same counter. Adding
    // 5 ignite slots to 1 stops at the maximum of 2, giving 1 + 2 = 3 unlocked. "1x" is read up to
    // its first letter as 1, "abc" as 0, and a number too large for 32 bits still ends at the
    // maximum of one extra instant slot.
    const FCase Cases[] = {
        {TEXT("StageRun.AddExtraIgniteSlots"), TEXT("StageRun.AddExtraIgniteSlots: extra slots 0 -> 1, 2 unlocked")},
        {TEXT("StageRun.AddExtraIgniteSlots 5"),
         TEXT("StageRun.AddExtraIgniteSlots: extra slots 1 -> 2, 3 unlocked")},
        {TEXT("StageRun.SetExtraIgniteSlots"),
         TEXT("StageRun.SetExtraIgniteSlots: usage StageRun.SetExtraIgniteSlots <Count>; nothing changed")},
        {TEXT("StageRun.SetExtraIgniteSlots 1x"),
         TEXT("StageRun.SetExtraIgniteSlots: extra slots 2 -> 1, 2 unlocked")},
        {TEXT("StageRun.AddExtraInstantSlots 99999999999"),
         TEXT("StageRun.AddExtraInstantSlots: extra slots 0 -> 1, 2 unlocked")},
        {TEXT("StageRun.SetExtraInstantSlots abc"),
         TEXT("StageRun.SetExtraInstantSlots: extra slots 1 -> 0, 1 unlocked")},
        {TEXT("StageRun.AddExtraCharmSlots 2"), TEXT("StageRun.AddExtraCharmSlots: extra slots 0 -> 0, 4 unlocked")},
        {TEXT("StageRun.SetExtraCharmSlots -4"),
         TEXT("StageRun.SetExtraCharmSlots: extra slots 0 -> 0, 4 unlocked")},
    };
    for (const FCase& Case : Cases)
    {
        // The counter must grow by exactly one per line, for a refusal as well as for a change, so
        // no command stays silent or answers twice.
        const int32 Before = GameConsoleVariables::GetAnswerCount();
        Run(Case.Line);
        EXPECT_EQ(GameConsoleVariables::GetAnswerCount(), Before + 1) << Case.Line;
        // The log is not cleared between rows. This still tells them apart, because every expected
        // answer differs in its command name or its numbers.
        EXPECT_TRUE(Game.Runs().Log().Contains(Case.Answer)) << Case.Line << "\n" << *Game.Runs().Log().Text();
    }
}

TEST_F(ConsoleCommandsTest, DebugEnterCombatWalksThePlayerToTheNearestBoxAndStopsThere)
{
    // Run before any box is spawned, to get the refusal for a level without one.
    Run(TEXT("DebugEnterCombat"));
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->Message, TEXT("DebugEnterCombat: no ACombatRoomTriggerBox in this level"));
    EXPECT_EQ(LastMessage()->DisplayColor, FColor(255, 0, 0));

    ACharacterPlayerBase* Player = Game.Player();
    ASSERT_NE(Player, nullptr);
    const FVector Start = Player->GetActorLocation();
    // One box 600 units ahead of the player and one 3000 behind, so the nearer one must be picked
    // by distance.
    ACombatRoomTriggerBox* Near = Game.World()->SpawnActor<ACombatRoomTriggerBox>();
    ACombatRoomTriggerBox* Far = Game.World()->SpawnActor<ACombatRoomTriggerBox>();
    ASSERT_NE(Near, nullptr);
    ASSERT_NE(Far, nullptr);
    Near->SetActorLocation(Start + FVector(600.0, 0.0, 0.0));
    Far->SetActorLocation(Start + FVector(-3000.0, 0.0, 0.0));
    UConsoleCommandSubsystem* Commands = Game.Runs().GameInstance()->GetSubsystem<UConsoleCommandSubsystem>();
    ASSERT_NE(Commands, nullptr);

    Run(TEXT("DebugEnterCombat"));
    ASSERT_NE(LastMessage(), nullptr);
    const FVector Target = Near->GetActorLocation();
    // The message names the chosen box and its position, which also proves that Near was picked
    // and not Far.
    EXPECT_EQ(LastMessage()->Message,
              FString::Printf(TEXT("DebugEnterCombat: walking to %s at X=%.3f Y=%.3f Z=%.3f"),
                              *Near->GetName(), Target.X, Target.Y, Target.Z));
    EXPECT_EQ(LastMessage()->DisplayColor, FColor(0, 255, 0));
    FTimerManager& Timers = Game.World()->GetTimerManager();
    EXPECT_TRUE(Timers.IsTimerActive(Commands->DebugEnterCombatTimer));

    // The walk feeds one unit of input towards the box every 0.02 seconds.
    Game.Tick(0.5);
    // 0.5 s / 0.02 s = 25 steps of one unit each along +X. The tolerance allows one step more or
    // less at the edges of the interval. Consuming the vector also empties it, so the next reading
    // starts from zero.
    const FVector Fed = Player->ConsumeMovementInputVector();
    EXPECT_NEAR(Fed.X, 25.0, 1.01);
    EXPECT_NEAR(Fed.Y, 0.0, 1e-6);
    EXPECT_NEAR(Fed.Z, 0.0, 1e-6) << "the walk is horizontal";

    // A second walk starts over towards the box now nearest.
    ACombatRoomTriggerBox* Behind = Game.World()->SpawnActor<ACombatRoomTriggerBox>();
    ASSERT_NE(Behind, nullptr);
    // 400 units from the start is closer than the 600 of Near, and on the opposite side, so a
    // change of target shows in the sign of X.
    Behind->SetActorLocation(Start + FVector(-400.0, 0.0, 0.0));
    Run(TEXT("DebugEnterCombat"));
    EXPECT_TRUE(LastMessage()->Message.Contains(*Behind->GetName())) << *LastMessage()->Message;
    Game.Tick(0.1);
    // 0.1 s gives about five steps along -X. If the first walk were still feeding its +X input,
    // the two would cancel out and the sum would stay near 0.
    EXPECT_LT(Player->ConsumeMovementInputVector().X, -4.0);

    // Within 150 units horizontally the walk ends, whatever the height.
    Player->SetActorLocation(Behind->GetActorLocation() + FVector(140.0, 0.0, 500.0));
    // The player stands 140 units away horizontally and 500 above. In a straight line that is
    // about 519 units, so a check that included height would keep the walk going.
    Game.Tick(0.1);
    EXPECT_FALSE(Timers.IsTimerActive(Commands->DebugEnterCombatTimer));
    // The step that notices the arrival adds no further input.
    EXPECT_TRUE(Player->ConsumeMovementInputVector().IsZero());
}

TEST_F(ConsoleCommandsTest, DebugEnterCombatGivesUpAfterTwentySecondsOrWithoutItsPlayer)
{
    ACharacterPlayerBase* Player = Game.Player();
    ASSERT_NE(Player, nullptr);
    ACombatRoomTriggerBox* Box = Game.World()->SpawnActor<ACombatRoomTriggerBox>();
    ASSERT_NE(Box, nullptr);
    // Far enough away that the walk cannot arrive, which leaves the time limit as the reason for
    // its end.
    Box->SetActorLocation(Player->GetActorLocation() + FVector(0.0, 1.0e7, 0.0));
    UConsoleCommandSubsystem* Commands = Game.Runs().GameInstance()->GetSubsystem<UConsoleCommandSubsystem>();
    FTimerManager& Timers = Game.World()->GetTimerManager();
    Run(TEXT("DebugEnterCombat"));
    // Just short of the limit; the next 0.2 s bring the total to 20.1 s and take it past 20 s.
    Game.Tick(19.9);
    EXPECT_TRUE(Timers.IsTimerActive(Commands->DebugEnterCombatTimer));
    Game.Tick(0.2);
    EXPECT_FALSE(Timers.IsTimerActive(Commands->DebugEnterCombatTimer));

    // A walk whose player is gone ends at its next step.
    Run(TEXT("DebugEnterCombat"));
    Game.Tick(0.1);
    // Confirms that the new walk is under way, so the stop seen below comes from the missing
    // player and not from a walk that did not start.
    ASSERT_TRUE(Timers.IsTimerActive(Commands->DebugEnterCombatTimer));
    Player->Destroy();
    // Time for several 0.02 s steps, the first of which should find the player gone and stop the
    // timer.
    Game.Tick(0.1);
    EXPECT_FALSE(Timers.IsTimerActive(Commands->DebugEnterCombatTimer));
}

// Does not use the fixture, whose game has a player. This one starts on a map where the commands
// find neither the production game mode nor a player pawn.
TEST(ConsoleCommandsOutsidePlay, DamageAndCombatCommandsNeedTheGameModeAndThePlayer)
{
    FGameRuns Runs;
    ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
    GEngine->ClearOnScreenDebugMessages();
    // Pairs of console line and expected answer. The damage line carries a valid amount, because
    // without one the command would stop at its usage text before looking for the game mode.
    const TCHAR* const Cases[][2] = {
        {TEXT("DebugDamagePlayer 5"),
         TEXT("DebugDamagePlayer: no ProductionGameModeBase - are you in play?")},
        {TEXT("DebugEnterCombat"), TEXT("DebugEnterCombat: no world or no player pawn")},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case[0]);
        Runs.GetLoop().Exec(Case[0], *GLog);
        const TArray<FOnScreenDebugMessage>& Messages = GEngine->GetOnScreenDebugMessages();
        // The loop stops at the first command that puts nothing on screen, as there would be no
        // message to compare.
        ASSERT_FALSE(Messages.IsEmpty());
        EXPECT_EQ(Messages[0].Message, Case[1]);
        EXPECT_EQ(Messages[0].DisplayColor, FColor(255, 0, 0));
        EXPECT_FLOAT_EQ(Messages[0].TimeToDisplay, 5.0f);
    }
}
