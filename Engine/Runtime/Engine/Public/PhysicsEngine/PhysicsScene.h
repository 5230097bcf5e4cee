// FPhysicsScene: the rigid bodies and joints of one world, on Bullet's dynamics (a discrete
// dynamics world in metres, 20 solver iterations, the world's gravity). A world that enables rigid
// bodies makes one (UWorld::GetPhysicsScene) and steps it after TG_PrePhysics with the dilated
// delta, in fixed substeps of 1/120 s (at most 8 a frame, the rest of a long frame is dropped).
//
// Rules a caller must know:
// - Bodies: a registered primitive with physics collision and a body shape has one. It is dynamic
//   while it simulates physics and is movable, kinematic while movable and not simulating (it
//   follows its component), static otherwise (planes are always static). Mass = volume x
//   0.001 kg/cm^3 x mass scale. Components keep their bodies up to date themselves
//   (UPrimitiveComponent); the scene never owns a component.
// - Two bodies collide when each blocks the other's object type, and not while a joint between
//   them disables collision.
// - After each frame's substeps the dynamic bodies' transforms and velocities are written back to
//   their components, without a sweep.
// - Joints (UPhysicsConstraintComponent): a six-degree spring joint per constraint, its frames the
//   constraint's transform in each body when made. Limited axes move within +-limit, locked ones
//   not at all, free ones freely; twist is X, swing 2 Y, swing 1 Z. Linear position drives are a
//   second joint that holds the driven axes at zero softly, an implicit spring of the drive's
//   stiffness and damping. A breakable joint breaks when the linear or angular impulse it applies
//   in one substep exceeds its threshold times the substep.
#pragma once

#include "CoreMinimal.h"
#include "Engine/CollisionShape.h"
#include "Templates/UniquePtr.h"

class UPrimitiveComponent;
class UPhysicsConstraintComponent;
class UWorld;

enum class EPhysicsBodyType : uint8
{
    None,
    Static,
    Kinematic,
    Dynamic,
};

// A joint's limits as Bullet holds them (metres and radians): per axis, a lower limit above the
// upper one means free, equal ones locked. Linear X, Y, Z; angular X (twist), Y (swing 2), Z
// (swing 1).
struct ENGINE_API FPhysicsJointLimits
{
    FVector LinearLower = FVector::ZeroVector;
    FVector LinearUpper = FVector::ZeroVector;
    FVector AngularLower = FVector::ZeroVector;
    FVector AngularUpper = FVector::ZeroVector;
    // The drive joint's spring per linear axis (stiffness 0 where not driven).
    FVector DriveStiffness = FVector::ZeroVector;
    FVector DriveDamping = FVector::ZeroVector;
    bool bCollisionDisabled = false;
};

class ENGINE_API FPhysicsScene
{
public:
    static constexpr double SubstepSeconds = 1.0 / 120.0;
    static constexpr int32 MaxSubsteps = 8;
    static constexpr int32 SolverIterations = 20;
    // Engine units per metre.
    static constexpr double UnitsPerMetre = 100.0;
    // kg per cm^3: the density that turns a body's volume into its mass.
    static constexpr double DensityKgPerCubicCm = 0.001;

    explicit FPhysicsScene(UWorld* InWorld);
    ~FPhysicsScene();
    FPhysicsScene(const FPhysicsScene&) = delete;
    FPhysicsScene& operator=(const FPhysicsScene&) = delete;

    // Adds the bodies and joints of everything already registered in the world.
    void AddRegisteredComponents();

    // ---- Bodies (UPrimitiveComponent keeps its own up to date) ---------------------------------
    // Adds, rebuilds or removes the component's body as its state says.
    void SyncBody(UPrimitiveComponent* Component);
    void RemoveBody(UPrimitiveComponent* Component);
    // The component moved (not by the scene's write-back): its body follows.
    void MoveBody(UPrimitiveComponent* Component);
    // The component's velocities changed: a dynamic body takes them.
    void SetBodyVelocity(UPrimitiveComponent* Component);
    EPhysicsBodyType GetBodyType(const UPrimitiveComponent* Component) const;
    int32 GetNumBodies() const;
    // The volume of a shape in cm^3 (0 for a line).
    static double GetShapeVolume(const FCollisionShape& Shape);

    // ---- Joints (UPhysicsConstraintComponent keeps its own up to date) -------------------------
    // Makes the constraint's joint again where it stands now, or removes it.
    void SyncConstraint(UPhysicsConstraintComponent* Constraint);
    // Brings the constraint's settings to its joint.
    void UpdateConstraint(UPhysicsConstraintComponent* Constraint);
    void RemoveConstraint(UPhysicsConstraintComponent* Constraint);
    bool HasJoint(const UPhysicsConstraintComponent* Constraint) const;
    bool GetJointLimits(const UPhysicsConstraintComponent* Constraint, FPhysicsJointLimits& OutLimits) const;

    // ---- Stepping -----------------------------------------------------------------------------
    // Runs the substeps due after DeltaSeconds more, then writes the dynamic bodies back.
    void Tick(float DeltaSeconds);
    // Substeps run by the last Tick.
    int32 GetLastSubstepCount() const;

private:
    struct FImpl;
    TUniquePtr<FImpl> Impl;
};
