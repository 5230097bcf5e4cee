/*
 * Defines two console variables, the logging and answer counting shared by the cheat commands, and
 * a large set of console commands built from tables. One table gives the names and help texts to
 * register, and a second one pairs names with handlers. At static initialization the two are
 * joined by name, with the stage-run commands as the fallback source of handlers, and a name that
 * finds none gets a command that warns it has no effect yet. Handlers fetch the player's stat
 * component or the skill manager from the world, change it, then read it back for their answer.
 */
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Cheats/StageRunConsoleCommands.h"

#include "Containers/UnrealString.h"
#include "Engine/World.h"
#include "Feature/Demo/DemoEndSubsystem.h"
#include "Feature/Enemy/EnemyDormancyComponent.h"
#include "Feature/EnemyAI/BehaviorTree/SharedBehaviorKeySubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/PlayerStatProgressionComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogMacros.h"
#include "Misc/OutputDevice.h"
#include "Templates/UniquePtr.h"

#include <limits>

// Private to this source file, so other code reaches this category through Answer and
// ReportNoEffectYet.
DEFINE_LOG_CATEGORY_STATIC(LogGameConsole, Log, All);

namespace GameConsoleVariables
{
TAutoConsoleVariable<bool> CVarAIDormancyEnable(
    TEXT("AI.Dormancy.Enable"), true,
    TEXT("Idle enemies that are off screen and out of the player's reach stop ticking until something "
         "needs them."));

TAutoConsoleVariable<bool> CVarClothSuspendOffScreen(
    TEXT("Cloth.SuspendOffScreen"), true,
    TEXT("Suspends cloth simulation on skeletal meshes that are off screen and resumes it when they are "
         "drawn again."));

namespace
{
// Game thread only, as console commands are.
int32 GAnswerCount = 0;
} // namespace

// Counts as an answer like any other, but is logged as a warning so it stands out from the Display
// lines of commands that did run.
void ReportNoEffectYet(const TCHAR* CommandName)
{
    NoteAnswer();
    UE_LOG(LogGameConsole, Warning, TEXT("%s: this command has no effect yet"), CommandName);
}

// Text is passed as an argument of the fixed format and not as the format itself, so a percent
// sign in it is printed as it stands.
void Answer(const TCHAR* CommandName, const FString& Text)
{
    NoteAnswer();
    UE_LOG(LogGameConsole, Display, TEXT("%s: %s"), CommandName, *Text);
}

// Separate from Answer so that a command which writes its output another way can still be counted.
void NoteAnswer()
{
    ++GAnswerCount;
}

// The total since the module was loaded, not a count per command. A caller that wants to know
// whether a command answered compares the values before and after it.
int32 GetAnswerCount()
{
    return GAnswerCount;
}

// Default covers a missing argument, not an unreadable one: Atoi turns a word without leading
// digits into 0. With the arguments "5 x" and a Default of 1, index 0 gives 5, index 1 gives 0 and
// index 2 gives 1.
int32 ReadIntArgument(const TArray<FString>& Args, int32 Index, int32 Default)
{
    if (Index < 0 || Index >= Args.Num())
    {
        return Default;
    }
    return FCString::Atoi(*Args[Index]);
}

// Registers the command at once, because the console object does so in its constructor, and keeps
// it for the life of the set. The objects are held by pointer, so growing the array does not move
// a registered command. Handler is captured by copy and needs no lifetime of its own.
void FWorldCommandSet::Add(const TCHAR* Name, const TCHAR* Help, FHandler Handler)
{
    Commands.Add(MakeUnique<FAutoConsoleCommandWithWorldAndArgs>(
        Name, Help,
        FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
            [Handler](const TArray<FString>& Args, UWorld* World)
            {
                // Handlers added through a set can rely on a world that is not null; without one
                // the command ends silently and no answer is counted.
                if (World)
                {
                    Handler(Args, World);
                }
            })));
}
} // namespace GameConsoleVariables

namespace
{
using GameConsoleVariables::ReportNoEffectYet;

// Holds bare pointers to string literals, which keeps the table below constexpr and lets the
// registration lambdas keep the name without copying it.
struct FStaticCommandText
{
    const TCHAR* Name;
    const TCHAR* Help;
};

// The player-stat and stage-run commands: each takes the world and its arguments. Those whose
// operations the game does not carry yet report so.
constexpr FStaticCommandText WorldAndArgsCommands[] = {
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

using FWorldCommandHandler = void (*)(const TArray<FString>& Args, UWorld* World);

// Folds the missing player, a character of another class and a missing component into one null, so
// the caller needs a single test.
UPlayerStatProgressionComponent* PlayerStatProgression(UWorld* World)
{
    const ACharacterPlayerBase* Player =
        Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    return Player ? Player->GetPlayerStatProgressionComponent() : nullptr;
}

// The numeric value is the row index into PlayerStatCommandTexts, so the order here and there must
// change together. SetHpSteps, for example, is 4 and picks the fifth row.
enum class EPlayerStatCommand : uint8
{
    AddHpFragment,
    AddQiFragment,
    SetHpFragments,
    SetQiFragments,
    SetHpSteps,
    SetQiSteps,
    StepUpHp,
    StepUpQi,
    Status,
};

// A Usage that is not null does two jobs: it is printed in the usage line, and it marks the
// command as one that refuses to run without an argument.
struct FPlayerStatCommandText
{
    const TCHAR* Name;
    // The argument a setter needs; none for the others.
    const TCHAR* Usage;
};

// One row per EPlayerStatCommand value, in the order of the enumerators. A row put in the middle
// without its enumerator at the same place would make the later commands answer under a wrong
// name.
constexpr FPlayerStatCommandText PlayerStatCommandTexts[] = {
    {TEXT("PlayerStat.AddHpFragment"), nullptr},
    {TEXT("PlayerStat.AddQiFragment"), nullptr},
    {TEXT("PlayerStat.SetHpFragments"), TEXT("<Count>")},
    {TEXT("PlayerStat.SetQiFragments"), TEXT("<Count>")},
    {TEXT("PlayerStat.SetHpSteps"), TEXT("<Steps>")},
    {TEXT("PlayerStat.SetQiSteps"), TEXT("<Steps>")},
    {TEXT("PlayerStat.StepUpHp"), nullptr},
    {TEXT("PlayerStat.StepUpQi"), nullptr},
    {TEXT("PlayerStat.Status"), nullptr},
};

// The "PlayerStat." commands on the stat progression of player 0; each answers one line: what it
// did followed by the stats as they are now.
void RunPlayerStatCommand(EPlayerStatCommand Command, const TArray<FString>& Args, UWorld* World)
{
    const FPlayerStatCommandText& Text = PlayerStatCommandTexts[static_cast<int32>(Command)];
    // Looked up before the arguments are checked, so without a player even a wrongly typed setter
    // answers that there is no player.
    UPlayerStatProgressionComponent* Stats = PlayerStatProgression(World);
    if (!Stats)
    {
        GameConsoleVariables::Answer(Text.Name, TEXT("there is no player with a stat progression"));
        return;
    }
    // Tests that an argument is there, not that it is a number: "PlayerStat.SetHpSteps abc" goes
    // on and passes 0 to the setter.
    if (Text.Usage && Args.IsEmpty())
    {
        GameConsoleVariables::Answer(
            Text.Name, FString::Printf(TEXT("usage %s %s; nothing changed"), Text.Name, Text.Usage));
        return;
    }
    using GameConsoleVariables::ReadIntArgument;
    FString Done;
    switch (Command)
    {
    // HP and Qi share this branch because AddFragments takes the stat as a parameter, while the
    // setters below are separate methods for each stat.
    case EPlayerStatCommand::AddHpFragment:
    case EPlayerStatCommand::AddQiFragment:
    {
        const EPlayerStatGrowth Stat = Command == EPlayerStatCommand::AddHpFragment
                                           ? EPlayerStatGrowth::MaxHitPoint
                                           : EPlayerStatGrowth::MaxQi;
        const int32 Count = ReadIntArgument(Args, 0, 1);
        // The second argument is a switch where any number but 0 means step up.
        // "PlayerStat.AddHpFragment 3 0" passes 3 and false, and without arguments the call passes
        // 1 and true.
        const int32 Gained = Stats->AddFragments(Stat, Count, ReadIntArgument(Args, 1, 1) != 0);
        // A negative count is shown as 0 added, although the component receives the number as
        // typed.
        Done = FString::Printf(TEXT("added %d fragments, %d steps gained"), Count > 0 ? Count : 0, Gained);
        break;
    }
    case EPlayerStatCommand::SetHpFragments:
        // The default of 0 is not reached in the four setters, because the usage check above has
        // already returned when there is no argument.
        Stats->SetMaxHitPointFragments(ReadIntArgument(Args, 0, 0));
        Done = TEXT("fragments set");
        break;
    case EPlayerStatCommand::SetQiFragments:
        Stats->SetMaxQiFragments(ReadIntArgument(Args, 0, 0));
        Done = TEXT("fragments set");
        break;
    case EPlayerStatCommand::SetHpSteps:
        Stats->SetMaxHitPointUpgradeCount(ReadIntArgument(Args, 0, 0));
        Done = TEXT("steps set");
        break;
    case EPlayerStatCommand::SetQiSteps:
        Stats->SetMaxQiUpgradeCount(ReadIntArgument(Args, 0, 0));
        Done = TEXT("steps set");
        break;
    case EPlayerStatCommand::StepUpHp:
        // The component decides whether the step is possible; a refusal is an ordinary answer and
        // is still followed by the status.
        Done = Stats->StepUpMaxHitPoint() ? TEXT("stepped up") : TEXT("cannot step up");
        break;
    case EPlayerStatCommand::StepUpQi:
        Done = Stats->StepUpMaxQi() ? TEXT("stepped up") : TEXT("cannot step up");
        break;
    case EPlayerStatCommand::Status:
        // Answers on its own and returns, because the shared answer below would put an empty
        // "done" part and a semicolon in front of the status.
        GameConsoleVariables::Answer(Text.Name, Stats->DescribeStatus());
        return;
    }
    // The status is described after the change, so the line shows the values the component really
    // holds now and not those that were asked for.
    GameConsoleVariables::Answer(Text.Name, FString::Printf(TEXT("%s; %s"), *Done, *Stats->DescribeStatus()));
}

// Lets the six extra-slot commands share ChangeExtraSlots; together with its bAdd flag, the kind
// picks the manager method to call.
enum class EExtraSlotKind : uint8
{
    Instant,
    Ignite,
    Charm,
};

// The first argument as a decimal integer from its leading characters, held within int32 (a
// console value beyond it cannot wrap round).
int32 ReadSlotCount(const TArray<FString>& Args, int32 Default)
{
    if (Args.IsEmpty())
    {
        return Default;
    }
    // Read as 64 bits and clamped before narrowing: 3000000000 becomes 2147483647, where a plain
    // cast to int32 would give -1294967296. A word without leading digits gives 0, not Default.
    const int64 Value = FCString::Atoi64(*Args[0]);
    return int32(
        FMath::Clamp<int64>(Value, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

// The extra-slot commands: Add raises the counter (by 1 without an argument), Set sets it and
// does nothing without an argument. Each answers with the counter before and after.
void ChangeExtraSlots(const TCHAR* Name, const TArray<FString>& Args, UWorld* World, EExtraSlotKind Kind,
                      bool bAdd)
{
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(World);
    if (!Skills)
    {
        GameConsoleVariables::Answer(Name, TEXT("there is no skill manager in this world"));
        return;
    }
    // Set needs its number, since a missing one would otherwise be taken as 1 by ReadSlotCount
    // below. Add goes on without one and uses that 1.
    if (!bAdd && Args.IsEmpty())
    {
        GameConsoleVariables::Answer(Name, FString::Printf(TEXT("usage %s <Count>; nothing changed"), Name));
        return;
    }
    // Reads the counter that belongs to Kind. It is called once before and once after the change,
    // so the answer reports what the manager kept, even when that differs from the number typed.
    const auto Counter = [Skills, Kind]
    {
        switch (Kind)
        {
        case EExtraSlotKind::Instant:
            return Skills->GetExtraInstantSlots();
        case EExtraSlotKind::Ignite:
            return Skills->GetExtraIgniteSlots();
        case EExtraSlotKind::Charm:
            return Skills->GetExtraCharmSlots();
        }
        // Reached by no enumerator; it gives the lambda a return value on the path after the
        // switch.
        return 0;
    };
    // Must stay above the switch, which changes the counter. With 2 extra slots and an Add that
    // raises it by 1, the answer reads "extra slots 2 -> 3".
    const int32 Before = Counter();
    const int32 Count = ReadSlotCount(Args, 1);
    switch (Kind)
    {
    case EExtraSlotKind::Instant:
        // Both arms of a conditional expression must be void if one is, so the result of the Add
        // call is cast away to match the Set call.
        bAdd ? (void)Skills->AddExtraInstantSlots(Count) : Skills->SetExtraInstantSlots(Count);
        break;
    case EExtraSlotKind::Ignite:
        bAdd ? (void)Skills->AddExtraIgniteSlots(Count) : Skills->SetExtraIgniteSlots(Count);
        break;
    case EExtraSlotKind::Charm:
        bAdd ? (void)Skills->AddExtraCharmSlots(Count) : Skills->SetExtraCharmSlots(Count);
        break;
    }
    // Asked after the change, so it already reflects the new counter. The last arm stands for
    // Charm; a further kind would need an arm of its own here, as well as cases in both switches.
    const int32 Unlocked = Kind == EExtraSlotKind::Instant  ? Skills->GetUnlockedInstantSlotCount()
                           : Kind == EExtraSlotKind::Ignite ? Skills->GetUnlockedIgniteSlotCount()
                                                            : Skills->GetUnlockedCharmSlotCount();
    GameConsoleVariables::Answer(
        Name, FString::Printf(TEXT("extra slots %d -> %d, %d unlocked"), Before, Counter(), Unlocked));
}

// The commands whose operations the game offers; the others report that they have no effect yet.
// A command that needs its argument does nothing without it.
struct FWorldCommandOperation
{
    // Must match a name in WorldAndArgsCommands, apart from case. Registration walks that table,
    // so a row here without a partner there creates no command.
    const TCHAR* Name;
    FWorldCommandHandler Handler;
};
// The lambdas capture nothing and so convert to the plain function pointer of the table. A handler
// receives the arguments and the world but not its own name, which is why each lambda passes on a
// fixed enumerator or name.
constexpr FWorldCommandOperation WorldCommandOperations[] = {
    {TEXT("PlayerStat.AddHpFragment"), [](const TArray<FString>& Args, UWorld* World)
     { RunPlayerStatCommand(EPlayerStatCommand::AddHpFragment, Args, World); }},
    {TEXT("PlayerStat.AddQiFragment"), [](const TArray<FString>& Args, UWorld* World)
     { RunPlayerStatCommand(EPlayerStatCommand::AddQiFragment, Args, World); }},
    {TEXT("PlayerStat.SetHpFragments"), [](const TArray<FString>& Args, UWorld* World)
     { RunPlayerStatCommand(EPlayerStatCommand::SetHpFragments, Args, World); }},
    {TEXT("PlayerStat.SetQiFragments"), [](const TArray<FString>& Args, UWorld* World)
     { RunPlayerStatCommand(EPlayerStatCommand::SetQiFragments, Args, World); }},
    {TEXT("PlayerStat.SetHpSteps"), [](const TArray<FString>& Args, UWorld* World)
     { RunPlayerStatCommand(EPlayerStatCommand::SetHpSteps, Args, World); }},
    {TEXT("PlayerStat.SetQiSteps"), [](const TArray<FString>& Args, UWorld* World)
     { RunPlayerStatCommand(EPlayerStatCommand::SetQiSteps, Args, World); }},
    {TEXT("PlayerStat.StepUpHp"), [](const TArray<FString>& Args, UWorld* World)
     { RunPlayerStatCommand(EPlayerStatCommand::StepUpHp, Args, World); }},
    {TEXT("PlayerStat.StepUpQi"), [](const TArray<FString>& Args, UWorld* World)
     { RunPlayerStatCommand(EPlayerStatCommand::StepUpQi, Args, World); }},
    {TEXT("PlayerStat.Status"), [](const TArray<FString>& Args, UWorld* World)
     { RunPlayerStatCommand(EPlayerStatCommand::Status, Args, World); }},
    {TEXT("StageRun.AddExtraInstantSlots"),
     [](const TArray<FString>& Args, UWorld* World) {
         // The name is repeated here because ChangeExtraSlots prints it in front of its answer; it
         // has to equal the Name of the row.
         ChangeExtraSlots(TEXT("StageRun.AddExtraInstantSlots"), Args, World, EExtraSlotKind::Instant, true);
     }},
    {TEXT("StageRun.AddExtraIgniteSlots"), [](const TArray<FString>& Args, UWorld* World)
     { ChangeExtraSlots(TEXT("StageRun.AddExtraIgniteSlots"), Args, World, EExtraSlotKind::Ignite, true); }},
    {TEXT("StageRun.AddExtraCharmSlots"), [](const TArray<FString>& Args, UWorld* World)
     { ChangeExtraSlots(TEXT("StageRun.AddExtraCharmSlots"), Args, World, EExtraSlotKind::Charm, true); }},
    {TEXT("StageRun.SetExtraInstantSlots"),
     [](const TArray<FString>& Args, UWorld* World) {
         ChangeExtraSlots(TEXT("StageRun.SetExtraInstantSlots"), Args, World, EExtraSlotKind::Instant, false);
     }},
    {TEXT("StageRun.SetExtraIgniteSlots"), [](const TArray<FString>& Args, UWorld* World)
     { ChangeExtraSlots(TEXT("StageRun.SetExtraIgniteSlots"), Args, World, EExtraSlotKind::Ignite, false); }},
    {TEXT("StageRun.SetExtraCharmSlots"), [](const TArray<FString>& Args, UWorld* World)
     { ChangeExtraSlots(TEXT("StageRun.SetExtraCharmSlots"), Args, World, EExtraSlotKind::Charm, false); }},
};

// Ignores case, and a row in the table above wins over a stage-run handler of the same name. A
// null result is a valid outcome, which the registration turns into the "no effect yet" warning.
FWorldCommandHandler FindWorldCommandOperation(const TCHAR* Name)
{
    for (const FWorldCommandOperation& Operation : WorldCommandOperations)
    {
        if (FCString::Stricmp(Operation.Name, Name) == 0)
        {
            return Operation.Handler;
        }
    }
    return StageRunConsoleCommands::Find(Name);
}

// Holds every statically registered command for the life of the module.
class FStaticGameCommands
{
public:
    // Registers four commands with their own lambdas, then the whole name table. It runs during
    // static initialization, before any world exists, so it may store handlers but must not touch
    // game objects.
    FStaticGameCommands()
    {
        Commands.Add(MakeUnique<FAutoConsoleCommandWithWorld>(
            TEXT("AI.Dormancy.Dump"),
            TEXT("Logs every enemy, whether it sleeps and what last kept it awake."),
            FConsoleCommandWithWorldDelegate::CreateLambda([](UWorld* World)
                                                           { UEnemyDormancyComponent::DumpWorld(World); })));
        // Takes an output device so that the dump goes to wherever the command was entered from,
        // and not through Answer, so this lambda does not raise the answer counter.
        Commands.Add(MakeUnique<FAutoConsoleCommandWithWorldArgsAndOutputDevice>(
            TEXT("CVNK.DumpSharedBehaviorKeys"),
            TEXT("Print every shared behavior key (crowd cooldown / burst budget / pity ramp), grouped by "
                 "CombatRoom."),
            FConsoleCommandWithWorldArgsAndOutputDeviceDelegate::CreateLambda(
                [](const TArray<FString>&, UWorld* World, FOutputDevice& Output)
                { Output.Log(USharedBehaviorKeySubsystem::DumpEveryWorld(World)); })));
        Commands.Add(MakeUnique<FAutoConsoleCommandWithWorldAndArgs>(
            TEXT("Demo.End"),
            TEXT("Show the demo end screen now, as the end of the demo would: deletes the current save, any "
                 "key returns to the main menu"),
            FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
                [](const TArray<FString>&, UWorld* World) { UDemoEndSubsystem::EndDemoForWorld(World); })));
        Commands.Add(MakeUnique<FAutoConsoleCommandWithWorldAndArgs>(
            TEXT("Demo.PreviewEndScreen"),
            TEXT("Show the demo end screen with its music in any gameplay level, keeping the save: any key "
                 "closes it and the game goes on (its background music stays stopped)"),
            FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
                [](const TArray<FString>&, UWorld* World)
                { UDemoEndSubsystem::PreviewEndScreenForWorld(World); })));
        for (const FStaticCommandText& Command : WorldAndArgsCommands)
        {
            // A pointer to a string literal, so the lambda can capture it by value and use it long
            // after this loop has ended.
            const TCHAR* Name = Command.Name;
            // Resolved once at registration and not on each call. StageRunConsoleCommands::Find
            // therefore runs during static initialization, where the order between source files is
            // not fixed, and must not depend on objects that another file constructs at run time.
            const FWorldCommandHandler Operation = FindWorldCommandOperation(Name);
            Commands.Add(MakeUnique<FAutoConsoleCommandWithWorldAndArgs>(
                Name, Command.Help,
                FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
                    [Name, Operation](const TArray<FString>& Args, UWorld* World)
                    {
                        // Like every world command, nothing happens outside a world.
                        if (!World)
                        {
                            return;
                        }
                        // Either the handler runs and does its own answering, or the warning below
                        // is logged, never both.
                        if (Operation)
                        {
                            Operation(Args, World);
                            return;
                        }
                        ReportNoEffectYet(Name);
                    })));
        }
    }

private:
    // Held through the common base class because the commands differ in delegate type. Destroying
    // an entry unregisters its command.
    TArray<TUniquePtr<FAutoConsoleObject>> Commands;
};

// Defined after the tables it reads. They are constexpr, so they are ready before this constructor
// runs.
FStaticGameCommands GStaticGameCommands;
} // namespace
