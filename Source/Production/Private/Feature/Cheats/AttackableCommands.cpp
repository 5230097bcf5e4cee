// The attackable-prop console commands: place a prop before the player, hit every prop of the
// world through its damage entry, and print each prop's hit points, distance ring and save key.
// Each answers with one line per prop.
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Attackable/LockAttackableActor.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "GameFramework/Character.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"

namespace
{
using GameConsoleVariables::Answer;

constexpr const TCHAR* SpawnName = TEXT("Prop.Spawn");
constexpr const TCHAR* SpawnUsage = TEXT("Prop.Spawn [HitPoints=100] [Distance=600]");
constexpr const TCHAR* HitName = TEXT("Prop.Hit");
constexpr const TCHAR* HitUsage = TEXT("Prop.Hit [Damage=30]");
// Upper bound for each typed amount, whether hit points, centimetres or damage. ReadAmount's
// message spells the number out as text, so the two have to change together.
constexpr float MaxAmount = 100000.0f;

// A number in [0, MaxAmount] at Index (Default when absent); false (the usage answered) otherwise.
bool ReadAmount(const TArray<FString>& Args, int32 Index, float Default, const TCHAR* Name,
                const TCHAR* Usage, float& OutValue)
{
    // Set before any check, so an absent argument succeeds with the default: "Prop.Spawn 50" has
    // nothing at index 1 and the distance stays 600. A refused argument leaves the default here
    // too, so callers must go by the return value.
    OutValue = Default;
    if (Index >= Args.Num())
    {
        return true;
    }
    float Value = 0.0f;
    // The lower bound is written as a negated >= because every ordered comparison with NaN is
    // false: NaN is refused here, while a test for Value < 0 would let it through. Infinity fails
    // the upper bound; 0 and 100000 themselves pass.
    if (!LexTryParseString(Value, *Args[Index]) || !(Value >= 0.0f) || Value > MaxAmount)
    {
        Answer(Name,
               FString::Printf(TEXT("'%s' is not a number in [0, 100000]; usage: %s"), *Args[Index], Usage));
        return false;
    }
    OutValue = Value;
    return true;
}

// The percentage is taken as a fraction and multiplied by 100, so 0.7 prints as 70%. A prop at 70
// of 100 reads "hit points 70/100 (70%)".
FString Describe(const AAttackableActorBase& Prop)
{
    return FString::Printf(TEXT("%s: hit points %g/%g (%.0f%%)%s, ring %s, save key %s"), *Prop.GetName(),
                           Prop.GetHitPoint(), Prop.GetMaxHitPoint(), Prop.GetHitPointPercentage() * 100.0f,
                           Prop.IsDead() ? TEXT(" (broken)") : TEXT(""),
                           *UEnum::GetDisplayValueAsString(Prop.GetDistanceRing()),
                           Prop.UniqueID.IsNone() ? TEXT("none") : *Prop.UniqueID.ToString());
}

void SpawnCommand(const TArray<FString>& Args, UWorld* World)
{
    float HitPoints = 0.0f;
    float Distance = 0.0f;
    // The || stops at the first bad argument, so two bad ones still give a single usage line.
    if (!ReadAmount(Args, 0, 100.0f, SpawnName, SpawnUsage, HitPoints) ||
        !ReadAmount(Args, 1, 600.0f, SpawnName, SpawnUsage, Distance))
    {
        return;
    }
    const AActor* Player = UGameplayStatics::GetPlayerCharacter(World, 0);
    if (!Player)
    {
        Answer(SpawnName, TEXT("there is no player to place the prop before"));
        return;
    }
    // The forward vector has length one, so Distance counts centimetres along the way the player
    // faces, from the player's own origin: 600 puts the prop six metres ahead.
    const FVector Location = Player->GetActorLocation() + Player->GetActorForwardVector() * Distance;
    ALockAttackableActor* Prop = World->SpawnActor<ALockAttackableActor>(Location, Player->GetActorRotation(),
                                                                         FActorSpawnParameters());
    if (!Prop)
    {
        Answer(SpawnName, TEXT("the prop could not be placed"));
        return;
    }
    // The maximum goes in first, so the reset runs with the new value in place. The answer then
    // reads the hit points back from the prop instead of echoing the typed number.
    Prop->SetMaxHitPoint(HitPoints);
    Prop->ResetHitPoint();
    Answer(SpawnName, FString::Printf(TEXT("%s stands %.0f cm before the player with %g hit points"),
                                      *Prop->GetName(), Distance, Prop->GetHitPoint()));
}

void HitCommand(const TArray<FString>& Args, UWorld* World)
{
    float Damage = 0.0f;
    if (!ReadAmount(Args, 0, 30.0f, HitName, HitUsage, Damage))
    {
        return;
    }
    int32 Count = 0;
    for (TActorIterator<AAttackableActorBase> It(World); It; ++It)
    {
        // The hit and its result are built anew for each prop, so nothing one prop writes into
        // Result shows up in the next one's line. DamageOwner is null when the world has no player
        // character.
        DamageProperty Hit;
        Hit.AttackDamage = Damage;
        Hit.DamageOwner = UGameplayStatics::GetPlayerCharacter(World, 0);
        DamageResult Result;
        It->OnReceiveDamage(FHitResult(), Hit, DamageResult(), Result);
        // Describe runs after the damage entry, so the line shows the prop as the hit left it.
        Answer(HitName, FString::Printf(TEXT("%s took %s; %s"), *It->GetName(),
                                        *UEnum::GetDisplayValueAsString(Result.Resolve), *Describe(**It)));
        ++Count;
    }
    if (Count == 0)
    {
        Answer(HitName, TEXT("there is no prop to hit (Prop.Spawn places one)"));
    }
}

void DumpCommand(const TArray<FString>& Args, UWorld* World)
{
    (void)Args;
    int32 Count = 0;
    for (TActorIterator<AAttackableActorBase> It(World); It; ++It)
    {
        Answer(TEXT("Prop.Dump"), Describe(**It));
        ++Count;
    }
    if (Count == 0)
    {
        Answer(TEXT("Prop.Dump"), TEXT("there is no prop"));
    }
}

struct FAttackableCommands : GameConsoleVariables::FWorldCommandSet
{
    FAttackableCommands()
    {
        Add(SpawnName,
            TEXT("Prop.Spawn [HitPoints=100] [Distance=600] - place a lockable prop before the player"),
            &SpawnCommand);
        Add(HitName, TEXT("Prop.Hit [Damage=30] - every prop takes a hit for the damage"), &HitCommand);
        Add(TEXT("Prop.Dump"), TEXT("Prop.Dump - print each prop's hit points, distance ring and save key"),
            &DumpCommand);
    }
};

// Constructed once at static initialisation, which is what registers the three commands; nothing
// else refers to it.
FAttackableCommands GAttackableCommands;
} // namespace
