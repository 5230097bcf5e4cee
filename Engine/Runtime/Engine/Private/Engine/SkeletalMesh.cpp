#include "Engine/SkeletalMesh.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USkeletalMesh, "/Script/Engine") {}

void USkeletalMesh::AddBone(FName BoneName, const FTransform& ComponentTransform)
{
    if (FindBoneIndex(BoneName) != INDEX_NONE)
    {
        return;
    }
    FSkeletalMeshBoneStandIn Bone;
    Bone.BoneName = BoneName;
    Bone.ComponentTransform = ComponentTransform;
    Bones.Add(Bone);
}

void USkeletalMesh::AddSocket(FName SocketName, FName BoneName, const FTransform& RelativeTransform)
{
    FSkeletalMeshSocketStandIn Socket;
    Socket.SocketName = SocketName;
    Socket.BoneName = BoneName;
    Socket.RelativeTransform = RelativeTransform;
    Sockets.Add(Socket);
}

int32 USkeletalMesh::FindBoneIndex(FName BoneName) const
{
    for (int32 Index = 0; Index < Bones.Num(); ++Index)
    {
        if (Bones[Index].BoneName == BoneName)
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

const FSkeletalMeshSocketStandIn* USkeletalMesh::FindSocket(FName SocketName) const
{
    for (const FSkeletalMeshSocketStandIn& Socket : Sockets)
    {
        if (Socket.SocketName == SocketName)
        {
            return &Socket;
        }
    }
    return nullptr;
}

bool USkeletalMesh::GetComponentSpaceTransform(FName SocketOrBoneName, FTransform& OutTransform) const
{
    if (SocketOrBoneName.IsNone())
    {
        return false;
    }
    if (const FSkeletalMeshSocketStandIn* Socket = FindSocket(SocketOrBoneName))
    {
        const int32 BoneIndex = FindBoneIndex(Socket->BoneName);
        OutTransform = BoneIndex == INDEX_NONE
                           ? Socket->RelativeTransform
                           : Socket->RelativeTransform * Bones[BoneIndex].ComponentTransform;
        return true;
    }
    const int32 BoneIndex = FindBoneIndex(SocketOrBoneName);
    if (BoneIndex == INDEX_NONE)
    {
        return false;
    }
    OutTransform = Bones[BoneIndex].ComponentTransform;
    return true;
}
