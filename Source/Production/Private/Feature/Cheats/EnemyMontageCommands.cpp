// The enemy montage console command: every living enemy plays a montage named by its content
// path, as a forced montage (its notifies fire on the enemy's mesh as the montage plays); an enemy
// without an attacking target takes the player, as in an attack. Answers with one line.
#include "Animation/AnimMontage.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogSafeText.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

namespace
{
using GameConsoleVariables::Answer;

constexpr const TCHAR* PlayMontageName = TEXT("Enemy.PlayMontage");
constexpr const TCHAR* PlayMontageUsage = TEXT("Enemy.PlayMontage </Game/Path/AM_Name>");

// Only a plain content path under /Game: letters, digits, '_', '/' and one '.' before the object
// name; no parent steps, so the path cannot leave the content folder.
bool IsPlainContentPath(const FString& Path)
{
    if (!Path.StartsWith(TEXT("/Game/")) || Path.Contains(TEXT("..")) || Path.Contains(TEXT("//")))
    {
        return false;
    }
    for (int32 Index = 0; Index < Path.Len(); ++Index)
    {
        const TCHAR Char = Path[Index];
        if (!FChar::IsAlnum(Char) && Char != TEXT('_') && Char != TEXT('/') && Char != TEXT('.'))
        {
            return false;
        }
    }
    return true;
}

void PlayMontageCommand(const TArray<FString>& Args, UWorld* World)
{
    if (Args.Num() != 1 || !IsPlainContentPath(Args[0]))
    {
        Answer(PlayMontageName,
               FString::Printf(TEXT("'%s' is not a content path; usage: %s"),
                               Args.IsEmpty() ? TEXT("") : *LogSafeText::Escape(Args[0].View()),
                               PlayMontageUsage));
        return;
    }
    // "/Game/Path/AM_Name" names the object after its package.
    FString Path = Args[0];
    if (!Path.Contains(TEXT(".")))
    {
        Path += TEXT(".") + FPaths::GetCleanFilename(Path);
    }
    UAnimMontage* Montage = LoadObject<UAnimMontage>(nullptr, *Path);
    if (!Montage)
    {
        Answer(PlayMontageName, FString::Printf(TEXT("no montage at %s"), *LogSafeText::Escape(Path.View())));
        return;
    }
    int32 Played = 0;
    AActor* Player = UGameplayStatics::GetPlayerCharacter(World, 0);
    for (TActorIterator<ACharacterAIBase> It(World); It; ++It)
    {
        ACharacterAIBase* Enemy = *It;
        // As in an attack, the montage has someone to aim at: an enemy without a target takes the
        // player.
        if (IsValid(Enemy) && !Enemy->IsDead() && !Enemy->GetAttackingTarget() && Player)
        {
            Enemy->SetAttackingTarget(Player);
        }
        if (IsValid(Enemy) && !Enemy->IsDead() && Enemy->PlayAnimMontage(Montage) > 0.0f)
        {
            ++Played;
        }
    }
    if (Played == 0)
    {
        Answer(PlayMontageName, TEXT("no living enemy played it"));
        return;
    }
    Answer(PlayMontageName, FString::Printf(TEXT("%d %s %s"), Played,
                                            Played == 1 ? TEXT("enemy plays") : TEXT("enemies play"),
                                            *Montage->GetName()));
}

struct FEnemyMontageCommands : GameConsoleVariables::FWorldCommandSet
{
    FEnemyMontageCommands()
    {
        Add(PlayMontageName,
            TEXT("Enemy.PlayMontage </Game/Path/AM_Name> - every living enemy plays the montage as a forced "
                 "montage; its notifies act as in an attack"),
            &PlayMontageCommand);
    }
};

FEnemyMontageCommands GEnemyMontageCommands;
} // namespace
