// UPrimitiveComponent: a scene component with collision settings (enabled state, object type,
// a response per channel, a named profile) and overlap events.
//
// Rules a caller must know:
// - SetCollisionProfileName applies a profile of UCollisionProfile; an unknown name is logged and
//   changes nothing. Changing a single response or the object type afterwards makes the profile
//   "Custom", as the engine does.
// - A registered component with a shape (GetCollisionShape, or an unbounded plane) sits in its
//   world's collision scene and follows its transform there. Its overlaps are brought up to date
//   at once, in the call that changed them: a move, a change of collision settings, size or
//   profile, registration and begin play. Nothing is deferred to a later phase of the frame.
// - Two components overlap when each responds Overlap to the other's object type (the lower of
//   the two responses is Overlap), both generate overlap events and both have query collision.
//   BeginComponentOverlap / EndComponentOverlap keep the overlap lists of both components and
//   broadcast the component and actor events once per pair.
// - A sweeping move (MoveComponent with bSweep, SetWorldLocation(..., true) and the like) sweeps
//   this component's own shape with its object type and responses, ignoring its owner and the
//   actors and components of MoveIgnoreActors / MoveIgnoreComponents. It stops 0.1 units short of
//   the first block, raises OnComponentHit on both components, then begins the overlaps met on
//   the way (bFromSweep, with the sweep result) and updates overlaps at the end. Attached
//   children follow without a sweep of their own. A blocker stops only a move that approaches
//   its surface: one starting inside it may move out, one touching it may slide along it.
// - GetCollisionRevision counts the changes of what queries find of this component and of what
//   its own sweeps ask: transform, shape, collision settings, registration, the actors its moves
//   ignore. Code that keeps a query's answer while nothing changed (a character's floor) compares
//   revisions.
// - Simulate-physics, gravity, damping, mass scale, centre of mass and the velocities are state
//   only, unless the world simulates rigid bodies (AWorldSettings::bEnableRigidBodies): then a
//   registered primitive with physics collision and a body shape (GetPhysicsBodyShape) is a body of
//   the world's FPhysicsScene, dynamic while it simulates (and is movable), else kinematic (movable)
//   or static, and the scene writes its transform and velocities back after each step. A teleport
//   (ETeleportType::ResetPhysics) clears both velocities.
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"

class UPrimitiveComponent;
class FCollisionScene;
class FPhysicsScene;
class UWorld;
template <class T> class TClassBuilder;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(FComponentBeginOverlapSignature, UPrimitiveComponent*,
                                             OverlappedComponent, AActor*, OtherActor, UPrimitiveComponent*,
                                             OtherComp, int32, OtherBodyIndex, bool, bFromSweep,
                                             const FHitResult&, SweepResult);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FComponentEndOverlapSignature, UPrimitiveComponent*,
                                              OverlappedComponent, AActor*, OtherActor, UPrimitiveComponent*,
                                              OtherComp, int32, OtherBodyIndex);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FComponentHitSignature, UPrimitiveComponent*, HitComponent,
                                              AActor*, OtherActor, UPrimitiveComponent*, OtherComp, FVector,
                                              NormalImpulse, const FHitResult&, Hit);

// One overlapping component.
struct ENGINE_API FOverlapInfo
{
    TWeakObjectPtr<UPrimitiveComponent> Component;
    int32 BodyIndex = INDEX_NONE;
};

class ENGINE_API UPrimitiveComponent : public USceneComponent
{
    DECLARE_CLASS(UPrimitiveComponent, USceneComponent)
public:
    UPrimitiveComponent();
    explicit UPrimitiveComponent(const FObjectInitializer& ObjectInitializer);

    FComponentBeginOverlapSignature OnComponentBeginOverlap;
    FComponentEndOverlapSignature OnComponentEndOverlap;
    FComponentHitSignature OnComponentHit;

    // ---- Collision settings -------------------------------------------------------------------
    void SetCollisionEnabled(ECollisionEnabled::Type NewType);
    ECollisionEnabled::Type GetCollisionEnabled() const;
    bool IsCollisionEnabled() const { return GetCollisionEnabled() != ECollisionEnabled::NoCollision; }
    bool IsQueryCollisionEnabled() const { return CollisionEnabledHasQuery(GetCollisionEnabled()); }
    bool IsPhysicsCollisionEnabled() const { return CollisionEnabledHasPhysics(GetCollisionEnabled()); }
    void SetCollisionObjectType(ECollisionChannel Channel);
    ECollisionChannel GetCollisionObjectType() const { return ObjectType; }
    void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
    void SetCollisionResponseToAllChannels(ECollisionResponse NewResponse);
    void SetCollisionResponseToChannels(const FCollisionResponseContainer& NewResponses);
    ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const;
    const FCollisionResponseContainer& GetCollisionResponseToChannels() const { return Responses; }
    void SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps = true);
    FName GetCollisionProfileName() const { return CollisionProfileName; }
    void SetGenerateOverlapEvents(bool bInGenerateOverlapEvents);
    bool GetGenerateOverlapEvents() const { return bGenerateOverlapEvents; }
    void SetNotifyRigidBodyCollision(bool bNewNotifyRigidBodyCollision)
    {
        bNotifyRigidBodyCollision = bNewNotifyRigidBodyCollision;
    }
    bool CanCharacterStepUp(class APawn* Pawn) const
    {
        (void)Pawn;
        return bCanCharacterStepUpOn;
    }

    bool bCanCharacterStepUpOn = true;
    bool bNotifyRigidBodyCollision = false;
    bool bReceivesDecals = true;
    bool bCastDynamicShadow = true;
    bool bRenderCustomDepth = false;
    int32 CustomDepthStencilValue = 0;
    void SetRenderCustomDepth(bool bValue) { bRenderCustomDepth = bValue; }
    void SetCustomDepthStencilValue(int32 Value) { CustomDepthStencilValue = Value; }

    // ---- Geometry and queries -----------------------------------------------------------------
    // The shape in world units (scaled); a line (no geometry) for a plain primitive.
    virtual FCollisionShape GetCollisionShape(float Inflation = 0.0f) const;
    // Where the shape's centre sits in the component's space (unscaled): the origin for the shape
    // components, the bounds' centre for a mesh. The shape turns with the component.
    virtual FVector GetCollisionShapeLocalCenter() const { return FVector::ZeroVector; }
    // The shape's centre in world space.
    FVector GetCollisionShapeCenter() const;
    // True for an unbounded plane (level geometry), with its world normal.
    virtual bool GetCollisionPlaneNormal(FVector& OutNormal) const;
    // True while this component's shape is in its world's collision scene.
    bool IsInCollisionScene() const;
    // Re-reads shape, size and transform into the scene, then updates overlaps.
    void UpdateCollisionGeometry();
    // A line trace against this component alone (its collision settings not consulted).
    bool LineTraceComponent(FHitResult& OutHit, const FVector Start, const FVector End,
                            const FCollisionQueryParams& Params);
    // A sweep of Shape against this component alone.
    bool SweepComponent(FHitResult& OutHit, const FVector Start, const FVector End,
                        const FQuat& ShapeWorldRotation, const FCollisionShape& CollisionShape,
                        bool bTraceComplex = false);
    // The distance from Point to the surface (0 inside, -1 without geometry) and the point on it.
    float GetClosestPointOnCollision(const FVector& Point, FVector& OutPointOnBody,
                                     FName BoneName = NAME_None) const;
    // Overlaps of this component's shape, placed at Pos with Rot, by channel.
    bool ComponentOverlapMulti(
        TArray<struct FOverlapResult>& OutOverlaps, const UWorld* InWorld, const FVector& Pos,
        const FQuat& Rot, ECollisionChannel TestChannel,
        const FComponentQueryParams& Params = FComponentQueryParams::DefaultComponentQueryParams) const;

    // Actors and components this component's sweeps pass through.
    void IgnoreActorWhenMoving(AActor* Actor, bool bShouldIgnore);
    void IgnoreComponentWhenMoving(UPrimitiveComponent* Component, bool bShouldIgnore);
    void ClearMoveIgnoreActors()
    {
        MoveIgnoreActors.Reset();
        ++CollisionRevision;
    }
    void ClearMoveIgnoreComponents() { MoveIgnoreComponents.Reset(); }
    const TArray<AActor*>& GetMoveIgnoreActors() const { return MoveIgnoreActors; }
    // Reflected: an entry whose object is freed becomes null.
    TArray<AActor*> MoveIgnoreActors;
    TArray<UPrimitiveComponent*> MoveIgnoreComponents;

    // ---- Physics state ------------------------------------------------------------------------
    void SetSimulatePhysics(bool bSimulate);
    bool IsSimulatingPhysics(FName BoneName = NAME_None) const
    {
        (void)BoneName;
        return bSimulatePhysics;
    }
    void SetPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent = false, FName BoneName = NAME_None);
    FVector GetPhysicsLinearVelocity(FName BoneName = NAME_None) const
    {
        (void)BoneName;
        return PhysicsLinearVelocity;
    }
    void SetAllPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent = false)
    {
        SetPhysicsLinearVelocity(NewVel, bAddToCurrent);
    }
    // Radians per second about each world axis.
    void SetPhysicsAngularVelocityInRadians(FVector NewAngVel, bool bAddToCurrent = false,
                                            FName BoneName = NAME_None);
    FVector GetPhysicsAngularVelocityInRadians(FName BoneName = NAME_None) const
    {
        (void)BoneName;
        return PhysicsAngularVelocity;
    }
    bool bSimulatePhysics = false;

    // Gravity, damping (the fraction of velocity lost per second), mass scale and centre-of-mass
    // offset (component space, unscaled cm) of the body.
    void SetEnableGravity(bool bGravityEnabled);
    bool IsGravityEnabled() const { return bEnableGravity; }
    void SetLinearDamping(float InDamping);
    float GetLinearDamping() const { return LinearDamping; }
    void SetAngularDamping(float InDamping);
    float GetAngularDamping() const { return AngularDamping; }
    void SetMassScale(FName BoneName = NAME_None, float InMassScale = 1.0f);
    float GetMassScale(FName BoneName = NAME_None) const
    {
        (void)BoneName;
        return MassScale;
    }
    void SetCenterOfMass(FVector CenterOfMassOffset, FName BoneName = NAME_None);
    FVector GetCenterOfMassOffset() const { return CenterOfMassOffset; }
    // The body's mass in kg: its volume x 0.001 kg/cm^3 x the mass scale; 0 without a body shape.
    float GetMass() const;
    // The shape of this component's rigid body (world units, scaled) and its centre in component
    // space (unscaled); false when it has none. The collision shape by default; meshes without a
    // query shape (skeletal meshes) give one of their own.
    virtual bool GetPhysicsBodyShape(FCollisionShape& OutShape, FVector& OutLocalCenter) const;
    // True while the world's physics scene holds a body of this component.
    bool HasPhysicsBody() const { return OwningPhysicsScene != nullptr; }

    bool bEnableGravity = true;
    float LinearDamping = 0.01f;
    float AngularDamping = 0.0f;
    float MassScale = 1.0f;
    FVector CenterOfMassOffset = FVector::ZeroVector;
    bool CastShadow = true;
    void SetCastShadow(bool bNewCastShadow) { CastShadow = bNewCastShadow; }

    void SetMobility(EComponentMobility::Type NewMobility) override;

    // ---- Overlaps -----------------------------------------------------------------------------
    // Brings the overlap lists up to date with the scene where the component stands now: begins
    // PendingOverlaps first (from a sweep), then begins and ends by a fresh overlap test.
    void UpdateOverlaps(const TArray<FHitResult>* PendingOverlaps = nullptr);
    // Records the overlap of this component with Other (both ways) and broadcasts the begin
    // events; nothing when they already overlap or either side does not generate overlap events.
    void BeginComponentOverlap(UPrimitiveComponent* OtherComp, int32 OtherBodyIndex = INDEX_NONE,
                               bool bFromSweep = false, const FHitResult& SweepResult = FHitResult());
    void EndComponentOverlap(UPrimitiveComponent* OtherComp, int32 OtherBodyIndex = INDEX_NONE);
    // Ends every overlap of this component (when it loses query collision or leaves the world).
    void ClearComponentOverlaps();
    bool IsOverlappingComponent(const UPrimitiveComponent* OtherComp) const;
    bool IsOverlappingActor(const AActor* Other) const;
    void GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const;
    void GetOverlappingActors(TArray<AActor*>& OverlappingActors,
                              TSubclassOf<AActor> ClassFilter = nullptr) const;
    const TArray<FOverlapInfo>& GetOverlapInfos() const { return OverlappingComponents; }
    // Reports a blocking hit: broadcasts OnComponentHit here and on the other component.
    void DispatchBlockingHit(UPrimitiveComponent* OtherComp, const FHitResult& Hit,
                             FVector NormalImpulse = FVector::ZeroVector);

    void OnRegister() override;
    void OnUnregister() override;
    void BeginPlay() override;
    void BeginDestroy() override;

    static void RegisterReflection(TClassBuilder<UPrimitiveComponent>& Class);

    // Changes with every change of the transform, shape, collision settings, registration or the
    // actors moves ignore (see the rules above).
    uint32 GetCollisionRevision() const { return CollisionRevision; }

protected:
    void OnUpdateTransform() override;
    void ApplyTeleport(ETeleportType Teleport) override;
    bool MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
                           EMoveComponentFlags MoveFlags, ETeleportType Teleport) override;
    // Adds, refreshes or removes the scene's copy as registration and collision settings say
    // (the physics scene's body too).
    void SyncCollisionScene();
    // Adds, refreshes or removes the physics scene's body as registration and settings say.
    void SyncPhysicsBody();
    FCollisionScene* GetCollisionScene() const;

    ECollisionEnabled::Type CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
    ECollisionChannel ObjectType = ECC_WorldStatic;
    FCollisionResponseContainer Responses;
    FName CollisionProfileName;
    bool bGenerateOverlapEvents = true;

public:
    // Headless: nothing is drawn; the world time the component was last drawn on screen is kept
    // for the code that reads it (tests and the host set it).
    float GetLastRenderTimeOnScreen() const { return LastRenderTimeOnScreen; }
    void SetLastRenderTimeOnScreen(float Time) { LastRenderTimeOnScreen = Time; }
    float LastRenderTimeOnScreen = -1000.0f;

protected:
private:
    void AddOverlap(UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);
    bool RemoveOverlap(UPrimitiveComponent* OtherComp);
    bool HasOtherOverlapWithActor(const AActor* OtherActor, const UPrimitiveComponent* Except) const;

    TArray<FOverlapInfo> OverlappingComponents;
    FVector PhysicsLinearVelocity = FVector::ZeroVector;
    FVector PhysicsAngularVelocity = FVector::ZeroVector;
    friend class FCollisionScene;
    friend class FPhysicsScene;
    // The physics scene that holds this component's body; the scene clears it when it goes first.
    FPhysicsScene* OwningPhysicsScene = nullptr;
    // The scene that holds this component's shape; the scene clears it when it goes first.
    FCollisionScene* OwningCollisionScene = nullptr;
    // Set while a move places the component, so that its overlaps are updated once, at the end.
    bool bDeferOverlapUpdate = false;
    uint32 CollisionRevision = 0;
};
