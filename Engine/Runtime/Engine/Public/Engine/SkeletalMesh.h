// USkeletalMesh: a stand-in mesh asset: bone names with their reference-pose transforms in
// component space, named sockets (each relative to a bone, or to the component when the bone
// is none), and the skeleton it is skinned to (meshes of one skeleton share animations).
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "UObject/Object.h"

class USkeleton;

struct FSkeletalMeshSocketStandIn
{
    FName SocketName;
    FName BoneName;
    FTransform RelativeTransform;
};

struct FSkeletalMeshBoneStandIn
{
    FName BoneName;
    // Reference pose in component space.
    FTransform ComponentTransform;
};

class USkeletalMesh : public UObject
{
    DECLARE_CLASS(USkeletalMesh, UObject)
public:
    TArray<FSkeletalMeshBoneStandIn> Bones;
    TArray<FSkeletalMeshSocketStandIn> Sockets;
    USkeleton* Skeleton = nullptr;

    USkeleton* GetSkeleton() const { return Skeleton; }

    void AddBone(FName BoneName, const FTransform& ComponentTransform);
    void AddSocket(FName SocketName, FName BoneName, const FTransform& RelativeTransform);
    int32 FindBoneIndex(FName BoneName) const;
    const FSkeletalMeshSocketStandIn* FindSocket(FName SocketName) const;
    // The component-space transform of a socket or bone; false for an unknown name.
    bool GetComponentSpaceTransform(FName SocketOrBoneName, FTransform& OutTransform) const;
};
