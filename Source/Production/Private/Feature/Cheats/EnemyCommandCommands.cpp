// The enemy command console command: sends every enemy of the world a command through its
// OnExecuteCommand, as its behaviour would; the enemy's state machine takes it (its log shows the
// state changes). Answers with one line.
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandDeflectParry.h"
#include "HAL/IConsoleManager.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace
{
using GameConsoleVariables::Answer;

// Serves both as the registered name and as the prefix of each answer, so the two stay the same.
constexpr const TCHAR* CommandName = TEXT("Enemy.Command");
constexpr const TCHAR* CommandUsage =
    TEXT("Enemy.Command <Deflect|Parry|WaitForParryCounter|Cancel> [Seconds=1]");

// The command of the name, filled from the argument; null (with the usage answered) otherwise.
UCommandBase* MakeCommand(const TArray<FString>& Args)
{
    // Without arguments Kind is empty, matches none of the names below and ends at the usage
    // answer.
    const FString Kind = Args.IsEmpty() ? FString() : Args[0];
    float Seconds = 1.0f;
    // The time is checked before the kind, so a bad second argument refuses even Cancel, which
    // does not use it. Writing !(Seconds >= 0) also refuses NaN, for which every such comparison
    // is false. For example 0 and 3600 pass, while -1 and 3601 are refused.
    if (Args.Num() > 1 && (!LexTryParseString(Seconds, *Args[1]) || !(Seconds >= 0.0f) || Seconds > 3600.0f))
    {
        Answer(CommandName, FString::Printf(TEXT("'%s' is not a time in [0, 3600] seconds; usage: %s"),
                                            *Args[1], CommandUsage));
        return nullptr;
    }
    if (Kind.Equals(TEXT("Deflect"), ESearchCase::IgnoreCase))
    {
        // The transient package keeps the object out of any saved asset. No lasting reference is
        // held here, so a receiver that needs the command later must keep its own, or garbage
        // collection may take it.
        return NewObject<UCommandDeflect>(GetTransientPackage());
    }
    if (Kind.Equals(TEXT("Parry"), ESearchCase::IgnoreCase))
    {
        return NewObject<UCommandParry>(GetTransientPackage());
    }
    if (Kind.Equals(TEXT("WaitForParryCounter"), ESearchCase::IgnoreCase))
    {
        UCommandWaitForParryCounter* Wait = NewObject<UCommandWaitForParryCounter>(GetTransientPackage());
        // Only this kind carries the seconds; without a second argument it waits 1.
        Wait->WaitTime = Seconds;
        return Wait;
    }
    if (Kind.Equals(TEXT("Cancel"), ESearchCase::IgnoreCase))
    {
        return NewObject<UCommandAnimationCancel>(GetTransientPackage());
    }
    Answer(CommandName, FString::Printf(TEXT("usage: %s"), CommandUsage));
    return nullptr;
}

void SendCommand(const TArray<FString>& Args, UWorld* World)
{
    if (!World)
    {
        return;
    }
    // On null MakeCommand has already answered, so a second answer here would be a duplicate.
    UCommandBase* Command = MakeCommand(Args);
    if (!Command)
    {
        return;
    }
    int32 Sent = 0;
    for (TActorIterator<ACharacterAIBase> It(World); It; ++It)
    {
        // All enemies receive the same command object, so a change one listener makes to it is
        // seen by the next. Sent counts broadcasts, not enemies that acted on the command.
        It->OnExecuteCommand.Broadcast(Command);
        ++Sent;
    }
    // The class name prints without its C++ prefix, as in "sent CommandDeflect to 3 enemies".
    Answer(CommandName, Sent == 0 ? FString(TEXT("no enemy in this world"))
                                  : FString::Printf(TEXT("sent %s to %d %s"), *Command->GetClass()->GetName(),
                                                    Sent, Sent == 1 ? TEXT("enemy") : TEXT("enemies")));
}

// The command is registered when this static object is constructed and removed when it is
// destroyed.
FAutoConsoleCommandWithWorldAndArgs GEnemyCommandCommand(
    CommandName,
    TEXT("Enemy.Command <Deflect|Parry|WaitForParryCounter|Cancel> [Seconds=1] - send every "
         "enemy a command (the wait's seconds for WaitForParryCounter)"),
    FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&SendCommand));
} // namespace
