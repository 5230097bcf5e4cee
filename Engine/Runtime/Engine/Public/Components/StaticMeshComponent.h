// UStaticMeshComponent: a stand-in that holds its mesh: the mesh's sockets are its sockets, its
// bounds the component's, and the mesh's simple collision (a box, sphere or capsule fitted to the
// mesh's bounds, see UStaticMesh) its shape in the collision scene.
//
// Rules a caller must know:
// - Without a mesh (or with a mesh whose simple collision is None) the component has no shape and
//   is not in the collision scene; its bounds are then a point at its location.
// - The collision profile is BlockAll unless set otherwise. The shape is the mesh's fitted shape
//   scaled by the component (a box per axis, a sphere by the smallest axis, a capsule's radius by
//   the smaller horizontal axis and its half height by Z), centred on the bounds' centre.
// - SetStaticMesh brings the bounds, the collision scene and the overlaps up to date at once.
#pragma once

#include "Components/MeshComponent.h"

class UStaticMesh;

class ENGINE_API UStaticMeshComponent : public UMeshComponent
{
    DECLARE_CLASS(UStaticMeshComponent, UMeshComponent)
public:
    UStaticMeshComponent();
    explicit UStaticMeshComponent(const FObjectInitializer& ObjectInitializer);

    virtual bool SetStaticMesh(UStaticMesh* NewMesh);
    UStaticMesh* GetStaticMesh() const { return StaticMesh; }

    bool DoesSocketExist(FName SocketName) const override;
    bool HasAnySockets() const override;
    void GetAllSocketNames(TArray<FName>& OutSocketNames) const override;
    FTransform GetSocketTransform(FName SocketName,
                                  ERelativeTransformSpace TransformSpace = RTS_World) const override;

    FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
    FCollisionShape GetCollisionShape(float Inflation = 0.0f) const override;
    FVector GetCollisionShapeLocalCenter() const override;

    static void RegisterReflection(TClassBuilder<UStaticMeshComponent>& Class);

protected:
    UStaticMesh* StaticMesh = nullptr;
};
