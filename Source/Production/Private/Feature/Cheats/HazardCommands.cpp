// The hazard console commands: Hazard.Bomb throws a bomb of the content class at the player (by the
// first living enemy) or at that enemy (by the player), or drops it onto the target from above.
// It answers with one line: who threw at whom and where the bomb lands, or what stopped it.
// Hazard.Spawn places a damage area, a mist or a mushroom of its content class before the player.
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/Hazard/HazardPoolSpawn.h"
#include "Feature/Hazard/MistAttackBulletBase.h"
#include "Feature/Hazard/PooledDamageOverTimeBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Projectile/Bomb.h"
#include "Feature/Projectile/Mushroom.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"

namespace
{
using GameConsoleVariables::Answer;

constexpr const TCHAR* BombName = TEXT("Hazard.Bomb");
constexpr const TCHAR* BombUsage = TEXT("Hazard.Bomb <Player|Minion> [Drop]");
// The _C ending names the class generated from the Blueprint, which is what LoadClass needs, and
// not the Blueprint asset itself.
constexpr const TCHAR* BombClassPath = TEXT("/Game/Hazards/BP_Bomb.BP_Bomb_C");
// Where a thrown bomb leaves the thrower (ahead of it and up, clear of its capsule), and how high a
// dropped one starts above its target.
constexpr double ThrowAhead = 120.0;
// Holds just the upward part; ThrowAhead is applied separately because its direction depends on
// where the target stands.
const FVector ThrowPoint(0.0, 0.0, 100.0);
const FVector DropHeight(0.0, 0.0, 300.0);

// First in the order of the actor iterator, which is not the nearest one. Null when no enemy is
// alive.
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
    // Refuses a missing or unknown target, a second word other than Drop, and a third word, so a
    // mistyped option does not turn into a plain throw.
    if ((!bAtPlayer && !bAtMinion) || Args.Num() > 2 || (Args.Num() == 2 && !bDrop))
    {
        Answer(BombName, FString::Printf(TEXT("usage: %s"), BombUsage));
        return;
    }
    // Kept as the common base type so that player and enemy can swap the roles of target and
    // thrower below.
    ACharacterBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    ACharacterBase* Enemy = FirstLivingEnemy(World);
    ACharacterBase* Target = bAtPlayer ? Player : Enemy;
    ACharacterBase* Thrower = bAtPlayer ? Enemy : Player;
    // A drop needs just its target, so "Hazard.Bomb Player Drop" works in a level without enemies;
    // a throw needs both sides.
    if (!Target || (!bDrop && !Thrower))
    {
        // If there is a player, the missing one can only be the enemy. When both are missing, the
        // player is named.
        Answer(BombName, !Player ? TEXT("there is no player") : TEXT("there is no living enemy"));
        return;
    }
    UClass* BombClass = LoadClass<ABomb>(nullptr, BombClassPath);
    if (!BombClass)
    {
        Answer(BombName, FString::Printf(TEXT("the bomb class %s could not be loaded"), BombClassPath));
        return;
    }
    // A throw starts 100 up and 120 towards the target, measured on the ground plane. From (0, 0,
    // 0) at a target at (300, 400, 50) the direction is (0.6, 0.8, 0), so the bomb starts at (72,
    // 96, 100). If both stand at the same X and Y the direction is zero and the bomb starts
    // straight above the thrower.
    const FVector Start = bDrop ? FGameCoreLibrary::ActorLocation(Target) + DropHeight
                                : FGameCoreLibrary::ActorLocation(Thrower) + ThrowPoint +
                                      (FGameCoreLibrary::ActorLocation(Target) - FGameCoreLibrary::ActorLocation(Thrower))
                                              .GetSafeNormal2D() *
                                          ThrowAhead;
    // Begin and Finish form a pair, with the launch set up in between. The other early returns lie
    // before Begin, so no bomb that was drawn is left without its Finish.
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
    // Just the chosen arm is evaluated, which matters because Thrower may be null for a drop.
    Answer(BombName, bDrop ? FString::Printf(TEXT("%s dropped on %s from %.0f cm above it"), *Bomb->GetName(),
                                             *Target->GetName(), DropHeight.Z)
                           : FString::Printf(TEXT("%s thrown by %s at %s"), *Bomb->GetName(), *Thrower->GetName(),
                                             *Target->GetName()));
}

constexpr const TCHAR* SpawnName = TEXT("Hazard.Spawn");
constexpr const TCHAR* SpawnUsage = TEXT("Hazard.Spawn <Area|Mist|Mushroom> [Distance]");
// How far before the player a hazard lands when no distance is given.
constexpr double DefaultSpawnDistance = 300.0;

// Ties the word typed in the console to its content class and to whether the command must find a
// living enemy first.
struct FHazardKindRow
{
    const TCHAR* Kind;
    const TCHAR* ClassPath;
    // Areas and mists act in an enemy's name: they need a living one.
    bool bNeedsEnemy;
};
constexpr FHazardKindRow HazardKinds[] = {
    {TEXT("Area"), TEXT("/Game/Hazards/BP_DamageArea.BP_DamageArea_C"), true},
    {TEXT("Mist"), TEXT("/Game/Hazards/BP_Mist.BP_Mist_C"), true},
    {TEXT("Mushroom"), TEXT("/Game/Hazards/BP_Mushroom.BP_Mushroom_C"), false},
};

// The hazard of the row at Location, in Enemy's name where it needs one; null when it could not be
// placed (the answer names why).
AActor* PlaceHazard(UWorld* World, const FHazardKindRow& Row, UClass* Class, const FVector& Location,
                    ACharacterBase* Enemy, ACharacterBase* Player)
{
    // The branch follows the loaded class and not the word typed, so the call fits what the
    // content class really derives from.
    if (Class->IsChildOf(APooledDamageOverTimeBase::StaticClass()))
    {
        auto* Area = Cast<APooledDamageOverTimeBase>(FHazardPoolSpawn::Begin(World, Class, Location, Enemy));
        if (!Area)
        {
            Answer(SpawnName, TEXT("the level has no shared pool to draw an area from"));
            return nullptr;
        }
        // Has to happen between Begin and Finish, like the launch of a bomb. Enemy is set here as
        // long as the rows of area classes keep bNeedsEnemy true.
        Area->InitDamageOverTime(Enemy, Player, nullptr);
        FHazardPoolSpawn::Finish(Area, Location);
        return Area;
    }
    AActor* Spawned = nullptr;
    if (Class->IsChildOf(AMistAttackBulletBase::StaticClass()))
    {
        Spawned = AMistAttackBulletBase::SpawnMist(World, Class, FTransform(Location), Enemy);
    }
    else if (Class->IsChildOf(AMushroom::StaticClass()))
    {
        FActorSpawnParameters Params;
        // Keeps the world from refusing or moving the mushroom when something already stands at
        // the spot, so the location in the answer is the one that was asked for.
        Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
        const FTransform Transform(Location);
        Spawned = World->SpawnActor(Class, &Transform, Params);
    }
    else
    {
        Answer(SpawnName, FString::Printf(TEXT("%s is no %s class"), Row.ClassPath, Row.Kind));
        return nullptr;
    }
    // Covers the mist and the mushroom; the area branch has returned by now with its own answer.
    if (!Spawned)
    {
        Answer(SpawnName, FString::Printf(TEXT("the world did not spawn the %s"), Row.Kind));
    }
    return Spawned;
}

void SpawnCommand(const TArray<FString>& Args, UWorld* World)
{
    const FHazardKindRow* Row = nullptr;
    for (const FHazardKindRow& Candidate : HazardKinds)
    {
        // The count is tested first, so Args[0] is not read when there are no arguments; Row then
        // stays null and leads to the usage line.
        if (Args.Num() >= 1 && Args[0].Equals(Candidate.Kind, ESearchCase::IgnoreCase))
        {
            Row = &Candidate;
        }
    }
    double Distance = DefaultSpawnDistance;
    // The assignment inside the condition runs just for a numeric second word; without one the
    // default of 300 stays. "0" is accepted and means the player's own position, "-50" is refused,
    // and so is "far", which Atod would read as 0.
    const bool bDistanceOk =
        Args.Num() < 2 || (Args[1].IsNumeric() && (Distance = FCString::Atod(*Args[1])) >= 0.0);
    if (!Row || Args.Num() > 2 || !bDistanceOk)
    {
        Answer(SpawnName, FString::Printf(TEXT("usage: %s"), SpawnUsage));
        return;
    }
    ACharacterBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    ACharacterBase* Enemy = FirstLivingEnemy(World);
    if (!Player || (Row->bNeedsEnemy && !Enemy))
    {
        Answer(SpawnName, !Player ? TEXT("there is no player") : TEXT("there is no living enemy"));
        return;
    }
    // Loaded as a plain actor class because the three kinds use different base classes here;
    // PlaceHazard checks for the fitting one.
    UClass* Class = LoadClass<AActor>(nullptr, Row->ClassPath);
    if (!Class)
    {
        Answer(SpawnName, FString::Printf(TEXT("the %s class %s could not be loaded"), Row->Kind, Row->ClassPath));
        return;
    }
    // The forward vector is flattened, so the distance is measured on the ground plane and the
    // height is the player's. At (100, 0, 90) facing along X, 300 gives (400, 0, 90).
    const FVector Location =
        FGameCoreLibrary::ActorLocation(Player) + Player->GetActorForwardVector().GetSafeNormal2D() * Distance;
    // On null PlaceHazard has already answered with the reason, so nothing is added here and the
    // command still gives one line.
    if (AActor* Hazard = PlaceHazard(World, *Row, Class, Location, Row->bNeedsEnemy ? Enemy : nullptr, Player))
    {
        Answer(SpawnName, FString::Printf(TEXT("%s placed %.0f cm before %s at (%.0f, %.0f, %.0f)"), *Hazard->GetName(),
                                          Distance, *Player->GetName(), Location.X, Location.Y, Location.Z));
    }
}

struct FHazardCommands : GameConsoleVariables::FWorldCommandSet
{
    // The handlers do not test World themselves; they rely on FWorldCommandSet::Add, whose wrapper
    // drops calls without one. Registering them directly with the console would need that test
    // added.
    FHazardCommands()
    {
        Add(BombName,
            TEXT("Hazard.Bomb <Player|Minion> [Drop] - throw a bomb at the player (by the first living enemy) or "
                 "at that enemy (by the player), or drop it onto the target"),
            &BombCommand);
        Add(SpawnName,
            TEXT("Hazard.Spawn <Area|Mist|Mushroom> [Distance] - place a damage area or a mist (in the first living "
                 "enemy's name) or a mushroom the distance (300 cm) before the player"),
            &SpawnCommand);
    }
};

FHazardCommands GHazardCommands;
} // namespace
