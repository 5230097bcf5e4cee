// The player-animation console command: print what the player's anim instance gathered this frame
// (state, aim pose, lock-on, turn in place, lean and strafe blend). It answers with one line.
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Player/Animation/AnimInstancePlayerLocomotion.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"

namespace
{
using GameConsoleVariables::Answer;

// Turns an enum value into its entry name through reflection, so the enum must be a reflected one
// for StaticEnum to know it.
template <class TEnum> FString EnumName(TEnum Value)
{
    return StaticEnum<TEnum>()->GetNameStringByValue(int64(Value));
}

// Starts with a comma because DumpCommand appends it straight after the "sword in hand" field. The
// strafe pair is forward first, then right.
FString DescribeLocomotion(const UAnimInstancePlayerLocomotion& Anim)
{
    return FString::Printf(TEXT(", turn %s, lean %.2f, strafe (%.2f, %.2f), idle %s"),
                           *EnumName(Anim.CharacterTurnDirection), Anim.LeanSystem.LeanValue,
                           Anim.StrafeBlendForward, Anim.StrafeBlendRight,
                           Anim.bCanEnterIdle ? TEXT("yes") : TEXT("no"));
}

void DumpCommand(const TArray<FString>&, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Anim.Dump");
    const auto* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    const USkeletalMeshComponent* Mesh = Player ? Player->GetMesh() : nullptr;
    // Each step of this chain passes null on, so a missing player, mesh or anim instance, or one
    // of another class, ends in the single answer below.
    const auto* Anim = Mesh ? Cast<UAnimInstancePlayerBase>(Mesh->GetAnimInstance()) : nullptr;
    if (!Anim)
    {
        Answer(Name, TEXT("no player with a player anim instance in this world"));
        return;
    }
    // This cast may fail without being an error: the base fields are still printed and the
    // locomotion part becomes empty.
    const auto* Locomotion = Cast<UAnimInstancePlayerLocomotion>(Anim);
    // The string from DescribeLocomotion is a temporary. It lives until this whole statement ends,
    // so the pointer taken from it stays valid while Printf reads it.
    Answer(Name,
           FString::Printf(TEXT("%s: state %s, mode %s, aim pose %s, locked %s, sword in hand %s%s"),
                           *Anim->GetClass()->GetName(), *EnumName(Anim->CurrentPlayerState),
                           *EnumName(Anim->PlayerActionMode), Anim->bIsInAimPose ? TEXT("yes") : TEXT("no"),
                           Anim->bIsLockingTarget ? TEXT("yes") : TEXT("no"),
                           Anim->bIsSwordInHand ? TEXT("yes") : TEXT("no"),
                           Locomotion ? *DescribeLocomotion(*Locomotion) : TEXT("")));
}

// Holds the command for the life of the module.
class FPlayerAnimationCommands : public GameConsoleVariables::FWorldCommandSet
{
public:
    FPlayerAnimationCommands()
    {
        Add(TEXT("Anim.Dump"), TEXT("Anim.Dump - print what the player's anim instance gathered"),
            &DumpCommand);
    }
};

FPlayerAnimationCommands GPlayerAnimationCommands;
} // namespace
