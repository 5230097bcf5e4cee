// UCharacterMovementComponent: moves a character's capsule through the collision scene by simple,
// deterministic kinematics (no physics solver): walking on walkable floors with steps, falling
// under gravity with air control, flying, and custom modes left to subclasses.
//
// Rules a caller must know:
// - Its tick (TG_DuringPhysics), in this order: jump input, a pending launch (velocity set, mode
//   Falling), pending impulses and forces, acceleration from the pawn's movement input, root
//   motion (the animation's RootMotionParams for this tick, then the root-motion sources), the
//   mode's movement, rotation, then the root-motion sources' time advances and finished ones go.
// - Walking: velocity accelerates towards the input (friction GroundFriction, braking
//   BrakingDecelerationWalking without input) up to GetMaxSpeed; moves sweep the capsule, step
//   up onto ledges no higher than MaxStepHeight, slide along walls, and follow the floor down
//   by up to MaxStepHeight. A floor is walkable when its normal's Z is at least WalkableFloorZ.
//   Without a floor the character falls (or stops at the ledge when bCanWalkOffLedges is off).
//   A walking character that stands as it stood at the last floor search (capsule, its collision
//   settings and ignored actors unchanged: the same collision revision), on a floor that has not
//   changed either, with the same step height and walkable slope, keeps that floor without a new
//   search, as a character standing still does in the engine. A floor that appears under a
//   standing character is found when it next moves.
// - Falling: gravity (world gravity x GravityScale), lateral acceleration x AirControl (boosted
//   by AirControlBoostMultiplier below AirControlBoostVelocityThreshold); landing on a walkable
//   floor calls the character's Landed, then switches to Walking.
// - Root motion from animation: the character's skeletal mesh (ticking in TG_PrePhysics) hands
//   the tick's root-motion transform, in world space, to RootMotionParams before this component
//   ticks; its translation over the tick is a velocity that ConstrainAnimRootMotionVelocity may
//   change (vertical part ignored while falling; subclasses scale it), then the move of this
//   tick. The component clears it after use.
// - RequestDirectMove sets the velocity to reach for this tick (path following); it is cleared
//   after the tick and GetLastUpdateRequestedVelocity tells the last one.
// - SetWalkableFloorAngle and SetWalkableFloorZ keep each other consistent (Z = cos(angle)).
// - SetMovementMode calls the character's OnMovementModeChanged when the mode changes.
// - Avoidance (bUseRVOAvoidance; see AI/Navigation/AvoidanceManager.h): the component registers
//   with its world's avoidance manager when the flag is set (SetAvoidanceEnabled, or the flag
//   itself, seen at the next tick) and leaves it when the flag is cleared or the component is
//   unregistered. While walking, the velocity the tick computed (from input or a requested move,
//   not from root motion) is replaced by the manager's answer; a changed velocity is then kept for
//   the manager's LockTimeAfterAvoid. Every tick reports where the character went.
#pragma once

#include "AI/Navigation/NavigationAvoidanceTypes.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "GameFramework/PawnMovementComponent.h"
#include "GameFramework/RootMotionSource.h"

class ACharacter;
class UAvoidanceManager;

class ENGINE_API UCharacterMovementComponent : public UPawnMovementComponent
{
    DECLARE_CLASS(UCharacterMovementComponent, UPawnMovementComponent)
public:
    UCharacterMovementComponent();
    explicit UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer);

    NOT_OWNED ACharacter* CharacterOwner = nullptr;
    float GravityScale = 1.0f;
    float MaxStepHeight = 45.0f;
    float JumpZVelocity = 420.0f;
    float JumpOffJumpZFactor = 0.5f;
    float MaxWalkSpeed = 600.0f;
    float MaxWalkSpeedCrouched = 300.0f;
    float MaxSwimSpeed = 300.0f;
    float MaxFlySpeed = 600.0f;
    float MaxCustomMovementSpeed = 600.0f;
    float MaxAcceleration = 2048.0f;
    float MinAnalogWalkSpeed = 0.0f;
    float BrakingDecelerationWalking = 2048.0f;
    float BrakingDecelerationFalling = 0.0f;
    float BrakingDecelerationFlying = 0.0f;
    float BrakingDecelerationSwimming = 0.0f;
    float BrakingFrictionFactor = 2.0f;
    float GroundFriction = 8.0f;
    float AirControl = 0.05f;
    float AirControlBoostMultiplier = 2.0f;
    float AirControlBoostVelocityThreshold = 25.0f;
    float MaxFallSpeed = 4000.0f;
    float FallingLateralFriction = 0.0f;
    float Mass = 100.0f;
    FRotator RotationRate = FRotator(0.0, 360.0, 0.0);
    bool bOrientRotationToMovement = false;
    bool bUseControllerDesiredRotation = false;
    bool bCanWalkOffLedges = true;
    bool bNotifyApex = false;
    bool bWantsToCrouch = false;
    float CrouchedHalfHeight = 40.0f;
    EMovementMode DefaultLandMovementMode = MOVE_Walking;
    EMovementMode DefaultWaterMovementMode = MOVE_Swimming;
    EMovementMode MovementMode = MOVE_Walking;
    uint8 CustomMovementMode = 0;
    FVector PendingLaunchVelocity = FVector::ZeroVector;

    // ---- Direct moves -------------------------------------------------------------------------
    // Moves by InVelocity x DeltaSeconds in one sweep, sliding along what blocks it (stepping up
    // only while on the ground); the velocity is kept. The movement mode is not consulted.
    void MoveSmooth(const FVector& InVelocity, float DeltaSeconds);

    // ---- Mode ---------------------------------------------------------------------------------
    virtual void SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode = 0);
    void SetDefaultMovementMode();
    bool IsFalling() const override { return MovementMode == MOVE_Falling; }
    bool IsMovingOnGround() const override
    {
        return MovementMode == MOVE_Walking || MovementMode == MOVE_NavWalking;
    }
    bool IsFlying() const override { return MovementMode == MOVE_Flying; }
    bool IsSwimming() const override { return MovementMode == MOVE_Swimming; }
    bool IsWalking() const { return IsMovingOnGround(); }
    bool IsCrouching() const override { return bIsCrouched; }
    bool IsCustomMovementMode(uint8 InCustomMovementMode) const
    {
        return MovementMode == MOVE_Custom && CustomMovementMode == InCustomMovementMode;
    }

    // ---- Speeds and gravity -------------------------------------------------------------------
    float GetMaxSpeed() const override;
    float GetMaxAcceleration() const { return MaxAcceleration; }
    float GetGravityZ() const override;
    FVector GetCurrentAcceleration() const { return Acceleration; }
    FVector GetLastUpdateVelocity() const { return LastUpdateVelocity; }
    FVector GetLastUpdateRequestedVelocity() const { return LastUpdateRequestedVelocity; }
    // Path following: the velocity wanted for the next tick.
    void RequestDirectMove(const FVector& MoveVelocity, bool bForceMaxSpeed);
    bool HasRequestedVelocity() const { return bHasRequestedVelocity; }

    // ---- Root motion --------------------------------------------------------------------------
    // The animation's root motion of the coming tick (see the rules above).
    FRootMotionMovementParams RootMotionParams;
    bool HasAnimRootMotion() const { return RootMotionParams.bHasRootMotion; }
    // The velocity the animation's root motion asks for, before it is used: falling keeps the
    // current vertical velocity (gravity rules the fall). Subclasses scale it here.
    virtual FVector ConstrainAnimRootMotionVelocity(const FVector& RootMotionVelocity,
                                                    const FVector& CurrentVelocity) const;
    FRootMotionSourceGroup CurrentRootMotion;
    uint16 ApplyRootMotionSource(TSharedPtr<FRootMotionSource> SourcePtr);
    TSharedPtr<FRootMotionSource> GetRootMotionSource(FName InstanceName) const;
    TSharedPtr<FRootMotionSource> GetRootMotionSourceByID(uint16 RootMotionSourceID) const;
    void RemoveRootMotionSource(FName InstanceName);
    void RemoveRootMotionSourceByID(uint16 RootMotionSourceID);
    bool HasRootMotionSources() const { return CurrentRootMotion.HasActiveRootMotionSources(); }

    // ---- Floor --------------------------------------------------------------------------------
    // The floor under the capsule: a walkable blocking hit within MaxStepHeight below it.
    bool FindFloor(FHitResult& OutFloorHit) const;
    bool IsWalkable(const FHitResult& Hit) const;
    const FHitResult& GetCurrentFloor() const { return CurrentFloor; }

    // ---- Floor --------------------------------------------------------------------------------
    void SetWalkableFloorAngle(float InWalkableFloorAngle);
    float GetWalkableFloorAngle() const { return WalkableFloorAngle; }
    void SetWalkableFloorZ(float InWalkableFloorZ);
    float GetWalkableFloorZ() const { return WalkableFloorZ; }

    // ---- Avoidance ----------------------------------------------------------------------------
    bool bUseRVOAvoidance = false;
    // How far around it (on the ground plane) the character looks for agents to avoid.
    float AvoidanceConsiderationRadius = 500.0f;
    // 0..1: how much right of way the character has (see UAvoidanceManager).
    float AvoidanceWeight = 0.5f;
    // The groups the character belongs to, avoids and ignores.
    FNavAvoidanceMask AvoidanceGroup{1};
    FNavAvoidanceMask GroupsToAvoid{-1};
    FNavAvoidanceMask GroupsToIgnore{0};
    // The velocity kept while AvoidanceLockTimer runs.
    FVector AvoidanceLockVelocity = FVector::ZeroVector;
    float AvoidanceLockTimer = 0.0f;

    void SetAvoidanceEnabled(bool bEnable);
    // 0 while not registered with the avoidance manager.
    int32 GetRVOAvoidanceUID() const { return AvoidanceUID; }
    void SetRVOAvoidanceUID(int32 UID) { AvoidanceUID = UID; }
    float GetRVOAvoidanceWeight() const { return AvoidanceWeight; }
    void SetRVOAvoidanceWeight(float Weight) { AvoidanceWeight = Weight; }
    float GetRVOAvoidanceConsiderationRadius() const { return AvoidanceConsiderationRadius; }
    // The capsule's radius and half height (0 without a capsule), and its centre.
    float GetRVOAvoidanceRadius() const;
    float GetRVOAvoidanceHeight() const { return GetCapsuleHalfHeight(); }
    FVector GetRVOAvoidanceOrigin() const;
    FVector GetVelocityForRVOConsideration() const { return Velocity; }
    int32 GetAvoidanceGroupMask() const { return AvoidanceGroup.Packed; }
    int32 GetGroupsToAvoidMask() const { return GroupsToAvoid.Packed; }
    int32 GetGroupsToIgnoreMask() const { return GroupsToIgnore.Packed; }
    void SetAvoidanceGroup(int32 GroupFlags)
    {
        AvoidanceGroup.SetFlagsDirectly(static_cast<uint32>(GroupFlags));
    }
    void SetAvoidanceGroupMask(const FNavAvoidanceMask& GroupMask) { AvoidanceGroup = GroupMask; }
    void SetGroupsToAvoid(int32 GroupFlags)
    {
        GroupsToAvoid.SetFlagsDirectly(static_cast<uint32>(GroupFlags));
    }
    void SetGroupsToAvoidMask(const FNavAvoidanceMask& GroupMask) { GroupsToAvoid = GroupMask; }
    void SetGroupsToIgnore(int32 GroupFlags)
    {
        GroupsToIgnore.SetFlagsDirectly(static_cast<uint32>(GroupFlags));
    }
    void SetGroupsToIgnoreMask(const FNavAvoidanceMask& GroupMask) { GroupsToIgnore = GroupMask; }
    // Keeps the present velocity for Duration seconds; the other agents treat it as fixed meanwhile.
    void SetAvoidanceVelocityLock(UAvoidanceManager* Avoidance, float Duration);

    // ---- Jump, launch, crouch -----------------------------------------------------------------
    // Jumps when allowed: Z velocity set to JumpZVelocity, mode Falling. False otherwise.
    virtual bool DoJump(bool bReplayingMoves);
    virtual bool CanAttemptJump() const;
    // Stored; applied at the next tick.
    virtual void Launch(const FVector& LaunchVel);
    virtual bool HandlePendingLaunch();
    virtual void Crouch(bool bClientSimulation = false);
    virtual void UnCrouch(bool bClientSimulation = false);
    void AddImpulse(FVector Impulse, bool bVelocityChange = false);
    void AddForce(FVector Force);
    void StopMovementImmediately() override;
    void DisableMovement() { SetMovementMode(MOVE_None); }

    void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;
    void OnUnregister() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

protected:
    virtual void OnMovementModeChanged(EMovementMode PreviousMovementMode, uint8 PreviousCustomMode);
    virtual void PhysWalking(float DeltaTime);
    virtual void PhysFalling(float DeltaTime);
    virtual void PhysFlying(float DeltaTime);
    // Custom modes: nothing here; subclasses move the character.
    virtual void PhysCustom(float DeltaTime) { (void)DeltaTime; }
    // Velocity towards the acceleration, with friction, braking and the mode's max speed; then
    // avoidance, when it is on.
    void CalcVelocity(float DeltaTime, float Friction, float BrakingDeceleration);
    // The avoidance manager's velocity in place of the computed one (walking, with a velocity).
    virtual void CalcAvoidanceVelocity(float DeltaTime);
    // Registers with or leaves the avoidance manager as bUseRVOAvoidance says.
    void SyncAvoidanceRegistration();
    // Reports the tick's outcome to the avoidance manager when the velocity step did not.
    void UpdateDefaultAvoidance();
    UAvoidanceManager* GetAvoidanceManager() const;
    // Sweeps by Delta; on a block tries a step up (walking) or slides along the surface.
    void MoveWithCollision(const FVector& Delta, bool bCanStepUp, FHitResult& OutHit);
    bool StepUp(const FVector& Delta, const FHitResult& Hit);
    void SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit,
                           bool bHorizontalOnly);
    void ProcessLanded(const FHitResult& Hit);
    void PhysicsRotation(float DeltaTime);
    // The root-motion velocity of this tick: true when it replaces the movement's own.
    bool ComputeRootMotionVelocity(float DeltaTime, FVector& OutVelocity, bool& bOutAffectsVertical);
    void AdvanceRootMotionSources(float DeltaTime);
    float GetCapsuleHalfHeight() const;

private:
    float WalkableFloorAngle = 44.765f;
    float WalkableFloorZ = 0.71f;
    FVector Acceleration = FVector::ZeroVector;
    FVector PendingImpulseToApply = FVector::ZeroVector;
    FVector PendingForceToApply = FVector::ZeroVector;
    bool bIsCrouched = false;
    bool bHasRequestedVelocity = false;
    FVector RequestedVelocity = FVector::ZeroVector;
    FVector LastUpdateRequestedVelocity = FVector::ZeroVector;
    FVector LastUpdateVelocity = FVector::ZeroVector;
    FVector AdditiveRootMotionVelocity = FVector::ZeroVector;
    FHitResult CurrentFloor;

    // The last floor search of the walking mode and what it was made for (see the rules above).
    struct FFloorSearch
    {
        bool bValid = false;
        FHitResult Floor;
        TWeakObjectPtr<UPrimitiveComponent> Capsule;
        uint32 CapsuleRevision = 0;
        TWeakObjectPtr<UPrimitiveComponent> FloorComponent;
        uint32 FloorRevision = 0;
        float StepHeight = 0.0f;
        float FloorZ = 0.0f;
    };
    FFloorSearch LastFloorSearch;
    // The floor under the capsule: the last search's when it still holds, a new search otherwise.
    bool FindFloorOrReuse(FHitResult& OutFloorHit);
    int32 AvoidanceUID = 0;
    bool bWasAvoidanceUpdated = false;
};
