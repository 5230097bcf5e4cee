/*
 * Keeps a room's members on the inner side of its walls. StartContainment stores the walls,
 * members and anchor, turns the tick on and checks once immediately; each later tick checks again.
 * A member cut off by a wall from both the anchor and the owner for long enough is teleported to a
 * point just inside the wall. The host's member list is held by pointer, not copied, so it must
 * stay alive until StopContainment has run.
 */
#include "Feature/Encounter/CombatRoom/CombatWallContainmentComponent.h"

#include "Components/CapsuleComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "NavigationSystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCombatWallContainmentComponent, "/Script/Production") {}

namespace
{
// A member the containment leaves where it is.
bool IsExempt(const ACharacterAIBase& Member)
{
    if (!IsValid(&Member) || Member.IsActorBeingDestroyed() || Member.IsDead() || !Member.GetCapsuleComponent())
    {
        return true;
    }
    if (const UCharacterMovementComponent* Movement = Member.GetCharacterMovement(); Movement && Movement->IsFalling())
    {
        return true;
    }
    const EFSMAIStateType State = Member.GetCurrentStateType();
    return State == EFSMAIStateType::Grab || State == EFSMAIStateType::Spawn ||
           State == EFSMAIStateType::WaitForExecution;
}

FVector RootLocation(const AActor& Actor)
{
    const USceneComponent* Root = Actor.GetRootComponent();
    return Root ? Root->GetComponentLocation() : Actor.GetActorLocation();
}
} // namespace

UCombatWallContainmentComponent::UCombatWallContainmentComponent()
    : UCombatWallContainmentComponent(FObjectInitializer::Get())
{
}

UCombatWallContainmentComponent::UCombatWallContainmentComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
    // The tick stays off until StartContainment has walls and an anchor to work with.
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UCombatWallContainmentComponent::StartContainment(const TArray<AActor*>& InWalls,
                                                       const TArray<TWeakObjectPtr<ACharacterAIBase>>& InMembers,
                                                       AActor* InAnchor)
{
    Walls.Reset();
    for (AActor* Wall : InWalls)
    {
        if (Wall)
        {
            Walls.Add(Wall);
        }
    }
    Members = &InMembers;
    Anchor = InAnchor;
    OutsideSince.Reset();
    // Also covers a restart with nothing to contain: stopping turns off a tick left on by the
    // earlier call and drops the list pointer just stored.
    if (Walls.IsEmpty() || !Anchor.IsValid())
    {
        StopContainment();
        return;
    }
    SetComponentTickInterval(CheckInterval);
    SetComponentTickEnabled(true);
    // Forced, so members already outside when containment begins are moved without waiting for the
    // delay.
    Contain(true);
}

void UCombatWallContainmentComponent::StopContainment()
{
    SetComponentTickEnabled(false);
    Walls.Reset();
    Members = nullptr;
    Anchor.Reset();
    OutsideSince.Reset();
}

void UCombatWallContainmentComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                    FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    Contain(false);
}

void UCombatWallContainmentComponent::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    // Drops the raw pointer to the host's list before the component goes away.
    StopContainment();
    Super::EndPlay(EndPlayReason);
}

void UCombatWallContainmentComponent::Contain(bool bForce)
{
    const UWorld* World = GetWorld();
    const AActor* Owner = GetOwner();
    const AActor* AnchorActor = Anchor.Get();
    if (!World || !Owner || !Members || !AnchorActor)
    {
        return;
    }
    const FVector AnchorLocation = RootLocation(*AnchorActor);
    const FVector RoomLocation = RootLocation(*Owner);
    const double Now = World->GetTimeSeconds();
    // Moving a member may change the host's list: walk a copy.
    const TArray<TWeakObjectPtr<ACharacterAIBase>> Snapshot = *Members;
    for (const TWeakObjectPtr<ACharacterAIBase>& Entry : Snapshot)
    {
        ACharacterAIBase* Member = Entry.Get();
        if (!Member || IsExempt(*Member))
        {
            // Forgetting the time means that the delay starts afresh when the member is next found
            // outside.
            OutsideSince.Remove(Entry);
            continue;
        }
        const ECollisionChannel Channel = Member->GetCapsuleComponent()->GetCollisionObjectType();
        const FVector MemberLocation = RootLocation(*Member);
        FHitResult WallHit;
        // Both lines must be blocked. The anchor may itself stand behind a wall, so a clear line
        // from the room is enough to count as inside. The hit is taken from the anchor's line
        // because the push goes towards the anchor.
        if (!TraceAgainstWalls(Channel, AnchorLocation, MemberLocation, &WallHit) ||
            !TraceAgainstWalls(Channel, RoomLocation, MemberLocation, nullptr))
        {
            OutsideSince.Remove(Entry);
            continue;
        }
        // FindOrAdd keeps the first time seen. With a delay of 2 seconds, a member first found
        // outside at 10.0 is moved by the first check from 12.0 on. If the push fails, the entry
        // stays and the next check tries again.
        const double Since = OutsideSince.FindOrAdd(Entry, Now);
        if ((bForce || Now - Since >= double(CorrectionDelay)) && PushBackInside(Member, WallHit, AnchorLocation))
        {
            OutsideSince.Remove(Entry);
        }
    }
}

// Tests only the components of the listed walls, so other geometry between the two points is
// ignored.
bool UCombatWallContainmentComponent::TraceAgainstWalls(ECollisionChannel Channel, const FVector& Start,
                                                        const FVector& End, FHitResult* OutHit) const
{
    const FCollisionQueryParams Params{FName(TraceTagName)};
    bool bHit = false;
    FHitResult Nearest;
    for (const TWeakObjectPtr<AActor>& Wall : Walls)
    {
        const AActor* WallActor = Wall.Get();
        if (!WallActor)
        {
            continue;
        }
        TArray<UPrimitiveComponent*> Components;
        WallActor->GetComponents<UPrimitiveComponent>(Components);
        for (UPrimitiveComponent* Component : Components)
        {
            // A wall counts only if it would block this member's own capsule channel.
            if (!Component || !Component->IsQueryCollisionEnabled() ||
                Component->GetCollisionResponseToChannel(Channel) != ECR_Block)
            {
                continue;
            }
            FHitResult Hit;
            // Time is the fraction along the same line for every component, so the smallest value
            // is the hit nearest to Start.
            if (Component->LineTraceComponent(Hit, Start, End, Params) && (!bHit || Hit.Time < Nearest.Time))
            {
                Nearest = Hit;
                bHit = true;
            }
        }
    }
    if (bHit && OutHit)
    {
        *OutHit = Nearest;
    }
    return bHit;
}

bool UCombatWallContainmentComponent::PushBackInside(ACharacterAIBase* Member, const FHitResult& WallHit,
                                                     const FVector& AnchorLocation)
{
    const UCapsuleComponent* Capsule = Member ? Member->GetCapsuleComponent() : nullptr;
    if (!Capsule)
    {
        return false;
    }
    const FVector MemberLocation = RootLocation(*Member);
    const FVector Dir = FVector(AnchorLocation.X - MemberLocation.X, AnchorLocation.Y - MemberLocation.Y, 0.0)
                            .GetSafeNormal(1.0e-8);
    // A member directly above or below the anchor gives no horizontal direction to push in.
    if (Dir.IsNearlyZero(1.0e-4))
    {
        return false;
    }
    const FVector Scale = Capsule->GetComponentScale();
    const double Radius = double(Capsule->GetUnscaledCapsuleRadius()) * FMath::Min(Scale.X, Scale.Y);
    const double HalfHeight = double(Capsule->GetUnscaledCapsuleHalfHeight()) * Scale.Z;
    // Leaves the capsule clear of the wall: with a radius of 40 and a WallOffset of 10, the centre
    // lands 50 units from the hit towards the anchor.
    FVector Target = WallHit.ImpactPoint + Dir * (Radius + double(WallOffset));
    if (const UNavigationSystemV1* Navigation = UNavigationSystemV1::GetNavigationSystem(this))
    {
        FNavLocation Projected;
        if (Navigation->ProjectPointToNavigation(Target, Projected, FVector(Radius, Radius, 2.0 * HalfHeight)))
        {
            // The projected point lies on the navigation mesh, so it is raised by half the
            // capsule's height to get the capsule's centre.
            const FVector Candidate = Projected.Location + FVector(0.0, 0.0, HalfHeight);
            // Projection can slip to the far side of a wall. The point is used only if the anchor
            // has a clear line to it; otherwise the unprojected target stays.
            if (!TraceAgainstWalls(Capsule->GetCollisionObjectType(), AnchorLocation, Candidate, nullptr))
            {
                Target = Candidate;
            }
        }
    }
    // A refused teleport is reported as false, so the caller keeps the member's time.
    if (!Member->TeleportTo(Target, Member->GetActorRotation()))
    {
        return false;
    }
    Member->ResetCharacterAgent();
    return true;
}
