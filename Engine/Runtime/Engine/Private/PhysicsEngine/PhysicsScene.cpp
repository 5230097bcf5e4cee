/*
 * Runs a world's rigid bodies and joints in Bullet and keeps them matched to the engine's
 * primitive and constraint components. Component changes come in through the sync, move and update
 * calls, which reduce a primitive to a comparable description and rebuild its Bullet objects when
 * that description differs. Tick cuts frame time into fixed substeps, breaks overloaded joints
 * after each one, then writes the dynamic bodies' motion back to their components. FImpl owns the
 * Bullet world, the bodies and joints keyed by component, and the list of constraints, some of
 * which may still wait for a body. Joints refer to bodies, so bodies are made first and joints are
 * removed first.
 */
#include "PhysicsEngine/PhysicsScene.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace
{
constexpr double MetresPerUnit = 1.0 / FPhysicsScene::UnitsPerMetre;
// A lower limit above the upper one leaves a Bullet axis free.
constexpr double FreeLower = 1.0;
constexpr double FreeUpper = -1.0;
// Dynamic bodies rest (and stop being integrated) once slower than these for two seconds.
constexpr double SleepLinearMetresPerSecond = 0.01;
constexpr double SleepAngularRadiansPerSecond = 0.05;
// The share of its error a joint takes back each substep.
constexpr double JointErrorReduction = 0.8;
// The most constraint force mixing a drive gets (Bullet's solver diverges at 1).
constexpr double MaxDriveMixing = 0.5;

// For lengths and linear velocities. Unit directions and angular velocities must not go through
// here, as the scale would shrink them.
btVector3 ToBtMetres(const FVector& V)
{
    return btVector3(V.X, V.Y, V.Z) * MetresPerUnit;
}

FVector FromBtMetres(const btVector3& V)
{
    return FVector(V.x(), V.y(), V.z()) * FPhysicsScene::UnitsPerMetre;
}

// Converts without scaling: right for angular velocities and angles, while a length passed through
// here stays in metres.
FVector FromBt(const btVector3& V)
{
    return FVector(V.x(), V.y(), V.z());
}

btQuaternion ToBt(const FQuat& Q)
{
    return btQuaternion(Q.X, Q.Y, Q.Z, Q.W);
}

FQuat FromBt(const btQuaternion& Q)
{
    return FQuat(Q.x(), Q.y(), Q.z(), Q.w());
}

// The engine's damping (velocity scaled by 1 / (1 + dt x damping) each step) as Bullet's (scaled by
// (1 - damping)^dt).
double ToBulletDamping(float Damping)
{
    if (Damping <= 0.0f)
    {
        return 0.0;
    }
    // Bullet scales velocity by (1 - d)^Step, so setting that equal to 1 / (1 + Step x Damping)
    // and solving for d gives the line below. With a Step of 0.01 and a Damping of 1, d is 1 -
    // 1.01^-100, about 0.63. The upper clamp keeps d under 1 for very large dampings.
    const double Step = FPhysicsScene::SubstepSeconds;
    return FMath::Clamp(1.0 - FMath::Pow(1.0 + Step * Damping, -1.0 / Step), 0.0, 0.999999);
}

// What a component's body is made of: everything but its transform and velocities.
struct FBodyDesc
{
    // None is what DescribeBody's early returns leave behind, and SyncBody reads it as "this
    // component has no body".
    EPhysicsBodyType Type = EPhysicsBodyType::None;
    // BuildShape applies no component scale to the extents, so they have to arrive here already
    // scaled.
    FCollisionShape Shape;
    bool bPlane = false;
    FVector PlaneNormal = FVector::ZeroVector;
    // The plane's distance from the world origin along its normal, in engine units. A plane's
    // position lives here, not in its body's transform.
    double PlaneConstant = 0.0;
    // Component space: the shape's centre (unscaled) and the centre-of-mass offset from it.
    FVector LocalCenter = FVector::ZeroVector;
    FVector CenterOfMassOffset = FVector::ZeroVector;
    double Mass = 0.0;
    bool bGravity = true;
    float LinearDamping = 0.0f;
    float AngularDamping = 0.0f;
    ECollisionChannel ObjectType = ECC_WorldStatic;
    FCollisionResponseContainer Responses;

    // SyncBody skips its rebuild and MoveBody takes its short path when this holds, so a field
    // added to the struct but left out here could change without reaching Bullet. The comparison
    // is exact, with no tolerance.
    bool operator==(const FBodyDesc& Other) const
    {
        return Type == Other.Type && Shape.ShapeType == Other.Shape.ShapeType &&
               Shape.Extent == Other.Shape.Extent && bPlane == Other.bPlane &&
               PlaneNormal == Other.PlaneNormal && PlaneConstant == Other.PlaneConstant &&
               LocalCenter == Other.LocalCenter && CenterOfMassOffset == Other.CenterOfMassOffset &&
               Mass == Other.Mass && bGravity == Other.bGravity && LinearDamping == Other.LinearDamping &&
               AngularDamping == Other.AngularDamping && ObjectType == Other.ObjectType &&
               Responses == Other.Responses;
    }
};

// Reads a component's current state into a description. It changes nothing, so SyncBody and
// MoveBody can both call it to see whether the existing body still fits.
FBodyDesc DescribeBody(const UPrimitiveComponent& Component)
{
    FBodyDesc Desc;
    if (!Component.IsRegistered() || !IsValid(&Component) || Component.IsTemplate() ||
        !Component.IsPhysicsCollisionEnabled())
    {
        return Desc;
    }
    Desc.ObjectType = Component.GetCollisionObjectType();
    Desc.Responses = Component.GetCollisionResponseToChannels();
    FVector PlaneNormal;
    // Planes are settled before ordinary shapes and are Static whatever the component's mobility.
    // Mass, damping and shape keep their defaults, as a plane needs none of them.
    if (Component.GetCollisionPlaneNormal(PlaneNormal))
    {
        Desc.Type = EPhysicsBodyType::Static;
        Desc.bPlane = true;
        Desc.PlaneNormal = PlaneNormal;
        // The dot product of normal and location: a floor with normal (0, 0, 1) at height 50 gets
        // 50, and sliding it sideways leaves the value alone.
        Desc.PlaneConstant = PlaneNormal | Component.GetComponentLocation();
        return Desc;
    }
    // A component without a body shape, or with a line, leaves the type at None and so gets no
    // body.
    if (!Component.GetPhysicsBodyShape(Desc.Shape, Desc.LocalCenter) || Desc.Shape.IsLine())
    {
        return Desc;
    }
    Desc.CenterOfMassOffset = Component.GetCenterOfMassOffset();
    Desc.Mass = Component.GetMass();
    Desc.bGravity = Component.IsGravityEnabled();
    Desc.LinearDamping = Component.GetLinearDamping();
    Desc.AngularDamping = Component.GetAngularDamping();
    // Mobility decides first. A component that is not Movable is Static even if it asks to
    // simulate; a Movable one is Dynamic when it simulates and has mass, and Kinematic otherwise.
    // A mass of zero has to stay out of Dynamic because Bullet reads it as immovable.
    const bool bMovable = Component.GetMobility() == EComponentMobility::Movable;
    if (bMovable && Component.bSimulatePhysics && Desc.Mass > 0.0)
    {
        Desc.Type = EPhysicsBodyType::Dynamic;
    }
    else
    {
        Desc.Type = bMovable ? EPhysicsBodyType::Kinematic : EPhysicsBodyType::Static;
    }
    return Desc;
}

// Where the body's centre of mass sits in component space, scaled: what lies between the
// component's origin and the body's origin, in the component's rotation.
FVector CenterOfMassFromOrigin(const UPrimitiveComponent& Component, const FBodyDesc& Desc)
{
    // The scale acts on the shape's centre but not on the offset. With a scale of 2, a centre at
    // (0, 0, 10) and an offset of (0, 0, -3) the result is (0, 0, 17). BodyTransformOf adds this
    // vector and WriteBack subtracts it, so both must use the same one.
    return Component.GetComponentScale() * Desc.LocalCenter + Desc.CenterOfMassOffset;
}

// The user pointer is set once, when SyncBody makes the rigid body.
UPrimitiveComponent* ComponentOf(const btCollisionObject* Object)
{
    return Object ? static_cast<UPrimitiveComponent*>(Object->getUserPointer()) : nullptr;
}

// Two bodies meet when at least one moves and each blocks the other's object type.
struct FBlockingPairFilter : public btOverlapFilterCallback
{
    // Replaces Bullet's own group and mask test. Bullet asks when two bounds begin to overlap and
    // then keeps the pair, so a later change of response or object type counts only once the body
    // has been taken out and added again. ApplyDesc does that, which is why both settings are part
    // of FBodyDesc.
    bool needBroadphaseCollision(btBroadphaseProxy* Proxy0, btBroadphaseProxy* Proxy1) const override
    {
        const btCollisionObject* Object0 = static_cast<const btCollisionObject*>(Proxy0->m_clientObject);
        const btCollisionObject* Object1 = static_cast<const btCollisionObject*>(Proxy1->m_clientObject);
        if (Object0->isStaticOrKinematicObject() && Object1->isStaticOrKinematicObject())
        {
            return false;
        }
        const UPrimitiveComponent* Component0 = ComponentOf(Object0);
        const UPrimitiveComponent* Component1 = ComponentOf(Object1);
        // Both directions have to say Block: if A blocks B's type but B ignores A's, the two pass
        // through each other.
        return Component0 && Component1 &&
               Component0->GetCollisionResponseToChannel(Component1->GetCollisionObjectType()) == ECR_Block &&
               Component1->GetCollisionResponseToChannel(Component0->GetCollisionObjectType()) == ECR_Block;
    }
};

// A limit of 0 gives the range [0, 0], which locks the axis; a positive one lets it move that far
// either way from the joint's frame.
void SetBulletLimit(btGeneric6DofSpring2Constraint& Joint, int32 Axis, bool bFree, double Limit)
{
    if (bFree)
    {
        Joint.setLimit(Axis, FreeLower, FreeUpper);
    }
    else
    {
        Joint.setLimit(Axis, -Limit, Limit);
    }
}

void SetLinearMotion(btGeneric6DofSpring2Constraint& Joint, int32 Axis, ELinearConstraintMotion::Type Motion,
                     double LimitMetres)
{
    // A motion that is neither free nor limited passes 0 and is therefore locked.
    SetBulletLimit(Joint, Axis, Motion == ELinearConstraintMotion::LCM_Free,
                   Motion == ELinearConstraintMotion::LCM_Limited ? LimitMetres : 0.0);
}

void SetAngularMotion(btGeneric6DofSpring2Constraint& Joint, int32 Axis,
                      EAngularConstraintMotion::Type Motion, float LimitDegrees)
{
    // Bullet keeps angles in (-pi, pi]: a limit of half a turn or more is no limit.
    const double Limit = FMath::DegreesToRadians(FMath::Clamp(static_cast<double>(LimitDegrees), 0.0, 179.9));
    // Bullet numbers the three linear axes 0 to 2 and the angular ones 3 to 5, hence the shift. A
    // limited axis set to 200 degrees is held at 179.9, about 3.14 radians.
    SetBulletLimit(Joint, Axis + 3, Motion == EAngularConstraintMotion::ACM_Free,
                   Motion == EAngularConstraintMotion::ACM_Limited ? Limit : 0.0);
}
} // namespace

// The Bullet world and everything made in it. Bodies and joints are held by unique_ptr, so their
// addresses survive a rehash of the maps; Bullet and the joints keep raw pointers to them.
struct FPhysicsScene::FImpl
{
    // One component's body. The rigid body points at the compound and the compound at the shape
    // without owning them, so the members are declared in that order and are destroyed in reverse,
    // users first.
    struct FBody
    {
        UPrimitiveComponent* Component = nullptr;
        // The order bodies were made in (see InMadeOrder).
        uint64 Serial = 0;
        // The description last applied, against which SyncBody and MoveBody measure the
        // component's present state.
        FBodyDesc Desc;
        std::unique_ptr<btCollisionShape> Shape;
        // The shape placed about the centre of mass (null for a plane, which is its own root).
        std::unique_ptr<btCompoundShape> Compound;
        std::unique_ptr<btRigidBody> Rigid;
    };

    // One constraint's joint, present only while the bodies it names exist. It must stay at one
    // address, because Bullet writes into its feedback members through raw pointers.
    struct FJoint
    {
        UPhysicsConstraintComponent* Constraint = nullptr;
        // The order joints were made in (see InMadeOrder).
        uint64 Serial = 0;
        // Bullet's second body; the first is null when the joint holds one body to the world.
        FBody* First = nullptr;
        FBody* Second = nullptr;
        // The constraint's frame as seen from each body's centre of mass, measured once in
        // MakeJoint. BuildBulletJoints reuses them, so a change of settings does not measure the
        // pivot again. The first is set only when there is a first body.
        btTransform FrameInFirst;
        btTransform FrameInSecond;
        std::unique_ptr<btGeneric6DofSpring2Constraint> Limits;
        // A second Bullet joint over the same frames, so one axis can have a hard limit and a soft
        // drive at once. Null when the constraint has no linear drive.
        std::unique_ptr<btGeneric6DofSpring2Constraint> Drive;
        btJointFeedback LimitsFeedback;
        btJointFeedback DriveFeedback;
        // What was asked for on each driven axis and zero on the others. These are kept for
        // GetJointLimits; the solver works from the values BuildBulletJoints derives.
        FVector DriveStiffness = FVector::ZeroVector;
        FVector DriveDamping = FVector::ZeroVector;
    };

    // The entries of Bodies or Joints in the order they were made. The maps are keyed by address, so
    // that their own order changes from run to run; the order joints are rebuilt, removed or broken
    // in, and bodies written back in, changes what Bullet's solver does, and a replay of the same
    // steps must give the same motion.
    template <class TKey, class TEntry>
    static std::vector<TEntry*> InMadeOrder(const std::unordered_map<TKey, std::unique_ptr<TEntry>>& Map)
    {
        // The result is a snapshot of raw pointers. Callers may change entries while walking it,
        // but an entry erased from the map leaves a dangling pointer here, so loops that erase
        // first collect the components.
        std::vector<TEntry*> Entries;
        Entries.reserve(Map.size());
        for (const auto& Pair : Map)
        {
            Entries.push_back(Pair.second.get());
        }
        std::sort(Entries.begin(), Entries.end(),
                  [](const TEntry* A, const TEntry* B) { return A->Serial < B->Serial; });
        return Entries;
    }

    explicit FImpl(UWorld* InWorld)
        : World(InWorld), Dispatcher(&CollisionConfiguration),
          DynamicsWorld(&Dispatcher, &Broadphase, &Solver, &CollisionConfiguration)
    {
        // Bullet keeps this pointer without owning the filter, which is why PairFilter is a
        // member.
        Broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&PairFilter);
        DynamicsWorld.getSolverInfo().m_numIterations = SolverIterations;
        // Gravity starts at zero and Tick brings in the world's value before the first substep.
        DynamicsWorld.setGravity(btVector3(0.0, 0.0, 0.0));
    }

    FBody* FindBody(const UPrimitiveComponent* Component)
    {
        const auto Found = Bodies.find(Component);
        return Found != Bodies.end() ? Found->second.get() : nullptr;
    }

    // The body's transform for where its component stands: at the centre of mass, turned with it.
    static btTransform BodyTransformOf(const UPrimitiveComponent& Component, const FBodyDesc& Desc)
    {
        // A plane's constant already holds its position in world space, so a transform of its own
        // would move it twice.
        if (Desc.bPlane)
        {
            return btTransform::getIdentity();
        }
        const FQuat Rotation = Component.GetComponentQuat();
        const FVector Center =
            Component.GetComponentLocation() + Rotation.RotateVector(CenterOfMassFromOrigin(Component, Desc));
        return btTransform(ToBt(Rotation), ToBtMetres(Center));
    }

    // Replaces the body's shapes from its description. The old ones are freed here, so an existing
    // rigid body must be out of the world and be given the new shape straight afterwards, as
    // ApplyDesc does.
    void BuildShape(FBody& Body)
    {
        const FBodyDesc& Desc = Body.Desc;
        Body.Compound.reset();
        if (Desc.bPlane)
        {
            Body.Shape = std::make_unique<btStaticPlaneShape>(
                btVector3(Desc.PlaneNormal.X, Desc.PlaneNormal.Y, Desc.PlaneNormal.Z),
                Desc.PlaneConstant * MetresPerUnit);
            return;
        }
        const FVector Extent = Desc.Shape.Extent * MetresPerUnit;
        switch (Desc.Shape.ShapeType)
        {
        case ECollisionShape::Sphere:
            // The floor of 1e-4 metres, here and below, keeps a zero extent from making a
            // degenerate shape.
            Body.Shape = std::make_unique<btSphereShape>(FMath::Max(Extent.X, 1e-4));
            break;
        case ECollisionShape::Capsule:
        {
            const double Radius = FMath::Max(Extent.X, 1e-4);
            // Extent.Z is half the full height, caps included, while Bullet wants the distance
            // between the cap centres. A radius of 0.3 and a half height of 0.9 give (0.9 - 0.3) x
            // 2 = 1.2. A half height below the radius gives 0, which is a sphere.
            Body.Shape = std::make_unique<btCapsuleShapeZ>(Radius, FMath::Max(0.0, Extent.Z - Radius) * 2.0);
            break;
        }
        case ECollisionShape::Box:
        default:
        {
            const FVector Half(FMath::Max(Extent.X, 1e-4), FMath::Max(Extent.Y, 1e-4),
                               FMath::Max(Extent.Z, 1e-4));
            // The margin set below is a tenth of the thinnest half extent, up to 0.04: half
            // extents of 1, 1 and 0.1 give 0.01, while a box of at least 0.4 on all axes gets
            // 0.04.
            auto Box = std::make_unique<btBoxShape>(btVector3(Half.X, Half.Y, Half.Z));
            // Bullet keeps the margin inside the box: a small box keeps its size with a small one.
            Box->setMargin(FMath::Min(0.04, FMath::Min3(Half.X, Half.Y, Half.Z) * 0.1));
            Body.Shape = std::move(Box);
            break;
        }
        }
        Body.Compound = std::make_unique<btCompoundShape>(false, 1);
        btTransform Child = btTransform::getIdentity();
        // Bullet turns a body about its origin, so the shape is pushed the opposite way to put
        // that origin at the centre of mass: an offset of 0.2 down moves the shape 0.2 up.
        // LocalCenter is left out because BodyTransformOf accounts for it.
        Child.setOrigin(-ToBtMetres(Desc.CenterOfMassOffset));
        Body.Compound->addChildShape(Child, Body.Shape.get());
    }

    // Asks the bare shape for its inertia, since Bullet's compound would answer with that of its
    // bounding box, and then moves it to the centre of mass by the parallel axis rule.
    btVector3 InertiaOf(const FBody& Body) const
    {
        btVector3 Inertia(0.0, 0.0, 0.0);
        const double Mass = Body.Desc.Mass;
        Body.Shape->calculateLocalInertia(Mass, Inertia);
        // The shape turns about the centre of mass, off its own centre by the offset.
        const btVector3 Offset = ToBtMetres(Body.Desc.CenterOfMassOffset);
        const double Length2 = Offset.length2();
        // Each axis gains mass times the squared distance from it. With 10 kg and an offset of 0.5
        // m along Z, X and Y gain 2.5 and Z gains nothing.
        return Inertia + btVector3(Mass * (Length2 - Offset.x() * Offset.x()),
                                   Mass * (Length2 - Offset.y() * Offset.y()),
                                   Mass * (Length2 - Offset.z() * Offset.z()));
    }

    // Brings the body in line with its description and its component's transform and velocities.
    void ApplyDesc(FBody& Body)
    {
        const FBodyDesc& Desc = Body.Desc;
        btRigidBody& Rigid = *Body.Rigid;
        // Bullet sorts a body into its lists and finds its pairs when it is added, so the body
        // comes out before its type, shape or filter settings change. A newly made body is not in
        // the world yet.
        if (Rigid.isInWorld())
        {
            DynamicsWorld.removeRigidBody(&Rigid);
        }
        BuildShape(Body);
        Rigid.setCollisionShape(Body.Compound ? static_cast<btCollisionShape*>(Body.Compound.get())
                                              : Body.Shape.get());
        const bool bDynamic = Desc.Type == EPhysicsBodyType::Dynamic;
        // Mass 0 is Bullet's mark for a body that forces cannot move, so static and kinematic
        // bodies get it whatever their component weighs.
        Rigid.setMassProps(bDynamic ? Desc.Mass : 0.0, bDynamic ? InertiaOf(Body) : btVector3(0.0, 0.0, 0.0));
        Rigid.updateInertiaTensor();
        // setMassProps has just set or cleared the static flag by itself, so the flags have to be
        // settled after it; otherwise a kinematic body would stay marked static.
        int Flags = Rigid.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (Desc.Type == EPhysicsBodyType::Static)
        {
            Flags |= btCollisionObject::CF_STATIC_OBJECT;
        }
        else if (Desc.Type == EPhysicsBodyType::Kinematic)
        {
            Flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        }
        Rigid.setCollisionFlags(Flags);
        // The forced call is needed because the ordinary setter will not leave
        // DISABLE_DEACTIVATION: a kinematic body that turns dynamic could then not come to rest
        // again.
        Rigid.forceActivationState(Desc.Type == EPhysicsBodyType::Kinematic ? DISABLE_DEACTIVATION
                                                                            : ACTIVE_TAG);
        Rigid.setDeactivationTime(0.0);
        // With this flag set, neither adding the body nor a change of the world's gravity
        // overwrites the zero gravity it is given below.
        Rigid.setFlags(Desc.bGravity ? Rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                     : Rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        Rigid.setDamping(ToBulletDamping(Desc.LinearDamping), ToBulletDamping(Desc.AngularDamping));
        Rigid.setSleepingThresholds(SleepLinearMetresPerSecond, SleepAngularRadiansPerSecond);
        const btTransform Transform = BodyTransformOf(*Body.Component, Desc);
        Rigid.setWorldTransform(Transform);
        // Bullet works out a kinematic body's speed from the gap between these two transforms.
        // Setting both makes the placement a jump without speed.
        Rigid.setInterpolationWorldTransform(Transform);
        TakeVelocities(Body);
        // Adding the body again gives it fresh broadphase pairs, so PairFilter is asked with the
        // present responses.
        DynamicsWorld.addRigidBody(&Rigid);
        Rigid.setGravity(Desc.bGravity && bDynamic ? DynamicsWorld.getGravity() : btVector3(0.0, 0.0, 0.0));
    }

    // Copies the component's velocities into its body. Bodies that are not dynamic are stopped
    // instead, so none keeps a speed from an earlier time as a dynamic body.
    void TakeVelocities(FBody& Body)
    {
        btRigidBody& Rigid = *Body.Rigid;
        if (Body.Desc.Type != EPhysicsBodyType::Dynamic)
        {
            Rigid.setLinearVelocity(btVector3(0.0, 0.0, 0.0));
            Rigid.setAngularVelocity(btVector3(0.0, 0.0, 0.0));
            return;
        }
        Rigid.setLinearVelocity(ToBtMetres(Body.Component->GetPhysicsLinearVelocity()));
        // Radians per second are the same in both worlds, so the angular velocity is not scaled.
        const FVector Angular = Body.Component->GetPhysicsAngularVelocityInRadians();
        Rigid.setAngularVelocity(btVector3(Angular.X, Angular.Y, Angular.Z));
        // A resting body is not integrated, so without waking it the new velocity would have no
        // effect.
        Rigid.activate(true);
    }

    // ---- Joints -------------------------------------------------------------------------------

    FJoint* FindJoint(const UPhysicsConstraintComponent* Constraint)
    {
        const auto Found = Joints.find(Constraint);
        return Found != Joints.end() ? Found->second.get() : nullptr;
    }

    // Only builds the object: the caller sets its limits and adds it to the world. With no first
    // body Bullet joins the second to a fixed body of its own.
    std::unique_ptr<btGeneric6DofSpring2Constraint> MakeBulletJoint(const FJoint& Joint) const
    {
        if (Joint.First)
        {
            return std::make_unique<btGeneric6DofSpring2Constraint>(*Joint.First->Rigid, *Joint.Second->Rigid,
                                                                    Joint.FrameInFirst, Joint.FrameInSecond);
        }
        return std::make_unique<btGeneric6DofSpring2Constraint>(*Joint.Second->Rigid, Joint.FrameInSecond);
    }

    // A resting body wakes when what holds it changes.
    static void WakeBodiesOf(const FJoint& Joint)
    {
        for (const FBody* Body : {Joint.First, Joint.Second})
        {
            if (Body && Body->Desc.Type == EPhysicsBodyType::Dynamic)
            {
                Body->Rigid->activate(true);
            }
        }
    }

    void RemoveBulletJoints(FJoint& Joint)
    {
        WakeBodiesOf(Joint);
        // The world holds plain pointers to its constraints, so each leaves the world before it is
        // destroyed.
        if (Joint.Limits)
        {
            DynamicsWorld.removeConstraint(Joint.Limits.get());
            Joint.Limits.reset();
        }
        if (Joint.Drive)
        {
            DynamicsWorld.removeConstraint(Joint.Drive.get());
            Joint.Drive.reset();
        }
    }

    // 1 / (1 / m1 + 1 / m2) over the joint's dynamic bodies (0 when none moves).
    static double ReducedMassOf(const FJoint& Joint)
    {
        // Bodies of 2 kg and 6 kg give 1 / (1/2 + 1/6) = 1.5 kg. Against a static or kinematic
        // body, or the world, the result is the dynamic body's own mass.
        double InverseMass = 0.0;
        for (const FBody* Body : {Joint.First, Joint.Second})
        {
            if (Body && Body->Desc.Type == EPhysicsBodyType::Dynamic && Body->Desc.Mass > 0.0)
            {
                InverseMass += 1.0 / Body->Desc.Mass;
            }
        }
        return InverseMass > 0.0 ? 1.0 / InverseMass : 0.0;
    }

    // The joints on a body whose mass or type changed: their drives depend on it.
    void RebuildJointsOf(const FBody* Body)
    {
        // Rebuilding replaces the Bullet objects inside a joint but leaves the Joints map alone,
        // so the snapshot stays valid throughout the loop.
        for (FJoint* Joint : InMadeOrder(Joints))
        {
            if (Joint->First == Body || Joint->Second == Body)
            {
                BuildBulletJoints(*Joint);
            }
        }
    }

    // Makes the joint's Bullet constraints from its constraint's settings.
    void BuildBulletJoints(FJoint& Joint)
    {
        // Whatever was there goes first, so this serves for both making and updating a joint. It
        // also wakes the bodies, which lets them respond to the new settings.
        RemoveBulletJoints(Joint);
        const FConstraintInstance& Instance = Joint.Constraint->ConstraintInstance;
        // A joint has one linear limit size for its three axes, so under an uneven scale the
        // smallest absolute one counts: (2, -1, 3) gives 1.
        const double Scale =
            Instance.bScaleLinearLimits ? Joint.Constraint->GetComponentScale().GetAbsMin() : 1.0;
        const double LinearLimit = FMath::Max(0.0, Instance.LinearLimitSize * Scale * MetresPerUnit);

        Joint.Limits = MakeBulletJoint(Joint);
        btGeneric6DofSpring2Constraint& Limits = *Joint.Limits;
        SetLinearMotion(Limits, 0, Instance.LinearXMotion, LinearLimit);
        SetLinearMotion(Limits, 1, Instance.LinearYMotion, LinearLimit);
        SetLinearMotion(Limits, 2, Instance.LinearZMotion, LinearLimit);
        // Twist turns about the joint's X axis, Swing2 about Y and Swing1 about Z, so the two
        // swings appear in reverse order here.
        SetAngularMotion(Limits, 0, Instance.TwistMotion, Instance.TwistLimitDegrees);
        SetAngularMotion(Limits, 1, Instance.Swing2Motion, Instance.Swing2LimitDegrees);
        SetAngularMotion(Limits, 2, Instance.Swing1Motion, Instance.Swing1LimitDegrees);
        for (int32 Axis = 0; Axis < 6; ++Axis)
        {
            Limits.setParam(BT_CONSTRAINT_STOP_ERP, JointErrorReduction, Axis);
        }
        // Bullet records the forces it applied only when feedback is enabled, and
        // BreakOverloadedJoints depends on them.
        Limits.setJointFeedback(&Joint.LimitsFeedback);
        Limits.enableFeedback(true);
        DynamicsWorld.addConstraint(&Limits, Instance.bDisableCollision);

        // Cleared before the early return below, so a drive that was switched off is no longer
        // reported by GetJointLimits.
        Joint.DriveStiffness = FVector::ZeroVector;
        Joint.DriveDamping = FVector::ZeroVector;
        // Negative settings count as zero. The test below then ensures that at least one of the
        // two is above zero, which the divisions further down rely on.
        const double Stiffness = FMath::Max(0.0f, Instance.LinearDriveStiffness);
        const double Damping = FMath::Max(0.0f, Instance.LinearDriveDamping);
        if (!Instance.HasLinearPositionDrive() || Stiffness + Damping <= 0.0)
        {
            return;
        }
        // An implicit spring: the driven axes are held at zero softly, with the error reduction and
        // constraint force mixing of a spring of this stiffness and damping over one substep.
        // Bullet's mixing is relative to the row's effective mass (taken as the joint's reduced
        // linear mass) and converges only below 1: a drive softer than that holds at that
        // softness. The error reduction never goes below the joints' own (the mixing keeps the
        // stiffness), or the sequential solver's drift along a chain of joints would build up
        // faster than an overdamped drive takes it back: such a drive damps less than asked.
        const double StepStiffness = SubstepSeconds * Stiffness;
        const double ReducedMass = ReducedMassOf(Joint);
        // These are the values for damping alone: there is no position to return to, so no error
        // is taken back, and the mixing is mass / (substep x damping). With a mass of 2 and a
        // substep x damping of 10 that is 0.2. If damping is 0, stiffness is not, and the branch
        // below replaces both values.
        double Erp = 0.0;
        double Cfm = FMath::Min(MaxDriveMixing, ReducedMass / (SubstepSeconds * Damping));
        if (Stiffness > 0.0)
        {
            // If substep x stiffness is 30 and damping is 10, the spring's own share is 30 / 40 =
            // 0.75 and is raised to 0.8; at 90 and 10 it is 0.9 and stays. The mixing is computed
            // from the raised share, so it grows in proportion and the stiffness is kept unless
            // MaxDriveMixing cuts in.
            Erp = FMath::Max(JointErrorReduction, StepStiffness / (StepStiffness + Damping));
            Cfm =
                FMath::Min(MaxDriveMixing, Erp * ReducedMass / (Stiffness * SubstepSeconds * SubstepSeconds));
        }
        Joint.Drive = MakeBulletJoint(Joint);
        btGeneric6DofSpring2Constraint& Drive = *Joint.Drive;
        const bool bDriven[3] = {Instance.bLinearPositionDriveX, Instance.bLinearPositionDriveY,
                                 Instance.bLinearPositionDriveZ};
        for (int32 Axis = 0; Axis < 3; ++Axis)
        {
            // Axes without a drive, and the three angular ones, are left free so that this joint
            // adds nothing to what Limits already does.
            SetBulletLimit(Drive, Axis, !bDriven[Axis], 0.0);
            SetBulletLimit(Drive, Axis + 3, true, 0.0);
            if (bDriven[Axis])
            {
                Drive.setParam(BT_CONSTRAINT_STOP_ERP, Erp, Axis);
                Drive.setParam(BT_CONSTRAINT_STOP_CFM, Cfm, Axis);
                Joint.DriveStiffness[Axis] = Stiffness;
                Joint.DriveDamping[Axis] = Damping;
            }
        }
        Drive.setJointFeedback(&Joint.DriveFeedback);
        Drive.enableFeedback(true);
        // Limits has already decided whether the two bodies collide, so the drive does not ask for
        // it again.
        DynamicsWorld.addConstraint(&Drive, false);
    }

    // Makes the constraint's joint where it stands now, when its bodies are there.
    void MakeJoint(UPhysicsConstraintComponent* Constraint)
    {
        // Any earlier joint goes first, so calling this again measures the frames afresh from
        // where the bodies and the constraint are now.
        RemoveJoint(Constraint);
        if (!Constraint->IsRegistered() || Constraint->IsBroken())
        {
            return;
        }
        UPrimitiveComponent* Component1 = Constraint->GetConstrainedComponent1();
        UPrimitiveComponent* Component2 = Constraint->GetConstrainedComponent2();
        FBody* Body1 = Component1 ? FindBody(Component1) : nullptr;
        FBody* Body2 = Component2 ? FindBody(Component2) : nullptr;
        // A named component without a body means the joint has to wait: nothing is made, and
        // MakePendingJointsOf tries again when a body appears. A constraint that names only one
        // component is held to the world. One that names the same component twice gets no joint.
        if ((!Component1 && !Component2) || (Component1 && !Body1) || (Component2 && !Body2) ||
            Body1 == Body2)
        {
            return;
        }
        auto Joint = std::make_unique<FJoint>();
        Joint->Constraint = Constraint;
        Joint->Serial = NextSerial++;
        // Bullet's one-body joint holds its second body to the world.
        Joint->First = Body1 && Body2 ? Body1 : nullptr;
        Joint->Second = Body1 && Body2 ? Body2 : (Body1 ? Body1 : Body2);
        // The constraint's own world transform is the joint's zero position. Seen from an unturned
        // body at x = 2, a constraint at x = 3 gets a frame with its origin at x = 1.
        const btTransform Frame(ToBt(Constraint->GetComponentQuat()),
                                ToBtMetres(Constraint->GetComponentLocation()));
        if (Joint->First)
        {
            Joint->FrameInFirst = Joint->First->Rigid->getWorldTransform().inverse() * Frame;
        }
        Joint->FrameInSecond = Joint->Second->Rigid->getWorldTransform().inverse() * Frame;
        BuildBulletJoints(*Joint);
        // Moving the pointer leaves the joint itself where it is, so the feedback addresses Bullet
        // has just been given stay valid.
        Joints[Constraint] = std::move(Joint);
    }

    // Drops the joint but leaves the constraint in Constraints, so it can be made again later.
    // Does nothing when there is no joint.
    void RemoveJoint(const UPhysicsConstraintComponent* Constraint)
    {
        const auto Found = Joints.find(Constraint);
        if (Found == Joints.end())
        {
            return;
        }
        RemoveBulletJoints(*Found->second);
        Joints.erase(Found);
    }

    // The joints on a body that goes: they wait for their bodies again.
    void RemoveJointsOf(const FBody* Body)
    {
        std::vector<const UPhysicsConstraintComponent*> Gone;
        for (const FJoint* Joint : InMadeOrder(Joints))
        {
            if (Joint->First == Body || Joint->Second == Body)
            {
                Gone.push_back(Joint->Constraint);
            }
        }
        // The joints die in this loop, which is why it runs over the constraints gathered above.
        for (const UPhysicsConstraintComponent* Constraint : Gone)
        {
            RemoveJoint(Constraint);
        }
    }

    // The constraints waiting for this component's body.
    void MakePendingJointsOf(const UPrimitiveComponent* Component)
    {
        for (UPhysicsConstraintComponent* Constraint : Constraints)
        {
            // Constraints that already have a joint are skipped, as MakeJoint would tear it down
            // and measure it again. MakeJoint itself turns away those that are broken or still
            // lack their other body.
            if (!Joints.contains(Constraint) && (Constraint->GetConstrainedComponent1() == Component ||
                                                 Constraint->GetConstrainedComponent2() == Component))
            {
                MakeJoint(Constraint);
            }
        }
    }

    // Breaks the joints that took more in the last substep than their thresholds allow.
    void BreakOverloadedJoints()
    {
        std::vector<UPhysicsConstraintComponent*> Broken;
        for (const FJoint* Entry : InMadeOrder(Joints))
        {
            const FJoint& Joint = *Entry;
            const FConstraintInstance& Instance = Joint.Constraint->ConstraintInstance;
            // Reading the feedback is left out for joints that cannot break.
            if (!Instance.IsBreakable())
            {
                continue;
            }
            // What the joint applies to its second body, the force at the pivot apart from the torque.
            btVector3 Force = Joint.LimitsFeedback.m_appliedForceBodyB;
            btVector3 Torque = Joint.LimitsFeedback.m_appliedTorqueBodyB;
            if (Joint.Drive)
            {
                Force += Joint.DriveFeedback.m_appliedForceBodyB;
                Torque += Joint.DriveFeedback.m_appliedTorqueBodyB;
            }
            // Bullet's torque is taken about the body's centre of mass and so includes the lever
            // effect of the force at the pivot. A force of 10 N on an arm of 0.5 m across it adds
            // 5 N m, which is taken off here so that the angular threshold sees the pure torque.
            const btRigidBody& Second = *Joint.Second->Rigid;
            const btVector3 Arm = (Second.getWorldTransform() * Joint.FrameInSecond).getOrigin() -
                                  Second.getWorldTransform().getOrigin();
            Torque -= Arm.cross(Force);
            // Impulses of one substep against the thresholds (engine units: kg cm / s^2 and kg cm^2 / s^2).
            const double LinearImpulse = Force.length() * SubstepSeconds;
            const double AngularImpulse = Torque.length() * SubstepSeconds;
            // A linear threshold carries one length and an angular one carries two, hence one and
            // two conversions. At 100 units to the metre, 1000 becomes 10 N for the force and 0.1
            // N m for the torque. Both sides are multiplied by the substep, so its length does not
            // shift the breaking point.
            const double LinearLimit = Instance.LinearBreakThreshold * MetresPerUnit * SubstepSeconds;
            const double AngularLimit =
                Instance.AngularBreakThreshold * MetresPerUnit * MetresPerUnit * SubstepSeconds;
            if ((Instance.bLinearBreakable && LinearImpulse > LinearLimit) ||
                (Instance.bAngularBreakable && AngularImpulse > AngularLimit))
            {
                Broken.push_back(Joint.Constraint);
            }
        }
        // Joints are removed after the search, so all of them are judged on the same substep and
        // no pointer in the snapshot dies early.
        for (UPhysicsConstraintComponent* Constraint : Broken)
        {
            Constraint->ConstraintInstance.bBroken = true;
            RemoveJoint(Constraint);
        }
    }

    // The dynamic bodies' transforms and velocities to their components, without a sweep.
    void WriteBack()
    {
        WriteBackList.clear();
        for (const FBody* Body : InMadeOrder(Bodies))
        {
            if (Body->Desc.Type == EPhysicsBodyType::Dynamic)
            {
                // Components are listed, not bodies, because moving one component can destroy
                // another's body; the next loop looks each body up again.
                WriteBackList.push_back(Body->Component);
            }
        }
        // While this is set MoveBody ignores dynamic bodies. Otherwise the moves below would be
        // fed back into Bullet and wake the bodies each frame, so that they could not come to
        // rest.
        bWritingBack = true;
        for (UPrimitiveComponent* Component : WriteBackList)
        {
            // An earlier component's move may have removed this one's body.
            FBody* Body = FindBody(Component);
            if (!Body || Body->Desc.Type != EPhysicsBodyType::Dynamic)
            {
                continue;
            }
            const btTransform& Transform = Body->Rigid->getWorldTransform();
            const FQuat Rotation = FromBt(Transform.getRotation());
            // The reverse of BodyTransformOf: from the centre of mass back to the component's
            // origin, using the new rotation.
            const FVector Location = FromBtMetres(Transform.getOrigin()) -
                                     Rotation.RotateVector(CenterOfMassFromOrigin(*Component, Body->Desc));
            const FVector Linear = FromBtMetres(Body->Rigid->getLinearVelocity());
            // Velocities are stored before the move, so code that runs in response to it sees the
            // speed that belongs to the new place.
            Component->PhysicsLinearVelocity = Linear;
            Component->PhysicsAngularVelocity = FromBt(Body->Rigid->getAngularVelocity());
            Component->SetComponentVelocity(Linear);
            Component->SetWorldLocationAndRotation(Location, Rotation);
        }
        bWritingBack = false;
    }

    UWorld* World = nullptr;
    FBlockingPairFilter PairFilter;
    // The order of the members from here to DynamicsWorld matters: each Bullet object keeps
    // pointers to earlier ones, so they are built first and destroyed last.
    btDefaultCollisionConfiguration CollisionConfiguration;
    btCollisionDispatcher Dispatcher;
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btDiscreteDynamicsWorld DynamicsWorld;
    // Declared after DynamicsWorld and therefore destroyed before it, so the scene's destructor
    // has to take the bodies out of the world first.
    std::unordered_map<const UPrimitiveComponent*, std::unique_ptr<FBody>> Bodies;
    std::unordered_map<const UPhysicsConstraintComponent*, std::unique_ptr<FJoint>> Joints;
    // Every registered constraint, with a joint or waiting for its bodies.
    std::vector<UPhysicsConstraintComponent*> Constraints;
    // A member and not a local, so that its memory is reused from frame to frame.
    std::vector<UPrimitiveComponent*> WriteBackList;
    // Shared by bodies and joints. Numbers are not reused, so something removed and made again
    // goes to the end of the order.
    uint64 NextSerial = 0;
    // Seconds of frame time not yet simulated. After a Tick that had time to run, less than one
    // substep is left.
    double Accumulator = 0.0;
    int32 LastSubstepCount = 0;
    bool bWritingBack = false;
};

FPhysicsScene::FPhysicsScene(UWorld* InWorld) : Impl(MakeUnique<FImpl>(InWorld)) {}

FPhysicsScene::~FPhysicsScene()
{
    // Components still registered when the world goes forget the scene.
    for (const auto& Pair : Impl->Joints)
    {
        // Constraints refer to rigid bodies, so they leave the world while all the bodies still
        // exist.
        Impl->RemoveBulletJoints(*Pair.second);
    }
    Impl->Joints.clear();
    for (UPhysicsConstraintComponent* Constraint : Impl->Constraints)
    {
        Constraint->OwningPhysicsScene = nullptr;
    }
    for (const auto& Pair : Impl->Bodies)
    {
        // The Bullet world outlives the bodies by a moment and walks the objects it still holds
        // when it is destroyed, so none may be left in it.
        Impl->DynamicsWorld.removeRigidBody(Pair.second->Rigid.get());
        Pair.second->Component->OwningPhysicsScene = nullptr;
    }
}

// Fills the scene from what is already registered in the world's levels. Calling it again leaves
// unchanged bodies alone but makes the joints anew.
void FPhysicsScene::AddRegisteredComponents()
{
    if (!Impl->World)
    {
        return;
    }
    // Constraints are set aside until the walk is over, so that bodies in later actors or levels
    // exist by the time the joints look for them.
    TArray<UPhysicsConstraintComponent*> Found;
    for (ULevel* Level : Impl->World->GetLevels())
    {
        if (!Level)
        {
            continue;
        }
        for (AActor* Actor : Level->Actors)
        {
            if (!IsValid(Actor))
            {
                continue;
            }
            for (UActorComponent* Component : Actor->GetComponents())
            {
                if (!Component || !Component->IsRegistered())
                {
                    continue;
                }
                if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
                {
                    SyncBody(Primitive);
                }
                else if (UPhysicsConstraintComponent* Constraint =
                             Cast<UPhysicsConstraintComponent>(Component))
                {
                    Found.Add(Constraint);
                }
            }
        }
    }
    for (UPhysicsConstraintComponent* Constraint : Found)
    {
        SyncConstraint(Constraint);
    }
}

// ---- Bodies -----------------------------------------------------------------------------------------

void FPhysicsScene::SyncBody(UPrimitiveComponent* Component)
{
    if (!Component)
    {
        return;
    }
    // Safe to repeat in the sense that an unchanged description ends the call early.
    FBodyDesc Desc = DescribeBody(*Component);
    if (Desc.Type == EPhysicsBodyType::None)
    {
        // A component that lost its collision or shape, or was unregistered, gives up its body by
        // the same route as one being removed.
        RemoveBody(Component);
        return;
    }
    FImpl::FBody* Body = Impl->FindBody(Component);
    const bool bNew = Body == nullptr;
    if (bNew)
    {
        auto Made = std::make_unique<FImpl::FBody>();
        Made->Component = Component;
        Made->Serial = Impl->NextSerial++;
        Made->Desc = Desc;
        Impl->BuildShape(*Made);
        // Mass 0 and the bare shape are just enough to construct the object. ApplyDesc below sets
        // the real mass, compound shape, flags and transform and adds it to the world.
        btRigidBody::btRigidBodyConstructionInfo Info(0.0, nullptr, Made->Shape.get());
        Made->Rigid = std::make_unique<btRigidBody>(Info);
        Made->Rigid->setUserPointer(Component);
        Body = Made.get();
        // The entry has to be in the map before MakePendingJointsOf runs, as MakeJoint finds
        // bodies through it.
        Impl->Bodies[Component] = std::move(Made);
        Component->OwningPhysicsScene = this;
    }
    else if (Body->Desc == Desc)
    {
        // Position and velocity are not part of the description, so this leaves a moving body
        // undisturbed. Moves reach it through MoveBody.
        return;
    }
    Body->Desc = Desc;
    Impl->ApplyDesc(*Body);
    if (bNew)
    {
        // Joints need the body in its final place, because their frames are measured from its
        // transform, so this comes after ApplyDesc.
        Impl->MakePendingJointsOf(Component);
    }
    else
    {
        // The joints keep their frames, but a drive's softness depends on the bodies' masses and
        // types and has to be worked out again.
        Impl->RebuildJointsOf(Body);
    }
}

void FPhysicsScene::RemoveBody(UPrimitiveComponent* Component)
{
    const auto Found = Impl->Bodies.find(Component);
    if (Found == Impl->Bodies.end())
    {
        return;
    }
    // The joints refer to the rigid body that is about to be destroyed. Their constraints stay
    // listed and get new joints if the component's body returns.
    Impl->RemoveJointsOf(Found->second.get());
    Impl->DynamicsWorld.removeRigidBody(Found->second->Rigid.get());
    Impl->Bodies.erase(Found);
    // The pointer is cleared only if it still names this scene, so a component that has gone over
    // to another keeps its new owner.
    if (Component->OwningPhysicsScene == this)
    {
        Component->OwningPhysicsScene = nullptr;
    }
}

void FPhysicsScene::MoveBody(UPrimitiveComponent* Component)
{
    FImpl::FBody* Body = Impl->FindBody(Component);
    if (!Body || (Impl->bWritingBack && Body->Desc.Type == EPhysicsBodyType::Dynamic))
    {
        return;
    }
    // A new scale is a new shape.
    if (!(DescribeBody(*Component) == Body->Desc))
    {
        // This also catches a moved plane, as its position is part of its description. ApplyDesc
        // places the body as well, so nothing is left to do here.
        SyncBody(Component);
        return;
    }
    const btTransform Transform = FImpl::BodyTransformOf(*Component, Body->Desc);
    Body->Rigid->setWorldTransform(Transform);
    // Both transforms are set for the reason given in ApplyDesc: the move is a jump, and a
    // kinematic body gets no speed from it.
    Body->Rigid->setInterpolationWorldTransform(Transform);
    if (Body->Desc.Type == EPhysicsBodyType::Dynamic)
    {
        // Gives the body the component's velocities again and wakes it, so that a resting body
        // moved into the air falls.
        Impl->TakeVelocities(*Body);
    }
}

void FPhysicsScene::SetBodyVelocity(UPrimitiveComponent* Component)
{
    if (FImpl::FBody* Body = Impl->FindBody(Component))
    {
        Impl->TakeVelocities(*Body);
    }
}

EPhysicsBodyType FPhysicsScene::GetBodyType(const UPrimitiveComponent* Component) const
{
    const FImpl::FBody* Body = Impl->FindBody(Component);
    return Body ? Body->Desc.Type : EPhysicsBodyType::None;
}

int32 FPhysicsScene::GetNumBodies() const
{
    return static_cast<int32>(Impl->Bodies.size());
}

// The volume in cubic engine units. Extents are half sizes and their signs are dropped, so a
// mirrored shape has the same volume.
double FPhysicsScene::GetShapeVolume(const FCollisionShape& Shape)
{
    const FVector Extent = Shape.Extent.GetAbs();
    switch (Shape.ShapeType)
    {
    case ECollisionShape::Sphere:
        return 4.0 / 3.0 * UE_DOUBLE_PI * Extent.X * Extent.X * Extent.X;
    case ECollisionShape::Box:
        return 8.0 * Extent.X * Extent.Y * Extent.Z;
    case ECollisionShape::Capsule:
    {
        const double Radius = Extent.X;
        // A radius of 1 and a half height of 3 leave a cylinder 4 long, so the volume is 4 pi +
        // 4/3 pi, about 16.76. A half height below the radius leaves just the sphere.
        const double Cylinder = FMath::Max(0.0, Extent.Z - Radius) * 2.0;
        return UE_DOUBLE_PI * Radius * Radius * Cylinder +
               4.0 / 3.0 * UE_DOUBLE_PI * Radius * Radius * Radius;
    }
    case ECollisionShape::Line:
    default:
        return 0.0;
    }
}

// ---- Joints -----------------------------------------------------------------------------------------

void FPhysicsScene::SyncConstraint(UPhysicsConstraintComponent* Constraint)
{
    if (!Constraint)
    {
        return;
    }
    if (!Constraint->IsRegistered() || !IsValid(Constraint))
    {
        RemoveConstraint(Constraint);
        return;
    }
    // The list must hold a constraint once, though this may be called many times for it.
    if (std::find(Impl->Constraints.begin(), Impl->Constraints.end(), Constraint) == Impl->Constraints.end())
    {
        Impl->Constraints.push_back(Constraint);
    }
    // Set even when no joint can be made yet, as the scene already tracks the constraint and must
    // be told when it goes.
    Constraint->OwningPhysicsScene = this;
    Impl->MakeJoint(Constraint);
}

// Applies changed settings to an existing joint and keeps its frames, whereas SyncConstraint
// measures them anew. A constraint still waiting needs nothing, because its settings are read when
// the joint is made.
void FPhysicsScene::UpdateConstraint(UPhysicsConstraintComponent* Constraint)
{
    FImpl::FJoint* Joint = Impl->FindJoint(Constraint);
    if (!Joint)
    {
        return;
    }
    if (Constraint->IsBroken())
    {
        Impl->RemoveJoint(Constraint);
        return;
    }
    Impl->BuildBulletJoints(*Joint);
}

// Forgets the constraint altogether, so unlike after RemoveJoint a returning body will not bring
// its joint back. A null constraint changes nothing.
void FPhysicsScene::RemoveConstraint(UPhysicsConstraintComponent* Constraint)
{
    Impl->RemoveJoint(Constraint);
    std::erase(Impl->Constraints, Constraint);
    if (Constraint && Constraint->OwningPhysicsScene == this)
    {
        Constraint->OwningPhysicsScene = nullptr;
    }
}

bool FPhysicsScene::HasJoint(const UPhysicsConstraintComponent* Constraint) const
{
    return Impl->Joints.contains(Constraint);
}

// Reads the limits back from Bullet, so they come in metres and radians, and a free axis shows a
// lower limit of 1 above an upper one of -1. Without a joint it returns false and leaves OutLimits
// as it was.
bool FPhysicsScene::GetJointLimits(const UPhysicsConstraintComponent* Constraint,
                                   FPhysicsJointLimits& OutLimits) const
{
    const FImpl::FJoint* Joint = Impl->FindJoint(Constraint);
    if (!Joint)
    {
        return false;
    }
    btVector3 Lower;
    btVector3 Upper;
    Joint->Limits->getLinearLowerLimit(Lower);
    Joint->Limits->getLinearUpperLimit(Upper);
    OutLimits.LinearLower = FromBt(Lower);
    OutLimits.LinearUpper = FromBt(Upper);
    Joint->Limits->getAngularLowerLimit(Lower);
    Joint->Limits->getAngularUpperLimit(Upper);
    OutLimits.AngularLower = FromBt(Lower);
    OutLimits.AngularUpper = FromBt(Upper);
    OutLimits.DriveStiffness = Joint->DriveStiffness;
    OutLimits.DriveDamping = Joint->DriveDamping;
    OutLimits.bCollisionDisabled = Constraint->ConstraintInstance.bDisableCollision;
    return true;
}

// ---- Stepping ---------------------------------------------------------------------------------------

void FPhysicsScene::Tick(float DeltaSeconds)
{
    // Reset before the early returns, so a frame that runs no substep reports 0.
    Impl->LastSubstepCount = 0;
    if (DeltaSeconds <= 0.0f)
    {
        return;
    }
    Impl->Accumulator += DeltaSeconds;
    // A hair of slack, so that a frame of two substeps in single precision runs two.
    int32 Due = FMath::FloorToInt((Impl->Accumulator + 1e-6) / SubstepSeconds);
    // After a long frame the backlog is dropped, not carried over: the simulation falls behind
    // real time, but the next frame does not have to catch up as well.
    if (Due > MaxSubsteps)
    {
        Due = MaxSubsteps;
        Impl->Accumulator = 0.0;
    }
    else
    {
        // The slack above can count a substep that is up to a microsecond short, which would leave
        // a small negative remainder. With a substep of 0.01, a total of 0.025 runs two and keeps
        // 0.005.
        Impl->Accumulator = FMath::Max(0.0, Impl->Accumulator - Due * SubstepSeconds);
    }
    if (Due <= 0)
    {
        return;
    }
    const btVector3 Gravity(0.0, 0.0, (Impl->World ? Impl->World->GetGravityZ() : 0.0f) * MetresPerUnit);
    if (Impl->DynamicsWorld.getGravity() != Gravity)
    {
        Impl->DynamicsWorld.setGravity(Gravity);
        // Bullet passes a new world gravity on to awake bodies only, so resting ones are given it
        // here. Bodies with gravity switched off keep their zero.
        for (const auto& Pair : Impl->Bodies)
        {
            const FImpl::FBody& Body = *Pair.second;
            if (Body.Desc.Type == EPhysicsBodyType::Dynamic && Body.Desc.bGravity)
            {
                Body.Rigid->setGravity(Gravity);
            }
        }
    }
    for (int32 Step = 0; Step < Due; ++Step)
    {
        // With 0 as the second argument Bullet takes one step of exactly this length and keeps no
        // time of its own; the Accumulator has already done that work.
        Impl->DynamicsWorld.stepSimulation(SubstepSeconds, 0, SubstepSeconds);
        // Done within the loop because the next substep overwrites the feedback, and a peak in the
        // middle of a frame would be missed. A broken joint no longer holds in the substeps that
        // follow.
        Impl->BreakOverloadedJoints();
    }
    Impl->LastSubstepCount = Due;
    // Components are moved once per frame, after the last substep, so they do not see the
    // positions in between.
    Impl->WriteBack();
}

int32 FPhysicsScene::GetLastSubstepCount() const
{
    return Impl->LastSubstepCount;
}
