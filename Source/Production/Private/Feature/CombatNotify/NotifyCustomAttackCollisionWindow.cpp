/*
 * Provides two animation windows that test a shape attached to a bone. The attack window can blend
 * its shape over time; it reports hits to the owning character and listens for the victims' damage
 * events to decide whether to pause, repeat or finish. The grab window only collects hits for
 * others to read. Both keep records per mesh, since one notify object serves many owners, and both
 * start testing on the second tick. Attack records remain after the window ends, marked finished,
 * while grab records are removed.
 */
#include "Feature/CombatNotify/NotifyCustomAttackCollisionWindow.h"

#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Data/CurveFloat.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/HitModel/DamageRedirectorInterface.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ECollisionType, "/Script/Production")
{
    Enum.Value(ECollisionType::Box, "Box");
    Enum.Value(ECollisionType::Capsule, "Capsule");
}

IMPLEMENT_CLASS(UNotifyCustomAttackCollisionWindow, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, AttackHitNames, Edit);
    REFLECT_PROPERTY(Class, AttackSlotName, Edit);
    REFLECT_PROPERTY(Class, DamageCalculation, Edit);
    REFLECT_PROPERTY(Class, bDoMultipleHit, Edit);
    REFLECT_PROPERTY(Class, bCallFinishEventAfterHit, Edit);
    REFLECT_PROPERTY(Class, MultipleHitDelay, Edit);
    REFLECT_PROPERTY(Class, bIsDrawDebug, Edit);
    REFLECT_PROPERTY(Class, CollisionType, Edit);
    REFLECT_PROPERTY(Class, BoneReference, Edit);
    REFLECT_PROPERTY(Class, bTransformShapeOvertime, Edit);
    REFLECT_PROPERTY(Class, TransformShapeCurve, Edit);
    REFLECT_PROPERTY(Class, TransformShapeTime, Edit);
    REFLECT_PROPERTY(Class, StartRadius, Edit);
    REFLECT_PROPERTY(Class, StartLength, Edit);
    REFLECT_PROPERTY(Class, StartBoxHalfExtent, Edit);
    REFLECT_PROPERTY(Class, StartRotation, Edit);
    REFLECT_PROPERTY(Class, StartOffset, Edit);
    REFLECT_PROPERTY(Class, Radius, Edit);
    REFLECT_PROPERTY(Class, Length, Edit);
    REFLECT_PROPERTY(Class, BoxHalfExtent, Edit);
    REFLECT_PROPERTY(Class, Rotation, Edit);
    REFLECT_PROPERTY(Class, Offset, Edit);
    REFLECT_PROPERTY(Class, CollisionChannel, Edit);
    REFLECT_FUNCTION(Class, OnTargetGetHit, {"HitResult", "Damage", "Result"});
    REFLECT_FUNCTION(Class, OnCustomAttackCollisionFinished, {}, FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UNotifyGrabWindow, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bIsDrawDebug, Edit);
    REFLECT_PROPERTY(Class, BoneReference, Edit);
    REFLECT_PROPERTY(Class, Radius, Edit);
    REFLECT_PROPERTY(Class, Length, Edit);
    REFLECT_PROPERTY(Class, Rotation, Edit);
    REFLECT_PROPERTY(Class, Offset, Edit);
    REFLECT_PROPERTY(Class, CollisionChannel, Edit);
    REFLECT_PROPERTY(Class, AnimMontage, Edit);
    REFLECT_PROPERTY(Class, PairMontage, Edit);
}

namespace
{
// The bone's (or, without a bone, the owner's root) world transform.
FTransform BoneTransform(const USkeletalMeshComponent* MeshComp, FName Bone)
{
    // A bone name the mesh does not know also falls back to the root. MeshComp must not be null;
    // both callers check it first.
    if (!Bone.IsNone() && MeshComp->DoesSocketExist(Bone))
    {
        return MeshComp->GetSocketTransform(Bone);
    }
    const AActor* Owner = MeshComp->GetOwner();
    const USceneComponent* Root = Owner ? Owner->GetRootComponent() : nullptr;
    return Root ? Root->GetComponentTransform() : FTransform::Identity;
}
} // namespace

// Maps elapsed time to a blend weight: 0.25 s of 0.5 s gives 0.5, or the curve's value at 0.5. A
// duration of zero or less means the blend is already complete. The input is clamped but the
// curve's output is not, so a curve may overshoot.
float UNotifyCustomAttackCollisionWindow::BlendWeight(const UCurveFloat* Curve, float Time, float Duration)
{
    if (Duration <= 0.0f)
    {
        return 1.0f;
    }
    const float Normalised = FMath::Clamp(Time / Duration, 0.0f, 1.0f);
    return Curve ? Curve->GetFloatValue(Normalised) : Normalised;
}

// Turns each axis the short way round. From yaw 170 to -170 the raw difference is -340, which
// normalises to 20, so W 0.5 gives 180 instead of swinging back through 0.
FRotator UNotifyCustomAttackCollisionWindow::BlendRotation(const FRotator& From, const FRotator& To, float W)
{
    return FRotator(From.Pitch + W * FRotator::NormalizeAxis(To.Pitch - From.Pitch),
                    From.Yaw + W * FRotator::NormalizeAxis(To.Yaw - From.Yaw),
                    From.Roll + W * FRotator::NormalizeAxis(To.Roll - From.Roll));
}

// A mesh that never began a window counts as finished.
bool UNotifyCustomAttackCollisionWindow::IsFinished(const USkeletalMeshComponent* MeshComp) const
{
    const OwnerState* State =
        States.Find(TWeakObjectPtr<USkeletalMeshComponent>(const_cast<USkeletalMeshComponent*>(MeshComp)));
    return !State || State->bFinished;
}

void UNotifyCustomAttackCollisionWindow::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                     UAnimSequenceBase* Animation, float TotalDuration,
                                                     const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (!MeshComp)
    {
        return;
    }
    OwnerState& State = States.FindOrAdd(TWeakObjectPtr<USkeletalMeshComponent>(MeshComp));
    // Old bindings must go before the record is reset, because BoundVictims is the only list of
    // them. The loop runs over a copy since Unbind removes from the original.
    for (const TWeakObjectPtr<AActor>& Victim : TArray<TWeakObjectPtr<AActor>>(State.BoundVictims))
    {
        Unbind(State, Victim.Get());
    }
    State = OwnerState();
    // This is the target shape; a tick that gets as far as building a shape replaces it, blended
    // or not.
    State.Shape = CollisionType == ECollisionType::Capsule ? FCollisionShape::MakeCapsule(Radius, Length)
                                                           : FCollisionShape::MakeBox(BoxHalfExtent);
}

void UNotifyCustomAttackCollisionWindow::NotifyTick(USkeletalMeshComponent* MeshComp,
                                                    UAnimSequenceBase* Animation, float FrameDeltaTime,
                                                    const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyTick(MeshComp, Animation, FrameDeltaTime, EventReference);
    OwnerState* State = States.Find(TWeakObjectPtr<USkeletalMeshComponent>(MeshComp));
    ACharacterBase* Owner = MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr;
    if (!State || !Owner || !Owner->GetWorld() || State->bFinished)
    {
        return;
    }
    if (State->bWaiting)
    {
        // The timer is tested before it is reduced, and the tick that clears the wait still
        // returns. With a delay of 0.5 and 0.25 s frames, the timer drops to 0.25, then 0, the
        // third tick clears the wait and the fourth sweeps. Without bDoMultipleHit the wait lasts
        // until the next Begin.
        if (bDoMultipleHit && State->MultipleHitTimer <= 0.0f)
        {
            State->bWaiting = false;
        }
        State->MultipleHitTimer -= FrameDeltaTime;
        return;
    }
    // These target values apply when there is no blend or once it has run out.
    FRotator RelativeRotation = Rotation;
    FVector RelativeOffset = Offset;
    float ShapeRadius = Radius;
    float ShapeLength = Length;
    FVector ShapeExtent = BoxHalfExtent;
    if (bTransformShapeOvertime && State->BlendTime <= TransformShapeTime)
    {
        if (!TransformShapeCurve && TransformShapeTime > 0.0f)
        {
            return; // a blend needs its curve
        }
        // A missing curve gets this far only when TransformShapeTime is zero or less, where the
        // weight is 1 and the curve is not read.
        const float W = BlendWeight(TransformShapeCurve, State->BlendTime, TransformShapeTime);
        RelativeRotation = BlendRotation(StartRotation, Rotation, W);
        RelativeOffset = FMath::Lerp(StartOffset, Offset, static_cast<double>(W));
        ShapeRadius = FMath::Lerp(StartRadius, Radius, W);
        ShapeLength = FMath::Lerp(StartLength, Length, W);
        ShapeExtent = FMath::Lerp(StartBoxHalfExtent, BoxHalfExtent, static_cast<double>(W));
        // Advanced after use, so each tick blends with the time from before its own frame.
        State->BlendTime += FrameDeltaTime;
    }
    State->Shape = CollisionType == ECollisionType::Capsule
                       ? FCollisionShape::MakeCapsule(ShapeRadius, ShapeLength)
                       : FCollisionShape::MakeBox(ShapeExtent);
    // The left transform applies first: rotation and offset are in the bone's space and follow it
    // as it turns.
    State->WorldTransform =
        FTransform(RelativeRotation, RelativeOffset) * BoneTransform(MeshComp, BoneReference);
    const FVector Location = State->WorldTransform.GetLocation();
    // The first working tick only records a location, so hits start one tick later.
    if (State->bHasPreviousLocation)
    {
        State->Hits.Reset();
        const FCollisionQueryParams Params(FName(TEXT("CustomAttackCollision")), false, Owner);
        // Start and end are the same, which makes this a test of the shape where it stands, not a
        // sweep along its path.
        Owner->GetWorld()->SweepMultiByChannel(State->Hits, Location, Location,
                                               State->WorldTransform.GetRotation(), CollisionChannel,
                                               State->Shape, Params);
        // Iterates over a copy because the calls below can run game code that ends or restarts the
        // window and changes State->Hits.
        for (const FHitResult& Hit : TArray<FHitResult>(State->Hits))
        {
            AActor* HitActor = Hit.GetActor();
            // The actor touched must itself be a character; redirection to another target is
            // applied only after this test.
            if (!Cast<ACharacterBase>(HitActor) || HitActor == Owner)
            {
                continue;
            }
            AActor* Victim = IDamageRedirectorInterface::ResolveDamageTarget(HitActor);
            if (!Victim)
            {
                continue;
            }
            if (ACharacterBase* VictimCharacter = Cast<ACharacterBase>(Victim))
            {
                // Bound before the hit is reported, so that damage dealt during OnAttackTraceHit
                // is already heard. The unique add keeps repeated sweeps from binding the same
                // victim twice.
                VictimCharacter->OnEventCharacterTakeDamage.AddUniqueDynamic(
                    this, &UNotifyCustomAttackCollisionWindow::OnTargetGetHit);
                State->BoundVictims.AddUnique(TWeakObjectPtr<AActor>(Victim));
            }
            Owner->OnAttackTraceHit(Hit, DamageCalculation);
        }
    }
    State->PreviousLocation = Location;
    State->bHasPreviousLocation = true;
}

// Runs when a bound victim takes damage. It puts the dealing owner's window on hold, then either
// starts the delay for another hit or marks the window finished if so configured.
void UNotifyCustomAttackCollisionWindow::OnTargetGetHit(const FHitResult& HitResult,
                                                        const DamageProperty& Damage,
                                                        const DamageResult& Result)
{
    (void)HitResult;
    AActor* Victim = Result.DamagedActor.Get();
    // The owner whose window dealt the damage; other owners' windows are not touched.
    for (auto& Entry : States)
    {
        OwnerState& State = Entry.Value;
        const USkeletalMeshComponent* Mesh = Entry.Key.Get();
        // A victim's event also fires for damage from other sources, so only records whose mesh
        // belongs to the damage owner react.
        if (!Mesh || Mesh->GetOwner() != Damage.DamageOwner.Get())
        {
            continue;
        }
        // The wait covers the whole window, so a hit on one victim pauses the sweep for all of
        // them.
        State.bWaiting = true;
        if (bDoMultipleHit)
        {
            State.MultipleHitTimer = MultipleHitDelay;
        }
        else if (bCallFinishEventAfterHit)
        {
            State.bFinished = true;
        }
        // A later sweep that touches the victim again binds it anew.
        Unbind(State, Victim);
    }
}

void UNotifyCustomAttackCollisionWindow::Unbind(OwnerState& State, AActor* Victim)
{
    // Removed before the scan below, or this record would find its own entry and the delegate
    // would stay bound.
    State.BoundVictims.Remove(TWeakObjectPtr<AActor>(Victim));
    ACharacterBase* VictimCharacter = Cast<ACharacterBase>(Victim);
    if (!VictimCharacter)
    {
        return;
    }
    // The binding is shared by every owner of this notify: it goes when none still needs it.
    for (const auto& Entry : States)
    {
        if (Entry.Value.BoundVictims.Contains(TWeakObjectPtr<AActor>(Victim)))
        {
            // For example, when two owners are attacking the same victim, the first to unbind
            // leaves the delegate in place for the second.
            return;
        }
    }
    VictimCharacter->OnEventCharacterTakeDamage.RemoveDynamic(
        this, &UNotifyCustomAttackCollisionWindow::OnTargetGetHit);
}

// Finishes the window of every owner using this notify, as there is no mesh argument to pick one.
// Delegates stay bound until each window's NotifyEnd or next NotifyBegin.
void UNotifyCustomAttackCollisionWindow::OnCustomAttackCollisionFinished()
{
    for (auto& Entry : States)
    {
        Entry.Value.bFinished = true;
    }
}

void UNotifyCustomAttackCollisionWindow::NotifyEnd(USkeletalMeshComponent* MeshComp,
                                                   UAnimSequenceBase* Animation,
                                                   const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    OwnerState* State = States.Find(TWeakObjectPtr<USkeletalMeshComponent>(MeshComp));
    if (!State)
    {
        return;
    }
    State->Hits.Reset();
    // The record stays in the map, so IsFinished keeps answering true and Begin can reuse the
    // entry.
    State->bFinished = true;
    for (const TWeakObjectPtr<AActor>& Victim : TArray<TWeakObjectPtr<AActor>>(State->BoundVictims))
    {
        // Called through a copy of the list, as Unbind shrinks BoundVictims while the loop runs.
        Unbind(*State, Victim.Get());
    }
}

// ---- Grab window ----------------------------------------------------------------------------------------

void UNotifyGrabWindow::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                    float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (MeshComp)
    {
        // Replaces any earlier record, so the tick count and the hits start afresh with each
        // window.
        States.FindOrAdd(TWeakObjectPtr<USkeletalMeshComponent>(MeshComp)) = OwnerState();
    }
}

void UNotifyGrabWindow::NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                   float FrameDeltaTime, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyTick(MeshComp, Animation, FrameDeltaTime, EventReference);
    OwnerState* State = States.Find(TWeakObjectPtr<USkeletalMeshComponent>(MeshComp));
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    if (!State || !Owner || !Owner->GetWorld())
    {
        return;
    }
    const FTransform Bone = BoneTransform(MeshComp, BoneReference);
    // Offset is added in world axes here, unlike the attack window, where it turns with the bone.
    const FVector Location = Bone.GetLocation() + Offset;
    // The right-hand rotation applies first, so Rotation is relative to the bone.
    const FQuat Rot = Bone.GetRotation() * Rotation.Quaternion();
    // The first tick is only counted; testing begins with the second, matching the attack window's
    // one-tick delay.
    if (++State->Ticks < 2)
    {
        return;
    }
    const FCollisionQueryParams Params(FName(TEXT("GrabWindow")), false, Owner);
    Owner->GetWorld()->SweepMultiByChannel(State->Hits, Location, Location, Rot, CollisionChannel,
                                           FCollisionShape::MakeCapsule(Radius, Length), Params);
}

void UNotifyGrabWindow::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                  const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    // The hits go with the record, so they have to be read before the window ends.
    States.Remove(TWeakObjectPtr<USkeletalMeshComponent>(MeshComp));
}

// Returns a copy, which stays valid after the window closes. It is empty when no window is open
// for the mesh or no test has found anything.
TArray<FHitResult> UNotifyGrabWindow::GetGrabbedHits(const USkeletalMeshComponent* MeshComp) const
{
    const OwnerState* State =
        States.Find(TWeakObjectPtr<USkeletalMeshComponent>(const_cast<USkeletalMeshComponent*>(MeshComp)));
    return State ? State->Hits : TArray<FHitResult>();
}
