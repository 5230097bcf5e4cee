// USkinnedMeshComponent: a stand-in that holds its skeletal mesh; the mesh's bones and sockets
// are its sockets, placed by the reference pose through the bone chain (nothing moves the bones).
//
// Rules a caller must know:
// - A socket or bone transform in world space is its component-space transform (bone offsets
//   applied up the parent chain, then the socket's own offset) times the component's transform.
// - Hiding a bone hides the bones below it too; hidden bones keep their transforms.
// - No query shape (traces do not see it); its physics body is its mesh's (USkeletalMesh::Bounds).
#pragma once

#include "Components/MeshComponent.h"

class USkeletalMesh;

enum EPhysBodyOp : uint8
{
    PBO_None,
    PBO_Term,
};

class ENGINE_API USkinnedMeshComponent : public UMeshComponent
{
    DECLARE_CLASS(USkinnedMeshComponent, UMeshComponent)
public:
    USkinnedMeshComponent();
    explicit USkinnedMeshComponent(const FObjectInitializer& ObjectInitializer);

    virtual void SetSkinnedAssetAndUpdate(USkeletalMesh* NewMesh, bool bReinitPose = true);
    USkeletalMesh* GetSkinnedAsset() const { return SkinnedAsset; }

    int32 GetBoneIndex(FName BoneName) const;
    FName GetBoneName(int32 BoneIndex) const;
    int32 GetNumBones() const;
    FName GetParentBone(FName BoneName) const;
    FVector GetBoneLocation(FName BoneName, EBoneSpaces::Type Space = EBoneSpaces::WorldSpace) const;
    FTransform GetBoneTransform(int32 BoneIndex) const;

    void HideBoneByName(FName BoneName, EPhysBodyOp PhysBodyOption);
    void UnHideBoneByName(FName BoneName);
    bool IsBoneHiddenByName(FName BoneName) const;

    bool DoesSocketExist(FName SocketName) const override;
    bool HasAnySockets() const override;
    void GetAllSocketNames(TArray<FName>& OutSocketNames) const override;
    FTransform GetSocketTransform(FName SocketName,
                                  ERelativeTransformSpace TransformSpace = RTS_World) const override;
    FName GetSocketBoneName(FName InSocketName) const;

    bool GetPhysicsBodyShape(FCollisionShape& OutShape, FVector& OutLocalCenter) const override;

protected:
    NOT_OWNED USkeletalMesh* SkinnedAsset = nullptr;
    TArray<FName> HiddenBones;
};
