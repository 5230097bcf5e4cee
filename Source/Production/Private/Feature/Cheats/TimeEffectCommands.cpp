// The time-effect console commands: start witch time, a plain slow time or a hit stop on the
// player, and print what the world's time runs at. Each answers with one line.
#include "Engine/World.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/HitModel/HitStopRunnerComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/TimeEffect/SlowTimeSubsystem.h"
#include "Feature/TimeEffect/WitchTimeSubsystem.h"
#include "GameFramework/WorldSettings.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "Templates/UniquePtr.h"

namespace
{
using GameConsoleVariables::Answer;

// A positive number of seconds or a dilation; false (with the usage answered) for anything else.
bool ReadPositive(const TArray<FString>& Args, int32 Index, float Default, float Max, float& OutValue,
                  const TCHAR* Command, const TCHAR* Usage)
{
    // The default is stored before anything is parsed, so an absent argument counts as success:
    // Time.WitchTime with no arguments goes on with 2 seconds.
    OutValue = Default;
    if (Index >= Args.Num())
    {
        return true;
    }
    float Value = 0.0f;
    // Writing the lower bound as !(Value > 0) also turns away NaN, which compares false with
    // everything and would slip past a Value <= 0 test. The upper bound is inclusive: with Max 60,
    // both 0 and 60.5 are refused while 60 passes.
    if (!LexTryParseString(Value, *Args[Index]) || !(Value > 0.0f) || Value > Max)
    {
        Answer(Command,
               FString::Printf(TEXT("'%s' is not a number in (0, %g]; usage: %s"), *Args[Index], Max, Usage));
        // On failure OutValue still holds the default, so a caller must go by the return value and
        // not by the number.
        return false;
    }
    OutValue = Value;
    return true;
}

// A bad argument has already been answered inside ReadPositive, so the early return adds no second
// line. A null world is tested first and returns without an answer.
void WitchTimeCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Time.WitchTime");
    float Seconds = 0.0f;
    if (!World || !ReadPositive(Args, 0, 2.0f, 60.0f, Seconds, Name, TEXT("Time.WitchTime [Seconds=2]")))
    {
        return;
    }
    UWitchTimeSubsystem* WitchTime = UWitchTimeSubsystem::Get(World);
    if (!WitchTime)
    {
        Answer(Name, TEXT("this world has no witch time"));
        return;
    }
    WitchTime->StartWitchTime(Seconds);
    // The state is read back after the start, because StartWitchTime is called without learning
    // whether it took effect. The dilation shown is the one the subsystem reports, since the
    // command itself only chooses the seconds.
    Answer(Name, WitchTime->IsWitchTimeActive()
                     ? FString::Printf(TEXT("witch time for %.2f real seconds at world dilation %.3f"),
                                       Seconds, WitchTime->GetGlobalDilation())
                     : FString(TEXT("witch time needs a player character")));
}

void EndWitchTimeCommand(const TArray<FString>&, UWorld* World)
{
    UWitchTimeSubsystem* WitchTime = UWitchTimeSubsystem::Get(World);
    if (!WitchTime)
    {
        Answer(TEXT("Time.EndWitchTime"), TEXT("this world has no witch time"));
        return;
    }
    // Taken before the call, since afterwards a run that has just ended could not be told from one
    // that never ran. EndWitchTime is called in both cases; the flag only picks the answer.
    const bool bWasActive = WitchTime->IsWitchTimeActive();
    WitchTime->EndWitchTime();
    Answer(TEXT("Time.EndWitchTime"),
           bWasActive ? TEXT("witch time ended") : TEXT("witch time was not running"));
}

void SlowTimeCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Time.SlowTime");
    constexpr const TCHAR* Usage = TEXT("Time.SlowTime <WorldDilation> [Seconds=1]");
    USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(World);
    // The world settings actor stands as the requester for the console, so a request made by one
    // command can be found and withdrawn by the next one in the same world.
    AWorldSettings* Requester = World ? World->GetWorldSettings() : nullptr;
    if (!SlowTime || !Requester)
    {
        Answer(Name, TEXT("this world has no slow time"));
        return;
    }
    // The dilation is required, yet ReadPositive would accept a missing one as 1.0, so an empty
    // argument list has to be caught before it.
    if (Args.IsEmpty())
    {
        Answer(Name, FString::Printf(TEXT("usage: %s"), Usage));
        return;
    }
    float Dilation = 1.0f;
    float Seconds = 1.0f;
    // Both arguments are read before the subsystem is touched, so a typing error leaves an earlier
    // console request in place. The || stops at the first failure, which keeps the answer to one
    // line. Dilations above 1 are accepted up to 20, so the command can also speed the world up.
    if (!ReadPositive(Args, 0, 1.0f, 20.0f, Dilation, Name, Usage) ||
        !ReadPositive(Args, 1, 1.0f, 600.0f, Seconds, Name, Usage))
    {
        return;
    }
    // A repeated command replaces the console's own request.
    SlowTime->DisableSlowTime(Requester);
    SlowTimeDataParameters Request;
    // The duration is meant in real seconds and the request is to end by itself. Measured in
    // dilated time instead, 1 second at dilation 0.1 would last 10 real seconds.
    Request.SlowTimeDuration = Seconds;
    Request.GlobalTimeDilation = Dilation;
    Request.bAutoDisableByDuration = true;
    Request.bUpdateTimeWithRealTime = true;
    SlowTime->EnableSlowTime(Requester, false, Request);
    // The request just made is part of the count, hence the minus one: with three requests held,
    // the answer says it is queued behind 2.
    Answer(Name,
           FString::Printf(TEXT("world dilation %.3f for %.2f real seconds (queued behind %d request(s))"),
                           Dilation, Seconds, SlowTime->GetRequests().Num() - 1));
}

void HitStopCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Time.HitStop");
    constexpr const TCHAR* Usage = TEXT("Time.HitStop <GlobalTime|LocalTime|PlayRate> [Seconds=0.2]");
    // The cast also gives null for a player character of another class, and that case gets the
    // same answer as having no character at all.
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    if (!Player)
    {
        Answer(Name, TEXT("no player character"));
        return;
    }
    HitStopCurve Curve;
    // Linear: the stop starts frozen and eases back to full speed over the run.
    Curve.SpeedOption = EAlphaBlendOption::Linear;
    // With no arguments none of the names below match and the last branch prints the usage. Past
    // that chain Args[0] is therefore known to exist, which the final answer relies on when it
    // prints the type as typed.
    const FString Type = Args.IsEmpty() ? FString() : Args[0];
    if (Type.Equals(TEXT("GlobalTime"), ESearchCase::IgnoreCase))
    {
        Curve.HitStopType = EHitStopType::GlobalTime;
    }
    else if (Type.Equals(TEXT("LocalTime"), ESearchCase::IgnoreCase))
    {
        Curve.HitStopType = EHitStopType::LocalTime;
    }
    else if (Type.Equals(TEXT("PlayRate"), ESearchCase::IgnoreCase))
    {
        Curve.HitStopType = EHitStopType::PlayRate;
    }
    else
    {
        Answer(Name, FString::Printf(TEXT("usage: %s"), Usage));
        return;
    }
    // The parsed seconds go straight into the curve: 0.2 when left out, at most 10.
    if (!ReadPositive(Args, 1, 0.2f, 10.0f, Curve.Duration, Name, Usage))
    {
        return;
    }
    // Must be read before StartHitStop, because afterwards a stop started by this very command
    // would look like one that was already running. The answer counts on a running stop winning
    // over a new one, so a change to that rule has to be followed here.
    const bool bWasRunning = Player->HitStopRunnerComponent && Player->HitStopRunnerComponent->IsRunning();
    Player->StartHitStop(Curve);
    Answer(Name, bWasRunning
                     ? FString(TEXT("the player is already stopped; dropped"))
                     : FString::Printf(TEXT("%s stop of %.2f s on the player"), *Args[0], Curve.Duration));
}

void DumpCommand(const TArray<FString>&, UWorld* World)
{
    const USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(World);
    const UWitchTimeSubsystem* WitchTime = UWitchTimeSubsystem::Get(World);
    const AActor* Player = UGameplayStatics::GetPlayerCharacter(World, 0);
    // Each value has a fallback, so the line is printed in full even where something is missing: a
    // subsystem that does not exist reads as off with 0 requests, and a missing player as custom
    // dilation 1. World and player dilation are printed apart because an actor's own time runs at
    // their product: 0.5 and 0.5 make a quarter speed.
    Answer(TEXT("Time.Dump"),
           FString::Printf(
               TEXT("world dilation %.3f, player custom dilation %.3f, slow time %s (%d request(s)), "
                    "witch time %s"),
               UGameplayStatics::GetGlobalTimeDilation(World), Player ? Player->CustomTimeDilation : 1.0f,
               SlowTime && SlowTime->IsSlowTimeEnabled() ? TEXT("on") : TEXT("off"),
               SlowTime ? SlowTime->GetRequests().Num() : 0,
               WitchTime && WitchTime->IsWitchTimeActive() ? TEXT("on") : TEXT("off")));
}

// Holds the commands for the life of the module.
class FTimeEffectCommands : public GameConsoleVariables::FWorldCommandSet
{
public:
    // Binds each command name to its handler. The names and the defaults in the help texts, such
    // as [Seconds=2], are written again in the handlers, so a change to one has to be made in
    // both.
    FTimeEffectCommands()
    {
        Add(TEXT("Time.WitchTime"), TEXT("Time.WitchTime [Seconds=2] - start witch time (real seconds)"),
            &WitchTimeCommand);
        Add(TEXT("Time.EndWitchTime"), TEXT("Time.EndWitchTime - end witch time now"), &EndWitchTimeCommand);
        Add(TEXT("Time.SlowTime"),
            TEXT("Time.SlowTime <WorldDilation> [Seconds=1] - slow the world for real seconds (queued)"),
            &SlowTimeCommand);
        Add(TEXT("Time.HitStop"),
            TEXT("Time.HitStop <GlobalTime|LocalTime|PlayRate> [Seconds=0.2] - run a hit stop on the player"),
            &HitStopCommand);
        Add(TEXT("Time.Dump"), TEXT("Time.Dump - print the world's and the player's time dilation"),
            &DumpCommand);
    }
};

// Constructed during static initialisation, before a world is running, which is why the handlers
// take the world as a parameter and keep none.
FTimeEffectCommands GTimeEffectCommands;
} // namespace
