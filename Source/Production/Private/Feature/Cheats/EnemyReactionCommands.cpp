// The enemy reaction console commands: frighten or freeze every enemy of the world, or kill it with
// a hit through its damage entry, so its state machine reacts as to the real thing (its log shows
// the state changes). Each answers with one line.
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandFear.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cmath>

namespace
{
using GameConsoleVariables::Answer;

// The same constant registers the command and prefixes its answers, so the console name and the
// log line stay equal.
constexpr const TCHAR* FearName = TEXT("Enemy.Fear");
constexpr const TCHAR* FreezeName = TEXT("Enemy.Freeze");
constexpr const TCHAR* KillName = TEXT("Enemy.Kill");

// Seconds in [0, 3600] from the first argument, Default without one; false (with the usage
// answered) for anything else.
bool ReadSeconds(const TCHAR* Name, const TArray<FString>& Args, float Default, float& OutSeconds)
{
    // Set before any parsing, so a call without an argument already has its result here.
    OutSeconds = Default;
    if (Args.IsEmpty())
    {
        return true;
    }
    // Written as !(x >= 0) and not x < 0 so that NaN, which fails every comparison, is refused
    // too. "0" and "3600" pass, "-1" and "3601" do not. After a refusal OutSeconds may hold the
    // rejected number, so callers must stop on false.
    if (Args.Num() > 1 || !LexTryParseString(OutSeconds, *Args[0]) || !(OutSeconds >= 0.0f) ||
        OutSeconds > 3600.0f)
    {
        Answer(Name, FString::Printf(TEXT("'%s' is not a time in [0, 3600] seconds; usage: %s [Seconds]"),
                                     *FString::Join(Args, TEXT(" ")), Name));
        return false;
    }
    return true;
}

// Collects the enemies before a command touches them, so what a reaction does to the world cannot
// disturb the actor iteration. The raw pointers are meant for the running command and must not be
// kept. World must not be null.
TArray<ACharacterAIBase*> LivingEnemies(UWorld* World)
{
    TArray<ACharacterAIBase*> Found;
    for (TActorIterator<ACharacterAIBase> It(World); It; ++It)
    {
        if (!It->IsDead())
        {
            Found.Add(*It);
        }
    }
    return Found;
}

// What goes in front of the count: "frightened for 2.00 s:" with 3 gives "frightened for 2.00 s: 3
// enemies". With a count of 0 it is ignored.
void AnswerCount(const TCHAR* Name, int32 Count, const FString& What)
{
    Answer(Name, Count == 0 ? FString(TEXT("no living enemy in this world"))
                            : FString::Printf(TEXT("%s %d %s"), *What, Count,
                                              Count == 1 ? TEXT("enemy") : TEXT("enemies")));
}

void FearCommand(const TArray<FString>& Args, UWorld* World)
{
    float Seconds = 0.0f;
    if (!World || !ReadSeconds(FearName, Args, 2.0f, Seconds))
    {
        return;
    }
    // One command object serves all the enemies of this call. It lives in the transient package,
    // so it is saved with no asset, and it must be filled before the first broadcast.
    UCommandFear* Fear = NewObject<UCommandFear>(GetTransientPackage());
    Fear->Duration = Seconds;
    // Null when player 0 has no character of this type; the fear is still sent.
    Fear->Player = Cast<ACharacterBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    const TArray<ACharacterAIBase*> Enemies = LivingEnemies(World);
    for (ACharacterAIBase* Enemy : Enemies)
    {
        Enemy->OnExecuteCommand.Broadcast(Fear);
    }
    AnswerCount(FearName, Enemies.Num(), FString::Printf(TEXT("frightened for %.2f s:"), Seconds));
}

void FreezeCommand(const TArray<FString>& Args, UWorld* World)
{
    float Seconds = 0.0f;
    if (!World || !ReadSeconds(FreezeName, Args, 3.0f, Seconds))
    {
        return;
    }
    const TArray<ACharacterAIBase*> Enemies = LivingEnemies(World);
    for (ACharacterAIBase* Enemy : Enemies)
    {
        // As the freeze status effect starts it: its data on the component, then the event.
        if (UStatusEffectComponent* StatusEffects = Enemy->GetStatusEffectComponent())
        {
            // Reads, changes and writes back the whole struct, so the other freeze settings keep
            // their values. This has to come before the broadcast below, whose listeners may read
            // the duration.
            FreezeData Data = StatusEffects->GetAIFreezeData();
            Data.FreezeDuration = Seconds;
            StatusEffects->SetAIFreezeData(Data);
        }
        Enemy->OnStartFreeze.Broadcast();
    }
    AnswerCount(FreezeName, Enemies.Num(), FString::Printf(TEXT("frozen for %.2f s:"), Seconds));
}

void KillCommand(const TArray<FString>& Args, UWorld* World)
{
    if (!World)
    {
        return;
    }
    if (!Args.IsEmpty())
    {
        Answer(KillName, FString::Printf(TEXT("usage: %s"), KillName));
        return;
    }
    const TArray<ACharacterAIBase*> Enemies = LivingEnemies(World);
    int32 Killed = 0;
    for (ACharacterAIBase* Enemy : Enemies)
    {
        DamageProperty Damage;
        Damage.DamageOwner = UGameplayStatics::GetPlayerCharacter(World, 0);
        // Rounds the remaining hit points up, so 12.3 becomes 13 and the fraction cannot survive;
        // the floor of 1 keeps the damage positive for an enemy at 0.
        Damage.AttackDamage = FMath::Max(1.0f, std::ceil(Enemy->GetHitPoint()));
        Damage.bIsPureDamage = true;
        const DamageResult In(Enemy, Damage);
        DamageResult Out;
        Enemy->OnReceiveDamage(FHitResult(), Damage, In, Out);
        // Counts the deaths that really happened, read after the hit. An enemy that its damage
        // entry left alive shows as a difference, as in "2 killed of 3 enemies".
        Killed += Enemy->IsDead() ? 1 : 0;
    }
    AnswerCount(KillName, Enemies.Num(), FString::Printf(TEXT("%d killed of"), Killed));
}

struct FEnemyReactionCommands : GameConsoleVariables::FWorldCommandSet
{
    FEnemyReactionCommands()
    {
        Add(FearName,
            TEXT("Enemy.Fear [Seconds=2] - send every living enemy a fear command of that duration"),
            &FearCommand);
        Add(FreezeName,
            TEXT("Enemy.Freeze [Seconds=3] - freeze every living enemy as its freeze status effect does"),
            &FreezeCommand);
        Add(KillName, TEXT("Enemy.Kill - a lethal hit through every living enemy's damage entry"),
            &KillCommand);
    }
};

// Its constructor registers the three commands during static initialization, and its destruction
// with the module removes them.
FEnemyReactionCommands GEnemyReactionCommands;
} // namespace
