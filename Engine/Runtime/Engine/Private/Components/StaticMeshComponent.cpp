/*
 * Takes its bounds, collision shape and part of its sockets from the mesh it points to. Setting
 * another mesh stores the pointer and then refreshes the transform and the collision geometry. The
 * queries read StaticMesh afresh on each call, so nothing derived from the mesh is stored here.
 * Without a mesh, or with invalid mesh bounds, CalcBounds falls back to the base class and the
 * collision shape becomes a line shape.
 */
#include "Components/StaticMeshComponent.h"

#include "Components/MeshSocketSpace.h"
#include "Engine/CollisionProfile.h"
#include "Engine/StaticMesh.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStaticMeshComponent, "/Script/Engine")
{
    UStaticMeshComponent::RegisterReflection(Class);
}

void UStaticMeshComponent::RegisterReflection(TClassBuilder<UStaticMeshComponent>& Class)
{
    REFLECT_PROPERTY(Class, StaticMesh, CPF_Edit);
    REFLECT_FUNCTION(Class, SetStaticMesh, {"NewMesh"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetStaticMesh, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UStaticMeshComponent::UStaticMeshComponent()
{
    SetCollisionProfileName(UCollisionProfile::BlockAll_ProfileName);
}

UStaticMeshComponent::UStaticMeshComponent(const FObjectInitializer& ObjectInitializer)
    : UMeshComponent(ObjectInitializer)
{
    SetCollisionProfileName(UCollisionProfile::BlockAll_ProfileName);
}

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
    // Passing the current mesh again does no refresh and returns false.
    if (NewMesh == StaticMesh)
    {
        return false;
    }
    // Stored before the two updates, because CalcBounds and GetCollisionShape read this pointer.
    StaticMesh = NewMesh;
    UpdateComponentToWorld();
    // A new mesh is a new shape: the scene and the overlaps follow at once.
    UpdateCollisionGeometry();
    return true;
}

FBoxSphereBounds UStaticMeshComponent::CalcBounds(const FTransform& LocalToWorld) const
{
    if (!StaticMesh || !StaticMesh->Bounds.bIsValid)
    {
        return UMeshComponent::CalcBounds(LocalToWorld);
    }
    return StaticMesh->GetBounds().TransformBy(LocalToWorld);
}

FVector UStaticMeshComponent::GetCollisionShapeLocalCenter() const
{
    // The centre is in the mesh's own space, without component scale: bounds from (0,0,0) to
    // (100,100,200) give (50,50,100).
    return StaticMesh && StaticMesh->Bounds.bIsValid ? StaticMesh->Bounds.GetCenter() : FVector::ZeroVector;
}

FCollisionShape UStaticMeshComponent::GetCollisionShape(float Inflation) const
{
    if (!StaticMesh || !StaticMesh->Bounds.bIsValid)
    {
        return FCollisionShape::LineShape;
    }
    const FVector Extent = StaticMesh->Bounds.GetExtent().GetAbs();
    // Absolute values let a mirrored component, say scale -2, keep the same positive size as scale
    // 2.
    const FVector Scale = GetComponentTransform().GetScale3D().GetAbs();
    FCollisionShape Shape;
    switch (StaticMesh->SimpleCollision)
    {
    case EStaticMeshSimpleCollision::Box:
        Shape = FCollisionShape::MakeBox(Extent * Scale);
        break;
    case EStaticMeshSimpleCollision::Sphere:
        // Largest half extent times smallest scale: extent (50,30,20) with scale (1,2,3) gives
        // radius 50.
        Shape = FCollisionShape::MakeSphere(static_cast<float>(Extent.GetMax() * Scale.GetMin()));
        break;
    case EStaticMeshSimpleCollision::Capsule:
    {
        // The wider of X and Y sets the radius. The half height is held to at least that radius:
        // at scale 1, extent (30,20,10) gives radius 30 and half height 30, not 10.
        const double Radius = FMath::Max(Extent.X, Extent.Y) * FMath::Min(Scale.X, Scale.Y);
        Shape = FCollisionShape::MakeCapsule(static_cast<float>(Radius),
                                             static_cast<float>(FMath::Max(Radius, Extent.Z * Scale.Z)));
        break;
    }
    case EStaticMeshSimpleCollision::None:
    default:
        // Returns before the inflation step, so Inflation has no effect on a mesh without simple
        // collision.
        return FCollisionShape::LineShape;
    }
    return Inflation != 0.0f ? Shape.Inflated(Inflation) : Shape;
}

bool UStaticMeshComponent::DoesSocketExist(FName SocketName) const
{
    return (StaticMesh && StaticMesh->FindSocket(SocketName)) || USceneComponent::DoesSocketExist(SocketName);
}

bool UStaticMeshComponent::HasAnySockets() const
{
    return (StaticMesh && !StaticMesh->Sockets.IsEmpty()) || USceneComponent::HasAnySockets();
}

void UStaticMeshComponent::GetAllSocketNames(TArray<FName>& OutSocketNames) const
{
    USceneComponent::GetAllSocketNames(OutSocketNames);
    if (StaticMesh)
    {
        for (const auto& Pair : StaticMesh->Sockets)
        {
            // A name that the base class has already listed is not added twice.
            OutSocketNames.AddUnique(Pair.Key);
        }
    }
}

FTransform UStaticMeshComponent::GetSocketTransform(FName SocketName,
                                                    ERelativeTransformSpace TransformSpace) const
{
    // On a name clash the base class socket wins over the mesh's.
    if (USceneComponent::DoesSocketExist(SocketName) || !StaticMesh)
    {
        return USceneComponent::GetSocketTransform(SocketName, TransformSpace);
    }
    const FTransform* Socket = StaticMesh->FindSocket(SocketName);
    return Socket ? SocketInSpace(*this, *Socket, TransformSpace)
                  : USceneComponent::GetSocketTransform(SocketName, TransformSpace);
}
