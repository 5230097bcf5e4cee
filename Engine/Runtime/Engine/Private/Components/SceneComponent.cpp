/*
 * Keeps the transform hierarchy of scene components. The relative location, rotation and scale are
 * the source values, and ComponentToWorld is derived from them, the parent's socket and the
 * absolute flags. Setters work on the relative values or convert a world transform back to them,
 * then call UpdateComponentToWorld, which refreshes this component and everything attached below
 * it. Swept setters turn their target into a displacement and go through MoveComponent, so that a
 * subclass with a shape can stop the move. Attachment is recorded on both sides, as AttachParent
 * in the child and AttachChildren in the parent, and the two must be changed together.
 */
#include "Components/SceneComponent.h"

#include "Engine/HitResult.h"
#include "EngineLogs.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

const FAttachmentTransformRules
    FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
const FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld,
                                                                              false);
// Location and rotation snap while scale keeps its world value, so a child attached to a parent of
// scale 2 does not grow.
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetNotIncludingScale(
    EAttachmentRule::SnapToTarget, EAttachmentRule::SnapToTarget, EAttachmentRule::KeepWorld, false);
const FAttachmentTransformRules
    FAttachmentTransformRules::SnapToTargetIncludingScale(EAttachmentRule::SnapToTarget, false);
const FDetachmentTransformRules
    FDetachmentTransformRules::KeepRelativeTransform(EDetachmentRule::KeepRelative, true);
const FDetachmentTransformRules FDetachmentTransformRules::KeepWorldTransform(EDetachmentRule::KeepWorld,
                                                                              true);

namespace
{
// One part (location, rotation or scale) of an attachment: keep the relative value, take the
// value that keeps the world transform, or snap to the target.
template <class T>
void ApplyAttachmentRule(EAttachmentRule Rule, T& Relative, const T& KeepWorldValue, const T& SnapValue)
{
    // KeepRelative matches neither branch: the value stays, and its meaning shifts to the new
    // parent's space.
    if (Rule == EAttachmentRule::KeepWorld)
    {
        Relative = KeepWorldValue;
    }
    else if (Rule == EAttachmentRule::SnapToTarget)
    {
        Relative = SnapValue;
    }
}

// Detaching has no target to snap to, so SnapToTarget becomes KeepWorld, which leaves the
// component where the snap had put it.
EDetachmentRule DetachmentFor(EAttachmentRule Rule)
{
    return Rule == EAttachmentRule::KeepRelative ? EDetachmentRule::KeepRelative : EDetachmentRule::KeepWorld;
}
} // namespace

// Derives the rules for undoing an attachment, part by part, from those it was made with.
FDetachmentTransformRules::FDetachmentTransformRules(const FAttachmentTransformRules& AttachmentRules,
                                                     bool bInCallModify)
    : LocationRule(DetachmentFor(AttachmentRules.LocationRule)),
      RotationRule(DetachmentFor(AttachmentRules.RotationRule)),
      ScaleRule(DetachmentFor(AttachmentRules.ScaleRule)), bCallModify(bInCallModify)
{
}

IMPLEMENT_CLASS(USceneComponent, "/Script/Engine")
{
    USceneComponent::RegisterReflection(Class);
}

void USceneComponent::RegisterReflection(TClassBuilder<USceneComponent>& Class)
{
    REFLECT_PROPERTY(Class, RelativeLocation, CPF_Edit);
    REFLECT_PROPERTY(Class, RelativeRotation, CPF_Edit);
    REFLECT_PROPERTY(Class, RelativeScale3D, CPF_Edit);
    REFLECT_PROPERTY(Class, ComponentVelocity);
    REFLECT_PROPERTY(Class, bAbsoluteLocation, CPF_Edit);
    REFLECT_PROPERTY(Class, bAbsoluteRotation, CPF_Edit);
    REFLECT_PROPERTY(Class, bAbsoluteScale, CPF_Edit);
    REFLECT_PROPERTY(Class, bVisible, CPF_Edit);
    REFLECT_PROPERTY(Class, bHiddenInGame, CPF_Edit);
    REFLECT_FUNCTION(Class, SetMobility, {"NewMobility"});
    REFLECT_FUNCTION(Class, SetVisibility, {"bNewVisibility", "bPropagateToChildren"});
    REFLECT_FUNCTION(Class, SetHiddenInGame, {"NewHidden", "bPropagateToChildren"});
    REFLECT_FUNCTION(Class, IsVisible);
    REFLECT_FUNCTION(Class, K2_GetComponentLocation);
    REFLECT_FUNCTION(Class, K2_GetComponentRotation);
    REFLECT_FUNCTION(Class, GetForwardVector);
    REFLECT_FUNCTION(Class, GetRightVector);
    REFLECT_FUNCTION(Class, GetUpVector);
    REFLECT_FUNCTION(Class, GetSocketLocation, {"InSocketName"});
    REFLECT_FUNCTION(Class, DoesSocketExist, {"InSocketName"});
}

USceneComponent::USceneComponent() {}

USceneComponent::USceneComponent(const FObjectInitializer& ObjectInitializer)
    : UActorComponent(ObjectInitializer)
{
}

// ---- Transform core -------------------------------------------------------------------------------

FTransform USceneComponent::GetRelativeTransform() const
{
    return FTransform(RelativeRotation, RelativeLocation, RelativeScale3D);
}

// The space the relative values are measured in: the parent's socket in world space, or identity
// for a component without a parent. An unknown socket name falls back to the parent's own
// transform.
FTransform USceneComponent::GetAttachPointTransform() const
{
    if (!AttachParent)
    {
        return FTransform::Identity;
    }
    return AttachParent->GetSocketTransform(AttachSocketName, RTS_World);
}

// Calculates where a relative transform would put the component, without changing anything.
// SweepToRelative uses this to find its target before moving.
FTransform USceneComponent::ComputeWorldTransform(const FTransform& NewRelative) const
{
    // Without a parent, relative and world are the same, so the absolute flags make no difference.
    if (!AttachParent)
    {
        return NewRelative;
    }
    // The left factor is applied first: the relative transform, then the attach point. A relative
    // x of 10 under an unrotated parent at x = 100 with scale 2 ends at x = 120.
    FTransform World = NewRelative * GetAttachPointTransform();
    // An absolute part ignores the parent: its relative value is used as the world value,
    // replacing what the product gave.
    if (bAbsoluteLocation)
    {
        World.SetTranslation(NewRelative.GetTranslation());
    }
    if (bAbsoluteRotation)
    {
        World.SetRotation(NewRelative.GetRotation());
    }
    if (bAbsoluteScale)
    {
        World.SetScale3D(NewRelative.GetScale3D());
    }
    return World;
}

// The inverse of ComputeWorldTransform: finds the relative values that give the wanted world
// transform, stores them and updates. World setters end here, so the relative values stay the
// single source.
void USceneComponent::SetRelativeFromWorld(const FTransform& NewWorld)
{
    if (!AttachParent)
    {
        RelativeLocation = NewWorld.GetTranslation();
        RelativeRotation = NewWorld.Rotator();
        RelativeScale3D = NewWorld.GetScale3D();
        UpdateComponentToWorld();
        return;
    }
    const FTransform Relative = NewWorld.GetRelativeTransform(GetAttachPointTransform());
    // Absolute parts are stored as world values, since that is how ComputeWorldTransform will read
    // them.
    RelativeLocation = bAbsoluteLocation ? NewWorld.GetTranslation() : Relative.GetTranslation();
    RelativeRotation = bAbsoluteRotation ? NewWorld.Rotator() : Relative.Rotator();
    RelativeScale3D = bAbsoluteScale ? NewWorld.GetScale3D() : Relative.GetScale3D();
    UpdateComponentToWorld();
}

// Each change of a relative value must be followed by this call, or ComponentToWorld goes stale.
// The world transform comes first because bounds, the OnUpdateTransform hook and the children all
// read it; children come last and so see a parent that is fully updated.
void USceneComponent::UpdateComponentToWorld()
{
    ComponentToWorld = ComputeWorldTransform(GetRelativeTransform());
    UpdateBounds();
    OnUpdateTransform();
    PropagateTransformToChildren();
}

// The base has no extent, so its bounds are a point at its location; subclasses with a size supply
// their own.
FBoxSphereBounds USceneComponent::CalcBounds(const FTransform& LocalToWorld) const
{
    return FBoxSphereBounds(LocalToWorld.GetLocation(), FVector::ZeroVector, 0.0);
}

// Each child recomputes its own world transform and then does the same for its children, so the
// whole subtree is updated depth first.
void USceneComponent::PropagateTransformToChildren()
{
    for (USceneComponent* Child : AttachChildren)
    {
        if (Child)
        {
            Child->UpdateComponentToWorld();
        }
    }
}

// ---- Relative setters -----------------------------------------------------------------------------

void USceneComponent::SetRelativeLocation(const FVector& NewLocation, bool bSweep,
                                          FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    // A sweep needs a world-space displacement, so it takes another path and may stop short. The
    // stored location is then wherever the move ended, not NewLocation.
    if (bSweep)
    {
        SweepToRelative(NewLocation, RelativeRotation, OutSweepHitResult, Teleport);
        return;
    }
    ApplyTeleport(Teleport);
    // An unswept placement cannot hit anything; the output is cleared so that the caller does not
    // read an old result.
    if (OutSweepHitResult)
    {
        *OutSweepHitResult = FHitResult();
    }
    RelativeLocation = NewLocation;
    UpdateComponentToWorld();
}

void USceneComponent::SetRelativeRotation(const FRotator& NewRotation, bool bSweep,
                                          FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (bSweep)
    {
        // The location is passed unchanged, so the resulting displacement is about zero and the
        // rotation is applied without an actual sweep.
        SweepToRelative(RelativeLocation, NewRotation, OutSweepHitResult, Teleport);
        return;
    }
    ApplyTeleport(Teleport);
    if (OutSweepHitResult)
    {
        *OutSweepHitResult = FHitResult();
    }
    RelativeRotation = NewRotation;
    UpdateComponentToWorld();
}

void USceneComponent::SetRelativeRotation(const FQuat& NewRotation, bool bSweep,
                                          FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    // Rotation is stored as a rotator, so the quaternion is converted here.
    SetRelativeRotation(NewRotation.Rotator(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation,
                                                     bool bSweep, FHitResult* OutSweepHitResult,
                                                     ETeleportType Teleport)
{
    if (bSweep)
    {
        SweepToRelative(NewLocation, NewRotation, OutSweepHitResult, Teleport);
        return;
    }
    ApplyTeleport(Teleport);
    if (OutSweepHitResult)
    {
        *OutSweepHitResult = FHitResult();
    }
    // Both parts are set before the one update, so OnUpdateTransform and the children never see
    // the new location with the old rotation.
    RelativeLocation = NewLocation;
    RelativeRotation = NewRotation;
    UpdateComponentToWorld();
}

void USceneComponent::SetRelativeScale3D(const FVector& NewScale3D)
{
    RelativeScale3D = NewScale3D;
    UpdateComponentToWorld();
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool bSweep,
                                           FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (bSweep)
    {
        // Scale cannot be swept. It is applied first, because SweepToRelative builds its target
        // from the stored scale and the sweep should use the resized shape.
        SetRelativeScale3D(NewTransform.GetScale3D());
        SweepToRelative(NewTransform.GetTranslation(), NewTransform.Rotator(), OutSweepHitResult, Teleport);
        return;
    }
    ApplyTeleport(Teleport);
    if (OutSweepHitResult)
    {
        *OutSweepHitResult = FHitResult();
    }
    RelativeLocation = NewTransform.GetTranslation();
    RelativeRotation = NewTransform.Rotator();
    RelativeScale3D = NewTransform.GetScale3D();
    UpdateComponentToWorld();
}

// The offset is along the axes of the attach point, not of this component; AddLocalOffset does the
// latter.
void USceneComponent::AddRelativeLocation(const FVector& DeltaLocation)
{
    SetRelativeLocation(RelativeLocation + DeltaLocation);
}

void USceneComponent::AddRelativeRotation(const FRotator& DeltaRotation)
{
    // Adds pitch, yaw and roll separately. For combined angles this differs from AddLocalRotation,
    // which composes the two rotations.
    SetRelativeRotation(RelativeRotation + DeltaRotation);
}

void USceneComponent::AddLocalOffset(const FVector& DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                     ETeleportType Teleport)
{
    // Turns the offset from the component's own axes into its parent's. With a yaw of 90 degrees,
    // an offset of (10, 0, 0) becomes (0, 10, 0). The relative scale is not applied, so the
    // distance stays 10.
    const FVector LocalOffset = FQuat(RelativeRotation).RotateVector(DeltaLocation);
    SetRelativeLocation(RelativeLocation + LocalOffset, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddLocalRotation(const FRotator& DeltaRotation, bool bSweep,
                                       FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    // The right-hand rotation acts first, so the delta turns about the component's own axes.
    // AddWorldRotation uses the opposite order.
    const FQuat NewRelative = FQuat(RelativeRotation) * FQuat(DeltaRotation);
    SetRelativeRotation(NewRelative, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddLocalTransform(const FTransform& DeltaTransform)
{
    // Delta on the left is applied first, in the component's space, so its translation is both
    // scaled and rotated by the current relative transform.
    SetRelativeTransform(DeltaTransform * GetRelativeTransform());
}

void USceneComponent::ResetRelativeTransform()
{
    SetRelativeTransform(FTransform::Identity);
}

// Turns a relative target into a world-space displacement and rotation for MoveComponent. Parent,
// socket and absolute flags are all accounted for by ComputeWorldTransform.
void USceneComponent::SweepToRelative(const FVector& NewLocation, const FRotator& NewRotation,
                                      FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    const FTransform Target =
        ComputeWorldTransform(FTransform(FQuat(NewRotation), NewLocation, RelativeScale3D));
    MoveComponent(Target.GetLocation() - GetComponentLocation(), Target.GetRotation(), true,
                  OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

// ---- Moves ----------------------------------------------------------------------------------------

bool USceneComponent::MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                                    FHitResult* OutHit, EMoveComponentFlags MoveFlags, ETeleportType Teleport)
{
    // Both overloads end in MoveComponentImpl, which UPrimitiveComponent defines anew to do real
    // sweeps.
    return MoveComponentImpl(Delta, NewRotation, bSweep, OutHit, MoveFlags, Teleport);
}

bool USceneComponent::MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep,
                                    FHitResult* OutHit, EMoveComponentFlags MoveFlags, ETeleportType Teleport)
{
    return MoveComponentImpl(Delta, FQuat(NewRotation), bSweep, OutHit, MoveFlags, Teleport);
}

// A plain scene component has no shape, so even a swept move arrives in full and nothing is hit.
// UPrimitiveComponent falls back to this when it has nothing to sweep.
bool USceneComponent::MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                                        FHitResult* OutHit, EMoveComponentFlags MoveFlags,
                                        ETeleportType Teleport)
{
    (void)bSweep;
    (void)MoveFlags;
    (void)Teleport;
    if (OutHit)
    {
        // Read before the move, since GetComponentLocation gives the new place afterwards.
        const FVector Start = GetComponentLocation();
        *OutHit = FHitResult();
        OutHit->TraceStart = Start;
        OutHit->TraceEnd = Start + Delta;
    }
    SetWorldLocationAndRotationNoSweep(GetComponentLocation() + Delta, NewRotation);
    return true;
}

// Starts from the current world transform so that the world scale is kept, and does no sweep.
// UPrimitiveComponent also uses it to place itself once it knows how far it can go.
void USceneComponent::SetWorldLocationAndRotationNoSweep(const FVector& NewLocation, const FQuat& NewRotation)
{
    FTransform NewWorld = ComponentToWorld;
    NewWorld.SetTranslation(NewLocation);
    NewWorld.SetRotation(NewRotation);
    SetRelativeFromWorld(NewWorld);
}

// ---- World setters --------------------------------------------------------------------------------

void USceneComponent::SetWorldLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    if (bSweep)
    {
        // The sweep takes a displacement: from x = 30 to x = 100 it is 70. The present rotation is
        // passed along so that it does not change.
        MoveComponent(NewLocation - GetComponentLocation(), GetComponentQuat(), true, OutSweepHitResult,
                      MOVECOMP_NoFlags, Teleport);
        return;
    }
    ApplyTeleport(Teleport);
    if (OutSweepHitResult)
    {
        *OutSweepHitResult = FHitResult();
    }
    // Copying the current transform keeps the world rotation and scale while the location changes.
    FTransform NewWorld = ComponentToWorld;
    NewWorld.SetTranslation(NewLocation);
    SetRelativeFromWorld(NewWorld);
}

void USceneComponent::SetWorldRotation(const FRotator& NewRotation, bool bSweep,
                                       FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    SetWorldRotation(FQuat(NewRotation), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    if (bSweep)
    {
        // With no displacement, UPrimitiveComponent applies the rotation directly, so turning in
        // place is not stopped by a blocker.
        MoveComponent(FVector::ZeroVector, NewRotation, true, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
        return;
    }
    ApplyTeleport(Teleport);
    if (OutSweepHitResult)
    {
        *OutSweepHitResult = FHitResult();
    }
    FTransform NewWorld = ComponentToWorld;
    NewWorld.SetRotation(NewRotation);
    SetRelativeFromWorld(NewWorld);
}

// Takes a world scale: a component whose parent has scale 2 gets a relative scale of 1.5 when
// asked for 3.
void USceneComponent::SetWorldScale3D(const FVector& NewScale)
{
    FTransform NewWorld = ComponentToWorld;
    NewWorld.SetScale3D(NewScale);
    SetRelativeFromWorld(NewWorld);
}

void USceneComponent::SetWorldLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation,
                                                  bool bSweep, FHitResult* OutSweepHitResult,
                                                  ETeleportType Teleport)
{
    SetWorldLocationAndRotation(NewLocation, FQuat(NewRotation), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation,
                                                  bool bSweep, FHitResult* OutSweepHitResult,
                                                  ETeleportType Teleport)
{
    if (bSweep)
    {
        MoveComponent(NewLocation - GetComponentLocation(), NewRotation, true, OutSweepHitResult,
                      MOVECOMP_NoFlags, Teleport);
        return;
    }
    ApplyTeleport(Teleport);
    if (OutSweepHitResult)
    {
        *OutSweepHitResult = FHitResult();
    }
    // Both parts go into one transform, so there is a single conversion and a single update.
    FTransform NewWorld = ComponentToWorld;
    NewWorld.SetTranslation(NewLocation);
    NewWorld.SetRotation(NewRotation);
    SetRelativeFromWorld(NewWorld);
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool bSweep,
                                        FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (bSweep)
    {
        // The scale is set first and unswept, so that the move below uses the final size. The
        // displacement is measured afterwards, from the location the component then has.
        SetWorldScale3D(NewTransform.GetScale3D());
        MoveComponent(NewTransform.GetLocation() - GetComponentLocation(), NewTransform.GetRotation(), true,
                      OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
        return;
    }
    ApplyTeleport(Teleport);
    if (OutSweepHitResult)
    {
        *OutSweepHitResult = FHitResult();
    }
    SetRelativeFromWorld(NewTransform);
}

void USceneComponent::AddWorldOffset(const FVector& DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                     ETeleportType Teleport)
{
    // The offset is along world axes, whatever the rotation of the component or its parent.
    SetWorldLocation(GetComponentLocation() + DeltaLocation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddWorldRotation(const FRotator& DeltaRotation, bool bSweep,
                                       FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    AddWorldRotation(FQuat(DeltaRotation), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddWorldRotation(const FQuat& DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    // With the delta on the left it is applied after the current rotation, and so turns about
    // world axes.
    SetWorldRotation(DeltaRotation * GetComponentQuat(), bSweep, OutSweepHitResult, Teleport);
}

// Turns the component in place and then shifts it; the delta rotation does not swing it around the
// world origin. A component at (5, 0, 0) given a translation of (1, 2, 0) ends at (6, 2, 0)
// whatever the rotation. The delta's scale is not used.
void USceneComponent::AddWorldTransform(const FTransform& DeltaTransform)
{
    FTransform NewWorld = ComponentToWorld;
    NewWorld.SetRotation(DeltaTransform.GetRotation() * NewWorld.GetRotation());
    NewWorld.SetTranslation(NewWorld.GetTranslation() + DeltaTransform.GetTranslation());
    SetRelativeFromWorld(NewWorld);
}

FVector USceneComponent::GetForwardVector() const
{
    // Taken from the world rotation alone, so scale does not affect the length of the vector.
    return ComponentToWorld.GetRotation().GetForwardVector();
}

FVector USceneComponent::GetRightVector() const
{
    return ComponentToWorld.GetRotation().GetRightVector();
}

FVector USceneComponent::GetUpVector() const
{
    return ComponentToWorld.GetRotation().GetUpVector();
}

// The stored relative value is kept and merely read differently, so the component can jump. At
// relative x = 10 under a parent at x = 100, switching to absolute moves it from 110 to 10. The
// same holds for the rotation and scale versions.
void USceneComponent::SetUsingAbsoluteLocation(bool bInAbsoluteLocation)
{
    bAbsoluteLocation = bInAbsoluteLocation;
    UpdateComponentToWorld();
}

void USceneComponent::SetUsingAbsoluteRotation(bool bInAbsoluteRotation)
{
    bAbsoluteRotation = bInAbsoluteRotation;
    UpdateComponentToWorld();
}

void USceneComponent::SetUsingAbsoluteScale(bool bInAbsoluteScale)
{
    bAbsoluteScale = bInAbsoluteScale;
    UpdateComponentToWorld();
}

// ---- Attachment -----------------------------------------------------------------------------------

bool USceneComponent::IsAttachedTo(const USceneComponent* TestComp) const
{
    // Starts at the parent and ends at the root, so a null TestComp gives false.
    for (const USceneComponent* Parent = AttachParent; Parent; Parent = Parent->AttachParent)
    {
        if (Parent == TestComp)
        {
            return true;
        }
    }
    return false;
}

// Moves the component under a new parent or socket, then picks each relative part by its rule.
// Returns false, with a warning, if the attachment is not possible.
bool USceneComponent::AttachToComponent(USceneComponent* Parent,
                                        const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
    // Attaching to oneself or to a descendant would close a loop, and UpdateComponentToWorld and
    // IsAttachedTo would then never finish.
    if (!Parent || Parent == this || Parent->IsAttachedTo(this))
    {
        UE_LOG(LogActor, Warning, TEXT("AttachToComponent: cannot attach %s to %s"), *GetPathName(),
               *GetPathNameSafe(Parent));
        return false;
    }
    // An attachment that already exists succeeds without applying the rules, so a snap rule does
    // not move the component in this case.
    if (Parent == AttachParent && SocketName == AttachSocketName)
    {
        return true;
    }
    // Saved before the parent changes, because the KeepWorld rules need the place the component
    // had under the old one.
    const FTransform OldWorld = ComponentToWorld;
    if (AttachParent)
    {
        AttachParent->AttachChildren.Remove(this);
    }
    AttachParent = Parent;
    AttachSocketName = SocketName;
    Parent->AttachChildren.AddUnique(this);

    // Evaluated after the parent and socket are set, so that it refers to the new attach point.
    // For a component at world x = 150 and a parent at x = 100, KeepWorld stores 50, SnapToTarget
    // stores 0, and KeepRelative leaves the old relative value.
    const FTransform KeepWorld = OldWorld.GetRelativeTransform(GetAttachPointTransform());
    ApplyAttachmentRule(AttachmentRules.LocationRule, RelativeLocation,
                        bAbsoluteLocation ? OldWorld.GetTranslation() : KeepWorld.GetTranslation(),
                        FVector::ZeroVector);
    ApplyAttachmentRule(AttachmentRules.RotationRule, RelativeRotation,
                        bAbsoluteRotation ? OldWorld.Rotator() : KeepWorld.Rotator(), FRotator::ZeroRotator);
    ApplyAttachmentRule(AttachmentRules.ScaleRule, RelativeScale3D,
                        bAbsoluteScale ? OldWorld.GetScale3D() : KeepWorld.GetScale3D(), FVector::OneVector);
    UpdateComponentToWorld();
    return true;
}

// Attaches without rules: the relative values stay and are read in the parent's space, as with
// KeepRelative. An impossible parent is ignored without a warning.
void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
    if (!InParent || InParent == this || InParent->IsAttachedTo(this))
    {
        return;
    }
    // With the same parent the entry can stay, since a changed socket does not affect the child
    // list.
    if (AttachParent && AttachParent != InParent)
    {
        AttachParent->AttachChildren.Remove(this);
    }
    AttachParent = InParent;
    AttachSocketName = InSocketName;
    InParent->AttachChildren.AddUnique(this);
    UpdateComponentToWorld();
}

// Cuts the link and decides for each part whether the world value is kept. Without a parent the
// call does nothing.
void USceneComponent::DetachFromComponent(const FDetachmentTransformRules& DetachmentRules)
{
    if (!AttachParent)
    {
        return;
    }
    // Must be read first: KeepWorld copies its values from here once the parent is gone.
    const FTransform OldWorld = ComponentToWorld;
    AttachParent->AttachChildren.Remove(this);
    AttachParent = nullptr;
    AttachSocketName = NAME_None;
    // Without a parent, relative values are world values. A child at relative x = 50 under a
    // parent at x = 100 stays at 150 with KeepWorld, but goes to 50 with KeepRelative.
    if (DetachmentRules.LocationRule == EDetachmentRule::KeepWorld)
    {
        RelativeLocation = OldWorld.GetTranslation();
    }
    if (DetachmentRules.RotationRule == EDetachmentRule::KeepWorld)
    {
        RelativeRotation = OldWorld.Rotator();
    }
    if (DetachmentRules.ScaleRule == EDetachmentRule::KeepWorld)
    {
        RelativeScale3D = OldWorld.GetScale3D();
    }
    UpdateComponentToWorld();
}

AActor* USceneComponent::GetAttachParentActor() const
{
    return AttachParent ? AttachParent->GetOwner() : nullptr;
}

// Lists children in attachment order, and with bIncludeAllDescendants puts each one's descendants
// right after it. For A with child C, followed by B, the result is A, C, B.
void USceneComponent::GetChildrenComponents(bool bIncludeAllDescendants,
                                            TArray<USceneComponent*>& Children) const
{
    Children.Reset();
    for (USceneComponent* Child : AttachChildren)
    {
        if (!Child)
        {
            continue;
        }
        Children.Add(Child);
        if (bIncludeAllDescendants)
        {
            // A separate array is needed because the recursive call empties its output first and
            // would wipe what has been gathered.
            TArray<USceneComponent*> Below;
            Child->GetChildrenComponents(true, Below);
            Children.Append(Below);
        }
    }
}

USceneComponent* USceneComponent::GetChildComponent(int32 ChildIndex) const
{
    // An index out of range gives null, and so may a valid one whose entry is empty.
    return AttachChildren.IsValidIndex(ChildIndex) ? AttachChildren[ChildIndex] : nullptr;
}

// The nearest parent comes first and the root last.
void USceneComponent::GetParentComponents(TArray<USceneComponent*>& Parents) const
{
    Parents.Reset();
    for (USceneComponent* Parent = AttachParent; Parent; Parent = Parent->AttachParent)
    {
        Parents.Add(Parent);
    }
}

// ---- Sockets --------------------------------------------------------------------------------------

void USceneComponent::SetSocketTransform(FName SocketName, const FTransform& RelativeTransform)
{
    if (SocketName.IsNone())
    {
        return;
    }
    // An existing socket of the same name is replaced.
    Sockets.Add(SocketName, RelativeTransform);
    // Children may be attached to this socket, so their world transforms must follow it. This
    // component itself has not moved and needs no update.
    PropagateTransformToChildren();
}

bool USceneComponent::RemoveSocket(FName SocketName)
{
    return Sockets.Remove(SocketName) > 0;
}

// The empty name is not a socket, although GetSocketTransform accepts it and returns the
// component's own transform.
bool USceneComponent::DoesSocketExist(FName SocketName) const
{
    return !SocketName.IsNone() && Sockets.Contains(SocketName);
}

void USceneComponent::GetAllSocketNames(TArray<FName>& OutSocketNames) const
{
    OutSocketNames.Reset();
    for (const auto& Pair : Sockets)
    {
        OutSocketNames.Add(Pair.Key);
    }
}

TArray<FName> USceneComponent::GetAllSocketNames() const
{
    TArray<FName> Names;
    GetAllSocketNames(Names);
    return Names;
}

// Returns a socket's transform in the chosen space. Children find their attach point through this,
// so a missing socket must still give a usable result.
FTransform USceneComponent::GetSocketTransform(FName SocketName, ERelativeTransformSpace TransformSpace) const
{
    // With no name or an unknown one, Local is identity and the result is the component itself.
    const FTransform* Socket = SocketName.IsNone() ? nullptr : Sockets.Find(SocketName);
    const FTransform Local = Socket ? *Socket : FTransform::Identity;
    switch (TransformSpace)
    {
    // There are no bones at this level, so both spaces give the stored transform.
    case RTS_Component:
    case RTS_ParentBoneSpace:
        return Local;
    case RTS_Actor:
    {
        const AActor* Owner = GetOwner();
        const FTransform World = Local * ComponentToWorld;
        // Goes through world space, since the component may hang several levels below the actor's
        // root. Without an owner the world transform is returned.
        return Owner ? World.GetRelativeTransform(Owner->GetActorTransform()) : World;
    }
    case RTS_World:
    default:
        return Local * ComponentToWorld;
    }
}

FVector USceneComponent::GetSocketLocation(FName SocketName) const
{
    return GetSocketTransform(SocketName, RTS_World).GetTranslation();
}

FRotator USceneComponent::GetSocketRotation(FName SocketName) const
{
    return GetSocketTransform(SocketName, RTS_World).Rotator();
}

FQuat USceneComponent::GetSocketQuaternion(FName SocketName) const
{
    return GetSocketTransform(SocketName, RTS_World).GetRotation();
}

// ---- Visibility -----------------------------------------------------------------------------------

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
    // The hook runs only on a real change, but the children below are visited regardless: one of
    // them may differ even if this component already has the wanted value.
    if (bVisible != bNewVisibility)
    {
        bVisible = bNewVisibility;
        OnVisibilityChanged();
    }
    if (!bPropagateToChildren)
    {
        return;
    }
    for (USceneComponent* Child : AttachChildren)
    {
        if (Child)
        {
            // Passes true on, so the value reaches the whole subtree and not just direct children.
            Child->SetVisibility(bNewVisibility, true);
        }
    }
}

void USceneComponent::SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren)
{
    // Same pattern as SetVisibility: the hook depends on a change, the walk through the children
    // does not.
    if (bHiddenInGame != bNewHidden)
    {
        bHiddenInGame = bNewHidden;
        OnHiddenInGameChanged();
    }
    if (!bPropagateToChildren)
    {
        return;
    }
    for (USceneComponent* Child : AttachChildren)
    {
        if (Child)
        {
            Child->SetHiddenInGame(bNewHidden, true);
        }
    }
}

// ---- Registration and teardown ------------------------------------------------------------------

void USceneComponent::OnRegister()
{
    UActorComponent::OnRegister();
    // The parent's list is brought into line with this side's link; AddUnique makes it harmless if
    // the entry is already there.
    if (AttachParent)
    {
        AttachParent->AttachChildren.AddUnique(this);
    }
    // Relative values or the parent may have changed since the last update, so the world transform
    // is derived afresh on registration.
    UpdateComponentToWorld();
}

void USceneComponent::OnUnregister()
{
    UActorComponent::OnUnregister();
}

void USceneComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
    UActorComponent::OnComponentDestroyed(bDestroyingHierarchy);
    // Children of another actor stay where they are in the world.
    TArray<USceneComponent*> Children = AttachChildren;
    // Walks a copy because DetachFromComponent removes the child from AttachChildren, which would
    // upset a loop over the list itself.
    for (USceneComponent* Child : Children)
    {
        if (Child)
        {
            Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
        }
    }
    // Taken off the parent's list so that later transform updates no longer reach this component.
    // Its own transform is not recomputed.
    if (AttachParent)
    {
        AttachParent->AttachChildren.Remove(this);
        AttachParent = nullptr;
    }
}

// Unlinks both directions so that no parent or child keeps a pointer to this object. In contrast
// to OnComponentDestroyed, the children's transforms are left untouched and no updates run.
void USceneComponent::BeginDestroy()
{
    if (AttachParent)
    {
        AttachParent->AttachChildren.Remove(this);
        AttachParent = nullptr;
    }
    for (USceneComponent* Child : AttachChildren)
    {
        // Clears the link only if the child still points here; one that has since been attached
        // elsewhere keeps its new parent.
        if (Child && Child->AttachParent == this)
        {
            Child->AttachParent = nullptr;
        }
    }
    AttachChildren.Reset();
    UActorComponent::BeginDestroy();
}
