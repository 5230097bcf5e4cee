/*
 * Stores a skeleton as a flat bone list plus named sockets, and answers name, parent and pose
 * queries on it. The central rule is that a parent's index is lower than its child's, which lets
 * walks towards the root end. AddBone keeps the rule by appending after a known parent, and
 * RebuildParentIndices restores it from names after loading. IsLoadedDataValid reports data that
 * breaks it.
 */
#include "Animation/Skeleton.h"

#include "Animation/AnimTypes.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FSkeletonBone, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, BoneName);
    REFLECT_PROPERTY(Struct, ParentName);
    REFLECT_PROPERTY(Struct, ReferencePose);
    // Transient, so it is not saved; PostLoad derives it again from ParentName.
    REFLECT_PROPERTY(Struct, ParentIndex, CPF_Transient);
}

IMPLEMENT_STRUCT(FSkeletalMeshSocketStandIn, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, SocketName);
    REFLECT_PROPERTY(Struct, BoneName);
    REFLECT_PROPERTY(Struct, RelativeTransform);
}

IMPLEMENT_CLASS(USkeleton, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Bones);
    REFLECT_PROPERTY(Class, Sockets);
}

// Bones must be added parent first. A refused bone is logged and leaves the skeleton unchanged.
bool USkeleton::AddBone(FName BoneName, FName ParentName, const FTransform& ReferencePose)
{
    if (BoneName.IsNone() || FindBoneIndex(BoneName) != INDEX_NONE)
    {
        UE_LOG(LogAnimation, Warning, TEXT("%s: bone %s is none or taken"), *GetName(), *BoneName.ToString());
        return false;
    }
    // A none parent makes a root, while an unknown name is an error; both give INDEX_NONE, hence
    // the second test on the name.
    const int32 ParentIndex = ParentName.IsNone() ? INDEX_NONE : FindBoneIndex(ParentName);
    if (!ParentName.IsNone() && ParentIndex == INDEX_NONE)
    {
        UE_LOG(LogAnimation, Warning, TEXT("%s: bone %s names the unknown parent %s"), *GetName(),
               *BoneName.ToString(), *ParentName.ToString());
        return false;
    }
    FSkeletonBone Bone;
    Bone.BoneName = BoneName;
    Bone.ParentName = ParentName;
    Bone.ReferencePose = ReferencePose;
    Bone.ParentIndex = ParentIndex;
    Bones.Add(Bone);
    return true;
}

// Nothing is checked here: an unknown bone or a repeated socket name is stored as given, and
// FindSocket returns the first match.
void USkeleton::AddSocket(FName SocketName, FName BoneName, const FTransform& RelativeTransform)
{
    FSkeletalMeshSocketStandIn Socket;
    Socket.SocketName = SocketName;
    Socket.BoneName = BoneName;
    Socket.RelativeTransform = RelativeTransform;
    Sockets.Add(Socket);
}

int32 USkeleton::FindBoneIndex(FName BoneName) const
{
    // None is never a match, so looking up a root's ParentName gives INDEX_NONE.
    if (BoneName.IsNone())
    {
        return INDEX_NONE;
    }
    for (int32 Index = 0; Index < Bones.Num(); ++Index)
    {
        if (Bones[Index].BoneName == BoneName)
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

FName USkeleton::GetBoneName(int32 BoneIndex) const
{
    return Bones.IsValidIndex(BoneIndex) ? Bones[BoneIndex].BoneName : NAME_None;
}

// A bad index and a root both give INDEX_NONE, so callers can climb without checking bounds.
int32 USkeleton::GetParentIndex(int32 BoneIndex) const
{
    return Bones.IsValidIndex(BoneIndex) ? Bones[BoneIndex].ParentIndex : INDEX_NONE;
}

// The pointer refers into Sockets, so adding a socket may invalidate it. Null means no such
// socket.
const FSkeletalMeshSocketStandIn* USkeleton::FindSocket(FName SocketName) const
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

// Combines reference poses from the bone up to its root. An invalid index gives identity.
FTransform USkeleton::GetComponentSpaceReferencePose(int32 BoneIndex) const
{
    FTransform Result = FTransform::Identity;
    // Parents come before children, so the walk up ends within Bones.Num() steps.
    for (int32 Steps = 0; Bones.IsValidIndex(BoneIndex) && Steps < Bones.Num(); ++Steps)
    {
        // The parent goes on the right because transforms apply left to right, child first. With
        // plain offsets, a bone 5 up from a root at height 10 ends at 15.
        Result = Result * Bones[BoneIndex].ReferencePose;
        BoneIndex = Bones[BoneIndex].ParentIndex;
    }
    return Result;
}

// The test is strict: a bone is not its own child. Any ancestor counts, not just the direct
// parent.
bool USkeleton::BoneIsChildOf(int32 BoneIndex, int32 ParentBoneIndex) const
{
    if (!Bones.IsValidIndex(ParentBoneIndex))
    {
        return false;
    }
    for (int32 Index = GetParentIndex(BoneIndex); Index != INDEX_NONE; Index = GetParentIndex(Index))
    {
        if (Index == ParentBoneIndex)
        {
            return true;
        }
    }
    return false;
}

void USkeleton::PostLoad()
{
    UObject::PostLoad();
    RebuildParentIndices();
}

void USkeleton::RebuildParentIndices()
{
    for (int32 Index = 0; Index < Bones.Num(); ++Index)
    {
        // An unknown or none parent is -1, which passes the comparison and stays INDEX_NONE. Bone
        // 2 naming a parent at index 4, or naming itself, also becomes a root.
        const int32 Parent = FindBoneIndex(Bones[Index].ParentName);
        // A parent after its child would make a cycle possible: such a bone is left a root.
        Bones[Index].ParentIndex = Parent < Index ? Parent : INDEX_NONE;
    }
}

bool USkeleton::IsLoadedDataValid(FString& OutError) const
{
    for (int32 Index = 0; Index < Bones.Num(); ++Index)
    {
        const FSkeletonBone& Bone = Bones[Index];
        // The lookup returns the first bone of a name, so the second of two equal names finds an
        // index other than its own.
        if (Bone.BoneName.IsNone() || FindBoneIndex(Bone.BoneName) != Index)
        {
            OutError = FString::Printf(TEXT("Bones[%d]: the name %s is none or used twice"), Index,
                                       *Bone.BoneName.ToString());
            return false;
        }
        if (Bone.ParentName.IsNone())
        {
            continue;
        }
        const int32 Parent = FindBoneIndex(Bone.ParentName);
        // Parent >= Index also refuses a bone that names itself.
        if (Parent == INDEX_NONE || Parent >= Index)
        {
            OutError = FString::Printf(TEXT("Bones[%d]: the parent %s must be a bone listed before %s"),
                                       Index, *Bone.ParentName.ToString(), *Bone.BoneName.ToString());
            return false;
        }
    }
    for (int32 Index = 0; Index < Sockets.Num(); ++Index)
    {
        const FSkeletalMeshSocketStandIn& Socket = Sockets[Index];
        // A socket without a bone name is allowed; a name that matches no bone is not.
        if (Socket.SocketName.IsNone() ||
            (!Socket.BoneName.IsNone() && FindBoneIndex(Socket.BoneName) == INDEX_NONE))
        {
            OutError = FString::Printf(TEXT("Sockets[%d]: needs a name and a known bone (or none)"), Index);
            return false;
        }
    }
    return true;
}
