// The attack-token console command: print the world's token manager in one line (amount and
// cooldown, the active tokens with their holders, the queue and the slots cooling down).
#include "Engine/World.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/EnemyAI/Token/TokenManagerSubsystem.h"
#include "GameFramework/Pawn.h"

namespace
{
using GameConsoleVariables::Answer;

// The requester is held weakly, so its pawn can be destroyed while the token or queue entry is
// still listed. The check keeps the dump from reading a dead pawn and still shows the entry.
FString NameOf(const TWeakObjectPtr<APawn>& Pawn)
{
    return Pawn.IsValid() ? Pawn->GetName() : FString(TEXT("gone"));
}

FString Join(const TArray<FString>& Parts)
{
    return Parts.IsEmpty() ? FString(TEXT("none")) : FString::Join(Parts, TEXT(", "));
}

// Turns each of the manager's three arrays into a list of texts, then prints them with their
// counts. The counts come from the arrays themselves, so a token whose holder is gone still counts
// as active.
FString Describe(const UTokenManagerSubsystem& Manager)
{
    TArray<FString> Active;
    for (const FActiveTokenData& Token : Manager.ActiveTokens)
    {
        Active.Add(FString::Printf(TEXT("%s (%s)"), *NameOf(Token.Requester), *Token.TokenName.ToString()));
    }
    TArray<FString> Queue;
    for (const FTokenQueueItem& Item : Manager.TokensInQueue)
    {
        Queue.Add(FString::Printf(TEXT("%s (%s, %s)"), *NameOf(Item.Requester), *Item.TokenName.ToString(),
                                  *GetTokenPriorityDisplayText(Item.TokenPriority)));
    }
    // A cooling slot is shown by its remaining time alone, in array order: slots at 1.5 and 0.25
    // print as "cooling 2: 1.50 s, 0.25 s".
    TArray<FString> Cooling;
    for (const FInCooldownTokenData& Slot : Manager.InCooldownTokens)
    {
        Cooling.Add(FString::Printf(TEXT("%.2f s"), Slot.RemainingTokenCooldown));
    }
    // The strings returned by Join are temporaries that live until the end of this full
    // expression, so the pointers taken with * stay valid for the whole Printf.
    return FString::Printf(TEXT("amount %d, cooldown %.2f s; active %d: %s; queue %d: %s; cooling %d: %s"),
                           Manager.GetCurrentTokenAmount(), Manager.GetCurrentTokenCooldown(),
                           Manager.ActiveTokens.Num(), *Join(Active), Manager.TokensInQueue.Num(),
                           *Join(Queue), Manager.InCooldownTokens.Num(), *Join(Cooling));
}

void DumpCommand(const TArray<FString>& Args, UWorld* World)
{
    (void)Args;
    constexpr const TCHAR* Name = TEXT("Tokens.Dump");
    // Held as const: the dump reads the manager and must not disturb the tokens it reports.
    const UTokenManagerSubsystem* Manager = UTokenManagerSubsystem::Get(World);
    if (!Manager)
    {
        Answer(Name, TEXT("this level has no token manager"));
        return;
    }
    Answer(Name, Describe(*Manager));
}

struct FTokenCommands : GameConsoleVariables::FWorldCommandSet
{
    FTokenCommands()
    {
        Add(TEXT("Tokens.Dump"),
            TEXT("Tokens.Dump - print the attack tokens: amount, cooldown, active tokens with their holders, "
                 "the queue and the slots cooling down"),
            &DumpCommand);
    }
};

FTokenCommands GTokenCommands;
} // namespace
