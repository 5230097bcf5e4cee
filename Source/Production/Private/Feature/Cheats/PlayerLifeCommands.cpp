// The console commands of the player's life: bring the player back after a death (in combat, at
// the checkpoint, after a death trigger box), refuse or allow respawns, and print the player's hit
// points, qi, death flags and where it stands and how it moves. Each answers with one line.
#include "Engine/World.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/StateMachine/FSMStateMachineBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "HAL/IConsoleManager.h"
#include "Instance/SMStateInstance_Base.h"
#include "Kismet/GameplayStatics.h"

namespace
{
using GameConsoleVariables::Answer;

// Finds the first player's character and reports a missing one itself under the command's name, so
// callers just return on null without answering again. A character of another class counts as
// missing, because the cast fails.
ACharacterPlayerBase* FindPlayer(UWorld* World, const TCHAR* Command)
{
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    if (!Player)
    {
        Answer(Command, TEXT("no player character in this world"));
    }
    return Player;
}

// Shared by the three commands so that their answers read alike. The last two parts appear when
// their flag is set; a plain result might read "hit points 80/100, qi 2/3 (cracked 0, critical 0),
// alive".
FString Describe(const ACharacterPlayerBase& Player)
{
    return FString::Printf(TEXT("hit points %.0f/%.0f, qi %d/%d (cracked %d, critical %d), %s%s%s"),
                           Player.GetHitPoint(), Player.GetMaxHitPoint(), Player.GetQiValue(),
                           Player.GetMaxQiValue(), Player.GetCrackAmount(), Player.GetCriticalCrackAmount(),
                           Player.IsDead() ? TEXT("dead") : TEXT("alive"),
                           Player.bDeathCutscenePlaying ? TEXT(", death cutscene playing") : TEXT(""),
                           Player.bPreventRespawn ? TEXT(", respawns prevented") : TEXT(""));
}

void RespawnCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Player.Respawn");
    // No argument means Combat and one argument is taken as typed. Two or more give an empty mode,
    // which matches none of the names below and so leads to the usage answer.
    const FString Mode = Args.Num() == 1 ? Args[0] : (Args.IsEmpty() ? FString(TEXT("Combat")) : FString());
    const bool bCombat = Mode.Equals(TEXT("Combat"), ESearchCase::IgnoreCase);
    const bool bCheckPoint = Mode.Equals(TEXT("CheckPoint"), ESearchCase::IgnoreCase);
    const bool bTriggerBox = Mode.Equals(TEXT("TriggerBox"), ESearchCase::IgnoreCase);
    // The mode is checked before the player is looked up, so a mistyped word gets the usage even
    // in a world without a player.
    if (!bCombat && !bCheckPoint && !bTriggerBox)
    {
        Answer(Name, TEXT("usage: Player.Respawn [Combat|CheckPoint|TriggerBox]"));
        return;
    }
    ACharacterPlayerBase* Player = FindPlayer(World, Name);
    if (!Player)
    {
        return;
    }
    if (bCombat)
    {
        Player->RespawnInCombat();
    }
    else if (bCheckPoint)
    {
        Player->RespawnToCheckPoint();
    }
    else
    {
        Player->RespawnDeadFromTriggerBox();
    }
    // The word comes from the prevention flag, not from a result of the respawn call. The
    // description is taken after the call, so it shows the state the call left behind.
    Answer(Name,
           FString::Printf(TEXT("%s: %s"), Player->bPreventRespawn ? TEXT("refused") : TEXT("respawned"),
                           *Describe(*Player)));
}

void PreventRespawnCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Player.PreventRespawn");
    // Two separate tests tell a typed false from a bad word. With a single test, "flase" would
    // switch prevention off instead of showing the usage.
    const bool bTrue = Args.Num() == 1 && Args[0].Equals(TEXT("true"), ESearchCase::IgnoreCase);
    const bool bFalse = Args.Num() == 1 && Args[0].Equals(TEXT("false"), ESearchCase::IgnoreCase);
    if (!bTrue && !bFalse)
    {
        Answer(Name, TEXT("usage: Player.PreventRespawn <true|false>"));
        return;
    }
    if (ACharacterPlayerBase* Player = FindPlayer(World, Name))
    {
        Player->SetPreventRespawn(bTrue);
        // The description reads the player's state back after the change rather than echoing the
        // typed word.
        Answer(Name, Describe(*Player));
    }
}

// Where the player stands and how it moves: location, velocity, movement mode and the active state
// of its machine ("none" before the machine runs).
FString DescribeMotion(const ACharacterPlayerBase& Player)
{
    const FVector At = Player.GetActorLocation();
    const FVector Velocity = Player.GetVelocity();
    const UCharacterMovementComponent* Movement = Player.GetCharacterMovement();
    const FString Mode =
        Movement ? StaticEnum<EMovementMode>()->GetDisplayNameTextByValue(Movement->MovementMode).ToString()
                 : FString(TEXT("no movement"));
    const UFSMStateMachineBase* Machine = Player.GetStateMachineBase();
    // A missing machine and a machine with no active state both end as a null State, printed as
    // "none".
    const USMStateInstance_Base* State = Machine ? Machine->GetSingleActiveStateInstance(true) : nullptr;
    return FString::Printf(TEXT("at X=%.0f Y=%.0f Z=%.0f, velocity X=%.0f Y=%.0f Z=%.0f, %s, state %s"), At.X,
                           At.Y, At.Z, Velocity.X, Velocity.Y, Velocity.Z, *Mode,
                           State ? *State->GetNodeName() : TEXT("none"));
}

void DumpCommand(const TArray<FString>&, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Player.Dump");
    if (const ACharacterPlayerBase* Player = FindPlayer(World, Name))
    {
        Answer(Name, Describe(*Player) + TEXT("; ") + DescribeMotion(*Player));
    }
}

// Holds the commands for the life of the module.
class FPlayerLifeCommands : public GameConsoleVariables::FWorldCommandSet
{
public:
    FPlayerLifeCommands()
    {
        Add(TEXT("Player.Respawn"),
            TEXT("Player.Respawn [Combat|CheckPoint|TriggerBox] - bring the player back (in combat by "
                 "default)"),
            &RespawnCommand);
        Add(TEXT("Player.PreventRespawn"),
            TEXT("Player.PreventRespawn <true|false> - refuse or allow respawns"), &PreventRespawnCommand);
        Add(TEXT("Player.Dump"),
            TEXT("Player.Dump - print the player's hit points, qi, death flags, location, velocity, movement "
                 "mode "
                 "and state"),
            &DumpCommand);
    }
};

// Its constructor makes the three Add calls during static initialization, before a player exists,
// which is why each command looks the player up when it runs.
FPlayerLifeCommands GPlayerLifeCommands;
} // namespace
