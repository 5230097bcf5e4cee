// UPrimitiveComponent's part in the collision scene: keeping its shape there, sweeping moves,
// updating overlaps, and the queries against this one component.
#include "Components/PrimitiveComponent.h"
#include "Containers/ScratchArray.h"
#include "Engine/CollisionScene.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "PhysicsEngine/PhysicsScene.h"

namespace
{
// How far a blocked sweep stops short of the blocker, so the next sweep does not start inside it.
constexpr double SweepPullBackDistance = 0.1;

const FName MoveComponentTraceTag(TEXT("MoveComponent"));
const FName UpdateOverlapsTraceTag(TEXT("UpdateOverlaps"));
} // namespace

// The base component has no volume and says so with a line shape. Code here and in the physics
// part reads that as having nothing to sweep, overlap or simulate; a subclass with a real shape
// returns its own.
FCollisionShape UPrimitiveComponent::GetCollisionShape(float Inflation) const
{
    (void)Inflation;
    return FCollisionShape::LineShape;
}

// The local centre goes through the full world transform, scale included. A zero centre, the
// common case, takes the component's location directly.
FVector UPrimitiveComponent::GetCollisionShapeCenter() const
{
    const FVector LocalCenter = GetCollisionShapeLocalCenter();
    return LocalCenter.IsZero() ? GetComponentLocation()
                                : GetComponentTransform().TransformPosition(LocalCenter);
}

// Returning true would make GetClosestPointOnCollision treat the component as a half-space below a
// plane instead of a closed shape. The base has no plane.
bool UPrimitiveComponent::GetCollisionPlaneNormal(FVector& OutNormal) const
{
    OutNormal = FVector::ZeroVector;
    return false;
}

bool UPrimitiveComponent::IsInCollisionScene() const
{
    return OwningCollisionScene != nullptr;
}

// An unregistered component gets null, even if it could name a world.
FCollisionScene* UPrimitiveComponent::GetCollisionScene() const
{
    const UWorld* World = IsRegistered() ? GetWorld() : nullptr;
    return World ? &World->GetCollisionScene() : nullptr;
}

// Brings the component's place in the collision scene into line with its state: removed if it
// should not be there or belongs to another scene, otherwise added or refreshed. The physics body
// is synced in either case.
void UPrimitiveComponent::SyncCollisionScene()
{
    ++CollisionRevision;
    // A null scene here means the component must not be found by queries: they are disabled, it is
    // a template, it is being destroyed, or it has no world.
    FCollisionScene* Scene =
        IsQueryCollisionEnabled() && !IsTemplate() && IsValid(this) ? GetCollisionScene() : nullptr;
    // Leaving the old scene comes before joining the new one, so the component is not listed in
    // two at a time.
    if (OwningCollisionScene && OwningCollisionScene != Scene)
    {
        OwningCollisionScene->RemoveComponent(this);
    }
    if (Scene)
    {
        Scene->AddOrUpdateComponent(this);
    }
    SyncPhysicsBody();
}

// The order matters: the overlap query runs against the scene entry, which must already have the
// new shape.
void UPrimitiveComponent::UpdateCollisionGeometry()
{
    SyncCollisionScene();
    UpdateOverlaps();
}

void UPrimitiveComponent::OnRegister()
{
    USceneComponent::OnRegister();
    // Runs after the base call, which recomputes the world transform the scene entry is built
    // from.
    SyncCollisionScene();
}

// Leaves both scenes first and then ends the overlaps, so end handlers run when queries can no
// longer find this component. The end events are sent here, before the base class finishes
// unregistering.
void UPrimitiveComponent::OnUnregister()
{
    ++CollisionRevision;
    if (OwningCollisionScene)
    {
        OwningCollisionScene->RemoveComponent(this);
    }
    if (OwningPhysicsScene)
    {
        OwningPhysicsScene->RemoveBody(this);
    }
    ClearComponentOverlaps();
    USceneComponent::OnUnregister();
}

void UPrimitiveComponent::BeginPlay()
{
    USceneComponent::BeginPlay();
    // UpdateOverlaps starts no pairs until play has begun, so components that already touch at the
    // start are picked up here.
    UpdateOverlaps();
}

void UPrimitiveComponent::OnUpdateTransform()
{
    USceneComponent::OnUpdateTransform();
    // The body is told before the early return below, which concerns the collision scene alone.
    if (OwningPhysicsScene)
    {
        OwningPhysicsScene->MoveBody(this);
    }
    // A component of the collision scene that stands where it stood, with the same shape (a
    // rotation set to the one it has, a parent's update that moved nothing), changed nothing a
    // query or an overlap could find: its revision and its overlaps stay as they are, as a move
    // that goes nowhere does in the engine.
    if (OwningCollisionScene && !OwningCollisionScene->AddOrUpdateComponent(this))
    {
        return;
    }
    ++CollisionRevision;
    // MoveComponentImpl sets this flag while it places the component, so that it can run the
    // update itself with the overlaps its sweep met.
    if (!bDeferOverlapUpdate)
    {
        UpdateOverlaps();
    }
}

void UPrimitiveComponent::SetGenerateOverlapEvents(bool bInGenerateOverlapEvents)
{
    if (bGenerateOverlapEvents == bInGenerateOverlapEvents)
    {
        return;
    }
    bGenerateOverlapEvents = bInGenerateOverlapEvents;
    // Turning events off ends all current pairs inside UpdateOverlaps; turning them on looks for
    // pairs at the present position.
    UpdateOverlaps();
}

// ---- Overlaps -------------------------------------------------------------------------------------

void UPrimitiveComponent::UpdateOverlaps(const TArray<FHitResult>* PendingOverlaps)
{
    // A component that can no longer overlap must not keep old pairs, so they are ended with
    // events rather than merely forgotten.
    if (!bGenerateOverlapEvents || !IsQueryCollisionEnabled() || !OwningCollisionScene)
    {
        ClearComponentOverlaps();
        return;
    }
    if (!HasBegunPlay() || !IsValid(this))
    {
        return;
    }
    // Overlaps met along a sweep begin first, so their events carry the sweep hit. A trigger the
    // move passed right through begins here and ends further down, because the query at the final
    // position does not find it.
    if (PendingOverlaps)
    {
        for (const FHitResult& Hit : *PendingOverlaps)
        {
            BeginComponentOverlap(Hit.GetComponent(), INDEX_NONE, true, Hit);
        }
    }
    FComponentQueryParams Params(UpdateOverlapsTraceTag);
    const FCollisionQueryFilter Filter =
        FCollisionQueryFilter::ByChannel(ObjectType, Params, FCollisionResponseParams(Responses));
    // Every moved component updates its overlaps each frame: the lists are scratch arrays.
    TScratchArray<FOverlapResult> Found;
    // This query, at the component's present place, is the reference: pairs missing from it end,
    // and new ones begin.
    OwningCollisionScene->OverlapComponent(this, Filter, *Found);
    TScratchArray<UPrimitiveComponent*> Current;
    for (const FOverlapResult& Result : *Found)
    {
        UPrimitiveComponent* Other = Result.GetComponent();
        // Blocking contacts are not overlaps. The other side must also want events and have begun
        // play.
        if (!Result.bBlockingHit && Other && Other->GetGenerateOverlapEvents() && Other->HasBegunPlay())
        {
            Current->Add(Other);
        }
    }
    // Pairs to end are collected first because EndComponentOverlap removes entries from the very
    // list this loop walks. With A and B listed and B and C found, A ends, C begins, and B sees no
    // event.
    TScratchArray<UPrimitiveComponent*> Ended;
    for (const FOverlapInfo& Info : OverlappingComponents)
    {
        UPrimitiveComponent* Other = Info.Component.Get();
        if (Other && !Current->Contains(Other))
        {
            Ended->Add(Other);
        }
    }
    for (UPrimitiveComponent* Other : *Ended)
    {
        EndComponentOverlap(Other);
    }
    for (UPrimitiveComponent* Other : *Current)
    {
        // A handler run for an earlier pair may have destroyed this component or the next one.
        if (IsValid(this) && IsValid(Other))
        {
            BeginComponentOverlap(Other);
        }
    }
}

// ---- Moves ----------------------------------------------------------------------------------------

void UPrimitiveComponent::ApplyTeleport(ETeleportType Teleport)
{
    // Other teleport types leave the stored velocities as they are.
    if (Teleport == ETeleportType::ResetPhysics)
    {
        PhysicsLinearVelocity = FVector::ZeroVector;
        PhysicsAngularVelocity = FVector::ZeroVector;
    }
}

// Moves by Delta, stopping at the first blocker the move runs into. Overlaps are updated after the
// component is in place, and the hit is dispatched after that, so handlers see the final position.
bool UPrimitiveComponent::MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                                            FHitResult* OutHit, EMoveComponentFlags MoveFlags,
                                            ETeleportType Teleport)
{
    ApplyTeleport(Teleport);
    const FCollisionShape Shape = GetCollisionShape();
    // Without a volume, a scene or a real displacement there is nothing to sweep, and the base
    // places the component directly. A swept pure rotation takes this path too.
    if (!bSweep || !OwningCollisionScene || !IsQueryCollisionEnabled() || Delta.IsNearlyZero() ||
        Shape.IsLine())
    {
        return USceneComponent::MoveComponentImpl(Delta, NewRotation, bSweep, OutHit, MoveFlags, Teleport);
    }
    // The shape sweeps from where it sits; the component follows it.
    const FVector Location = GetComponentLocation();
    const FVector Start = GetCollisionShapeCenter();
    const FVector End = Start + Delta;
    // The owner is passed to be ignored, so a component is not stopped by its own actor.
    FComponentQueryParams Params(MoveComponentTraceTag, GetOwner());
    Params.AddIgnoredActors(MoveIgnoreActors);
    Params.AddIgnoredComponents(MoveIgnoreComponents);
    Params.AddIgnoredComponent(this);
    const FCollisionQueryFilter Filter =
        FCollisionQueryFilter::ByChannel(ObjectType, Params, FCollisionResponseParams(Responses));
    TScratchArray<FHitResult> Hits;
    OwningCollisionScene->Trace(Shape, GetComponentQuat(), Start, End, Filter, false, *Hits);

    FHitResult Blocking;
    bool bBlocked = false;
    TScratchArray<FHitResult> Pending;
    // The first blocking hit that the move approaches ends the loop, so the order in which Trace
    // returns hits decides the blocker. Overlaps listed after it are not reported, as the
    // component does not reach them.
    for (const FHitResult& Hit : *Hits)
    {
        if (!Hit.bBlockingHit)
        {
            const UPrimitiveComponent* Other = Hit.GetComponent();
            if (bGenerateOverlapEvents && Other && Other->GetGenerateOverlapEvents())
            {
                Pending->Add(Hit);
            }
            continue;
        }
        // A move that does not approach the blocker's surface (leaving it, sliding along it, or
        // starting inside and moving out) is not stopped by it.
        if (!FCollisionScene::MoveApproachesSurface(Delta, Hit.Normal))
        {
            continue;
        }
        Blocking = Hit;
        bBlocked = true;
        break;
    }
    FVector NewLocation = Location + Delta;
    if (bBlocked)
    {
        const double Distance = Delta.Size();
        // The fixed gap is turned into a fraction of the move. For a move of 10 units blocked at
        // time 0.5, 0.1 / 10 = 0.01 gives time 0.49 and a distance of 4.9. A hit at time 0.005
        // clamps to 0, so the component never backs up. Distance is not zero, since near-zero
        // moves returned earlier.
        const double Time = FMath::Clamp(Blocking.Time - SweepPullBackDistance / Distance, 0.0, 1.0);
        NewLocation = Location + Delta * Time;
        Blocking.Time = static_cast<float>(Time);
        Blocking.Distance = static_cast<float>(Distance * Time);
        // The hit is rewritten to match where the component really stops, not where the shape
        // touched.
        Blocking.Location = NewLocation;
    }
    // Holds back the overlap update that the transform change would trigger in this component;
    // otherwise sweep overlaps would begin without their hit. Children have their own flag and
    // update as usual.
    bDeferOverlapUpdate = true;
    SetWorldLocationAndRotationNoSweep(NewLocation, NewRotation);
    bDeferOverlapUpdate = false;
    UpdateOverlaps(&*Pending);
    // An overlap handler may have destroyed this component, in which case no hit is sent.
    if (bBlocked && IsValid(this))
    {
        DispatchBlockingHit(Blocking.GetComponent(), Blocking);
    }
    // The caller gets the adjusted blocking hit, or a default hit with just the sweep's end points
    // filled in.
    if (OutHit)
    {
        if (bBlocked)
        {
            *OutHit = Blocking;
        }
        else
        {
            *OutHit = FHitResult();
            OutHit->TraceStart = Start;
            OutHit->TraceEnd = End;
        }
    }
    // True is returned for a blocked move as well; callers must read OutHit to learn whether
    // something stopped it.
    return true;
}

// The list affects later sweeps of this component alone. AddUnique keeps repeated calls from
// piling up entries that a single removal should undo.
void UPrimitiveComponent::IgnoreActorWhenMoving(AActor* Actor, bool bShouldIgnore)
{
    if (!Actor)
    {
        return;
    }
    if (bShouldIgnore)
    {
        MoveIgnoreActors.AddUnique(Actor);
    }
    else
    {
        MoveIgnoreActors.Remove(Actor);
    }
    // The revision rises even if the list already had the wanted state.
    ++CollisionRevision;
}

// Works like the actor version but for one component, so other parts of the same actor still
// block.
void UPrimitiveComponent::IgnoreComponentWhenMoving(UPrimitiveComponent* Component, bool bShouldIgnore)
{
    if (!Component)
    {
        return;
    }
    if (bShouldIgnore)
    {
        MoveIgnoreComponents.AddUnique(Component);
    }
    else
    {
        MoveIgnoreComponents.Remove(Component);
    }
    ++CollisionRevision;
}

// ---- Queries against this component ----------------------------------------------------------------

bool UPrimitiveComponent::LineTraceComponent(FHitResult& OutHit, const FVector Start, const FVector End,
                                             const FCollisionQueryParams& Params)
{
    (void)Params;
    // A component outside the scene cannot be hit; the output is still reset so that no earlier
    // result lingers in it.
    if (!OwningCollisionScene)
    {
        OutHit = FHitResult();
        return false;
    }
    return OwningCollisionScene->TraceComponent(this, FCollisionShape::LineShape, FQuat::Identity, Start, End,
                                                OutHit);
}

// Tests the given shape against this component alone, so channels and responses play no part in
// the arguments passed on.
bool UPrimitiveComponent::SweepComponent(FHitResult& OutHit, const FVector Start, const FVector End,
                                         const FQuat& ShapeWorldRotation,
                                         const FCollisionShape& CollisionShape, bool bTraceComplex)
{
    (void)bTraceComplex;
    if (!OwningCollisionScene)
    {
        OutHit = FHitResult();
        return false;
    }
    return OwningCollisionScene->TraceComponent(this, CollisionShape, ShapeWorldRotation, Start, End, OutHit);
}

// Returns the distance from Point to the surface: a positive value outside, 0 on or inside it, and
// -1 when there is no collision or no usable shape.
float UPrimitiveComponent::GetClosestPointOnCollision(const FVector& Point, FVector& OutPointOnBody,
                                                      FName BoneName) const
{
    (void)BoneName;
    // Points inside and failed calls keep this value, so the output is always set.
    OutPointOnBody = Point;
    if (!IsCollisionEnabled())
    {
        return -1.0f;
    }
    FVector PlaneNormal;
    if (GetCollisionPlaneNormal(PlaneNormal))
    {
        // Signed height above the plane through the component's location. With normal (0, 0, 1),
        // location z = 2 and a point at z = 7, the height is 5 and the closest point lies at z =
        // 2. Anything at or below the plane counts as inside.
        const double Height = (Point - GetComponentLocation()) | PlaneNormal;
        if (Height <= 0.0)
        {
            return 0.0f;
        }
        OutPointOnBody = Point - PlaneNormal * Height;
        return static_cast<float>(Height);
    }
    const FCollisionShape Shape = GetCollisionShape();
    const FQuat Rotation = GetComponentQuat();
    const FVector Center = GetCollisionShapeCenter();
    // Works in the shape's unrotated frame, where a box is axis-aligned and a capsule stands along
    // Z. Each shape is reduced to a core point plus a radius.
    const FVector Local = Rotation.UnrotateVector(Point - Center);
    FVector LocalClosest = Local;
    double Radius = 0.0;
    switch (Shape.ShapeType)
    {
    case ECollisionShape::Sphere:
        LocalClosest = FVector::ZeroVector;
        Radius = Shape.Extent.X;
        break;
    case ECollisionShape::Capsule:
        // Extent.Z is the half height including the caps, so the core segment is shorter by the
        // radius Extent.X. With half height 88 and radius 34 it runs from -54 to 54, and a local z
        // of 60 clamps to 54.
        LocalClosest = FVector(
            0.0, 0.0,
            FMath::Clamp(Local.Z, -(Shape.Extent.Z - Shape.Extent.X), Shape.Extent.Z - Shape.Extent.X));
        Radius = Shape.Extent.X;
        break;
    case ECollisionShape::Box:
        // Clamping each axis gives the nearest point of the box itself, so Radius stays 0.
        LocalClosest = FVector(FMath::Clamp(Local.X, -Shape.Extent.X, Shape.Extent.X),
                               FMath::Clamp(Local.Y, -Shape.Extent.Y, Shape.Extent.Y),
                               FMath::Clamp(Local.Z, -Shape.Extent.Z, Shape.Extent.Z));
        break;
    case ECollisionShape::Line:
    default:
        return -1.0f;
    }
    const FVector Offset = Local - LocalClosest;
    const double Distance = Offset.Size() - Radius;
    if (Distance <= 0.0)
    {
        return 0.0f;
    }
    // From the core point, go outward by the radius, then back to world space. For a sphere of
    // radius 10 and a point 25 units away, the result lies 10 from the centre and the distance
    // returned is 15.
    OutPointOnBody = Center + Rotation.RotateVector(LocalClosest + Offset.GetSafeNormal() * Radius);
    return static_cast<float>(Distance);
}

// Asks what this component's shape would overlap at another position and rotation, without moving
// it. OutOverlaps receives everything found, but the result is true only if at least one entry
// blocks.
bool UPrimitiveComponent::ComponentOverlapMulti(TArray<FOverlapResult>& OutOverlaps, const UWorld* InWorld,
                                                const FVector& Pos, const FQuat& Rot,
                                                ECollisionChannel TestChannel,
                                                const FComponentQueryParams& Params) const
{
    OutOverlaps.Reset();
    const FCollisionShape Shape = GetCollisionShape();
    if (!InWorld || Shape.IsLine())
    {
        return false;
    }
    // Copied because the caller's parameters are const and this component must not find itself at
    // its present place.
    FComponentQueryParams OwnParams = Params;
    OwnParams.AddIgnoredComponent(this);
    const FVector LocalCenter = GetCollisionShapeLocalCenter();
    // The component's transform cannot be used for the trial pose, so the offset is scaled and
    // rotated by hand. With scale 2, no rotation and a local centre of (0, 0, 10), the shape sits
    // 20 above Pos.
    const FVector Center = LocalCenter.IsZero()
                               ? Pos
                               : Pos + Rot.RotateVector(GetComponentTransform().GetScale3D() * LocalCenter);
    InWorld->GetCollisionScene().Overlap(
        Shape, Rot, Center,
        FCollisionQueryFilter::ByChannel(TestChannel, OwnParams, FCollisionResponseParams(Responses)),
        OutOverlaps);
    for (const FOverlapResult& Overlap : OutOverlaps)
    {
        if (Overlap.bBlockingHit)
        {
            return true;
        }
    }
    return false;
}
