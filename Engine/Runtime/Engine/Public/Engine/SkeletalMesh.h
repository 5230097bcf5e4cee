// USkeletalMesh: a stand-in mesh asset: the skeleton whose bones and reference pose it uses, and
// sockets of its own (found before the skeleton's).
//
// Rules a caller must know:
// - AddBone and AddSocket build the mesh in code: AddBone adds to the mesh's skeleton, making one
//   inside the mesh when it has none. The two-argument AddBone adds a root bone.
// - GetComponentSpaceTransform answers sockets first (the mesh's, then the skeleton's), then bones.
// - Bounds (mesh space, none by default) size the mesh's one physics body: a sphere at its root
//   bone whose radius is the smallest half extent of the bounds, scaled with the component. A mesh
//   without bounds has no body. Content gives them as {"Min": ..., "Max": ...}; a load whose Min
//   lies above its Max is refused with the reason.
#pragma once

#include "Animation/Skeleton.h"
#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "UObject/Object.h"

class ENGINE_API USkeletalMesh : public UObject
{
    DECLARE_CLASS(USkeletalMesh, UObject)
public:
    USkeleton* Skeleton = nullptr;
    TArray<FSkeletalMeshSocketStandIn> Sockets;
    FBox Bounds;

    FBoxSphereBounds GetBounds() const { return FBoxSphereBounds(Bounds); }

    USkeleton* GetSkeleton() const { return Skeleton; }
    void SetSkeleton(USkeleton* NewSkeleton) { Skeleton = NewSkeleton; }

    bool AddBone(FName BoneName, const FTransform& ReferencePose);
    bool AddBone(FName BoneName, FName ParentName, const FTransform& ReferencePose);
    void AddSocket(FName SocketName, FName BoneName, const FTransform& RelativeTransform);

    int32 GetNumBones() const { return Skeleton ? Skeleton->GetNumBones() : 0; }
    int32 FindBoneIndex(FName BoneName) const
    {
        return Skeleton ? Skeleton->FindBoneIndex(BoneName) : INDEX_NONE;
    }
    FName GetBoneName(int32 BoneIndex) const
    {
        return Skeleton ? Skeleton->GetBoneName(BoneIndex) : NAME_None;
    }
    const FSkeletalMeshSocketStandIn* FindSocket(FName SocketName) const;
    // The component-space transform of a socket or bone; false for an unknown name.
    bool GetComponentSpaceTransform(FName SocketOrBoneName, FTransform& OutTransform) const;

    // Content check: every socket has a name and sits on a bone of the skeleton (or on none).
    bool IsLoadedDataValid(FString& OutError) const override;
    void PostLoad() override;

private:
    USkeleton* GetOrMakeSkeleton();
    // Bounds set as bounds, or corners given by content.
    bool HasBoundsGiven() const;
};
