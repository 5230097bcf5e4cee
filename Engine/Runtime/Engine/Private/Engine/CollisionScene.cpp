#include "Engine/CollisionScene.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/HitResult.h"
#include "Engine/OverlapResult.h"
#include "GameFramework/Actor.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>

namespace
{
btVector3 ToBt(const FVector& V)
{
    return btVector3(V.X, V.Y, V.Z);
}

FVector FromBt(const btVector3& V)
{
    return FVector(V.x(), V.y(), V.z());
}

btTransform ToBt(const FQuat& Rotation, const FVector& Location)
{
    return btTransform(btQuaternion(Rotation.X, Rotation.Y, Rotation.Z, Rotation.W), ToBt(Location));
}

// What a component's Bullet shape was made from, to know when it must be made again.
struct FShapeKey
{
    ECollisionShape::Type Type = ECollisionShape::Line;
    FVector Extent = FVector::ZeroVector;
    bool bPlane = false;
    FVector PlaneNormal = FVector::ZeroVector;
    double PlaneConstant = 0.0;

    bool operator==(const FShapeKey& Other) const
    {
        return Type == Other.Type && Extent == Other.Extent && bPlane == Other.bPlane &&
               PlaneNormal == Other.PlaneNormal && PlaneConstant == Other.PlaneConstant;
    }
};

// The Bullet shape of a query or a component, held in place (Bullet keeps pointers to it), so
// that a query builds its shape on the stack without allocating.
class FBulletShape
{
public:
    explicit FBulletShape(const FCollisionShape& Shape)
    {
        switch (Shape.ShapeType)
        {
        case ECollisionShape::Sphere:
            Sphere.emplace(FMath::Max(Shape.Extent.X, UE_KINDA_SMALL_NUMBER));
            break;
        case ECollisionShape::Box:
        {
            const FVector Extent(FMath::Max(Shape.Extent.X, UE_KINDA_SMALL_NUMBER),
                                 FMath::Max(Shape.Extent.Y, UE_KINDA_SMALL_NUMBER),
                                 FMath::Max(Shape.Extent.Z, UE_KINDA_SMALL_NUMBER));
            Box.emplace(ToBt(Extent));
            // Bullet keeps the margin inside the box: small boxes keep their size with a small margin.
            Box->setMargin(FMath::Min(0.04, FMath::Min(Extent.X, FMath::Min(Extent.Y, Extent.Z)) * 0.1));
            break;
        }
        case ECollisionShape::Capsule:
        {
            const double Radius = FMath::Max(Shape.Extent.X, UE_KINDA_SMALL_NUMBER);
            Capsule.emplace(Radius, FMath::Max(0.0, Shape.Extent.Z - Radius) * 2.0);
            break;
        }
        case ECollisionShape::Line:
        default:
            break;
        }
    }
    FBulletShape(const FVector& PlaneNormal, double PlaneConstant)
    {
        Plane.emplace(ToBt(PlaneNormal), PlaneConstant);
    }
    FBulletShape(const FBulletShape&) = delete;
    FBulletShape& operator=(const FBulletShape&) = delete;

    // Null for a line or a plane.
    btConvexShape* GetConvex()
    {
        if (Sphere)
        {
            return &*Sphere;
        }
        if (Box)
        {
            return &*Box;
        }
        return Capsule ? &*Capsule : nullptr;
    }
    btCollisionShape* Get()
    {
        btConvexShape* Convex = GetConvex();
        return Convex ? static_cast<btCollisionShape*>(Convex) : (Plane ? &*Plane : nullptr);
    }

private:
    std::optional<btSphereShape> Sphere;
    std::optional<btBoxShape> Box;
    std::optional<btCapsuleShapeZ> Capsule;
    std::optional<btStaticPlaneShape> Plane;
};

UPrimitiveComponent* ComponentOf(const btCollisionObject* Object)
{
    return Object ? static_cast<UPrimitiveComponent*>(Object->getUserPointer()) : nullptr;
}

// One component met by a query, before it becomes a hit result.
struct FRawHit
{
    UPrimitiveComponent* Component = nullptr;
    ECollisionResponse Response = ECR_Ignore;
    double Fraction = 1.0;
    FVector Normal = FVector::ZeroVector;
    FVector Point = FVector::ZeroVector;
    double Penetration = 0.0;
    bool bStartPenetrating = false;
};

// Keeps, per component, the earliest hit (or the deepest initial overlap).
class FRawHitSet
{
public:
    void Offer(const FRawHit& Hit)
    {
        for (FRawHit& Existing : Hits)
        {
            if (Existing.Component != Hit.Component)
            {
                continue;
            }
            const bool bBetter = Hit.bStartPenetrating ? Hit.Penetration > Existing.Penetration
                                                       : Hit.Fraction < Existing.Fraction;
            if (bBetter)
            {
                Existing = Hit;
            }
            return;
        }
        Hits.Add(Hit);
    }
    bool Contains(const UPrimitiveComponent* Component) const
    {
        for (const FRawHit& Hit : Hits)
        {
            if (Hit.Component == Component)
            {
                return true;
            }
        }
        return false;
    }
    TArray<FRawHit> Hits;
};

// Asks the filter about each candidate (of the broadphase, or a plane), so ignored components cost
// no narrow phase.
bool PassesFilter(const btCollisionObject* Object, const FCollisionQueryFilter& Filter,
                  const FRawHitSet* Exclude, const btCollisionObject* Self)
{
    if (!Object || Object == Self)
    {
        return false;
    }
    const UPrimitiveComponent* Component = ComponentOf(Object);
    if (!Component || (Exclude && Exclude->Contains(Component)))
    {
        return false;
    }
    return Filter.ResponseTo(*Component) != ECR_Ignore;
}

const btCollisionObject* ObjectOf(const btBroadphaseProxy* Proxy)
{
    return static_cast<const btCollisionObject*>(Proxy->m_clientObject);
}

// A hit on Object at Fraction with Bullet's normal (turned into world space); false for an
// object that is no component.
bool MakeRawHit(const FCollisionQueryFilter& Filter, const btCollisionObject* Object, btScalar Fraction,
                const btVector3& Normal, bool bNormalInWorldSpace, FRawHit& OutHit)
{
    OutHit.Component = ComponentOf(Object);
    if (!OutHit.Component)
    {
        return false;
    }
    OutHit.Response = Filter.ResponseTo(*OutHit.Component);
    OutHit.Fraction = Fraction;
    const btVector3 WorldNormal =
        bNormalInWorldSpace ? Normal : Object->getWorldTransform().getBasis() * Normal;
    OutHit.Normal = FromBt(WorldNormal).GetSafeNormal();
    return true;
}

void ToOverlapResults(const FRawHitSet& Found, TArray<FOverlapResult>& OutOverlaps)
{
    for (const FRawHit& Hit : Found.Hits)
    {
        FOverlapResult Result;
        Result.Component = Hit.Component;
        Result.OverlapObjectHandle = Hit.Component->GetOwner();
        Result.bBlockingHit = Hit.Response == ECR_Block;
        OutOverlaps.Add(Result);
    }
}

struct FRayCallback : public btCollisionWorld::RayResultCallback
{
    FRayCallback(const FCollisionQueryFilter& InFilter, FRawHitSet& InHits) : Filter(InFilter), Hits(InHits)
    {
    }

    bool needsCollision(btBroadphaseProxy* Proxy) const override
    {
        return PassesFilter(ObjectOf(Proxy), Filter, nullptr, nullptr);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& Result, bool bNormalInWorldSpace) override
    {
        FRawHit Hit;
        if (!MakeRawHit(Filter, Result.m_collisionObject, Result.m_hitFraction, Result.m_hitNormalLocal,
                        bNormalInWorldSpace, Hit))
        {
            return m_closestHitFraction;
        }
        Hit.bStartPenetrating = Hit.Fraction <= 0.0;
        Hits.Offer(Hit);
        // Keep the whole ray: every component along it is wanted.
        return m_closestHitFraction;
    }

    const FCollisionQueryFilter& Filter;
    FRawHitSet& Hits;
};

struct FSweepCallback : public btCollisionWorld::ConvexResultCallback
{
    FSweepCallback(const FCollisionQueryFilter& InFilter, FRawHitSet& InHits, const FRawHitSet& InExclude)
        : Filter(InFilter), Hits(InHits), Exclude(InExclude)
    {
    }

    bool needsCollision(btBroadphaseProxy* Proxy) const override
    {
        return PassesFilter(ObjectOf(Proxy), Filter, &Exclude, nullptr);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& Result, bool bNormalInWorldSpace) override
    {
        FRawHit Hit;
        if (!MakeRawHit(Filter, Result.m_hitCollisionObject, Result.m_hitFraction, Result.m_hitNormalLocal,
                        bNormalInWorldSpace, Hit))
        {
            return m_closestHitFraction;
        }
        // Bullet reports the point of a convex cast in world space.
        Hit.Point = FromBt(Result.m_hitPointLocal);
        Hits.Offer(Hit);
        return m_closestHitFraction;
    }

    const FCollisionQueryFilter& Filter;
    FRawHitSet& Hits;
    const FRawHitSet& Exclude;
};

struct FContactCallback : public btCollisionWorld::ContactResultCallback
{
    FContactCallback(const FCollisionQueryFilter& InFilter, FRawHitSet& InHits,
                     const btCollisionObject* InQuery, const btCollisionObject* InSelf)
        : Filter(InFilter), Hits(InHits), Query(InQuery), Self(InSelf)
    {
    }

    bool needsCollision(btBroadphaseProxy* Proxy) const override
    {
        return PassesFilter(ObjectOf(Proxy), Filter, nullptr, Self);
    }

    btScalar addSingleResult(btManifoldPoint& Point, const btCollisionObjectWrapper* Wrapper0, int PartId0,
                             int Index0, const btCollisionObjectWrapper* Wrapper1, int PartId1,
                             int Index1) override
    {
        (void)PartId0;
        (void)Index0;
        (void)PartId1;
        (void)Index1;
        if (Point.getDistance() >= 0.0)
        {
            return 0.0;
        }
        const bool bQueryIsA = Wrapper0->getCollisionObject() == Query;
        const btCollisionObject* Other =
            bQueryIsA ? Wrapper1->getCollisionObject() : Wrapper0->getCollisionObject();
        FRawHit Hit;
        Hit.Component = ComponentOf(Other);
        if (!Hit.Component)
        {
            return 0.0;
        }
        Hit.Response = Filter.ResponseTo(*Hit.Component);
        Hit.Fraction = 0.0;
        Hit.bStartPenetrating = true;
        Hit.Penetration = -Point.getDistance();
        // The normal on B points from B towards A: turned, when needed, to push the query out.
        const FVector NormalOnB = FromBt(Point.m_normalWorldOnB).GetSafeNormal();
        Hit.Normal = bQueryIsA ? NormalOnB : -NormalOnB;
        Hit.Point = FromBt(bQueryIsA ? Point.getPositionWorldOnB() : Point.getPositionWorldOnA());
        Hits.Offer(Hit);
        return 0.0;
    }

    const FCollisionQueryFilter& Filter;
    FRawHitSet& Hits;
    const btCollisionObject* Query;
    const btCollisionObject* Self;
};

void SortRawHits(TArray<FRawHit>& Hits)
{
    const auto Earlier = [](const FRawHit& A, const FRawHit& B)
    {
        if (A.Fraction != B.Fraction)
        {
            return A.Fraction < B.Fraction;
        }
        // At the same time a block comes after the overlaps, so that they are kept.
        return A.Response < B.Response;
    };
    // A query meets a handful of components: a stable insertion sort needs no buffer (the
    // standard stable sort takes one from the heap on every call, even for one hit).
    constexpr int32 MaxInsertionSort = 32;
    if (Hits.Num() > MaxInsertionSort)
    {
        std::stable_sort(Hits.begin(), Hits.end(), Earlier);
        return;
    }
    for (int32 Index = 1; Index < Hits.Num(); ++Index)
    {
        FRawHit Hit = Hits[Index];
        int32 Hole = Index;
        for (; Hole > 0 && Earlier(Hit, Hits[Hole - 1]); --Hole)
        {
            Hits[Hole] = Hits[Hole - 1];
        }
        Hits[Hole] = Hit;
    }
}

// The surface normal of a box at a point on it: the face the point lies on; on an edge or a
// corner the face that most opposes the sweep (so a ledge met from above reads as its top).
FVector BoxFaceNormal(const UPrimitiveComponent& Box, const FVector& Extent, const FVector& Point,
                      const FVector& Direction)
{
    const FQuat Rotation = Box.GetComponentQuat();
    const FVector Local = Rotation.UnrotateVector(Point - Box.GetCollisionShapeCenter());
    const FVector LocalDirection = Rotation.UnrotateVector(Direction);
    constexpr double FaceTolerance = 0.05;
    const double Sizes[3] = {Extent.X, Extent.Y, Extent.Z};
    const double Coordinates[3] = {Local.X, Local.Y, Local.Z};
    const double Directions[3] = {LocalDirection.X, LocalDirection.Y, LocalDirection.Z};
    int32 BestAxis = INDEX_NONE;
    double BestSign = 1.0;
    double BestOpposition = 0.0;
    double ClosestGap = UE_DOUBLE_BIG_NUMBER;
    int32 ClosestAxis = 2;
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        const double Gap = Sizes[Axis] - FMath::Abs(Coordinates[Axis]);
        const double Sign = Coordinates[Axis] >= 0.0 ? 1.0 : -1.0;
        if (Gap < ClosestGap)
        {
            ClosestGap = Gap;
            ClosestAxis = Axis;
        }
        const double Opposition = -Directions[Axis] * Sign;
        if (Gap <= FaceTolerance && (BestAxis == INDEX_NONE || Opposition > BestOpposition))
        {
            BestAxis = Axis;
            BestSign = Sign;
            BestOpposition = Opposition;
        }
    }
    if (BestAxis == INDEX_NONE)
    {
        BestAxis = ClosestAxis;
        BestSign = Coordinates[ClosestAxis] >= 0.0 ? 1.0 : -1.0;
    }
    FVector LocalNormal = FVector::ZeroVector;
    (BestAxis == 0 ? LocalNormal.X : BestAxis == 1 ? LocalNormal.Y : LocalNormal.Z) = BestSign;
    return Rotation.RotateVector(LocalNormal);
}

FHitResult MakeHitResult(const FRawHit& Raw, const FCollisionShape& Shape, const FVector& Start,
                         const FVector& End)
{
    FHitResult Hit;
    Hit.TraceStart = Start;
    Hit.TraceEnd = End;
    Hit.Time = static_cast<float>(Raw.Fraction);
    Hit.Distance = static_cast<float>((End - Start).Size() * Raw.Fraction);
    Hit.Location = Start + (End - Start) * Raw.Fraction;
    Hit.ImpactPoint = Shape.IsLine() ? Hit.Location : Raw.Point;
    Hit.Normal = Raw.Normal.IsNearlyZero() ? (Start - End).GetSafeNormal() : Raw.Normal;
    Hit.ImpactNormal = Hit.Normal;
    if (Raw.Component)
    {
        FVector PlaneNormal;
        if (Raw.Component->GetCollisionPlaneNormal(PlaneNormal))
        {
            Hit.ImpactNormal = PlaneNormal;
        }
        else if (!Shape.IsLine() && !Raw.bStartPenetrating)
        {
            const FCollisionShape TargetShape = Raw.Component->GetCollisionShape();
            if (TargetShape.IsBox())
            {
                Hit.ImpactNormal =
                    BoxFaceNormal(*Raw.Component, TargetShape.Extent, Hit.ImpactPoint, End - Start);
            }
        }
    }
    Hit.PenetrationDepth = static_cast<float>(Raw.Penetration);
    Hit.bStartPenetrating = Raw.bStartPenetrating;
    Hit.bBlockingHit = Raw.Response == ECR_Block;
    Hit.Component = Raw.Component;
    Hit.HitActor = Raw.Component ? Raw.Component->GetOwner() : nullptr;
    Hit.Item = INDEX_NONE;
    return Hit;
}
} // namespace

// ---- Filter -------------------------------------------------------------------------------------

FCollisionQueryFilter FCollisionQueryFilter::ByChannel(ECollisionChannel Channel,
                                                       const FCollisionQueryParams& Params,
                                                       const FCollisionResponseParams& ResponseParams)
{
    FCollisionQueryFilter Filter;
    Filter.Channel = Channel;
    Filter.Responses = ResponseParams.CollisionResponse;
    Filter.Params = &Params;
    return Filter;
}

FCollisionQueryFilter FCollisionQueryFilter::ByObjectType(const FCollisionObjectQueryParams& ObjectParams,
                                                          const FCollisionQueryParams& Params, bool bMulti)
{
    FCollisionQueryFilter Filter;
    Filter.bByObjectType = true;
    Filter.bObjectQueryMulti = bMulti;
    Filter.ObjectTypes = ObjectParams.ObjectTypesToQuery;
    Filter.Params = &Params;
    return Filter;
}

ECollisionResponse FCollisionQueryFilter::ResponseTo(const UPrimitiveComponent& Component) const
{
    if (!Component.IsQueryCollisionEnabled() || !IsValid(&Component) || Params->IsIgnored(&Component))
    {
        return ECR_Ignore;
    }
    ECollisionResponse Response = ECR_Ignore;
    if (bByObjectType)
    {
        const uint32 Bit =
            FCollisionObjectQueryParams::GetCollisionChannelBit(Component.GetCollisionObjectType());
        Response = (ObjectTypes & Bit) == 0 ? ECR_Ignore : (bObjectQueryMulti ? ECR_Overlap : ECR_Block);
    }
    else
    {
        Response = FMath::Min(Component.GetCollisionResponseToChannel(Channel),
                              Responses.GetResponse(Component.GetCollisionObjectType()));
    }
    if ((Response == ECR_Overlap && Params->bIgnoreTouches) ||
        (Response == ECR_Block && Params->bIgnoreBlocks))
    {
        return ECR_Ignore;
    }
    return Response;
}

// ---- Scene --------------------------------------------------------------------------------------

struct FCollisionScene::FImpl
{
    struct FEntry
    {
        std::unique_ptr<btCollisionObject> Object;
        std::unique_ptr<FBulletShape> Shape;
        FShapeKey Key;
    };

    FImpl()
        : Configuration(QueryPools()), Dispatcher(&Configuration),
          World(&Dispatcher, &Broadphase, &Configuration)
    {
        // The scene only answers queries: nothing reads the broadphase's pairs, so a move does
        // not look for them.
        Broadphase.m_deferedcollide = true;
    }

    // A contact test takes one algorithm and one manifold per candidate and gives them back
    // before it returns, so small pools serve every query (beyond them Bullet allocates). The
    // default pools of thousands cost a process start more than all its queries.
    static btDefaultCollisionConstructionInfo QueryPools()
    {
        btDefaultCollisionConstructionInfo Info;
        Info.m_defaultMaxPersistentManifoldPoolSize = 64;
        Info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
        return Info;
    }

    ~FImpl()
    {
        for (auto& Pair : Entries)
        {
            if (!Pair.second.Key.bPlane)
            {
                World.removeCollisionObject(Pair.second.Object.get());
            }
        }
    }

    // The contacts of Object: with the planes, then with what the broadphase finds.
    void ContactTest(btCollisionObject* Object, const btCollisionObject* Self, const FCollisionQueryFilter& Filter,
                     btCollisionWorld::ContactResultCallback& Callback)
    {
        for (btCollisionObject* Plane : Planes)
        {
            if (PassesFilter(Plane, Filter, nullptr, Self))
            {
                World.contactPairTest(Object, Plane, Callback);
            }
        }
        World.contactTest(Object, Callback);
    }

    // Planes are endless: in the broadphase's tree a plane's box would hold the whole tree above
    // its leaf, so that every query walked most of the tree. They stay out of it and every query
    // meets them first, one by one.
    void AddPlane(btCollisionObject* Object) { Planes.Add(Object); }
    void RemovePlane(const btCollisionObject* Object) { Planes.Remove(const_cast<btCollisionObject*>(Object)); }

    static FShapeKey KeyOf(const UPrimitiveComponent& Component)
    {
        FShapeKey Key;
        FVector Normal;
        if (Component.GetCollisionPlaneNormal(Normal))
        {
            Key.bPlane = true;
            Key.PlaneNormal = Normal;
            Key.PlaneConstant = Normal | Component.GetComponentLocation();
            return Key;
        }
        const FCollisionShape Shape = Component.GetCollisionShape();
        Key.Type = Shape.ShapeType;
        Key.Extent = Shape.Extent;
        return Key;
    }

    static std::unique_ptr<FBulletShape> MakeShape(const FShapeKey& Key)
    {
        if (Key.bPlane)
        {
            return std::make_unique<FBulletShape>(Key.PlaneNormal, Key.PlaneConstant);
        }
        FCollisionShape Shape;
        Shape.ShapeType = Key.Type;
        Shape.Extent = Key.Extent;
        return std::make_unique<FBulletShape>(Shape);
    }

    // Whether a shape placed at A and at B fills the same space: the same origin and, for a
    // capsule, the same axis (a capsule turned about its axis, a sphere turned any way, gives
    // every query the same answer, so a character turning on the spot moves nothing a query finds).
    static bool FillsTheSameSpace(const FShapeKey& Key, const btTransform& A, const btTransform& B)
    {
        if (!(A.getOrigin() == B.getOrigin()))
        {
            return false;
        }
        if (!Key.bPlane && Key.Type == ECollisionShape::Sphere)
        {
            return true;
        }
        if (!Key.bPlane && Key.Type == ECollisionShape::Capsule)
        {
            return A.getBasis().getColumn(2) == B.getBasis().getColumn(2);
        }
        return A.getBasis() == B.getBasis();
    }

    static btTransform TransformOf(const UPrimitiveComponent& Component, const FShapeKey& Key)
    {
        // A plane's shape carries its own placement.
        return Key.bPlane ? btTransform::getIdentity()
                          : ToBt(Component.GetComponentQuat(), Component.GetCollisionShapeCenter());
    }

    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher;
    btDbvtBroadphase Broadphase;
    btCollisionWorld World;
    std::unordered_map<const UPrimitiveComponent*, FEntry> Entries;
    TArray<btCollisionObject*> Planes;
    // Work space of Trace, Overlap and OverlapComponent (queries run on the game thread one at a
    // time and their callbacks call no game code, so one set of lists serves them all).
    FRawHitSet InitialHits;
    FRawHitSet AlongHits;
    TArray<FRawHit> SortedHits;
    FRawHitSet OverlapHits;
};

FCollisionScene::FCollisionScene() : Impl(MakeUnique<FImpl>()) {}

FCollisionScene::~FCollisionScene()
{
    // Components still registered when the world goes forget the scene.
    for (auto& Pair : Impl->Entries)
    {
        UPrimitiveComponent* Component = const_cast<UPrimitiveComponent*>(Pair.first);
        if (Component->OwningCollisionScene == this)
        {
            Component->OwningCollisionScene = nullptr;
        }
    }
}

bool FCollisionScene::AddOrUpdateComponent(UPrimitiveComponent* Component)
{
    if (!Component)
    {
        return false;
    }
    const FShapeKey Key = FImpl::KeyOf(*Component);
    if (!Key.bPlane && Key.Type == ECollisionShape::Line)
    {
        // No geometry (a primitive without a shape): nothing for queries to find.
        const bool bWasThere = ContainsComponent(Component);
        RemoveComponent(Component);
        return bWasThere;
    }
    auto Found = Impl->Entries.find(Component);
    if (Found != Impl->Entries.end() && Found->second.Key == Key)
    {
        btCollisionObject* Object = Found->second.Object.get();
        const btTransform Transform = FImpl::TransformOf(*Component, Key);
        const bool bMoved = !FImpl::FillsTheSameSpace(Key, Object->getWorldTransform(), Transform);
        Object->setWorldTransform(Transform);
        if (Key.bPlane)
        {
            return bMoved;
        }
        Impl->World.updateSingleAabb(Object);
        // Moves reinsert their leaves greedily; without the pair pass that would rebalance the
        // tree, one rebalancing step per move keeps every query's walk short. An update that
        // moves nothing takes its step too, so that the tree (and the order in which queries
        // meet their candidates) is the same whether or not a caller skips such updates.
        Impl->Broadphase.m_sets[0].optimizeIncremental(1);
        return bMoved;
    }
    RemoveComponent(Component);
    FImpl::FEntry Entry;
    Entry.Key = Key;
    Entry.Shape = FImpl::MakeShape(Key);
    Entry.Object = std::make_unique<btCollisionObject>();
    Entry.Object->setCollisionShape(Entry.Shape->Get());
    Entry.Object->setUserPointer(Component);
    Entry.Object->setWorldTransform(FImpl::TransformOf(*Component, Key));
    if (Key.bPlane)
    {
        Impl->AddPlane(Entry.Object.get());
    }
    else
    {
        Impl->World.addCollisionObject(Entry.Object.get());
    }
    Impl->Entries.emplace(Component, std::move(Entry));
    Component->OwningCollisionScene = this;
    return true;
}

void FCollisionScene::RemoveComponent(const UPrimitiveComponent* Component)
{
    auto Found = Impl->Entries.find(Component);
    if (Found == Impl->Entries.end())
    {
        return;
    }
    if (Found->second.Key.bPlane)
    {
        Impl->RemovePlane(Found->second.Object.get());
    }
    else
    {
        Impl->World.removeCollisionObject(Found->second.Object.get());
    }
    UPrimitiveComponent* Removed = const_cast<UPrimitiveComponent*>(Found->first);
    Impl->Entries.erase(Found);
    if (Removed->OwningCollisionScene == this)
    {
        Removed->OwningCollisionScene = nullptr;
    }
}

bool FCollisionScene::ContainsComponent(const UPrimitiveComponent* Component) const
{
    return Impl->Entries.count(Component) != 0;
}

int32 FCollisionScene::GetNumComponents() const
{
    return static_cast<int32>(Impl->Entries.size());
}

void FCollisionScene::Trace(const FCollisionShape& Shape, const FQuat& Rotation, const FVector& Start,
                            const FVector& End, const FCollisionQueryFilter& Filter, bool bStopAtFirstBlock,
                            TArray<FHitResult>& OutHits) const
{
    OutHits.Reset();
    // Queries run on the game thread one at a time; their hit lists keep their room between them.
    FRawHitSet& Initial = Impl->InitialHits;
    FRawHitSet& Along = Impl->AlongHits;
    TArray<FRawHit>& Raw = Impl->SortedHits;
    Initial.Hits.Reset();
    Along.Hits.Reset();
    Raw.Reset();
    const bool bZeroLength = (End - Start).IsNearlyZero(UE_KINDA_SMALL_NUMBER);
    if (Shape.IsLine())
    {
        if (bZeroLength)
        {
            return;
        }
        FRayCallback Callback(Filter, Along);
        const btTransform From = ToBt(FQuat::Identity, Start);
        const btTransform To = ToBt(FQuat::Identity, End);
        for (btCollisionObject* Plane : Impl->Planes)
        {
            if (PassesFilter(Plane, Filter, nullptr, nullptr))
            {
                btCollisionWorld::rayTestSingle(From, To, Plane, Plane->getCollisionShape(),
                                                Plane->getWorldTransform(), Callback);
            }
        }
        Impl->World.rayTest(ToBt(Start), ToBt(End), Callback);
    }
    else
    {
        FBulletShape QueryShape(Shape);
        btConvexShape* Convex = QueryShape.GetConvex();
        if (bZeroLength || Filter.Params->bFindInitialOverlaps)
        {
            btCollisionObject Probe;
            Probe.setCollisionShape(Convex);
            Probe.setWorldTransform(ToBt(Rotation, Start));
            FContactCallback Callback(Filter, Initial, &Probe, nullptr);
            Impl->ContactTest(&Probe, nullptr, Filter, Callback);
        }
        if (!bZeroLength)
        {
            FSweepCallback Callback(Filter, Along, Initial);
            const btTransform From = ToBt(Rotation, Start);
            const btTransform To = ToBt(Rotation, End);
            for (btCollisionObject* Plane : Impl->Planes)
            {
                if (PassesFilter(Plane, Filter, &Initial, nullptr))
                {
                    btCollisionWorld::objectQuerySingle(Convex, From, To, Plane, Plane->getCollisionShape(),
                                                        Plane->getWorldTransform(), Callback, 0.0);
                }
            }
            Impl->World.convexSweepTest(Convex, From, To, Callback, 0.0);
        }
    }
    Raw.Append(Initial.Hits);
    Raw.Append(Along.Hits);
    SortRawHits(Raw);
    for (const FRawHit& Hit : Raw)
    {
        OutHits.Add(MakeHitResult(Hit, Shape, Start, End));
        if (bStopAtFirstBlock && Hit.Response == ECR_Block)
        {
            break;
        }
    }
}

void FCollisionScene::Overlap(const FCollisionShape& Shape, const FQuat& Rotation, const FVector& Location,
                              const FCollisionQueryFilter& Filter, TArray<FOverlapResult>& OutOverlaps) const
{
    OutOverlaps.Reset();
    FBulletShape QueryShape(Shape);
    btConvexShape* Convex = QueryShape.GetConvex();
    if (!Convex)
    {
        return;
    }
    btCollisionObject Probe;
    Probe.setCollisionShape(Convex);
    Probe.setWorldTransform(ToBt(Rotation, Location));
    FRawHitSet& Found = Impl->OverlapHits;
    Found.Hits.Reset();
    FContactCallback Callback(Filter, Found, &Probe, nullptr);
    Impl->ContactTest(&Probe, nullptr, Filter, Callback);
    ToOverlapResults(Found, OutOverlaps);
}

void FCollisionScene::OverlapComponent(const UPrimitiveComponent* Component,
                                       const FCollisionQueryFilter& Filter,
                                       TArray<FOverlapResult>& OutOverlaps) const
{
    OutOverlaps.Reset();
    auto Entry = Impl->Entries.find(Component);
    if (Entry == Impl->Entries.end())
    {
        return;
    }
    FRawHitSet& Found = Impl->OverlapHits;
    Found.Hits.Reset();
    btCollisionObject* Self = Entry->second.Object.get();
    FContactCallback Callback(Filter, Found, Self, Self);
    Impl->ContactTest(Self, Self, Filter, Callback);
    ToOverlapResults(Found, OutOverlaps);
}

bool FCollisionScene::TraceComponent(const UPrimitiveComponent* Component, const FCollisionShape& Shape,
                                     const FQuat& Rotation, const FVector& Start, const FVector& End,
                                     FHitResult& OutHit) const
{
    OutHit = FHitResult();
    OutHit.TraceStart = Start;
    OutHit.TraceEnd = End;
    auto Entry = Impl->Entries.find(Component);
    if (Entry == Impl->Entries.end())
    {
        return false;
    }
    // The same filtering as a scene query, narrowed to this one component.
    FCollisionQueryParams Params;
    FCollisionQueryFilter Filter;
    Filter.bByObjectType = true;
    Filter.ObjectTypes =
        FCollisionObjectQueryParams::GetCollisionChannelBit(Component->GetCollisionObjectType());
    Filter.Params = &Params;
    const btCollisionObject* Object = Entry->second.Object.get();
    FRawHitSet Hits;
    if (Shape.IsLine())
    {
        FRayCallback Callback(Filter, Hits);
        btCollisionWorld::rayTestSingle(ToBt(FQuat::Identity, Start), ToBt(FQuat::Identity, End),
                                        const_cast<btCollisionObject*>(Object), Object->getCollisionShape(),
                                        Object->getWorldTransform(), Callback);
    }
    else
    {
        FBulletShape QueryShape(Shape);
        btConvexShape* Convex = QueryShape.GetConvex();
        FRawHitSet None;
        FSweepCallback Callback(Filter, Hits, None);
        btCollisionWorld::objectQuerySingle(
            Convex, ToBt(Rotation, Start), ToBt(Rotation, End), const_cast<btCollisionObject*>(Object),
            Object->getCollisionShape(), Object->getWorldTransform(), Callback, 0.0);
    }
    if (Hits.Hits.IsEmpty())
    {
        return false;
    }
    OutHit = MakeHitResult(Hits.Hits[0], Shape, Start, End);
    OutHit.bBlockingHit = true;
    return true;
}

bool FCollisionScene::FirstBlockingHit(const TArray<FHitResult>& Hits, FHitResult& OutHit)
{
    for (const FHitResult& Hit : Hits)
    {
        if (Hit.bBlockingHit)
        {
            OutHit = Hit;
            return true;
        }
    }
    return false;
}

bool FCollisionScene::MoveApproachesSurface(const FVector& Delta, const FVector& SurfaceNormal)
{
    // The cosine below which a move counts as heading into the surface: about 0.006 degrees off
    // parallel, far above the rounding of a normal and far below any move that means to go in.
    constexpr double ApproachCosine = 1.0e-4;
    return (Delta.GetSafeNormal() | SurfaceNormal) < -ApproachCosine;
}

bool FCollisionScene::FirstApproachedBlockingHit(const TArray<FHitResult>& Hits, const FVector& Delta,
                                                 FHitResult& OutHit)
{
    for (const FHitResult& Hit : Hits)
    {
        if (Hit.bBlockingHit && MoveApproachesSurface(Delta, Hit.Normal))
        {
            OutHit = Hit;
            return true;
        }
    }
    return false;
}
