// The enemy attack console command: every living enemy strikes the player once, through the same
// road a landed weapon trace takes (the attacker builds the hit record, the player resolves it:
// hit, blocked, deflected or dodged); the command that makes every enemy target the player; and
// the test switch that makes every hit an enemy does not guard a Miss. Each answers with one line.
#include "Components/CapsuleComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "GameFramework/Character.h"
#include "Kismet/GameplayStatics.h"

namespace
{
using GameConsoleVariables::Answer;

constexpr const TCHAR* AttackName = TEXT("Enemy.Attack");
constexpr const TCHAR* AttackUsage = TEXT("Enemy.Attack [Damage=10] [Normal|Heavy|Unblock|Grab]");

// The attack types a console strike may carry; false for any other name.
bool ReadAttackType(const FString& Text, EAttackType& OutType)
{
    static const TPair<const TCHAR*, EAttackType> Names[] = {
        {TEXT("Normal"), EAttackType::Normal},
        {TEXT("Heavy"), EAttackType::Heavy},
        {TEXT("Unblock"), EAttackType::Unblock},
        {TEXT("Grab"), EAttackType::Grab},
    };
    for (const auto& [Name, Type] : Names)
    {
        if (Text.Equals(Name, ESearchCase::IgnoreCase))
        {
            OutType = Type;
            return true;
        }
    }
    return false;
}

void AttackCommand(const TArray<FString>& Args, UWorld* World)
{
    float Amount = 10.0f;
    if (!Args.IsEmpty() && (!LexTryParseString(Amount, *Args[0]) || !(Amount >= 0.0f) || Amount > 100000.0f))
    {
        Answer(AttackName, FString::Printf(TEXT("'%s' is not an amount in [0, 100000]; usage: %s"), *Args[0],
                                           AttackUsage));
        return;
    }
    EAttackType Type = EAttackType::Normal;
    if (Args.Num() > 1 && !ReadAttackType(Args[1], Type))
    {
        Answer(AttackName,
               FString::Printf(TEXT("'%s' is not an attack type; usage: %s"), *Args[1], AttackUsage));
        return;
    }
    ACharacterBase* Player = Cast<ACharacterBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    if (!Player)
    {
        Answer(AttackName, TEXT("no player to strike"));
        return;
    }
    DamageCalculation Calculation;
    Calculation.bOverrideAttackDamage = true;
    Calculation.AttackDamageOverrideAmount = Amount;
    Calculation.bCanTakeDeflectByTarget = true;
    Calculation.AttackType = Type;
    const float Before = Player->GetHitPoint();
    int32 Struck = 0;
    for (TActorIterator<ACharacterAIBase> It(World); It; ++It)
    {
        ACharacterAIBase* Enemy = *It;
        if (!IsValid(Enemy) || Enemy->IsDead() || !IsValid(Player))
        {
            continue;
        }
        // An enemy that strikes the player has it as its attacking target, as its behaviour would
        // have set: the reactions to the strike's outcome (a parry's reel) read it.
        Enemy->SetAttackingTarget(Player);
        const FVector Location = Player->GetActorLocation();
        const FVector Normal = (Enemy->GetActorLocation() - Location).GetSafeNormal();
        Enemy->OnAttackTraceHit(FHitResult(Player, Player->GetCapsuleComponent(), Location, Normal),
                                Calculation);
        ++Struck;
    }
    if (Struck == 0)
    {
        Answer(AttackName, TEXT("no living enemy in this world"));
        return;
    }
    const FString TypeName = StaticEnum<EAttackType>()->GetNameStringByValue(static_cast<int64>(Type));
    Answer(AttackName, FString::Printf(TEXT("%d %s struck the player for %g%s (hit points %g -> %g)"), Struck,
                                       Struck == 1 ? TEXT("enemy") : TEXT("enemies"), Amount,
                                       Type == EAttackType::Normal ? TEXT("") : *(TEXT(", ") + TypeName),
                                       Before, IsValid(Player) ? Player->GetHitPoint() : Before));
}

constexpr const TCHAR* TargetName = TEXT("Enemy.Target");

// Every living enemy takes the player as its attacking target, as noticing the player would.
void TargetCommand(const TArray<FString>&, UWorld* World)
{
    ACharacterBase* Player = Cast<ACharacterBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    if (!Player)
    {
        Answer(TargetName, TEXT("no player to target"));
        return;
    }
    int32 Targeting = 0;
    for (TActorIterator<ACharacterAIBase> It(World); It; ++It)
    {
        ACharacterAIBase* Enemy = *It;
        if (IsValid(Enemy) && !Enemy->IsDead())
        {
            Enemy->SetAttackingTarget(Player);
            ++Targeting;
        }
    }
    Answer(TargetName, Targeting == 0
                           ? FString(TEXT("no living enemy in this world"))
                           : FString::Printf(TEXT("%d %s the player as %s target"), Targeting,
                                             Targeting == 1 ? TEXT("enemy takes") : TEXT("enemies take"),
                                             Targeting == 1 ? TEXT("its") : TEXT("their")));
}

constexpr const TCHAR* MissAllName = TEXT("Enemy.MissAll");

// Every living enemy's miss-all switch: while on, a hit the enemy does not guard lands as a Miss.
void MissAllCommand(const TArray<FString>& Args, UWorld* World)
{
    if (Args.Num() != 1 || (Args[0] != TEXT("0") && Args[0] != TEXT("1")))
    {
        Answer(MissAllName, TEXT("Usage: Enemy.MissAll <0|1>"));
        return;
    }
    const bool bMiss = Args[0] == TEXT("1");
    int32 Switched = 0;
    for (TActorIterator<ACharacterAIBase> It(World); It; ++It)
    {
        ACharacterAIBase* Enemy = *It;
        if (IsValid(Enemy) && !Enemy->IsDead())
        {
            Enemy->SetMissAllAttack(bMiss);
            ++Switched;
        }
    }
    Answer(MissAllName, Switched == 0
                            ? FString(TEXT("no living enemy in this world"))
                            : FString::Printf(TEXT("%d %s unguarded hits %s"), Switched,
                                              Switched == 1 ? TEXT("enemy takes") : TEXT("enemies take"),
                                              bMiss ? TEXT("as a Miss") : TEXT("again")));
}

struct FEnemyAttackCommands : GameConsoleVariables::FWorldCommandSet
{
    FEnemyAttackCommands()
    {
        Add(AttackName,
            TEXT("Enemy.Attack [Damage=10] [Normal|Heavy|Unblock|Grab] - every living enemy strikes the "
                 "player once with an attack of the type, as a landed weapon trace does"),
            &AttackCommand);
        Add(TargetName,
            TEXT(
                "Enemy.Target - every living enemy takes the player as its attacking target, as noticing the "
                "player would"),
            &TargetCommand);
        Add(MissAllName,
            TEXT("Enemy.MissAll <0|1> - sets every living enemy's miss-all switch: while on, a hit the enemy "
                 "does not guard lands as a Miss"),
            &MissAllCommand);
    }
};

FEnemyAttackCommands GEnemyAttackCommands;
} // namespace
