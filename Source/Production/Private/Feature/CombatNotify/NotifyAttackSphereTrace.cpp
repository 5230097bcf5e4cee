/*
 * Deals melee hits by sweeping a sphere along the path the owner's root travels during an
 * animation window. Begin creates a record per mesh, ticks add up time and sweep once a period has
 * passed, and end makes a last sweep before dropping the record. Shift must run before each Sweep,
 * because it moves the segment's end points on. HitActors lasts for the whole window, so each
 * victim is struck at most once.
 */
#include "Feature/CombatNotify/NotifyAttackSphereTrace.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/HitModel/AttackableInterface.h"
#include "Feature/HitModel/DamageRedirectorInterface.h"
#include "GameFramework/Actor.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

#include <cmath>

IMPLEMENT_CLASS(UNotifyAttackSphereTrace, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Offset, Edit);
    REFLECT_PROPERTY(Class, Radius, Edit);
    REFLECT_PROPERTY(Class, TickDuration, Edit);
    REFLECT_PROPERTY(Class, CollisionChannels, Edit);
    REFLECT_PROPERTY(Class, DamageCalculation, Edit);
    REFLECT_PROPERTY(Class, bShowDebug, Edit);
}

namespace
{
// Falls back to the world origin when the mesh, its owner or the root component is missing.
FVector RootLocation(const USkeletalMeshComponent* MeshComp)
{
    const AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    const USceneComponent* Root = Owner ? Owner->GetRootComponent() : nullptr;
    return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}
} // namespace

void UNotifyAttackSphereTrace::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                           float TotalDuration,
                                           const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    // Owners that cannot attack get no record, which makes their ticks and end do nothing.
    if (!Cast<IAttackableInterface>(Owner))
    {
        return;
    }
    OwnerState& State = States.FindOrAdd(TWeakObjectPtr<USkeletalMeshComponent>(MeshComp));
    // Clears leftovers when a window begins again without an end, so earlier victims can be hit
    // anew.
    State = OwnerState();
    State.CurrentLocation = RootLocation(MeshComp);
    State.PreviousLocation = State.CurrentLocation;
    // Listing the owner as already hit keeps it out of the sweep and also rejects hits that
    // redirect back to it.
    State.HitActors.Add(TWeakObjectPtr<AActor>(Owner));
}

void UNotifyAttackSphereTrace::NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                          float FrameDeltaTime,
                                          const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyTick(MeshComp, Animation, FrameDeltaTime, EventReference);
    OwnerState* State = States.Find(TWeakObjectPtr<USkeletalMeshComponent>(MeshComp));
    if (!State)
    {
        return;
    }
    State->Time += FrameDeltaTime;
    // With TickDuration 0.1 and a 0.25 s frame, Time reaches 0.25, one sweep runs and 0.05 carries
    // over. A TickDuration of zero sweeps on each tick.
    if (State->Time < TickDuration)
    {
        return;
    }
    // One sweep per frame at most; a long frame keeps only the rest of its last period, so the
    // carry never grows.
    State->Time = TickDuration > 0.0f ? std::fmod(State->Time, TickDuration) : 0.0f;
    Shift(MeshComp, *State);
    Sweep(MeshComp, *State);
}

void UNotifyAttackSphereTrace::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                         const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    OwnerState* State = States.Find(TWeakObjectPtr<USkeletalMeshComponent>(MeshComp));
    if (!State)
    {
        return;
    }
    // Covers the stretch travelled since the last periodic sweep; a window shorter than one period
    // gets its only sweep here.
    Shift(MeshComp, *State);
    Sweep(MeshComp, *State);
    // Must stay last, since State points into the map entry that this removes.
    States.Remove(TWeakObjectPtr<USkeletalMeshComponent>(MeshComp));
}

// Counts sweeps for the current window only: the value is 0 before Begin and again after End. The
// cast is needed because the map key holds a non-const mesh pointer.
int32 UNotifyAttackSphereTrace::GetSweepCount(const USkeletalMeshComponent* MeshComp) const
{
    const OwnerState* State =
        States.Find(TWeakObjectPtr<USkeletalMeshComponent>(const_cast<USkeletalMeshComponent*>(MeshComp)));
    return State ? State->SweepCount : 0;
}

// The old end becomes the new start, so successive sweeps join up without gaps even when the root
// moves fast.
void UNotifyAttackSphereTrace::Shift(const USkeletalMeshComponent* MeshComp, OwnerState& State) const
{
    State.PreviousLocation = State.CurrentLocation;
    State.CurrentLocation = RootLocation(MeshComp);
}

void UNotifyAttackSphereTrace::Sweep(USkeletalMeshComponent* MeshComp, OwnerState& State) const
{
    // Counted before the checks below, so a call that traces nothing still adds one.
    ++State.SweepCount;
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    IAttackableInterface* Attacker = Cast<IAttackableInterface>(Owner);
    const UWorld* World = Owner ? Owner->GetWorld() : nullptr;
    if (!Attacker || !World || CollisionChannels.IsEmpty())
    {
        return;
    }
    FCollisionQueryParams Params(FName(TEXT("NotifyAttackSphereTrace")), false, Owner);
    for (const TWeakObjectPtr<AActor>& Hit : State.HitActors)
    {
        // Ignoring earlier victims lets the physics query skip them; an actor destroyed since then
        // yields null here.
        Params.AddIgnoredActor(Hit.Get());
    }
    TArray<FHitResult> Hits;
    // Offset is added in world axes and does not turn with the owner.
    World->SweepMultiByObjectType(Hits, State.PreviousLocation + Offset, State.CurrentLocation + Offset,
                                  FQuat::Identity, FCollisionObjectQueryParams(CollisionChannels),
                                  FCollisionShape::MakeSphere(Radius), Params);
    for (const FHitResult& Hit : Hits)
    {
        AActor* Victim = IDamageRedirectorInterface::ResolveDamageTarget(Hit.GetActor());
        // Checked again after redirection, because two different actors hit by the same sweep can
        // resolve to one victim. The second is dropped, as the first has just been added to
        // HitActors.
        if (!Victim || State.HitActors.Contains(TWeakObjectPtr<AActor>(Victim)))
        {
            continue;
        }
        Attacker->OnAttackTraceHit(Hit, DamageCalculation);
        State.HitActors.Add(TWeakObjectPtr<AActor>(Victim));
    }
}
