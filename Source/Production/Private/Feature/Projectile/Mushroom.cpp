/*
 * Sets up a mushroom actor that has one sphere for activation and another for its blast, and
 * describes its states, montages and events to reflection. The blast sphere starts switched off,
 * so it has no effect until its collision is enabled. A single event object is shared by all
 * mushrooms, and a static search picks the closest mushroom that is not dead from a list of
 * actors.
 */
#include "Feature/Projectile/Mushroom.h"

#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "UObject/Reflection.h"

namespace
{
// The project's "Character" and "HitBox" object types.
constexpr ECollisionChannel CharacterObjectType = ECC_GameTraceChannel5;
constexpr ECollisionChannel HitBoxObjectType = ECC_GameTraceChannel11;
} // namespace

IMPLEMENT_ENUM(MushRoomState, "/Script/Production")
{
    Enum.Value(MushRoomState::Idle, "Idle");
    Enum.Value(MushRoomState::Explode, "Explode");
    Enum.Value(MushRoomState::AfterExplode, "AfterExplode");
    Enum.Value(MushRoomState::Dead, "Dead");
}

IMPLEMENT_CLASS(AMushroom, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, MeshComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    // Read-only in Blueprint graphs, which are given the callable SetState instead of writing the
    // state directly.
    REFLECT_PROPERTY(Class, CurrentState, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, bIsSaved, Edit);
    REFLECT_PROPERTY(Class, UniqueId, Edit);
    REFLECT_PROPERTY(Class, ActivateCollider, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, ExplodeCollider, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, ExplodeDamageCalculation, Edit);
    REFLECT_PROPERTY(Class, ExplodeDamage, Edit);
    REFLECT_PROPERTY(Class, IdleMontage, Edit);
    REFLECT_PROPERTY(Class, ActivateMontage, Edit);
    REFLECT_PROPERTY(Class, DeadMontage, Edit);
    // Functions with these flags are events that a Blueprint subclass can implement.
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_FUNCTION(Class, SetState, {"State"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, Explode, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, Dead, {});
    REFLECT_FUNCTION(
        Class, HitActivatedCollision,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
    REFLECT_FUNCTION(
        Class, HitDamageCollision,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
    REFLECT_FUNCTION(Class, OnPlayerRespawn, {});
    REFLECT_FUNCTION(Class, OnMushroomStartExplodeEvent, {}, Event);
    REFLECT_FUNCTION(Class, OnMushroomExplodeEvent, {}, Event);
    REFLECT_FUNCTION(Class, OnMushroomDeadEvent, {}, Event);
    REFLECT_FUNCTION(Class, OnMushroomRespawnEvent, {}, Event);
}

AMushroom::AMushroom()
{
    PrimaryActorTick.bCanEverTick = true;
    MeshComponent = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("Mushroom"));
    SetRootComponent(MeshComponent);
    ActivateCollider = CreateDefaultSubobject<USphereComponent>(TEXT("ActivateCollider"));
    ActivateCollider->SetupAttachment(MeshComponent);
    ExplodeCollider = CreateDefaultSubobject<USphereComponent>(TEXT("ExplodeCollider"));
    ExplodeCollider->SetupAttachment(MeshComponent);
    // Touched by characters and pawns; the blast reaches whatever it overlaps. The preset blocks
    // the project's character and hit-box object types (their channels block by default), and a
    // block is no overlap: those two overlap too, or the blast would miss every character.
    ActivateCollider->SetCollisionProfileName(FName(TEXT("RootShape")), false);
    // Applying a profile replaces the channel responses and the enabled setting together, so it
    // has to precede the two overrides and the disabling below; applied last, it would undo them.
    ExplodeCollider->SetCollisionProfileName(FName(TEXT("OverlapAllDynamic")), false);
    ExplodeCollider->SetCollisionResponseToChannel(CharacterObjectType, ECR_Overlap);
    ExplodeCollider->SetCollisionResponseToChannel(HitBoxObjectType, ECR_Overlap);
    // Keeps the blast sphere from overlapping anything while the mushroom is idle.
    ExplodeCollider->SetCollisionEnabled(ECollisionEnabled::NoCollision);
}

// The function-local static is built on the first call and lives until the program exits.
// Listeners hear from every mushroom through it, and their bindings outlast any single mushroom or
// level.
FOnAnyMushroomState& AMushroom::OnAnyMushroomState()
{
    static FOnAnyMushroomState Event;
    return Event;
}

// Linear search that returns null when the origin is null or no actor in the list qualifies.
AMushroom* AMushroom::FindNearestLivingMushroom(const AActor* Origin, const TArray<AActor*>& Actors)
{
    if (!Origin)
    {
        return nullptr;
    }
    AMushroom* Nearest = nullptr;
    double NearestDistance = 0.0;
    for (AActor* Actor : Actors)
    {
        AMushroom* Mushroom = Cast<AMushroom>(Actor);
        // Only Dead is excluded, so a mushroom in Explode or AfterExplode can still be returned.
        // The cast also drops null entries and other actor types.
        if (!Mushroom || Mushroom->CurrentState == MushRoomState::Dead)
        {
            continue;
        }
        const double Distance = FVector::Dist(Origin->GetActorLocation(), Mushroom->GetActorLocation());
        // The first candidate is taken whatever its distance, so the initial 0.0 is never
        // compared. Ties keep the earlier entry: distances 500, 300, 300 return the second
        // mushroom.
        if (!Nearest || Distance < NearestDistance)
        {
            Nearest = Mushroom;
            NearestDistance = Distance;
        }
    }
    return Nearest;
}
