// The "Roguelike." console commands. They exist while any roguelike subsystem does (registered by
// the first one's initialise step, unregistered by the last one's deinitialise step); each finds
// the subsystem of the world it runs in and answers with one line.
#include "Feature/Roguelike/RoguelikeSubsystem.h"

#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Roguelike/StateMachine/FSMRoguelikeRun.h"
#include "Feature/RoguelikeBehavior/Chunk/RoguelikeChunkLevelScript.h"
#include "HAL/IConsoleManager.h"
#include "Logging/LogSafeText.h"

DEFINE_LOG_CATEGORY_STATIC(LogRoguelikeConsole, Log, All);

namespace
{
using FRoguelikeCommand = void (*)(URoguelikeSubsystem& Roguelike, const TArray<FString>& Args, UWorld& World);

// Replies go to the log at Display verbosity, so they show in the console as well as in the log
// file.
void Answer(const TCHAR* Name, const FString& Text)
{
    UE_LOG(LogRoguelikeConsole, Display, TEXT("%s: %s"), Name, *Text);
}

// A whole decimal number (an optional sign, then digits only).
bool ReadNumber(const TArray<FString>& Args, int32 Index, int32& Out)
{
    // Out is written on success alone; after a false return the caller still holds the value it
    // passed in.
    if (!Args.IsValidIndex(Index))
    {
        return false;
    }
    const FString& Text = Args[Index];
    const int32 Start = Text.StartsWith(TEXT("-")) || Text.StartsWith(TEXT("+")) ? 1 : 0;
    // Nine digits at most may follow the sign, so the largest value, 999999999, fits an int32 and
    // Atoi cannot overflow. For "-42" Start is 1 and the length 3, which passes; a lone "+" has
    // length 1 and fails here.
    if (Text.Len() <= Start || Text.Len() > Start + 9)
    {
        return false;
    }
    for (int32 Char = Start; Char < Text.Len(); ++Char)
    {
        if (!FChar::IsDigit(Text[Char]))
        {
            return false;
        }
    }
    Out = FCString::Atoi(*Text);
    return true;
}

// A missing argument reads as false, which is why Roguelike.End without one means defeat. Debug
// tests for an empty list itself, because its default is on.
bool ReadsTrue(const TArray<FString>& Args, int32 Index)
{
    return Args.IsValidIndex(Index) && Args[Index].ToBool();
}

void Start(URoguelikeSubsystem& Roguelike, const TArray<FString>& Args, UWorld&)
{
    if (Args.IsEmpty())
    {
        Answer(TEXT("Roguelike.Start"), TEXT("Usage: Roguelike.Start <RunId> [Seed]"));
        return;
    }
    // The fade that leads to the run's level ends on a world timer, and world timers stand still
    // while the game is paused, so a start from a paused game has to lift the pause first.
    if (IProductionGameInstance* Game = IProductionGameInstance::Of(Roguelike.GetGameInstance()))
    {
        Game->SetGamePaused(false);
    }
    const bool bOverrideSeed = Args.Num() > 1;
    int32 Seed = 0;
    // An unreadable seed becomes 0 and still counts as an override: "Roguelike.Start X abc" plays
    // seed 0, not a random one.
    if (bOverrideSeed && !ReadNumber(Args, 1, Seed))
    {
        Seed = 0;
    }
    const FName RunId(*Args[0]);
    Roguelike.StartRun(RunId, bOverrideSeed, Seed);
    // The typed text is escaped before it goes into the log line; the run itself is looked up by
    // the raw text.
    const FString Shown = LogSafeText::Escape(Args[0].View());
    // StartRun returns nothing, so the outcome is read back. IsRunning is already true while the
    // run's level is still on its way.
    Answer(TEXT("Roguelike.Start"),
           Roguelike.IsRunning()
               ? FString::Printf(TEXT("run %s started with seed %d"), *Shown, Roguelike.GetCurrentSeed())
               : FString::Printf(TEXT("run %s did not start (the log says why)"), *Shown));
}

void End(URoguelikeSubsystem& Roguelike, const TArray<FString>& Args, UWorld&)
{
    if (!Roguelike.IsRunning())
    {
        Answer(TEXT("Roguelike.End"), TEXT("no run is running"));
        return;
    }
    const bool bVictory = ReadsTrue(Args, 0);
    Roguelike.FinishRun(bVictory);
    Answer(TEXT("Roguelike.End"), bVictory ? TEXT("the run ends in victory") : TEXT("the run ends in defeat"));
}

void Hub(URoguelikeSubsystem& Roguelike, const TArray<FString>&, UWorld&)
{
    // EndRun bypasses FinishRun, so this way out keeps no progression or best time and shows no
    // end screen. It does nothing when no run is going, and the hub is still opened.
    Roguelike.EndRun();
    Roguelike.OpenHubLevel();
    Answer(TEXT("Roguelike.Hub"), TEXT("the run ended quietly; the hub level opens when one is set"));
}

void Status(URoguelikeSubsystem& Roguelike, const TArray<FString>&, UWorld&)
{
    // After the status, the best times the current save keeps for the configured runs.
    TArray<FName> RunIds;
    URoguelikeSettings::Get()->RunConfigs.GenerateKeyArray(RunIds);
    // Map keys come in no useful order; sorting by text keeps the list the same from call to call.
    RunIds.Sort([](const FName& A, const FName& B) { return A.LexicalLess(B); });
    TArray<FString> Bests;
    for (const FName& RunId : RunIds)
    {
        // A negative time means that the save has no best time for this run, so the run is left
        // out of the list.
        const float Best = Roguelike.GetBestTimeOf(RunId);
        if (Best >= 0.0f)
        {
            Bests.Add(FString::Printf(TEXT("%s %.3f s"), *RunId.ToString(), Best));
        }
    }
    Answer(TEXT("Roguelike.Status"),
           Roguelike.FormatStatusText() +
               (Bests.IsEmpty() ? FString() : TEXT("\nBest times: ") + FString::Join(Bests, TEXT(", "))));
}

void Debug(URoguelikeSubsystem& Roguelike, const TArray<FString>& Args, UWorld&)
{
    const bool bOn = Args.IsEmpty() || ReadsTrue(Args, 0);
    Roguelike.SetDebugOverlay(bOn);
    Answer(TEXT("Roguelike.Debug"), bOn ? TEXT("the debug overlay is on") : TEXT("the debug overlay is off"));
}

void Bake(URoguelikeSubsystem&, const TArray<FString>&, UWorld& World)
{
    // The script actor of the world's current level decides: the cast fails for another kind of
    // level and also when there is no script actor.
    ARoguelikeChunkLevelScript* Script = Cast<ARoguelikeChunkLevelScript>(World.GetLevelScriptActor());
    if (!Script)
    {
        Answer(TEXT("Roguelike.Bake"), TEXT("the current level is no roguelike chunk level: nothing baked"));
        return;
    }
    Script->Bake();
    Answer(TEXT("Roguelike.Bake"), FString::Printf(TEXT("baked the anchor data of %s"), *Script->GetName()));
}

void AddKeys(URoguelikeSubsystem& Roguelike, const TArray<FString>& Args, UWorld&)
{
    // This asks for more than IsRunning does: a run still travelling to its level has a machine
    // that is not active yet, and is refused.
    const UFSMRoguelikeRun* Run = Roguelike.GetRunStateMachine();
    if (!Run || !Run->IsActive())
    {
        Answer(TEXT("Roguelike.AddKeys"), TEXT("no run state machine is active: no keys added"));
        return;
    }
    int32 Amount = 1;
    // A missing or unreadable amount grants one key. A negative amount takes keys away, and
    // AddRunKeys stops at 0, so the answer reads the count back instead of adding it up here.
    if (!ReadNumber(Args, 0, Amount))
    {
        Amount = 1;
    }
    Roguelike.AddRunKeys(Amount);
    Answer(TEXT("Roguelike.AddKeys"), FString::Printf(TEXT("the run holds %d keys"), Roguelike.GetRunKeys()));
}

// One console command. Name serves both registration and removal, and is also the prefix of the
// command's "no subsystem" answer.
struct FCommandRow
{
    const TCHAR* Name;
    const TCHAR* Help;
    FRoguelikeCommand Handler;
};

// Both registration and removal walk this table, so a new command needs a handler above and one
// row here.
const FCommandRow Commands[] = {
    {TEXT("Roguelike.Start"), TEXT("Start a roguelike run. Usage: Roguelike.Start <RunId> [Seed]"), &Start},
    {TEXT("Roguelike.End"), TEXT("End the current run. Usage: Roguelike.End [1=victory, 0=defeat(default)]"), &End},
    {TEXT("Roguelike.Hub"), TEXT("End run quietly and load hub level."), &Hub},
    {TEXT("Roguelike.Status"), TEXT("Print status of current roguelike run."), &Status},
    {TEXT("Roguelike.Debug"), TEXT("Set debug overlay on/off (default: on). Usage: Roguelike.Debug [0|1]"), &Debug},
    {TEXT("Roguelike.Bake"),
     TEXT("Bake anchor data for the current chunk level. Must be run from an open ARoguelikeChunkLevelScript "
          "sublevel."),
     &Bake},
    {TEXT("Roguelike.AddKeys"), TEXT("Grant altar Keys to the current run. Usage: Roguelike.AddKeys [Amount=1]"),
     &AddKeys},
};

// How many roguelike subsystems are initialised: the commands exist while one is.
int32 GCommandUsers = 0;
} // namespace

void URoguelikeSubsystem::RegisterConsoleCommands()
{
    // The count goes up on each call, but the commands are registered when it was 0. With two game
    // instances the first call sees 0 and registers; the second sees 1 and returns.
    if (GCommandUsers++ > 0)
    {
        return;
    }
    for (const FCommandRow& Row : Commands)
    {
        // Handler and name are copied out for the lambda, which outlives this loop; the name
        // points to a string literal, so the pointer stays valid.
        const FRoguelikeCommand Handler = Row.Handler;
        const TCHAR* Name = Row.Name;
        IConsoleManager::Get().RegisterConsoleCommand(
            Row.Name, Row.Help,
            FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
                [Handler, Name](const TArray<FString>& Args, UWorld* World)
                {
                    // The subsystem is looked up at each call from the world the command runs in,
                    // so one set of commands serves several game instances.
                    URoguelikeSubsystem* Roguelike = World ? GetRoguelikeSubsystem(World) : nullptr;
                    if (!Roguelike)
                    {
                        Answer(Name, TEXT("no roguelike subsystem in this world"));
                        return;
                    }
                    Handler(*Roguelike, Args, *World);
                }));
    }
}

void URoguelikeSubsystem::UnregisterConsoleCommands()
{
    // The test for 0 keeps an unmatched call from driving the count negative. With two users the
    // first call leaves 1 and keeps the commands; the second reaches 0 and removes them.
    if (GCommandUsers == 0 || --GCommandUsers > 0)
    {
        return;
    }
    for (const FCommandRow& Row : Commands)
    {
        IConsoleManager::Get().UnregisterConsoleObject(Row.Name);
    }
}

bool URoguelikeSubsystem::AreConsoleCommandsRegistered()
{
    return GCommandUsers > 0;
}
