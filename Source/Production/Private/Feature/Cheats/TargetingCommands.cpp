// The targeting console commands: place a lockable dummy before the player, lock on or off the way
// the lock-on input does, and print what the player targets. Each answers with one line.
#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Attackable/LockAttackableActor.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "Templates/UniquePtr.h"
#include "UObject/UObjectGlobals.h"

namespace
{
using GameConsoleVariables::Answer;

// How far before the player a dummy stands (cm) and the hit points it has.
constexpr double DummyDistance = 600.0;
// Used both as the maximum and as the starting value, so a dummy begins at full health.
constexpr float DummyHitPoints = 100.0f;
// The radius (cm) of the sphere that the searches meet.
constexpr float DummyRadius = 40.0f;

// Finds the first player and makes sure it has a lock-on component, which the commands then use
// without a test. It answers on failure, so callers only return on null.
ACharacterPlayerBase* FindPlayer(UWorld* World, const TCHAR* Command)
{
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    if (!Player || !Player->GetLockTargetComponent())
    {
        Answer(Command, TEXT("there is no player with a lock-on"));
        return nullptr;
    }
    return Player;
}

// Gives "none" for null, so that a missing target can be printed like any other.
FString NameOf(const AActor* Actor)
{
    return Actor ? Actor->GetName() : FString(TEXT("none"));
}

void SpawnDummyCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Targeting.SpawnDummy");
    (void)Args;
    ACharacterPlayerBase* Player = FindPlayer(World, Name);
    if (!Player)
    {
        return;
    }
    // The distance runs along the player's facing: a player at (100, 0, 90) who looks along X gets
    // a dummy at (700, 0, 90). The height is the player's own; the ground is not searched for.
    const FVector Location = Player->GetActorLocation() + Player->GetActorForwardVector() * DummyDistance;
    FActorSpawnParameters Parameters;
    ALockAttackableActor* Dummy =
        World->SpawnActor<ALockAttackableActor>(Location, Player->GetActorRotation(), Parameters);
    // Spawning can fail, for example when the place is blocked, and everything below needs the
    // actor.
    if (!Dummy)
    {
        Answer(Name, TEXT("the dummy could not be placed"));
        return;
    }
    // The maximum is set before the current value, so that the dummy's hit points are filled
    // against the new maximum.
    Dummy->HitPoint.MaxValue = DummyHitPoints;
    Dummy->SetHitPoint(DummyHitPoints);
    Dummy->SetCanSoftLock(true);
    // A mesh of this build has no collision: a sphere gives the dummy a body the searches meet.
    USphereComponent* Body = NewObject<USphereComponent>(Dummy, TEXT("DummyBody"));
    // SetupAttachment is meant for a component that is not yet registered, so it and the collision
    // settings come before RegisterComponent.
    Body->SetupAttachment(Dummy->StaticMeshComponent);
    Body->SetSphereRadius(DummyRadius);
    Body->SetCollisionObjectType(ECC_WorldDynamic);
    // Query only: traces and overlap tests find the sphere, but it takes no part in physics.
    // Together with the overlap response it does not block the player's way.
    Body->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
    Body->SetCollisionResponseToAllChannels(ECR_Overlap);
    // A component made at run time is not part of the world until it is registered; without this
    // the searches would not meet the sphere.
    Body->RegisterComponent();
    // The dummy's kind joins the searches, so that the lock-on and the soft lock can find it.
    Player->GetLockTargetComponent()->LockTargetObjectQueries.AddUnique(ECC_WorldDynamic);
    // The soft-lock component is optional, unlike the lock-on that FindPlayer has tested.
    // AddUnique keeps a second dummy from adding the same kind again, and the added kind stays in
    // the searches after the command.
    if (Player->SoftLockPlayerComp)
    {
        Player->SoftLockPlayerComp->TraceQueries.AddUnique(ECC_WorldDynamic);
    }
    Answer(Name, FString::Printf(TEXT("%s stands %.0f cm before the player with %.0f hit points"),
                                 *Dummy->GetName(), DummyDistance, DummyHitPoints));
}

// Works as a switch: with a target held it releases it, and otherwise it tries to find one. Two
// calls in a row therefore lock and release.
void LockCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Targeting.Lock");
    (void)Args;
    ACharacterPlayerBase* Player = FindPlayer(World, Name);
    if (!Player)
    {
        return;
    }
    ULockTargetComponent* Lock = Player->GetLockTargetComponent();
    if (Lock->HasLockingTarget())
    {
        // The name is taken before the release, because afterwards the component no longer has the
        // target to name.
        const FString Old = NameOf(Lock->GetLockingTarget());
        Player->DeactivateLockTarget();
        Answer(Name, FString::Printf(TEXT("released %s"), *Old));
        return;
    }
    if (!Player->ActivateLockTarget(false))
    {
        Answer(Name, TEXT("nothing lockable in sight"));
        return;
    }
    // The target is read back from the component, so the answer names what was really chosen.
    Answer(Name, FString::Printf(TEXT("locked on %s"), *NameOf(Lock->GetLockingTarget())));
}

// Prints three targets that are kept separately and may differ, with "none" for each that is not
// set. It changes nothing.
void DumpCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Targeting.Dump");
    (void)Args;
    const ACharacterPlayerBase* Player = FindPlayer(World, Name);
    if (!Player)
    {
        return;
    }
    // May be null; the soft-lock target then prints as "none" and the other two are still shown.
    const USoftLockPlayerComponent* SoftLock = Player->SoftLockPlayerComp;
    Answer(Name, FString::Printf(TEXT("lock target %s, soft-lock target %s, attacking target %s"),
                                 *NameOf(Player->GetLockTargetActor()),
                                 *NameOf(SoftLock ? SoftLock->GetSoftLockTarget() : nullptr),
                                 *NameOf(Player->GetAttackingTarget())));
}

struct FTargetingCommands : GameConsoleVariables::FWorldCommandSet
{
    FTargetingCommands()
    {
        Add(TEXT("Targeting.SpawnDummy"),
            TEXT("Targeting.SpawnDummy - place a lockable dummy 600 cm before the player"),
            &SpawnDummyCommand);
        Add(TEXT("Targeting.Lock"), TEXT("Targeting.Lock - lock on (or release) as the lock-on input does"),
            &LockCommand);
        Add(TEXT("Targeting.Dump"),
            TEXT("Targeting.Dump - print the player's lock, soft-lock and attacking targets"), &DumpCommand);
    }
};

// Constructing this global registers the three commands; nothing else has to refer to it.
FTargetingCommands GTargetingCommands;
} // namespace
