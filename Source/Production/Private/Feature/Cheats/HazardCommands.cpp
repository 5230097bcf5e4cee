// The hazard console commands: Hazard.Bomb throws a bomb of the content class at the player (by the
// first living enemy) or at that enemy (by the player), or drops it onto the target from above.
// It answers with one line: who threw at whom and where the bomb lands, or what stopped it.
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/Hazard/HazardPoolSpawn.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Projectile/Bomb.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"

namespace
{
using GameConsoleVariables::Answer;

constexpr const TCHAR* BombName = TEXT("Hazard.Bomb");
constexpr const TCHAR* BombUsage = TEXT("Hazard.Bomb <Player|Minion> [Drop]");
constexpr const TCHAR* BombClassPath = TEXT("/Game/Hazards/BP_Bomb.BP_Bomb_C");
// Where a thrown bomb leaves the thrower (ahead of it and up, clear of its capsule), and how high a
// dropped one starts above its target.
constexpr double ThrowAhead = 120.0;
const FVector ThrowPoint(0.0, 0.0, 100.0);
const FVector DropHeight(0.0, 0.0, 300.0);

ACharacterBase* FirstLivingEnemy(UWorld* World)
{
    for (TActorIterator<ACharacterAIBase> It(World); It; ++It)
    {
        if (!It->IsDeadInterface())
        {
            return *It;
        }
    }
    return nullptr;
}

void BombCommand(const TArray<FString>& Args, UWorld* World)
{
    const bool bAtPlayer = Args.Num() >= 1 && Args[0].Equals(TEXT("Player"), ESearchCase::IgnoreCase);
    const bool bAtMinion = Args.Num() >= 1 && Args[0].Equals(TEXT("Minion"), ESearchCase::IgnoreCase);
    const bool bDrop = Args.Num() >= 2 && Args[1].Equals(TEXT("Drop"), ESearchCase::IgnoreCase);
    if ((!bAtPlayer && !bAtMinion) || Args.Num() > 2 || (Args.Num() == 2 && !bDrop))
    {
        Answer(BombName, FString::Printf(TEXT("usage: %s"), BombUsage));
        return;
    }
    ACharacterBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    ACharacterBase* Enemy = FirstLivingEnemy(World);
    ACharacterBase* Target = bAtPlayer ? Player : Enemy;
    ACharacterBase* Thrower = bAtPlayer ? Enemy : Player;
    if (!Target || (!bDrop && !Thrower))
    {
        Answer(BombName, !Player ? TEXT("there is no player") : TEXT("there is no living enemy"));
        return;
    }
    UClass* BombClass = LoadClass<ABomb>(nullptr, BombClassPath);
    if (!BombClass)
    {
        Answer(BombName, FString::Printf(TEXT("the bomb class %s could not be loaded"), BombClassPath));
        return;
    }
    const FVector Start = bDrop ? FGameCoreLibrary::ActorLocation(Target) + DropHeight
                                : FGameCoreLibrary::ActorLocation(Thrower) + ThrowPoint +
                                      (FGameCoreLibrary::ActorLocation(Target) - FGameCoreLibrary::ActorLocation(Thrower))
                                              .GetSafeNormal2D() *
                                          ThrowAhead;
    auto* Bomb = Cast<ABomb>(FHazardPoolSpawn::Begin(World, BombClass, Start, bDrop ? nullptr : Thrower));
    if (!Bomb)
    {
        Answer(BombName, TEXT("the level has no shared pool to draw a bomb from"));
        return;
    }
    if (bDrop)
    {
        Bomb->LaunchToLocation(Start, Start);
    }
    else
    {
        Bomb->InitialBomb(Thrower, Target, FVector::ZeroVector, 0.0f, 0.0f);
    }
    FHazardPoolSpawn::Finish(Bomb, Start);
    Answer(BombName, bDrop ? FString::Printf(TEXT("%s dropped on %s from %.0f cm above it"), *Bomb->GetName(),
                                             *Target->GetName(), DropHeight.Z)
                           : FString::Printf(TEXT("%s thrown by %s at %s"), *Bomb->GetName(), *Thrower->GetName(),
                                             *Target->GetName()));
}

struct FHazardCommands : GameConsoleVariables::FWorldCommandSet
{
    FHazardCommands()
    {
        Add(BombName,
            TEXT("Hazard.Bomb <Player|Minion> [Drop] - throw a bomb at the player (by the first living enemy) or "
                 "at that enemy (by the player), or drop it onto the target"),
            &BombCommand);
    }
};

FHazardCommands GHazardCommands;
} // namespace
