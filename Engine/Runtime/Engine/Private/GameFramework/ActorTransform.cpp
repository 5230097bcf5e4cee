/*
 * Gives an actor its place in the world by forwarding to its root component: the actor stores no
 * transform of its own. Getters fall back to neutral values when there is no root, and setters
 * then do nothing or return false. Attachment works the same way, joining the roots of two actors,
 * while camera, collision and attached-actor queries walk all owned components. SetRootComponent
 * decides which component the rest of this code speaks for.
 */
#include "GameFramework/Actor.h"

#include "Camera/CameraComponent.h"
#include "Camera/CameraTypes.h"
#include "Components/ActorComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/HitResult.h"
#include "EngineLogs.h"

// ---- Visibility and collision -------------------------------------------------------------------------

void AActor::SetActorHiddenInGame(bool bNewHidden)
{
    bHidden = bNewHidden;
}

void AActor::SetActorEnableCollision(bool bNewActorEnableCollision)
{
    if (bActorEnableCollision == bNewActorEnableCollision)
    {
        return;
    }
    // Set before the loop, so a component that reads the actor's flag while it updates sees the
    // new value.
    bActorEnableCollision = bNewActorEnableCollision;
    for (UActorComponent* Component : OwnedComponents)
    {
        if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
        {
            Primitive->UpdateCollisionGeometry();
        }
    }
}

// ---- Transform --------------------------------------------------------------------------------------

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
    // Only a component owned by this actor may become root. Null is accepted and leaves the actor
    // without a root.
    if (NewRootComponent && NewRootComponent->GetOwner() != this)
    {
        UE_LOG(LogActor, Warning, TEXT("SetRootComponent: %s is not a component of %s"),
               *GetPathNameSafe(NewRootComponent), *GetPathName());
        return false;
    }
    if (RootComponent == NewRootComponent)
    {
        return true;
    }
    // Both notices go out after the switch, so listeners that ask the actor for its root already
    // see the new one. The old root is told false, the new one true.
    USceneComponent* OldRoot = RootComponent;
    RootComponent = NewRootComponent;
    if (OldRoot)
    {
        OldRoot->IsRootComponentChanged.Broadcast(OldRoot, false);
    }
    if (NewRootComponent)
    {
        NewRootComponent->IsRootComponentChanged.Broadcast(NewRootComponent, true);
    }
    return true;
}

FTransform AActor::GetActorTransform() const
{
    return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

// Returns a reference into the root component, so it should not be kept past a change of root;
// GetActorTransform gives a copy.
const FTransform& AActor::GetTransform() const
{
    return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

FVector AActor::GetActorLocation() const
{
    // An actor without a root reports the world origin, and that is also the height
    // CheckStillInWorld compares with KillZ.
    return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
    return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FQuat AActor::GetActorQuat() const
{
    return RootComponent ? RootComponent->GetComponentQuat() : FQuat::Identity;
}

FVector AActor::GetActorScale3D() const
{
    // The neutral scale is one on each axis, not zero, so callers can multiply by it without a
    // root.
    return RootComponent ? RootComponent->GetComponentScale() : FVector::OneVector;
}

FVector AActor::GetActorRelativeScale3D() const
{
    return RootComponent ? RootComponent->GetRelativeScale3D() : FVector::OneVector;
}

FVector AActor::GetActorForwardVector() const
{
    return RootComponent ? RootComponent->GetForwardVector() : FVector::ForwardVector;
}

FVector AActor::GetActorRightVector() const
{
    return RootComponent ? RootComponent->GetRightVector() : FVector::RightVector;
}

FVector AActor::GetActorUpVector() const
{
    return RootComponent ? RootComponent->GetUpVector() : FVector::UpVector;
}

bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                              ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    // The return value tells only that there was a root to move. A sweep may stop short of
    // NewLocation and the result is still true; OutSweepHitResult is where a blocking hit shows.
    RootComponent->SetWorldLocation(NewLocation, bSweep, OutSweepHitResult, Teleport);
    return true;
}

bool AActor::SetActorRotation(const FRotator& NewRotation, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    // Rotation alone is applied without a sweep, so it can turn the actor into other geometry
    // without reporting a hit.
    RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
    return true;
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
    return true;
}

bool AActor::SetActorLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep,
                                         FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    // One call sets both, so the actor does not pass through a pose with the new location and the
    // old rotation.
    RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
    return true;
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
                               ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
    return true;
}

void AActor::SetActorScale3D(const FVector& NewScale3D)
{
    if (RootComponent)
    {
        RootComponent->SetWorldScale3D(NewScale3D);
    }
}

// The relative setters work in the space of the root's attach parent; for an unattached actor that
// is the same as world space.
void AActor::SetActorRelativeLocation(const FVector& NewRelativeLocation)
{
    if (RootComponent)
    {
        RootComponent->SetRelativeLocation(NewRelativeLocation);
    }
}

void AActor::SetActorRelativeRotation(const FRotator& NewRelativeRotation)
{
    if (RootComponent)
    {
        RootComponent->SetRelativeRotation(NewRelativeRotation);
    }
}

void AActor::SetActorRelativeScale3D(const FVector& NewRelativeScale)
{
    if (RootComponent)
    {
        RootComponent->SetRelativeScale3D(NewRelativeScale);
    }
}

void AActor::AddActorWorldOffset(const FVector& DeltaLocation)
{
    if (RootComponent)
    {
        RootComponent->AddWorldOffset(DeltaLocation);
    }
}

void AActor::AddActorWorldRotation(const FRotator& DeltaRotation)
{
    if (RootComponent)
    {
        RootComponent->AddWorldRotation(DeltaRotation);
    }
}

// The offset follows the actor's own axes. With a yaw of 90 degrees, (100, 0, 0) moves it 100
// along world Y, where AddActorWorldOffset would move it along world X.
void AActor::AddActorLocalOffset(const FVector& DeltaLocation)
{
    if (RootComponent)
    {
        RootComponent->AddLocalOffset(DeltaLocation);
    }
}

void AActor::AddActorLocalRotation(const FRotator& DeltaRotation)
{
    if (RootComponent)
    {
        RootComponent->AddLocalRotation(DeltaRotation);
    }
}

bool AActor::TeleportTo(const FVector& DestLocation, const FRotator& DestRotation, bool bIsATest,
                        bool bNoCheck)
{
    (void)bNoCheck;
    if (!RootComponent)
    {
        return false;
    }
    if (!bIsATest)
    {
        // No sweep is made, and TeleportPhysics moves physics bodies without turning the jump into
        // velocity.
        RootComponent->SetWorldLocationAndRotation(DestLocation, DestRotation, false, nullptr,
                                                   ETeleportType::TeleportPhysics);
    }
    return true;
}

bool AActor::K2_SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult& SweepHitResult,
                                 bool bTeleport)
{
    // Without a root, SetActorLocation returns before the sweep, so SweepHitResult keeps what the
    // caller put in it.
    return SetActorLocation(NewLocation, bSweep, &SweepHitResult,
                            bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

bool AActor::K2_SetActorRotation(const FRotator& NewRotation, bool bTeleportPhysics)
{
    return SetActorRotation(NewRotation,
                            bTeleportPhysics ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

FVector AActor::GetVelocity() const
{
    return RootComponent ? RootComponent->GetComponentVelocity() : FVector::ZeroVector;
}

float AActor::GetDistanceTo(const AActor* OtherActor) const
{
    // A null actor gives 0, the same as two actors at one spot, so callers that care have to test
    // for null first.
    return OtherActor ? static_cast<float>(FVector::Dist(GetActorLocation(), OtherActor->GetActorLocation()))
                      : 0.0f;
}

// Saves the square root when distances are only compared; the limit has to be squared too, so a
// radius of 500 becomes 250000.
float AActor::GetSquaredDistanceTo(const AActor* OtherActor) const
{
    return OtherActor
               ? static_cast<float>(FVector::DistSquared(GetActorLocation(), OtherActor->GetActorLocation()))
               : 0.0f;
}

// Leaves out height: for an offset of (300, 400, 1200) this gives 500, where GetDistanceTo gives
// 1300.
float AActor::GetHorizontalDistanceTo(const AActor* OtherActor) const
{
    return OtherActor
               ? static_cast<float>(FVector::Dist2D(GetActorLocation(), OtherActor->GetActorLocation()))
               : 0.0f;
}

void AActor::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    OutLocation = GetActorLocation();
    OutRotation = GetActorRotation();
}

void AActor::CalcCamera(float DeltaTime, FMinimalViewInfo& OutResult)
{
    // The first active camera component, else the eyes.
    for (UActorComponent* Component : OwnedComponents)
    {
        UCameraComponent* Camera = Cast<UCameraComponent>(Component);
        // The order of OwnedComponents decides between several active cameras.
        if (Camera && Camera->IsActive())
        {
            Camera->GetCameraView(DeltaTime, OutResult);
            return;
        }
    }
    // Only location and rotation are written here; the other fields of OutResult, such as the
    // field of view, keep the caller's values.
    GetActorEyesViewPoint(OutResult.Location, OutResult.Rotation);
}

// Uses the same test as CalcCamera, so true means that CalcCamera takes its view from a component
// and not from the eyes.
bool AActor::HasActiveCameraComponent() const
{
    for (UActorComponent* Component : OwnedComponents)
    {
        const UCameraComponent* Camera = Cast<UCameraComponent>(Component);
        if (Camera && Camera->IsActive())
        {
            return true;
        }
    }
    return false;
}

// ---- Attachment -------------------------------------------------------------------------------------

bool AActor::AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules,
                           FName SocketName)
{
    // Both actors need a root, since the attachment is made between the two root components.
    if (!ParentActor || !RootComponent || !ParentActor->GetRootComponent())
    {
        return false;
    }
    return RootComponent->AttachToComponent(ParentActor->GetRootComponent(), AttachmentRules, SocketName);
}

bool AActor::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules,
                               FName SocketName)
{
    return RootComponent && Parent && RootComponent->AttachToComponent(Parent, AttachmentRules, SocketName);
}

void AActor::DetachFromActor(const FDetachmentTransformRules& DetachmentRules)
{
    if (RootComponent)
    {
        RootComponent->DetachFromComponent(DetachmentRules);
    }
}

AActor* AActor::GetAttachParentActor() const
{
    return RootComponent ? RootComponent->GetAttachParentActor() : nullptr;
}

FName AActor::GetAttachParentSocketName() const
{
    return RootComponent ? RootComponent->GetAttachSocketName() : NAME_None;
}

// Looks at children of each scene component, not just the root. If B and C are attached to A in
// that order and D to B, the recursive result is B, D, C and the plain one B, C.
void AActor::GetAttachedActors(TArray<AActor*>& OutActors, bool bResetArray,
                               bool bRecursivelyIncludeAttachedActors) const
{
    if (bResetArray)
    {
        OutActors.Reset();
    }
    for (const UActorComponent* Component : OwnedComponents)
    {
        const USceneComponent* Scene = Cast<USceneComponent>(Component);
        if (!Scene)
        {
            continue;
        }
        for (const USceneComponent* Child : Scene->GetAttachChildren())
        {
            AActor* ChildOwner = Child ? Child->GetOwner() : nullptr;
            // Skips the actor's own components attached to one another. An actor already in the
            // array is passed over together with its children, which also matters for entries kept
            // by bResetArray being false.
            if (!ChildOwner || ChildOwner == this || OutActors.Contains(ChildOwner))
            {
                continue;
            }
            // Added before going deeper, so a nested call that meets this actor again finds it in
            // the array and stops.
            OutActors.Add(ChildOwner);
            if (bRecursivelyIncludeAttachedActors)
            {
                // Passes false for bResetArray, or each nested call would wipe the actors
                // collected so far.
                ChildOwner->GetAttachedActors(OutActors, false, true);
            }
        }
    }
}
