/*
 * Checks about once a second whether the owning character's capsule stands in a free spot on the
 * navigation mesh, and remembers the last good location. Each tick reads the capsule, tests it for
 * collision, then projects its lower end onto the mesh; the valid flag is set only if every step
 * succeeds. Failed checks leave the remembered location alone, so it must be read together with
 * that flag. SetAgentState lets other code write the same state directly, until a later tick
 * replaces it.
 */
#include "Feature/EnemyAI/Crowd/CharacterAgentComponent.h"

#include "Components/CapsuleComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "NavigationSystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterAgentComponent, "/Script/Production")
{
    UCharacterAgentComponent::RegisterReflection(Class);
}

void UCharacterAgentComponent::RegisterReflection(TClassBuilder<UCharacterAgentComponent>& Class)
{
    // Designers set these on the defaults, while scripts can read but not write them.
    constexpr EPropertyFlags Defaults = CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, CollisionChannels, Defaults);
    REFLECT_PROPERTY(Class, NavigationQueryFilter, Defaults);
    REFLECT_PROPERTY(Class, NavigationRaycastOffset, Defaults);
    REFLECT_PROPERTY(Class, NavigationExtent, Defaults);
    REFLECT_FUNCTION(Class, GetCharacterCollisionInfo, {"OutLocation", "OutAgentRadius", "OutAgentHalfHeight"},
                     Callable);
    REFLECT_FUNCTION(Class, GetValidAgentLocation, {}, Pure);
    REFLECT_FUNCTION(Class, IsValid, {}, Pure);
    REFLECT_FUNCTION(Class, Reset, {}, Callable);
    REFLECT_FUNCTION(Class, ValidateCollision, {"Location", "Radius", "HalfHeight"}, Callable);
    REFLECT_FUNCTION(Class, ValidateNavigationMesh, {"Location", "AgentRadius", "AgentHalfHeight", "OutHitLocation"},
                     Callable);
    REFLECT_FUNCTION(Class, WasTriggered, {}, Pure);
}

UCharacterAgentComponent::UCharacterAgentComponent() : UCharacterAgentComponent(FObjectInitializer::Get()) {}

UCharacterAgentComponent::UCharacterAgentComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    bAutoActivate = true;
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = true;
    // Ticking after physics means the check sees where the capsule ended up this frame, not where
    // it was before movement was resolved.
    PrimaryComponentTick.TickGroup = TG_PostPhysics;
    PrimaryComponentTick.TickInterval = 1.0f;
}

// Clears the flags and the last free capsule but not ValidAgentLocation, which therefore means
// nothing until a tick or SetAgentState writes it again.
void UCharacterAgentComponent::Reset()
{
    bAgentCheckTriggered = false;
    bAgentValid = false;
    LastFreeLocation = FVector::ZeroVector;
    LastFreeRadius = 0.0f;
    LastFreeHalfHeight = 0.0f;
}

void UCharacterAgentComponent::SetAgentState(bool bInTriggered, bool bInValid,
                                             const FVector& InValidAgentLocation)
{
    bAgentCheckTriggered = bInTriggered;
    bAgentValid = bInValid;
    ValidAgentLocation = InValidAgentLocation;
}

void UCharacterAgentComponent::BeginPlay()
{
    Super::BeginPlay();
    Reset();
}

// Fails, leaving the outputs untouched, when the owner is not a character or has no capsule.
bool UCharacterAgentComponent::GetCharacterCollisionInfo(FVector& OutLocation, float& OutAgentRadius,
                                                         float& OutAgentHalfHeight) const
{
    const ACharacter* Character = Cast<ACharacter>(GetOwner());
    const UCapsuleComponent* Capsule = Character ? Character->GetCapsuleComponent() : nullptr;
    if (!Capsule)
    {
        return false;
    }
    const FVector Scale = Capsule->GetComponentScale();
    OutLocation = Capsule->GetComponentLocation();
    // The smaller horizontal scale sets the radius. An unscaled radius of 40 and half height of 90
    // under a scale of (1.5, 1, 2) give 40 and 180.
    OutAgentRadius = Capsule->GetUnscaledCapsuleRadius() * float(FMath::Min(Scale.X, Scale.Y));
    OutAgentHalfHeight = Capsule->GetUnscaledCapsuleHalfHeight() * float(Scale.Z);
    return true;
}

// Returns true when the spot is free, so the sweep's hit result is negated at the end. A missing
// world also counts as free.
bool UCharacterAgentComponent::ValidateCollision(const FVector& Location, float Radius, float HalfHeight) const
{
    const UWorld* World = GetWorld();
    if (!World || CollisionChannels.IsEmpty())
    {
        // No object type can take the spot.
        return true;
    }
    // Passing the owner makes the query ignore it; otherwise the character's own capsule could
    // block its own spot.
    FCollisionQueryParams Params(FName(TEXT("CharacterAgentCheck")), false, GetOwner());
    FHitResult Hit;
    // Start and end are the same point, which turns the sweep into an overlap test for an upright
    // capsule at Location.
    return !World->SweepSingleByObjectType(Hit, Location, Location, FQuat::Identity,
                                           FCollisionObjectQueryParams(CollisionChannels),
                                           FCollisionShape::MakeCapsule(Radius, HalfHeight), Params);
}

// Needs a pawn that has a controller; an unpossessed one fails before any query. OutHitLocation is
// written only on success.
bool UCharacterAgentComponent::ValidateNavigationMesh(const FVector& Location, float AgentRadius,
                                                      float AgentHalfHeight, FVector& OutHitLocation) const
{
    const APawn* Pawn = Cast<APawn>(GetOwner());
    if (!Pawn || !Pawn->GetController())
    {
        return false;
    }
    // The world keeps one navigation mesh, so the agent's size (radius, twice the half height)
    // has no data to choose between.
    const UNavigationSystemV1* Navigation = UNavigationSystemV1::GetCurrent(GetWorld());
    if (!Navigation)
    {
        return false;
    }
    // Widens the search box by the agent's size, so a larger agent may find the mesh farther away.
    // An extent of 50 on X with a radius of 35 searches 85 to either side.
    const FVector Extent(NavigationExtent.X + AgentRadius, NavigationExtent.Y + AgentRadius,
                         NavigationExtent.Z + AgentHalfHeight);
    FNavLocation Projected;
    if (!Navigation->ProjectPointToNavigation(Location + NavigationRaycastOffset, Projected, Extent))
    {
        return false;
    }
    OutHitLocation = Projected.Location;
    return true;
}

void UCharacterAgentComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                             FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    FVector Location;
    float Radius = 0.0f;
    float HalfHeight = 0.0f;
    if (!GetCharacterCollisionInfo(Location, Radius, HalfHeight))
    {
        // Without a capsule there is nothing to judge, so the flags keep their last values instead
        // of turning invalid.
        return;
    }
    const bool bFree = ValidateCollision(Location, Radius, HalfHeight);
    if (bFree)
    {
        // Recorded before the navigation check, so this is the last collision-free capsule even
        // where no mesh was found.
        LastFreeLocation = Location;
        LastFreeRadius = Radius;
        LastFreeHalfHeight = HalfHeight;
    }
    // From the bottom sphere of the capsule.
    const FVector Bottom(Location.X, Location.Y, Location.Z - HalfHeight + Radius);
    FVector OnMesh;
    if (!bFree || !ValidateNavigationMesh(Bottom, Radius, HalfHeight, OnMesh))
    {
        // bAgentCheckTriggered stays as it was: once a check has succeeded it remains true through
        // later failures, until Reset or SetAgentState changes it.
        bAgentValid = false;
        return;
    }
    // The projected point lies on the mesh, so the half height is added to store a capsule centre.
    // Mesh at Z 10 with half height 90 gives Z 100.
    ValidAgentLocation = FVector(OnMesh.X, OnMesh.Y, OnMesh.Z + HalfHeight);
    bAgentCheckTriggered = true;
    bAgentValid = true;
}
