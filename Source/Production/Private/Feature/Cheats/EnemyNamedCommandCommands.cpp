// The named-command console command: every enemy of the world registers as a receiver of the
// priority (as its can-receive service does while it runs), then the player orders them through the
// world's command manager with the first enemy's command component as the context. Answers with the
// number reached and each enemy's slots; the event log writes a CommandReceived line per receipt.
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandComponent.h"
#include "Feature/EnemyAI/Command/CommandManagerSubsystem.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"

namespace
{
using GameConsoleVariables::Answer;

constexpr const TCHAR* CommandName = TEXT("Enemy.NamedCommand");
constexpr const TCHAR* CommandUsage = TEXT("Enemy.NamedCommand <Name> [Normal|High] "
                                           "[AlwaysAllow|PreventLowerPriority|PreventLowerOrEqualPriority]");
// Command names are content words: letters, digits, '_' and '.', at most this long.
constexpr int32 MaxNameLength = 64;

bool IsCommandWord(const FString& Word)
{
    if (Word.IsEmpty() || Word.Len() > MaxNameLength)
    {
        return false;
    }
    for (const TCHAR Character : Word)
    {
        if (!FChar::IsAlnum(Character) && Character != TEXT('_') && Character != TEXT('.'))
        {
            return false;
        }
    }
    return true;
}

// The enumerator of that name (any case) in Value; false for any other word.
template <class TEnum> bool ParseEnumWord(const FString& Word, TEnum Max, TEnum& Value)
{
    const UEnum* Enum = StaticEnum<TEnum>();
    for (int64 Each = 0; Enum && Each < static_cast<int64>(Max); ++Each)
    {
        if (Word.Equals(Enum->GetNameStringByValue(Each), ESearchCase::IgnoreCase))
        {
            Value = static_cast<TEnum>(Each);
            return true;
        }
    }
    return false;
}

FString Slots(const UCommandComponent& Component)
{
    const auto Slot = [](bool bHas, const CommandData& Data)
    { return bHas ? Data.CommandName.ToString() : FString(TEXT("-")); };
    return FString::Printf(TEXT("current %s, pending %s"),
                           *Slot(Component.bHasCommand, Component.CurrentCommand),
                           *Slot(Component.bHasPendingCommand, Component.PendingCommand));
}

void SendNamedCommand(const TArray<FString>& Args, UWorld* World)
{
    if (!World)
    {
        return;
    }
    SendCommandParams Params;
    if (Args.IsEmpty() || !IsCommandWord(Args[0]) ||
        (Args.Num() > 1 && !ParseEnumWord(Args[1], ECommandPriority::MAX, Params.CommandPriority)) ||
        (Args.Num() > 2 &&
         !ParseEnumWord(Args[2], static_cast<ENewCommandPolicy>(3), Params.NewCommandPolicy)) ||
        Args.Num() > 3)
    {
        Answer(CommandName, FString::Printf(TEXT("usage: %s"), CommandUsage));
        return;
    }
    if (!UCommandManagerSubsystem::Get(World))
    {
        Answer(CommandName, TEXT("this world has no command manager"));
        return;
    }
    TArray<ACharacterAIBase*> Enemies;
    for (TActorIterator<ACharacterAIBase> It(World); It; ++It)
    {
        if (UCommandComponent* Component = It->GetCommandComponent())
        {
            Component->RegisterAsCommandTarget(Params.CommandPriority);
            Enemies.Add(*It);
        }
    }
    if (Enemies.IsEmpty())
    {
        Answer(CommandName, TEXT("no enemy in this world"));
        return;
    }
    Params.CommandSender = UGameplayStatics::GetPlayerPawn(World, 0);
    Params.CommandName = FName(*Args[0]);
    const TArray<TWeakObjectPtr<ACharacterAIBase>> Reached =
        UCommandManagerSubsystem::Get(World)->GetValidCommandTargets(Params);
    Enemies[0]->GetCommandComponent()->SendCommand(Params);
    FString Text = FString::Printf(
        TEXT("sent %s (%s) to %d of %d %s"), *Args[0],
        *StaticEnum<ECommandPriority>()->GetNameStringByValue(static_cast<int64>(Params.CommandPriority)),
        Reached.Num(), Enemies.Num(), Enemies.Num() == 1 ? TEXT("enemy") : TEXT("enemies"));
    for (const ACharacterAIBase* Enemy : Enemies)
    {
        Text += FString::Printf(TEXT("; %s: %s"), *Enemy->GetName(), *Slots(*Enemy->GetCommandComponent()));
    }
    Answer(CommandName, Text);
}

FAutoConsoleCommandWithWorldAndArgs GEnemyNamedCommandCommand(
    CommandName,
    TEXT("Enemy.NamedCommand <Name> [Normal|High] "
         "[AlwaysAllow|PreventLowerPriority|PreventLowerOrEqualPriority] - "
         "register every enemy as a receiver of the priority and order them by name"),
    FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&SendNamedCommand));
} // namespace
