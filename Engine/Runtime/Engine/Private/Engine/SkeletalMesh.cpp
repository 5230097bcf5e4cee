/*
 * Holds a mesh's skeleton, its own sockets and its bounds, and answers where a socket or bone sits
 * in the reference pose. Adding a bone creates the skeleton on demand, while the const lookups
 * work with a null one. Names resolve to the mesh's sockets first, then the skeleton's sockets,
 * then bones.
 */
#include "Engine/SkeletalMesh.h"

#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_CLASS(USkeletalMesh, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Skeleton, CPF_Edit);
    REFLECT_PROPERTY(Class, Sockets);
    REFLECT_PROPERTY(Class, Bounds, CPF_Edit);
}

USkeleton* USkeletalMesh::GetOrMakeSkeleton()
{
    if (!Skeleton)
    {
        Skeleton = NewObject<USkeleton>(this, USkeleton::StaticClass(), FName(TEXT("Skeleton")));
    }
    return Skeleton;
}

bool USkeletalMesh::AddBone(FName BoneName, const FTransform& ReferencePose)
{
    return AddBone(BoneName, NAME_None, ReferencePose);
}

bool USkeletalMesh::AddBone(FName BoneName, FName ParentName, const FTransform& ReferencePose)
{
    USkeleton* Target = GetOrMakeSkeleton();
    return Target && Target->AddBone(BoneName, ParentName, ReferencePose);
}

// Does not look for an existing entry: of two sockets with the same name FindSocket returns the
// one added first. Adding may also move the array, so pointers from FindSocket must not be kept
// across this call.
void USkeletalMesh::AddSocket(FName SocketName, FName BoneName, const FTransform& RelativeTransform)
{
    FSkeletalMeshSocketStandIn Socket;
    Socket.SocketName = SocketName;
    Socket.BoneName = BoneName;
    Socket.RelativeTransform = RelativeTransform;
    Sockets.Add(Socket);
}

const FSkeletalMeshSocketStandIn* USkeletalMesh::FindSocket(FName SocketName) const
{
    if (SocketName.IsNone())
    {
        return nullptr;
    }
    for (const FSkeletalMeshSocketStandIn& Socket : Sockets)
    {
        if (Socket.SocketName == SocketName)
        {
            return &Socket;
        }
    }
    return Skeleton ? Skeleton->FindSocket(SocketName) : nullptr;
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
        // The socket's offset is applied first, then the bone's pose: an offset of (10, 0, 0) on
        // an unrotated, unscaled bone at (0, 0, 50) gives (10, 0, 50). A socket whose bone is not
        // found still succeeds, placed relative to the mesh itself.
        OutTransform = BoneIndex == INDEX_NONE
                           ? Socket->RelativeTransform
                           : Socket->RelativeTransform * Skeleton->GetComponentSpaceReferencePose(BoneIndex);
        return true;
    }
    const int32 BoneIndex = FindBoneIndex(SocketOrBoneName);
    if (BoneIndex == INDEX_NONE)
    {
        return false;
    }
    OutTransform = Skeleton->GetComponentSpaceReferencePose(BoneIndex);
    return true;
}

bool USkeletalMesh::IsLoadedDataValid(FString& OutError) const
{
    // Bounds are optional here. The test goes through HasBoundsGiven because loaded corners may
    // come without bIsValid set.
    if (HasBoundsGiven() &&
        (Bounds.Min.X > Bounds.Max.X || Bounds.Min.Y > Bounds.Max.Y || Bounds.Min.Z > Bounds.Max.Z))
    {
        OutError = FString::Printf(TEXT("the bounds' Min (%g, %g, %g) lies above their Max (%g, %g, %g)"),
                                   Bounds.Min.X, Bounds.Min.Y, Bounds.Min.Z, Bounds.Max.X, Bounds.Max.Y,
                                   Bounds.Max.Z);
        return false;
    }
    for (int32 Index = 0; Index < Sockets.Num(); ++Index)
    {
        const FSkeletalMeshSocketStandIn& Socket = Sockets[Index];
        if (Socket.SocketName.IsNone() ||
            (!Socket.BoneName.IsNone() && FindBoneIndex(Socket.BoneName) == INDEX_NONE))
        {
            OutError = FString::Printf(TEXT("Sockets[%d]: needs a name and a bone of the skeleton (or none)"),
                                       Index);
            return false;
        }
    }
    return true;
}

bool USkeletalMesh::HasBoundsGiven() const
{
    // Either corner being non-zero is enough: Min (0, 0, 0) with Max (50, 50, 50) counts as given
    // even while the flag is false.
    return Bounds.bIsValid || !Bounds.Min.IsZero() || !Bounds.Max.IsZero();
}

void USkeletalMesh::PostLoad()
{
    UObject::PostLoad();
    // Content gives the bounds' corners; that they are valid goes without saying.
    Bounds.bIsValid = HasBoundsGiven();
}
