// UChainComponent: a hanging chain, cable or rope simulated as a row of points with position
// steps and distance constraints, drawn as one instance of chainMesh per point (instanceComponent).
// The ends are pinned to this component's location, to a fixed end target or to a component (or
// socket) of another actor; the points sweep against the world, may push one another apart, raise
// onCollide and onSoundReached, and carry a component at either end.
//
// Rules a caller must know:
// - InitChain (at registration and again at begin play) lays segments points from this location
//   towards the end target, the last (segments - 1) / segments of the way; each segment's rest
//   length is the start-to-end distance x chainLength / segments. segments, chainMesh, chainLength
//   and scale are read only there; every other setting at every step.
// - A step runs every skip + 1 ticks (never with skip below 0). All quantities are per step, not
//   per second: gravity adds gravity x the world's gravity x 0.001 cm to a point's velocity.
// - A step: end pins, integration of the free points, the constraint pass (each point's stored
//   force first, then stiffness rounds of corrections), the collision stage (nothing while this
//   component's collision is off), the instances moved onto the points in world space, and last
//   the carried components.
// - A stored force moves its point by minus the force once, in the next constraint pass, while the
//   point is free: ApplyForce subtracts InForce, so the points in reach move along InForce, and a
//   self-collision push (stored with the sign that points towards the other point) separates them.
//   A pinned point keeps its stored force until it is freed.
// - Each point's rotation is rebuilt every step from its last link direction plus index x
//   additiveRotation (pitch + 90 on top), so a chain that corrects few links keeps steady
//   rotations.
// - Component references count as set while their actor is valid; one that does not resolve to a
//   scene component leaves what it would move or pin where it was.
// - soundSkip below 1 counts as 1, with one warning per component.
#pragma once

#include "Components/MeshComponent.h"
#include "CoreMinimal.h"
#include "Engine/ComponentReference.h"
#include "Engine/HitResult.h"
#include "UObject/ScriptDelegates.h"

class UInstancedStaticMeshComponent;
class UStaticMesh;
template <class T> class TClassBuilder;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FChainSoundReachedSignature, FVector, velocity);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FChainCollideSignature, const TArray<FHitResult>&, hits);

// One simulated point of a chain.
struct CHAINPLUGIN_API ChainPoint
{
    DECLARE_STRUCT(ChainPoint)

    // False pins the point: integration, constraints and collision leave it in place.
    bool free = true;
    FVector position = FVector::ZeroVector;
    FVector oldPosition = FVector::ZeroVector;
    // The motion of the last integration, gravity included (cm per step).
    FVector velocity = FVector::ZeroVector;
    // A displacement waiting for the next constraint pass, applied with a minus sign.
    FVector force = FVector::ZeroVector;
    FRotator rotation = FRotator::ZeroRotator;
    FTransform transform = FTransform::Identity;
    // The point's place along the chain, index / segments.
    float time = 0.0f;
    int32 index = 0;
    // Unit vector along the point's link.
    FVector direction = FVector::ZeroVector;
};

class CHAINPLUGIN_API UChainComponent : public UMeshComponent
{
    DECLARE_CLASS(UChainComponent, UMeshComponent)
public:
    UChainComponent();
    explicit UChainComponent(const FObjectInitializer& ObjectInitializer);

    // Rebuilds the points and instances from the settings.
    virtual void InitChain();

    void OnRegister() override;
    void OnUnregister() override;
    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

    // ---- Blueprint operations -----------------------------------------------------------------
    // Stores -InForce in every point within InRadius of InPosition (free or not); their indices,
    // in point order.
    TArray<int32> ApplyForce(FVector InPosition, float InRadius, FVector InForce);
    // Pins the first (last) point to the component and socket; the next step uses them.
    void AttachStartToActor(FComponentReference ComponentReference, FName Socket);
    void AttachEndToActor(FComponentReference ComponentReference, FName Socket);
    TArray<ChainPoint> GetChainPoints() const { return points; }
    // The point's position; zero for an index out of range.
    FVector getChainPoint(int32 index) const;

    static void RegisterReflection(TClassBuilder<UChainComponent>& Class);

    // ---- Settings -----------------------------------------------------------------------------
    float lerp = 0.1f;
    FChainSoundReachedSignature onSoundReached;
    FChainCollideSignature onCollide;
    UStaticMesh* chainMesh = nullptr;
    FVector scale = FVector(1.0, 1.0, 1.0);
    int32 segments = 10;
    FVector additiveRotation = FVector(0.0, 0.0, 45.0);
    float chainLength = 1.5f;
    bool bIsLocal = true;
    FVector endPoint = FVector(100.0, 0.0, 0.0);
    bool attachStart = true;
    FComponentReference attachStartTo;
    FName attachStartToSocket;
    bool attachEnd = true;
    FComponentReference attachEndTo;
    FName attachEndToSocket;
    FComponentReference attachComponentToStart;
    bool rotateStartAttachment = true;
    FComponentReference attachComponentToEnd;
    bool rotateEndAttachment = true;
    float gravity = 0.98f;
    int32 stiffness = 10;
    float friction = 0.3f;
    float chainWidth = 20.0f;
    bool selfCollision = false;
    float selfCollisionWidth = 20.0f;
    float selfCollisionThreshold = 0.05f;
    int32 skip = 0;
    bool drawDebugger = false;
    UInstancedStaticMeshComponent* instanceComponent = nullptr;
    float soundThreshold = 1.0f;
    int32 soundSkip = 1;

protected:
    // One simulation step (the frame's time is not used: everything is per step).
    void Simulate(float DeltaTime);
    // The scene component a set reference names; null when it is not set or names none.
    USceneComponent* ResolveReference(const FComponentReference& Reference) const;
    // The end target by the end pin rules; endLocation when the pin does not resolve.
    FVector ComputeEndTarget() const;
    // Removes the instances and empties the points; true when the instance component is clear.
    bool ResetPoints();
    // Adds a point at Position with its instance.
    void AddPoint(const FVector& Position, int32 Index);

    TArray<ChainPoint> points;
    FVector startLocation = FVector::ZeroVector;
    FVector endLocation = FVector::ZeroVector;
    float segmentLength = 0.0f;
    int32 tickCount = 0;

private:
    void PinEnds();
    void Integrate();
    void SolveConstraints();
    void CorrectSegment(int32 Segment, ChainPoint& First, ChainPoint& Second);
    void Collide();
    void UpdateInstances();
    void MoveCarriedComponents();
    void MoveCarried(const FComponentReference& Reference, const ChainPoint& Point, bool bRotate);
    int32 GetSoundSkip();

    bool bWarnedSoundSkip = false;
};
