// USkeleton: a bone hierarchy with its reference pose, and the sockets placed on its bones.
//
// Rules a caller must know:
// - Each bone names its parent (none for a root) and holds its reference pose relative to that
//   parent; a bone's component-space transform is its offset applied through the parent chain.
// - Parents come before their children. AddBone refuses a bone whose name is taken or whose
//   parent is unknown; content files are checked the same way when loaded (IsLoadedDataValid).
// - A socket sits on a bone (or on the component when its bone is none) with a relative transform.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "UObject/Object.h"

struct ENGINE_API FSkeletonBone
{
    DECLARE_STRUCT(FSkeletonBone)

    FName BoneName;
    FName ParentName;
    // Relative to the parent bone (to the component for a root bone).
    FTransform ReferencePose;
    // Index of the parent in the bone list, kept by the skeleton (not saved).
    int32 ParentIndex = INDEX_NONE;
};

struct ENGINE_API FSkeletalMeshSocketStandIn
{
    DECLARE_STRUCT(FSkeletalMeshSocketStandIn)

    FName SocketName;
    FName BoneName;
    FTransform RelativeTransform;
};

class ENGINE_API USkeleton : public UObject
{
    DECLARE_CLASS(USkeleton, UObject)
public:
    TArray<FSkeletonBone> Bones;
    TArray<FSkeletalMeshSocketStandIn> Sockets;

    // False (logged) for a taken name or an unknown parent.
    bool AddBone(FName BoneName, FName ParentName, const FTransform& ReferencePose);
    void AddSocket(FName SocketName, FName BoneName, const FTransform& RelativeTransform);

    int32 GetNumBones() const { return Bones.Num(); }
    int32 FindBoneIndex(FName BoneName) const;
    FName GetBoneName(int32 BoneIndex) const;
    int32 GetParentIndex(int32 BoneIndex) const;
    const FSkeletalMeshSocketStandIn* FindSocket(FName SocketName) const;
    // The bone's reference pose in component space (identity for an invalid index).
    FTransform GetComponentSpaceReferencePose(int32 BoneIndex) const;
    // Whether Bone is ChildOf or lies below it.
    bool BoneIsChildOf(int32 BoneIndex, int32 ParentBoneIndex) const;

    void PostLoad() override;
    bool IsLoadedDataValid(FString& OutError) const override;

private:
    void RebuildParentIndices();
};
