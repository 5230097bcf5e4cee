// The sword-stance console commands: force the player's sword drawn or sheathed, hide or show it,
// sheathe it with its animation, and print its stance. Each answers with one line.
#include "Engine/World.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Combat/PlayerSwordStanceComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "Templates/UniquePtr.h"

namespace
{
using GameConsoleVariables::Answer;

// Finds the first player and makes sure it has a stance component. On failure it has already
// answered under the command's own name, so callers simply stop on null.
ACharacterPlayerBase* FindPlayer(UWorld* World, const TCHAR* Command)
{
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    if (!Player || !Player->SwordStanceComp)
    {
        Answer(Command, TEXT("no player with a sword in this world"));
        return nullptr;
    }
    return Player;
}

// Needs a player that came from FindPlayer, because the component is dereferenced without a test.
FString Describe(const ACharacterPlayerBase& Player)
{
    const UPlayerSwordStanceComponent& Stance = *Player.SwordStanceComp;
    // The enum names come from the engine's reflection data, so a renamed or added value prints
    // correctly without a change here.
    return FString::Printf(
        TEXT("stance %s, hidden %s, rule %s, transition %s"),
        *StaticEnum<ESwordStance>()->GetNameStringByValue(int64(Stance.GetCurrentStance())),
        Stance.IsSwordHidden() ? TEXT("yes") : TEXT("no"),
        *StaticEnum<ESwordRequirement>()->GetNameStringByValue(int64(Stance.GetCurrentRule().Requirement)),
        Stance.IsTransitionPlaying() ? TEXT("playing") : TEXT("none"));
}

// Accepts exactly one argument, in any case of letters; a missing, unknown or extra word gives the
// usage and leaves the sword alone.
void StanceCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Sword.Stance");
    const bool bDrawn = Args.Num() == 1 && Args[0].Equals(TEXT("Drawn"), ESearchCase::IgnoreCase);
    const bool bSheathed = Args.Num() == 1 && Args[0].Equals(TEXT("Sheathed"), ESearchCase::IgnoreCase);
    // The arguments are checked before the player is looked for, so a mistyped command gets its
    // usage even in a world without a player.
    if (!bDrawn && !bSheathed)
    {
        Answer(Name, TEXT("usage: Sword.Stance <Drawn|Sheathed>"));
        return;
    }
    if (ACharacterPlayerBase* Player = FindPlayer(World, Name))
    {
        Player->ForceSwordStance(bDrawn ? ESwordStance::Drawn : ESwordStance::Sheathed);
        // Described after the change, so the answer shows the stance the component really has, not
        // the one asked for.
        Answer(Name, Describe(*Player));
    }
}

void HideCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Sword.Hide");
    // Both words are matched explicitly, so that a typing error is not taken for "false" and does
    // not show the sword.
    const bool bTrue = Args.Num() == 1 && Args[0].Equals(TEXT("true"), ESearchCase::IgnoreCase);
    const bool bFalse = Args.Num() == 1 && Args[0].Equals(TEXT("false"), ESearchCase::IgnoreCase);
    if (!bTrue && !bFalse)
    {
        Answer(Name, TEXT("usage: Sword.Hide <true|false>"));
        return;
    }
    if (ACharacterPlayerBase* Player = FindPlayer(World, Name))
    {
        // Past the check above exactly one of the two flags is set, so bTrue alone carries the
        // choice.
        Player->SetSwordHidden(bTrue);
        Answer(Name, Describe(*Player));
    }
}

// Requests the sheathing, where Sword.Stance forces the result.
void SheathCommand(const TArray<FString>&, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Sword.Sheath");
    if (ACharacterPlayerBase* Player = FindPlayer(World, Name))
    {
        Player->RequestSheathSword(true);
        // The line is printed right after the request, so it can report a transition that is still
        // playing and a stance that has yet to change.
        Answer(Name, Describe(*Player));
    }
}

// Changes nothing, so the player is held as const; it prints the same line that the other commands
// end with.
void DumpCommand(const TArray<FString>&, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Sword.Dump");
    if (const ACharacterPlayerBase* Player = FindPlayer(World, Name))
    {
        Answer(Name, Describe(*Player));
    }
}

// Holds the commands for the life of the module.
class FSwordStanceCommands : public GameConsoleVariables::FWorldCommandSet
{
public:
    FSwordStanceCommands()
    {
        Add(TEXT("Sword.Stance"), TEXT("Sword.Stance <Drawn|Sheathed> - force the player's sword at once"),
            &StanceCommand);
        Add(TEXT("Sword.Hide"), TEXT("Sword.Hide <true|false> - hide or show the player's sword"),
            &HideCommand);
        Add(TEXT("Sword.Sheath"), TEXT("Sword.Sheath - sheathe the player's sword with its animation"),
            &SheathCommand);
        Add(TEXT("Sword.Dump"), TEXT("Sword.Dump - print the player's sword stance"), &DumpCommand);
    }
};

// Its constructor adds the four commands when the module's globals are set up.
FSwordStanceCommands GSwordStanceCommands;
} // namespace
