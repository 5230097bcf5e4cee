/*
 * Simulates a chain as a row of points with Verlet integration and draws one mesh instance for
 * each point. InitChain lays the points out between the start and the end target and fixes the
 * link length. TickComponent then drives Simulate, which works on the shared points array in a set
 * order: pin the ends, integrate, restore link lengths, collide, update the instances, move the
 * carried components. Point positions are in world space, and a velocity is a displacement per
 * step, not per second.
 */
#include "ChainComponent.h"

#include "Components/InstancedStaticMeshComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogChain, Log, All);

namespace
{
constexpr EPropertyFlags Editable = CPF_Edit | CPF_BlueprintVisible;
constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;

// The world's gravity is in cm/s^2; a step takes this share of it.
constexpr float GravityPerStep = 0.001f;
// Friction at or below this leaves the tangential motion of a collision undamped.
constexpr float MinFriction = 0.0001f;
// A point never collides with itself nor with this many neighbours on either side.
constexpr int32 SelfCollisionNeighbours = 2;
const FName CableCollisionTag(TEXT("CableCollision"));

// The orientation of a point's instance: its link's direction, pitched a quarter turn.
FRotator LinkRotation(const FVector& Direction)
{
    FRotator Rotation = Direction.Rotation();
    Rotation.Roll = 0.0;
    Rotation.Pitch += 90.0;
    return Rotation;
}
} // namespace

IMPLEMENT_STRUCT(ChainPoint, "/Script/ChainPlugin")
{
    // Without CPF_Edit the point fields are simulation state to read, not settings to edit.
    constexpr EPropertyFlags Visible = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, free, Visible);
    REFLECT_PROPERTY(Struct, position, Visible);
    REFLECT_PROPERTY(Struct, oldPosition, Visible);
    REFLECT_PROPERTY(Struct, velocity, Visible);
    REFLECT_PROPERTY(Struct, force, Visible);
    REFLECT_PROPERTY(Struct, rotation, Visible);
    REFLECT_PROPERTY(Struct, transform, Visible);
    REFLECT_PROPERTY(Struct, time, Visible);
    REFLECT_PROPERTY(Struct, index, Visible);
    REFLECT_PROPERTY(Struct, direction, Visible);
}

IMPLEMENT_CLASS(UChainComponent, "/Script/ChainPlugin")
{
    UChainComponent::RegisterReflection(Class);
}

// As a member, this can name fields and methods whatever their access level. The parameter names
// given to REFLECT_FUNCTION are strings, so renaming or reordering a parameter means changing them
// here too.
void UChainComponent::RegisterReflection(TClassBuilder<UChainComponent>& Class)
{
    REFLECT_PROPERTY(Class, lerp, Editable);
    REFLECT_PROPERTY(Class, onSoundReached, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, onCollide, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, chainMesh, Editable);
    REFLECT_PROPERTY(Class, scale, Editable);
    REFLECT_PROPERTY(Class, segments, Editable);
    REFLECT_PROPERTY(Class, additiveRotation, Editable);
    REFLECT_PROPERTY(Class, chainLength, Editable);
    REFLECT_PROPERTY(Class, bIsLocal, Editable);
    REFLECT_PROPERTY(Class, endPoint, Editable);
    REFLECT_PROPERTY(Class, attachStart, Editable);
    REFLECT_PROPERTY(Class, attachStartTo, Editable);
    REFLECT_PROPERTY(Class, attachStartToSocket, Editable);
    REFLECT_PROPERTY(Class, attachEnd, Editable);
    REFLECT_PROPERTY(Class, attachEndTo, Editable);
    REFLECT_PROPERTY(Class, attachEndToSocket, Editable);
    REFLECT_PROPERTY(Class, attachComponentToStart, Editable);
    REFLECT_PROPERTY(Class, rotateStartAttachment, Editable);
    REFLECT_PROPERTY(Class, attachComponentToEnd, Editable);
    REFLECT_PROPERTY(Class, rotateEndAttachment, Editable);
    REFLECT_PROPERTY(Class, gravity, Editable);
    REFLECT_PROPERTY(Class, stiffness, Editable);
    REFLECT_PROPERTY(Class, friction, Editable);
    REFLECT_PROPERTY(Class, chainWidth, Editable);
    REFLECT_PROPERTY(Class, selfCollision, Editable);
    REFLECT_PROPERTY(Class, selfCollisionWidth, Editable);
    REFLECT_PROPERTY(Class, selfCollisionThreshold, Editable);
    REFLECT_PROPERTY(Class, skip, Editable);
    REFLECT_PROPERTY(Class, drawDebugger, Editable);
    REFLECT_PROPERTY(Class, instanceComponent, Editable);
    REFLECT_PROPERTY(Class, soundThreshold, Editable);
    REFLECT_PROPERTY(Class, soundSkip, Editable);

    REFLECT_FUNCTION(Class, ApplyForce, {"InPosition", "InRadius", "InForce"}, Callable);
    REFLECT_FUNCTION(Class, AttachStartToActor, {"ComponentReference", "Socket"}, Callable);
    REFLECT_FUNCTION(Class, AttachEndToActor, {"ComponentReference", "Socket"}, Callable);
    REFLECT_FUNCTION(Class, GetChainPoints, {}, Callable);
    REFLECT_FUNCTION(Class, getChainPoint, {"index"}, Callable);
}

// Does the same set-up as the constructor below, so a change to one belongs in the other.
UChainComponent::UChainComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    bAutoActivate = true;
    instanceComponent = CreateDefaultSubobject<UInstancedStaticMeshComponent>(TEXT("instanceComponent"));
    instanceComponent->SetupAttachment(this);
    instanceComponent->InstancingRandomSeed = FMath::Rand();
}

UChainComponent::UChainComponent(const FObjectInitializer& ObjectInitializer)
    : UMeshComponent(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
    bAutoActivate = true;
    instanceComponent = CreateDefaultSubobject<UInstancedStaticMeshComponent>(TEXT("instanceComponent"));
    instanceComponent->SetupAttachment(this);
    instanceComponent->InstancingRandomSeed = FMath::Rand();
}

// ---- Lifecycle --------------------------------------------------------------------------------------

void UChainComponent::OnRegister()
{
    UMeshComponent::OnRegister();
    // A chain added after its actor was made registers its instances itself.
    if (instanceComponent && !instanceComponent->IsRegistered() && GetWorld())
    {
        instanceComponent->RegisterComponentWithWorld(GetWorld());
    }
    // The points exist from registration on, before play starts; BeginPlay builds them again from
    // the locations that hold by then.
    InitChain();
}

// With the points gone Simulate does nothing; a later OnRegister rebuilds the chain.
void UChainComponent::OnUnregister()
{
    UMeshComponent::OnUnregister();
    if (instanceComponent)
    {
        instanceComponent->ClearInstances();
    }
    points.Empty();
}

void UChainComponent::BeginPlay()
{
    UMeshComponent::BeginPlay();
    InitChain();
}

void UChainComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                    FActorComponentTickFunction* ThisTickFunction)
{
    UMeshComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
    ++tickCount;
    // With skip 2 the period is 3, so steps run on ticks 3, 6 and 9. A skip of -1 gives 0, which
    // the check below keeps out of the modulo; any negative skip stops the simulation.
    const int32 Period = skip + 1;
    if (tickCount > 0 && Period > 0 && tickCount % Period == 0)
    {
        Simulate(DeltaTime);
    }
}

// ---- Rebuild ----------------------------------------------------------------------------------------

bool UChainComponent::ResetPoints()
{
    // The points go before the first check, so a false result leaves no stale chain behind.
    points.Empty();
    points.Reserve(FMath::Max(segments, 0));
    if (!instanceComponent)
    {
        return false;
    }
    // The links have no collision of their own; Collide sweeps a sphere for each point instead.
    // With collision on, those sweeps could hit the chain's own links.
    instanceComponent->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    instanceComponent->SetStaticMesh(chainMesh);
    instanceComponent->ClearInstances();
    return instanceComponent->GetInstanceCount() == 0;
}

// Needs segments above 0, which InitChain checks first. A point and its instance are added
// together, so both have the same index, and UpdateInstances relies on that.
void UChainComponent::AddPoint(const FVector& Position, int32 Index)
{
    ChainPoint& Point = points.AddDefaulted_GetRef();
    Point.position = Position;
    // Equal positions mean zero velocity, so the chain starts at rest.
    Point.oldPosition = Position;
    // The point's share of the way along the chain: with 4 segments the values are 0, 0.25, 0.5
    // and 0.75.
    Point.time = static_cast<float>(points.Num() - 1) * (1.0f / static_cast<float>(segments));
    Point.index = Index;
    Point.transform = FTransform(FQuat::Identity, FVector::ZeroVector, scale);
    instanceComponent->AddInstance(Point.transform, false);
}

void UChainComponent::InitChain()
{
    startLocation = GetComponentLocation();
    endLocation = ComputeEndTarget();
    if (!ResetPoints() || segments <= 0)
    {
        return;
    }
    const float Span = static_cast<float>((endLocation - startLocation).Size());
    // chainLength is a factor on the straight distance, not a length: a span of 400 with factor
    // 1.5 and 10 segments gives links of 60. The points start 40 apart, from 0 to 360, and the
    // solver then spreads them to the link length.
    segmentLength = Span * (chainLength / static_cast<float>(segments));
    for (int32 Index = 0; Index < segments; ++Index)
    {
        const double Share = static_cast<double>(Index) / static_cast<double>(segments);
        AddPoint(startLocation + (endLocation - startLocation) * Share, Index);
    }
}

// ---- References -------------------------------------------------------------------------------------

USceneComponent* UChainComponent::ResolveReference(const FComponentReference& Reference) const
{
    // A reference without a valid actor counts as unset here, whatever a lookup through the owner
    // would find. The cast also gives null for a component that has no place in the scene.
    if (!IsValid(Reference.OtherActor))
    {
        return nullptr;
    }
    return Cast<USceneComponent>(Reference.GetComponent(GetOwner()));
}

FVector UChainComponent::ComputeEndTarget() const
{
    if (!IsValid(attachEndTo.OtherActor))
    {
        // Here endPoint is only an offset, and the component's rotation and scale do not turn or
        // stretch it. With the component at (100, 0, 0) and endPoint (0, 0, -200), the end is
        // (100, 0, -200) if local, else (0, 0, -200).
        return bIsLocal ? GetComponentLocation() + endPoint : endPoint;
    }
    const USceneComponent* Target = ResolveReference(attachEndTo);
    if (!Target)
    {
        // The actor is valid but the component was not found, so the end stays at its last known
        // place.
        return endLocation;
    }
    if (!attachEndToSocket.IsNone())
    {
        return Target->GetSocketLocation(attachEndToSocket);
    }
    // Unlike the case without an actor, a local endPoint follows the target's rotation and scale;
    // a non-local one is not used at all.
    return bIsLocal ? Target->GetComponentTransform().TransformPosition(endPoint)
                    : Target->GetComponentLocation();
}

// ---- Step -------------------------------------------------------------------------------------------

void UChainComponent::Simulate(float /*DeltaTime*/)
{
    // The solver reads the last two points without a check, so a shorter chain must stop here.
    if (points.Num() < 2)
    {
        return;
    }
    endLocation = ComputeEndTarget();
    PinEnds();
    Integrate();
    SolveConstraints();
    Collide();
    UpdateInstances();
    MoveCarriedComponents();
}

void UChainComponent::PinEnds()
{
    ChainPoint& First = points[0];
    // Set anew on each step, so switching attachStart or attachEnd takes effect on the next one. A
    // pinned point is skipped by Integrate and Collide and never moved by the solver.
    First.free = !attachStart;
    if (attachStart)
    {
        if (!IsValid(attachStartTo.OtherActor))
        {
            First.position = GetComponentLocation();
        }
        else if (const USceneComponent* Pin = ResolveReference(attachStartTo))
        {
            First.position = attachStartToSocket.IsNone() ? Pin->GetComponentLocation()
                                                          : Pin->GetSocketLocation(attachStartToSocket);
        }
    }
    ChainPoint& Last = points.Last();
    Last.free = !attachEnd;
    if (attachEnd)
    {
        Last.position = endLocation;
    }
}

void UChainComponent::Integrate()
{
    const UWorld* World = GetWorld();
    const AWorldSettings* Settings = World ? World->GetWorldSettings() : nullptr;
    const float GravityZ = Settings ? Settings->GetGravityZ() : 0.0f;
    // With gravity 1 and a world gravity of -980 this is -0.98 cm, added to the velocity on each
    // step. Without world settings nothing falls.
    const float Fall = gravity * GravityZ * GravityPerStep;
    for (ChainPoint& Point : points)
    {
        if (!Point.free)
        {
            continue;
        }
        // Velocity is whatever the last step changed, including link corrections and collisions
        // made after oldPosition was stored. Moving a point without its oldPosition therefore also
        // gives it speed.
        Point.velocity = Point.position - Point.oldPosition;
        Point.velocity.Z += Fall;
        Point.oldPosition = Point.position;
        Point.position += Point.velocity;
    }
}

void UChainComponent::SolveConstraints()
{
    const int32 Count = points.Num();
    // Stored forces (ApplyForce, self-collision pushes) move their free points once, all the same way.
    for (ChainPoint& Point : points)
    {
        if (Point.free)
        {
            // The sign is reversed by agreement with ApplyForce and Collide, which store the
            // opposite of the wanted motion. Clearing the force afterwards makes the push act
            // once; the speed it gives lives on through oldPosition.
            Point.position -= Point.force;
            Point.force = FVector::ZeroVector;
        }
    }
    const int32 LastSegment = Count - 1;
    // This first pass is the one that sets the last point's direction. In the rounds below the
    // ends are swapped, so the same call sets the direction of the point before it.
    CorrectSegment(LastSegment, points[Count - 2], points[Count - 1]);
    // Correcting one link disturbs its neighbours, so more rounds bring all links closer to their
    // length. With stiffness 0 only the last link has been corrected.
    for (int32 Round = 0; Round < stiffness; ++Round)
    {
        for (int32 Segment = 0; Segment < Count - 1; ++Segment)
        {
            CorrectSegment(Segment, points[Segment], points[Segment + 1]);
        }
        CorrectSegment(LastSegment, points[Count - 1], points[Count - 2]);
    }
    for (int32 Index = 0; Index < Count; ++Index)
    {
        ChainPoint& Point = points[Index];
        Point.rotation = LinkRotation(Point.direction);
        // The extra turn grows along the chain: with X at 10, point 3 gets 30 degrees more pitch
        // than point 0. X feeds pitch, Y yaw and Z roll.
        Point.rotation.Pitch += Index * additiveRotation.X + 90.0;
        Point.rotation.Yaw += Index * additiveRotation.Y;
        Point.rotation.Roll += Index * additiveRotation.Z;
    }
}

void UChainComponent::CorrectSegment(int32 Segment, ChainPoint& First, ChainPoint& Second)
{
    const FVector Delta = Second.position - First.position;
    const float Length = static_cast<float>(Delta.Size());
    // Coinciding points give no direction to correct along and would divide by zero; they keep the
    // directions they had.
    if (Length == 0.0f)
    {
        return;
    }
    // For a link of 80 that should be 60 this is 0.25: two free ends move 10 each, a single free
    // end moves the full 20. A link that is too short gives a negative value, which pushes the
    // ends apart.
    const float Correction = (Length - segmentLength) / Length;
    if (First.free && Second.free)
    {
        First.position += Delta * (Correction / 2.0f);
        Second.position -= Delta * (Correction / 2.0f);
    }
    else if (First.free)
    {
        First.position += Delta * Correction;
    }
    else if (Second.free)
    {
        Second.position -= Delta * Correction;
    }
    // The last segment sets the direction of the point it ends at; every other one that of the
    // point it starts from, which thus looks back along the chain.
    if (Segment == points.Num() - 1)
    {
        Second.direction = (Second.position - First.position).GetSafeNormal();
    }
    else
    {
        First.direction = (First.position - Second.position).GetSafeNormal();
    }
}

// Gives a divisor of at least 1, since Collide uses it in a modulo. The property itself stays as
// it is, and the warning appears once per component.
int32 UChainComponent::GetSoundSkip()
{
    if (soundSkip >= 1)
    {
        return soundSkip;
    }
    if (!bWarnedSoundSkip)
    {
        bWarnedSoundSkip = true;
        UE_LOG(LogChain, Warning, TEXT("%s: soundSkip %d is below 1; it counts as 1"), *GetPathName(),
               soundSkip);
    }
    return 1;
}

void UChainComponent::Collide()
{
    // Turning collision off also turns off self-collision and the sound event below.
    if (GetCollisionEnabled() == ECollisionEnabled::NoCollision)
    {
        return;
    }
    const UWorld* World = GetWorld();
    FCollisionQueryParams Params(CableCollisionTag, false);
    // The chain component's own responses and object type decide what its points hit.
    const FCollisionResponseParams Responses(GetCollisionResponseToChannels());
    const ECollisionChannel Channel = GetCollisionObjectType();
    const FCollisionShape Sphere = FCollisionShape::MakeSphere(chainWidth / 2.0f);
    TArray<FHitResult> Hits;
    const int32 Count = points.Num();
    for (int32 Index = 0; Index < Count; ++Index)
    {
        ChainPoint& Point = points[Index];
        if (!Point.free)
        {
            continue;
        }
        if (selfCollision)
        {
            for (int32 Other = 0; Other < Count; ++Other)
            {
                // Linked points are close by nature and would push each other all the time. Point
                // 5 skips 3 to 7.
                if (FMath::Abs(Index - Other) <= SelfCollisionNeighbours)
                {
                    continue;
                }
                const FVector Apart = Point.position - points[Other].position;
                const float Distance = static_cast<float>(Apart.Size());
                // This also keeps a width of 0 or less from reaching the division below, as a
                // distance is never negative.
                if (Distance >= selfCollisionWidth)
                {
                    continue;
                }
                // Negative inside the width: a distance of 6 with width 10 gives -0.4, so Push
                // points towards the other point with length 2.4. The solver subtracts the stored
                // force on the next step, which drives the points apart.
                const float Depth = (Distance - selfCollisionWidth) / selfCollisionWidth;
                const FVector Push = Apart * Depth;
                // Compares the largest single axis of the push, not its length, so that tiny
                // overlaps are left alone.
                if (Push.GetAbsMax() > selfCollisionThreshold)
                {
                    Point.force += Push;
                }
            }
        }
        if (!World)
        {
            continue;
        }
        Hits.Reset();
        // The sweep starts at the corrected position and looks one step of velocity ahead.
        if (!World->SweepMultiByChannel(Hits, Point.position, Point.position + Point.velocity,
                                        FQuat::Identity, Channel, Sphere, Params, Responses))
        {
            continue;
        }
        onCollide.Broadcast(Hits);
        for (const FHitResult& Hit : Hits)
        {
            if (Hit.bStartPenetrating)
            {
                Point.position += Hit.Normal * Hit.PenetrationDepth;
            }
            else
            {
                Point.position = Hit.Location;
            }
            const FVector Motion = Point.position - Point.oldPosition;
            const float Along = static_cast<float>(Motion | Hit.Normal);
            // Takes the motion along the normal out of the next velocity, so the point does not
            // bounce. A motion of (3, 0, -4) against normal (0, 0, 1) leaves (3, 0, 0); friction
            // 0.5 then halves that to (1.5, 0, 0).
            Point.oldPosition += Hit.Normal * Along;
            if (friction > MinFriction)
            {
                Point.oldPosition += (Motion - Hit.Normal * Along) * friction;
            }
        }
    }

    // A vector sum, so opposite motions cancel: a chain moving as a whole is louder than one that
    // merely shakes.
    FVector Sum = FVector::ZeroVector;
    for (const ChainPoint& Point : points)
    {
        Sum += Point.velocity;
    }
    // This runs only on simulated ticks, so both periods must fit: with skip 1 and soundSkip 3 the
    // event can come on ticks 6, 12 and so on.
    if (Sum.Size() > soundThreshold && tickCount % GetSoundSkip() == 0)
    {
        onSoundReached.Broadcast(Sum);
    }
}

void UChainComponent::UpdateInstances()
{
    if (!instanceComponent)
    {
        return;
    }
    for (int32 Index = 0; Index < points.Num(); ++Index)
    {
        ChainPoint& Point = points[Index];
        // Only translation and rotation are renewed; the scale stays as AddPoint set it, so a
        // changed scale needs a rebuild.
        Point.transform.SetTranslation(Point.position);
        Point.transform.SetRotation(FQuat(Point.rotation));
        instanceComponent->UpdateInstanceTransform(Index, Point.transform, true, true, false);
    }
}

void UChainComponent::MoveCarried(const FComponentReference& Reference, const ChainPoint& Point, bool bRotate)
{
    USceneComponent* Carried = ResolveReference(Reference);
    if (!Carried)
    {
        return;
    }
    if (bRotate)
    {
        Carried->SetWorldLocationAndRotation(Point.position, Point.rotation);
    }
    else
    {
        Carried->SetWorldLocation(Point.position);
    }
}

// Runs last in the step, so the carried components get the positions left by the solver and the
// collisions.
void UChainComponent::MoveCarriedComponents()
{
    if (points.IsEmpty())
    {
        return;
    }
    MoveCarried(attachComponentToStart, points[0], rotateStartAttachment);
    MoveCarried(attachComponentToEnd, points.Last(), rotateEndAttachment);
}

// ---- Blueprint operations ---------------------------------------------------------------------------

TArray<int32> UChainComponent::ApplyForce(FVector InPosition, float InRadius, FVector InForce)
{
    TArray<int32> Reached;
    for (ChainPoint& Point : points)
    {
        if (FVector::Dist(Point.position, InPosition) <= InRadius)
        {
            Reached.Add(Point.index);
            Point.force -= InForce;
        }
    }
    return Reached;
}

// Nothing moves until PinEnds runs in the next step. A reference without a valid actor pins the
// start to this component instead.
void UChainComponent::AttachStartToActor(FComponentReference ComponentReference, FName Socket)
{
    attachStartTo = ComponentReference;
    attachStartToSocket = Socket;
    attachStart = true;
}

// The next step moves the end to the new target, but the link length stays as InitChain computed
// it.
void UChainComponent::AttachEndToActor(FComponentReference ComponentReference, FName Socket)
{
    attachEndTo = ComponentReference;
    attachEndToSocket = Socket;
    attachEnd = true;
}

FVector UChainComponent::getChainPoint(int32 index) const
{
    // The zero vector for a bad index looks the same as a point at the world origin.
    return points.IsValidIndex(index) ? points[index].position : FVector::ZeroVector;
}
