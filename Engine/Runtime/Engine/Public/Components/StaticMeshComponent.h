// UStaticMeshComponent: a stand-in that holds its mesh; the mesh's sockets are its sockets.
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

protected:
    NOT_OWNED UStaticMesh* StaticMesh = nullptr;
};
