// USceneComponent: a component with a transform, attached in a tree under its actor's root.
//
// Rules a caller must know:
// - The relative transform is relative to the attach parent (or its socket); the world transform
//   (GetComponentTransform) is kept up to date on every change, for the whole subtree.
// - With bAbsoluteLocation / bAbsoluteRotation / bAbsoluteScale the part is taken as world space.
// - Sockets are named relative transforms on the component (SetSocketTransform); a scene
//   component answers its own transform for an unknown socket name, as a socketless mesh does.
// - Bounds follow the world transform: every change of it recomputes them (CalcBounds).
// - Every move goes through MoveComponent. A plain scene component has no collision geometry, so
//   its sweeps never hit; a primitive component sweeps its shape (see UPrimitiveComponent).
#pragma once

#include "Components/ActorComponent.h"
#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

struct FHitResult;
class USceneComponent;
template <class T> class TClassBuilder;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FIsRootComponentChanged, USceneComponent*, UpdatedComponent,
                                             bool, bIsRootComponent);

// Options of MoveComponent.
enum EMoveComponentFlags : uint8
{
    MOVECOMP_NoFlags = 0,
    MOVECOMP_IgnoreBases = 1 << 0,
    MOVECOMP_SkipPhysicsMove = 1 << 1,
    MOVECOMP_NeverIgnoreBlockingOverlaps = 1 << 2,
    MOVECOMP_DisableBlockingOverlapDispatch = 1 << 3,
};

class ENGINE_API USceneComponent : public UActorComponent
{
    DECLARE_CLASS(USceneComponent, UActorComponent)
public:
    USceneComponent();
    explicit USceneComponent(const FObjectInitializer& ObjectInitializer);

    // ---- Relative transform -------------------------------------------------------------------
    const FVector& GetRelativeLocation() const { return RelativeLocation; }
    const FRotator& GetRelativeRotation() const { return RelativeRotation; }
    const FVector& GetRelativeScale3D() const { return RelativeScale3D; }
    FTransform GetRelativeTransform() const;
    void SetRelativeLocation(const FVector& NewLocation, bool bSweep = false,
                             FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeRotation(const FRotator& NewRotation, bool bSweep = false,
                             FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeRotation(const FQuat& NewRotation, bool bSweep = false,
                             FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation,
                                        bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                                        ETeleportType Teleport = ETeleportType::None);
    void SetRelativeScale3D(const FVector& NewScale3D);
    void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false,
                              FHitResult* OutSweepHitResult = nullptr,
                              ETeleportType Teleport = ETeleportType::None);
    void AddRelativeLocation(const FVector& DeltaLocation);
    void AddRelativeRotation(const FRotator& DeltaRotation);
    void AddLocalOffset(const FVector& DeltaLocation, bool bSweep = false,
                        FHitResult* OutSweepHitResult = nullptr,
                        ETeleportType Teleport = ETeleportType::None);
    void AddLocalRotation(const FRotator& DeltaRotation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void AddLocalTransform(const FTransform& DeltaTransform);
    void ResetRelativeTransform();

    // ---- World transform ----------------------------------------------------------------------
    const FTransform& GetComponentTransform() const { return ComponentToWorld; }
    FVector GetComponentLocation() const { return ComponentToWorld.GetLocation(); }
    FRotator GetComponentRotation() const { return ComponentToWorld.Rotator(); }
    FQuat GetComponentQuat() const { return ComponentToWorld.GetRotation(); }
    FVector GetComponentScale() const { return ComponentToWorld.GetScale3D(); }
    FTransform K2_GetComponentToWorld() const { return ComponentToWorld; }
    FVector K2_GetComponentLocation() const { return GetComponentLocation(); }
    FRotator K2_GetComponentRotation() const { return GetComponentRotation(); }
    void SetWorldLocation(const FVector& NewLocation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(const FRotator& NewRotation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(const FQuat& NewRotation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldScale3D(const FVector& NewScale);
    void SetWorldLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation,
                                     bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                                     ETeleportType Teleport = ETeleportType::None);
    void SetWorldLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation,
                                     bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                                     ETeleportType Teleport = ETeleportType::None);
    void SetWorldTransform(const FTransform& NewTransform, bool bSweep = false,
                           FHitResult* OutSweepHitResult = nullptr,
                           ETeleportType Teleport = ETeleportType::None);
    void AddWorldOffset(const FVector& DeltaLocation, bool bSweep = false,
                        FHitResult* OutSweepHitResult = nullptr,
                        ETeleportType Teleport = ETeleportType::None);
    void AddWorldRotation(const FRotator& DeltaRotation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void AddWorldRotation(const FQuat& DeltaRotation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void AddWorldTransform(const FTransform& DeltaTransform);
    FVector GetForwardVector() const;
    FVector GetRightVector() const;
    FVector GetUpVector() const;
    FVector GetComponentVelocity() const { return ComponentVelocity; }
    void SetComponentVelocity(const FVector& NewVelocity) { ComponentVelocity = NewVelocity; }

    void SetUsingAbsoluteLocation(bool bInAbsoluteLocation);
    void SetUsingAbsoluteRotation(bool bInAbsoluteRotation);
    void SetUsingAbsoluteScale(bool bInAbsoluteScale);
    bool IsUsingAbsoluteLocation() const { return bAbsoluteLocation; }
    bool IsUsingAbsoluteRotation() const { return bAbsoluteRotation; }
    bool IsUsingAbsoluteScale() const { return bAbsoluteScale; }

    // Moves by Delta in world space and turns to NewRotation. With bSweep the move stops at the
    // first blocking hit (reported in OutHit; Time 1 without one). True when the call was handled.
    bool MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                       FHitResult* OutHit = nullptr, EMoveComponentFlags MoveFlags = MOVECOMP_NoFlags,
                       ETeleportType Teleport = ETeleportType::None);
    bool MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep,
                       FHitResult* OutHit = nullptr, EMoveComponentFlags MoveFlags = MOVECOMP_NoFlags,
                       ETeleportType Teleport = ETeleportType::None);

    // Recomputes the world transform (and bounds) of this component and everything attached below it.
    void UpdateComponentToWorld();

    // ---- Bounds -------------------------------------------------------------------------------
    // The bounds in world space, kept with the world transform (and refreshed by size changes).
    FBoxSphereBounds Bounds;
    // The bounds this component would have with the given transform: a point at its location for a
    // component without extent (primitives with a shape or a mesh override it).
    virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const;
    FBoxSphereBounds CalcLocalBounds() const { return CalcBounds(FTransform::Identity); }
    void UpdateBounds() { Bounds = CalcBounds(ComponentToWorld); }

    // ---- Attachment ---------------------------------------------------------------------------
    // Attaches to Parent (or its socket). False for a null parent, this component, or a parent
    // attached below this component.
    bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules,
                           FName SocketName = NAME_None);
    // Before registration: the parent to attach to at registration (keeps the relative transform).
    void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
    void DetachFromComponent(const FDetachmentTransformRules& DetachmentRules);
    USceneComponent* GetAttachParent() const { return AttachParent; }
    FName GetAttachSocketName() const { return AttachSocketName; }
    AActor* GetAttachParentActor() const;
    const TArray<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }
    void GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const;
    int32 GetNumChildrenComponents() const { return AttachChildren.Num(); }
    USceneComponent* GetChildComponent(int32 ChildIndex) const;
    void GetParentComponents(TArray<USceneComponent*>& Parents) const;
    bool IsAttachedTo(const USceneComponent* TestComp) const;

    // ---- Sockets ------------------------------------------------------------------------------
    // Adds or replaces a named socket, relative to this component.
    void SetSocketTransform(FName SocketName, const FTransform& RelativeTransform);
    bool RemoveSocket(FName SocketName);
    virtual bool DoesSocketExist(FName SocketName) const;
    virtual bool HasAnySockets() const { return !Sockets.IsEmpty(); }
    virtual void GetAllSocketNames(TArray<FName>& OutSocketNames) const;
    TArray<FName> GetAllSocketNames() const;
    // The socket's transform in the given space; the component's own for an unknown socket.
    virtual FTransform GetSocketTransform(FName SocketName,
                                          ERelativeTransformSpace TransformSpace = RTS_World) const;
    FVector GetSocketLocation(FName SocketName) const;
    FRotator GetSocketRotation(FName SocketName) const;
    FQuat GetSocketQuaternion(FName SocketName) const;

    // ---- Visibility ---------------------------------------------------------------------------
    void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
    void ToggleVisibility(bool bPropagateToChildren = false)
    {
        SetVisibility(!bVisible, bPropagateToChildren);
    }
    bool IsVisible() const { return bVisible && !bHiddenInGame; }
    bool GetVisibleFlag() const { return bVisible; }
    void SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren = false);
    bool IsHiddenInGame() const { return bHiddenInGame; }
    virtual void OnVisibilityChanged() {}
    virtual void OnHiddenInGameChanged() {}

    // ---- Mobility -----------------------------------------------------------------------------
    // Movable by default. Recorded for the physics scene: only a movable primitive simulates.
    EComponentMobility::Type Mobility = EComponentMobility::Movable;
    virtual void SetMobility(EComponentMobility::Type NewMobility) { Mobility = NewMobility; }
    EComponentMobility::Type GetMobility() const { return Mobility; }

    FIsRootComponentChanged IsRootComponentChanged;

    void OnRegister() override;
    void OnUnregister() override;
    void OnComponentDestroyed(bool bDestroyingHierarchy) override;
    void BeginDestroy() override;

    static void RegisterReflection(TClassBuilder<USceneComponent>& Class);

protected:
    // Called after the world transform changed (this component's own, not its children's).
    virtual void OnUpdateTransform() {}
    // The move itself: here a plain transform change (no geometry, no hit).
    virtual bool MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                                   FHitResult* OutHit, EMoveComponentFlags MoveFlags, ETeleportType Teleport);
    // A move without a sweep with the given teleport kind: nothing here (primitives reset their
    // velocity for ETeleportType::ResetPhysics).
    virtual void ApplyTeleport(ETeleportType Teleport) { (void)Teleport; }
    // Sets the world location and rotation without a sweep (the end of every move).
    void SetWorldLocationAndRotationNoSweep(const FVector& NewLocation, const FQuat& NewRotation);

    FVector RelativeLocation = FVector::ZeroVector;
    FRotator RelativeRotation = FRotator::ZeroRotator;
    FVector RelativeScale3D = FVector::OneVector;
    FVector ComponentVelocity = FVector::ZeroVector;
    bool bAbsoluteLocation = false;
    bool bAbsoluteRotation = false;
    bool bAbsoluteScale = false;
    bool bVisible = true;
    bool bHiddenInGame = false;

private:
    friend class AActor;

    // The world transform of the attachment point: the parent's (socket) transform or identity.
    FTransform GetAttachPointTransform() const;
    FTransform ComputeWorldTransform(const FTransform& NewRelative) const;
    // A sweep to where the given relative location and rotation put this component.
    void SweepToRelative(const FVector& NewLocation, const FRotator& NewRotation,
                         FHitResult* OutSweepHitResult, ETeleportType Teleport);
    void SetRelativeFromWorld(const FTransform& NewWorld);
    void PropagateTransformToChildren();

    NOT_OWNED USceneComponent* AttachParent = nullptr;
    FName AttachSocketName;
    NOT_OWNED TArray<USceneComponent*> AttachChildren;
    TMap<FName, FTransform> Sockets;
    FTransform ComponentToWorld;
};
