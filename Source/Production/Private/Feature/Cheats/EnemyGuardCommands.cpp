// The enemy guard console commands: hand every enemy of the world a resolved hit (spawning a test
// enemy in front of the player when there is none), tick nothing, and print each enemy's hit
// points, guard, shield, poise and qi-drain opening. Each enemy answers with one line.
#include "AIController.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Crowd/CharacterAgentComponent.h"
#include "Feature/EnemyAI/Observation/DamageResolveMemoryComponent.h"
#include "Feature/EnemyAI/Observation/TargetRelevantActionMemoryComponent.h"
#include "Feature/EnemyAI/Perception/AISenseConfig_Beside.h"
#include "Feature/EnemyAI/Perception/AISense_Beside.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "Perception/AIPerceptionComponent.h"

namespace
{
using GameConsoleVariables::Answer;

// The prefix of ReadAmount's and HitCommand's answers and the name the command is registered
// under.
constexpr const TCHAR* HitName = TEXT("Enemy.Hit");
constexpr const TCHAR* HitUsage =
    TEXT("Enemy.Hit <Hit|Blocked|ShieldBlocked|ShieldDeflected> [HitPointDamage=10] [GuardDamage=10]");

// The outcomes a console hit may have; false for any other name.
bool ReadResolve(const FString& Text, EDamageResolve& OutResolve)
{
    // A new outcome needs a row here and its name in HitUsage and in the help text at the
    // registration, which are written by hand.
    static const TPair<const TCHAR*, EDamageResolve> Names[] = {
        {TEXT("Hit"), EDamageResolve::Hit},
        {TEXT("Blocked"), EDamageResolve::Blocked},
        {TEXT("ShieldBlocked"), EDamageResolve::ShieldBlocked},
        {TEXT("ShieldDeflected"), EDamageResolve::ShieldDeflected},
    };
    for (const auto& [Name, Resolve] : Names)
    {
        if (Text.Equals(Name, ESearchCase::IgnoreCase))
        {
            // Written only on a match, so the caller's value is unchanged when the name is
            // unknown.
            OutResolve = Resolve;
            return true;
        }
    }
    return false;
}

// A damage amount in [0, 100000]; false (with the usage answered) for anything else.
bool ReadAmount(const TArray<FString>& Args, int32 Index, float& OutValue)
{
    // The default goes in first, so an omitted argument succeeds with 10. "Enemy.Hit Blocked 25"
    // therefore gives 25 hit point damage and 10 guard damage.
    OutValue = 10.0f;
    if (Index >= Args.Num())
    {
        return true;
    }
    float Value = 0.0f;
    // The negated comparison refuses NaN along with negative numbers, since NaN >= 0 is false;
    // both 0 and 100000 are accepted.
    if (!LexTryParseString(Value, *Args[Index]) || !(Value >= 0.0f) || Value > 100000.0f)
    {
        Answer(HitName, FString::Printf(TEXT("'%s' is not an amount in [0, 100000]; usage: %s"), *Args[Index],
                                        HitUsage));
        return false;
    }
    OutValue = Value;
    return true;
}

// Shared by both commands, so the state after a hit and the state in a dump read alike and can be
// compared directly.
FString Describe(const ACharacterAIBase& Enemy)
{
    return FString::Printf(TEXT("%s: hit points %g/%g, guard %g/%g%s, cooldown %.2f s, shield %g/%g, poise "
                                "%g%s, open for qi drain %s"),
                           *Enemy.GetName(), Enemy.GetHitPoint(), Enemy.GetMaxHitPoint(),
                           Enemy.GetGuardPoint(), Enemy.GetMaxGuardPoint(),
                           Enemy.IsGuardBreak() ? TEXT(" (broken)") : TEXT(""),
                           Enemy.GuardPointCooldown.Value, Enemy.GetShieldPoint(), Enemy.GetMaxShieldPoint(),
                           Enemy.CurrentPoise, Enemy.IsPoiseBroken() ? TEXT(" (broken)") : TEXT(""),
                           Enemy.CanTakeQiDrain() ? TEXT("yes") : TEXT("no"));
}

// The enemy's agent check and whether its beside sense perceives the player.
FString DescribeAgentAndBeside(const ACharacterAIBase& Enemy, const AActor* Player)
{
    FString Text;
    // An enemy without the agent component just lacks this part of the line.
    if (const UCharacterAgentComponent* Agent = Enemy.CharacterAgentComp)
    {
        const FVector Valid = Agent->GetValidAgentLocation();
        Text +=
            FString::Printf(TEXT(", agent %s, last valid (%.0f, %.0f, %.0f)"),
                            Agent->IsValid() ? TEXT("valid") : TEXT("not valid"), Valid.X, Valid.Y, Valid.Z);
    }
    const auto* Controller = Cast<AAIController>(Enemy.GetController());
    const UAIPerceptionComponent* Perception = Controller ? Controller->GetPerceptionComponent() : nullptr;
    // No AI controller, no perception component and no config for this sense all end in the same
    // "no beside sense". That keeps them apart from a sense that exists but does not perceive the
    // player.
    if (!Perception || !Perception->GetSenseConfig<UAISenseConfig_Beside>())
    {
        return Text + TEXT(", no beside sense");
    }
    TArray<AActor*> Perceived;
    Perception->GetCurrentlyPerceivedActors(UAISense_Beside::StaticClass(), Perceived);
    // A null Player reads as "no", the same as a player that is not perceived.
    return Text + FString::Printf(TEXT(", beside sense perceives the player: %s"),
                                  Player && Perceived.Contains(Player) ? TEXT("yes") : TEXT("no"));
}

// The recent window of the memory counts the dump shows.
constexpr float MemoryDumpSeconds = 3.0f;

// "Name count" for each value of TEnum below Max with a recent count, "none" without one.
template <class TEnum, class TCount> FString DescribeCounts(int32 Max, TCount&& Count)
{
    FString Text;
    // Walks the raw values from 0 up to Max, so the enum's values are expected to start at 0 and
    // stay below Max.
    for (int32 Value = 0; Value < Max; ++Value)
    {
        // Values with no recent count are left out: counts of 2 for Hit and 1 for Blocked, with
        // the rest at 0, give those two entries only.
        if (const int32 N = Count(TEnum(Value)); N > 0)
        {
            // The separator is put in front of every entry but the first, so the text has no
            // trailing space.
            Text += FString::Printf(TEXT("%s%s %d"), Text.IsEmpty() ? TEXT("") : TEXT(" "),
                                    *StaticEnum<TEnum>()->GetNameStringByValue(Value), N);
        }
    }
    return Text.IsEmpty() ? FString(TEXT("none")) : Text;
}

// What the enemy's two memories counted in the recent window: hits it took by outcome, and its
// target's relevant actions.
FString DescribeMemories(const ACharacterAIBase& Enemy)
{
    FString Text;
    if (const UDamageResolveMemoryComponent* Hits = Enemy.GetDamageResolveMemoryComponent())
    {
        // DescribeCounts calls the lambda at once and does not store it, so capturing the raw
        // component pointer lasts long enough.
        Text += FString::Printf(
            TEXT(", hits taken in %.0f s: %s"), MemoryDumpSeconds,
            *DescribeCounts<EDamageResolve>(
                int32(EDamageResolve::Max), [Hits](EDamageResolve R)
                { return Hits->GetDamageResolveStackCountFilteredByDuration(R, MemoryDumpSeconds); }));
    }
    if (const UTargetRelevantActionMemoryComponent* Actions = Enemy.GetTargetRelevantActionMemoryComponent())
    {
        Text +=
            FString::Printf(TEXT(", target actions in %.0f s: %s"), MemoryDumpSeconds,
                            *DescribeCounts<EPlayerRelevantAction>(
                                int32(EPlayerRelevantAction::Max), [Actions](EPlayerRelevantAction A)
                                { return Actions->GetStackCountFilteredByDuration(A, MemoryDumpSeconds); }));
    }
    return Text;
}

// Gathers the enemies before anything is done to them, so a hit that spawns or destroys actors
// cannot disturb the iterator. Dead enemies are included. The pointers are raw and meant for use
// within the one command call.
TArray<ACharacterAIBase*> Enemies(UWorld* World)
{
    TArray<ACharacterAIBase*> Found;
    for (TActorIterator<ACharacterAIBase> It(World); It; ++It)
    {
        Found.Add(*It);
    }
    return Found;
}

void HitCommand(const TArray<FString>& Args, UWorld* World)
{
    if (!World)
    {
        return;
    }
    EDamageResolve Resolve = EDamageResolve::Hit;
    // The outcome is required; only the two amounts have defaults.
    if (Args.IsEmpty() || !ReadResolve(Args[0], Resolve))
    {
        Answer(HitName, FString::Printf(TEXT("usage: %s"), HitUsage));
        return;
    }
    float HitPointDamage = 0.0f;
    float GuardDamage = 0.0f;
    // The second amount is not read if the first fails, so bad input gets one answer. Both are
    // checked before any enemy is spawned or hit.
    if (!ReadAmount(Args, 1, HitPointDamage) || !ReadAmount(Args, 2, GuardDamage))
    {
        return;
    }
    TArray<ACharacterAIBase*> Targets = Enemies(World);
    if (Targets.IsEmpty())
    {
        const ACharacter* Player = UGameplayStatics::GetPlayerCharacter(World, 0);
        // Two metres ahead at Unreal's usual centimetre scale: a player at (100, 0, 90) facing
        // along +X puts the enemy at (300, 0, 90). Without a player it goes to the world origin.
        const FVector Location = Player ? Player->GetActorLocation() + Player->GetActorForwardVector() * 200.0
                                        : FVector::ZeroVector;
        // SpawnActor can return null, for instance when collision blocks the place; Targets then
        // stays empty and the check below answers.
        if (ACharacterAIBase* Spawned = World->SpawnActor<ACharacterAIBase>(Location, FRotator::ZeroRotator))
        {
            // Only a spawned enemy gets this maximum; enemies already in the world keep their own.
            // The maximum is set before the points are reset.
            Spawned->SetMaxHitPoint(100.0f);
            Spawned->ResetHitPoint();
            Targets.Add(Spawned);
        }
    }
    if (Targets.IsEmpty())
    {
        Answer(HitName, TEXT("no enemy to hit"));
        return;
    }
    for (ACharacterAIBase* Enemy : Targets)
    {
        // Built anew for each enemy, so nothing written to the damage or its result carries over
        // to the next one.
        DamageProperty Damage;
        DamageResult Result(Enemy, Damage);
        // The outcome is set by hand, not worked out from the enemy's guard or shield, so
        // "Blocked" is handed over even to an enemy that is not guarding.
        Result.Resolve = Resolve;
        Result.HitPointDamage = HitPointDamage;
        Result.GuardPointDamage = GuardDamage;
        // The hit record is empty: it names no actor, component or bone and has no impact point.
        Enemy->ApplyHitPointDamage(FHitResult(), Damage, Result);
        // Printed after the damage is applied, so the line shows what the hit left.
        Answer(HitName, Describe(*Enemy));
    }
}

void DumpCommand(const TArray<FString>&, UWorld* World)
{
    if (!World)
    {
        return;
    }
    const TArray<ACharacterAIBase*> Found = Enemies(World);
    if (Found.IsEmpty())
    {
        // No return is needed: the loop below has nothing to run over.
        Answer(TEXT("Enemy.Dump"), TEXT("no enemy in this world"));
    }
    for (const ACharacterAIBase* Enemy : Found)
    {
        const AActor* Target = Enemy->GetAttackingTarget();
        // The distance is in three dimensions between the two actors' locations, so a height
        // difference counts and body sizes are not subtracted. An enemy at (0, 0, 0) and a target
        // at (300, 400, 0) print "500 away".
        const FString Movement = FString::Printf(
            TEXT(", gait %s, %s"),
            *StaticEnum<ECharacterMovementType>()->GetNameStringByValue(
                static_cast<int64>(Enemy->GetCharacterMovementType())),
            Target ? *FString::Printf(TEXT("target %s %.0f away"), *Target->GetName(),
                                      FVector::Dist(Enemy->GetActorLocation(), Target->GetActorLocation()))
                   : TEXT("no target"));
        // The beside check concerns the first player's character, which need not be the attacking
        // target whose distance is printed.
        Answer(TEXT("Enemy.Dump"),
               Describe(*Enemy) + Movement +
                   DescribeAgentAndBeside(*Enemy, UGameplayStatics::GetPlayerCharacter(World, 0)) +
                   DescribeMemories(*Enemy));
    }
}

FAutoConsoleCommandWithWorldAndArgs
    GEnemyHitCommand(HitName,
                     TEXT("Enemy.Hit <Hit|Blocked|ShieldBlocked|ShieldDeflected> [HitPointDamage=10] "
                          "[GuardDamage=10] - hand every "
                          "enemy a resolved hit (a test enemy is spawned when there is none)"),
                     FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&HitCommand));
// Like the hit command, this is registered by the construction of a static object. The 3 s in its
// help text is typed by hand and must follow MemoryDumpSeconds if that changes.
FAutoConsoleCommandWithWorldAndArgs
    GEnemyDumpCommand(TEXT("Enemy.Dump"),
                      TEXT("Enemy.Dump - print every enemy's hit points, guard, shield, poise, gait, "
                           "distance to its target, agent check, whether its beside sense perceives "
                           "the player and what its memories counted in the last 3 s"),
                      FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&DumpCommand));
} // namespace
