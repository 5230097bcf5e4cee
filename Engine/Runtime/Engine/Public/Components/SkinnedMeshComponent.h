// USkinnedMeshComponent: a stand-in that holds its skeletal mesh; the mesh's bones and sockets
// are its sockets (in the reference pose: nothing animates the bones).
#pragma once

#include "Components/MeshComponent.h"

class USkeletalMesh;

class USkinnedMeshComponent : public UMeshComponent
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
    FVector GetBoneLocation(FName BoneName, EBoneSpaces::Type Space = EBoneSpaces::WorldSpace) const;
    FTransform GetBoneTransform(int32 BoneIndex) const;

    bool DoesSocketExist(FName SocketName) const override;
    bool HasAnySockets() const override;
    void GetAllSocketNames(TArray<FName>& OutSocketNames) const override;
    FTransform GetSocketTransform(FName SocketName,
                                  ERelativeTransformSpace TransformSpace = RTS_World) const override;

protected:
    USkeletalMesh* SkinnedAsset = nullptr;
};
