/*
 * Holds the bone and socket tables of mesh assets and the static and skinned mesh components that
 * answer socket queries from them. A socket transform is looked up in the asset in component space
 * and then moved into the space the caller asked for. Names known to the base scene component take
 * priority over the asset's, and the base also answers when the asset has no match. Setting a mesh
 * stores the pointer and then updates the component's world transform.
 */
#include "Animation/Skeleton.h"
#include "Components/MeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SkinnedMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStaticMesh, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Bounds);
    REFLECT_PROPERTY(Class, Sockets);
}

IMPLEMENT_CLASS(USkeletalMesh, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Skeleton, CPF_Edit);
}

void USkeletalMesh::AddBone(FName BoneName, const FTransform& ComponentTransform)
{
    // Bone names stay unique. Adding an existing name again is ignored, so the first transform is
    // kept.
    if (FindBoneIndex(BoneName) != INDEX_NONE)
    {
        return;
    }
    FSkeletalMeshBoneStandIn Bone;
    Bone.BoneName = BoneName;
    Bone.ComponentTransform = ComponentTransform;
    Bones.Add(Bone);
}

// The bone need not exist yet, since its name is resolved only on lookup. Names are not checked
// for duplicates, and FindSocket returns the earliest match.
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
            // Points into the Sockets array, so do not hold it across a call that adds sockets.
            return &Socket;
        }
    }
    return nullptr;
}

// Resolves a name to a component-space transform, trying sockets before bones, so a socket hides a
// bone of the same name. OutTransform is written only when the result is true.
bool USkeletalMesh::GetComponentSpaceTransform(FName SocketOrBoneName, FTransform& OutTransform) const
{
    if (SocketOrBoneName.IsNone())
    {
        return false;
    }
    if (const FSkeletalMeshSocketStandIn* Socket = FindSocket(SocketOrBoneName))
    {
        const int32 BoneIndex = FindBoneIndex(Socket->BoneName);
        // The socket offset is applied first, then its bone. Without rotation or scale, an offset
        // of (10, 0, 0) on a bone at (0, 0, 100) gives (10, 0, 100). If the bone is not found, the
        // offset is taken as relative to the component.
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

namespace
{
// A mesh socket's transform in the asked space, from its component-space transform.
FTransform SocketInSpace(const USceneComponent& Component, const FTransform& ComponentSpace,
                         ERelativeTransformSpace TransformSpace)
{
    switch (TransformSpace)
    {
    // Parent-bone space is answered with the component-space transform, the same as component
    // space.
    case RTS_Component:
    case RTS_ParentBoneSpace:
        return ComponentSpace;
    case RTS_Actor:
    {
        const AActor* Owner = Component.GetOwner();
        // Actor space is reached through world space, because the component may be attached below
        // other components with transforms of their own.
        const FTransform World = ComponentSpace * Component.GetComponentTransform();
        return Owner ? World.GetRelativeTransform(Owner->GetActorTransform()) : World;
    }
    case RTS_World:
    default:
        return ComponentSpace * Component.GetComponentTransform();
    }
}
} // namespace

IMPLEMENT_CLASS(UMeshComponent, "/Script/Engine", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, OverrideMaterials);
}

UMeshComponent::UMeshComponent() {}

UMeshComponent::UMeshComponent(const FObjectInitializer& ObjectInitializer)
    : UPrimitiveComponent(ObjectInitializer)
{
}

// ---- Static mesh ----------------------------------------------------------------------------------

IMPLEMENT_CLASS(UStaticMeshComponent, "/Script/Engine") {}

UStaticMeshComponent::UStaticMeshComponent() {}

UStaticMeshComponent::UStaticMeshComponent(const FObjectInitializer& ObjectInitializer)
    : UMeshComponent(ObjectInitializer)
{
}

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
    // Returns true only if the mesh changed, and skips the transform update when it did not. Null
    // is accepted and clears the mesh.
    if (NewMesh == StaticMesh)
    {
        return false;
    }
    // The new mesh is stored before the update so that anything the update reads from this
    // component is current.
    StaticMesh = NewMesh;
    UpdateComponentToWorld();
    return true;
}

bool UStaticMeshComponent::DoesSocketExist(FName SocketName) const
{
    return (StaticMesh && StaticMesh->FindSocket(SocketName)) || USceneComponent::DoesSocketExist(SocketName);
}

bool UStaticMeshComponent::HasAnySockets() const
{
    return (StaticMesh && !StaticMesh->Sockets.IsEmpty()) || USceneComponent::HasAnySockets();
}

void UStaticMeshComponent::GetAllSocketNames(TArray<FName>& OutSocketNames) const
{
    USceneComponent::GetAllSocketNames(OutSocketNames);
    if (StaticMesh)
    {
        for (const auto& Pair : StaticMesh->Sockets)
        {
            // AddUnique lists a name once even when the base class has already reported it.
            OutSocketNames.AddUnique(Pair.Key);
        }
    }
}

FTransform UStaticMeshComponent::GetSocketTransform(FName SocketName,
                                                    ERelativeTransformSpace TransformSpace) const
{
    // Names the base class knows win over the mesh's sockets, and this check also ensures
    // StaticMesh is not null below.
    if (USceneComponent::DoesSocketExist(SocketName) || !StaticMesh)
    {
        return USceneComponent::GetSocketTransform(SocketName, TransformSpace);
    }
    const FTransform* Socket = StaticMesh->FindSocket(SocketName);
    return Socket ? SocketInSpace(*this, *Socket, TransformSpace)
                  : USceneComponent::GetSocketTransform(SocketName, TransformSpace);
}

// ---- Skinned and skeletal mesh ----------------------------------------------------------------

IMPLEMENT_CLASS(USkinnedMeshComponent, "/Script/Engine") {}

USkinnedMeshComponent::USkinnedMeshComponent() {}

USkinnedMeshComponent::USkinnedMeshComponent(const FObjectInitializer& ObjectInitializer)
    : UMeshComponent(ObjectInitializer)
{
}

void USkinnedMeshComponent::SetSkinnedAssetAndUpdate(USkeletalMesh* NewMesh, bool bReinitPose)
{
    (void)bReinitPose;
    // Unlike SetStaticMesh, this has no early exit, so setting the same mesh again still updates
    // the transform.
    SkinnedAsset = NewMesh;
    UpdateComponentToWorld();
}

int32 USkinnedMeshComponent::GetBoneIndex(FName BoneName) const
{
    return SkinnedAsset ? SkinnedAsset->FindBoneIndex(BoneName) : INDEX_NONE;
}

FName USkinnedMeshComponent::GetBoneName(int32 BoneIndex) const
{
    return SkinnedAsset && SkinnedAsset->Bones.IsValidIndex(BoneIndex)
               ? SkinnedAsset->Bones[BoneIndex].BoneName
               : NAME_None;
}

int32 USkinnedMeshComponent::GetNumBones() const
{
    return SkinnedAsset ? SkinnedAsset->Bones.Num() : 0;
}

FVector USkinnedMeshComponent::GetBoneLocation(FName BoneName, EBoneSpaces::Type Space) const
{
    const int32 Index = GetBoneIndex(BoneName);
    if (Index == INDEX_NONE)
    {
        return GetComponentLocation();
    }
    // A valid index implies SkinnedAsset is set, since GetBoneIndex returns INDEX_NONE without
    // one.
    const FTransform& Bone = SkinnedAsset->Bones[Index].ComponentTransform;
    // Any space other than ComponentSpace is answered in world space.
    return Space == EBoneSpaces::ComponentSpace ? Bone.GetTranslation()
                                                : (Bone * GetComponentTransform()).GetTranslation();
}

FTransform USkinnedMeshComponent::GetBoneTransform(int32 BoneIndex) const
{
    if (!SkinnedAsset || !SkinnedAsset->Bones.IsValidIndex(BoneIndex))
    {
        // Without a mesh or a valid index, the component's own world transform stands in for the
        // bone's.
        return GetComponentTransform();
    }
    return SkinnedAsset->Bones[BoneIndex].ComponentTransform * GetComponentTransform();
}

bool USkinnedMeshComponent::DoesSocketExist(FName SocketName) const
{
    // The lookup needs an output to write to, but only its success matters here. Bone names count
    // as sockets because the lookup accepts both.
    FTransform Unused;
    return (SkinnedAsset && SkinnedAsset->GetComponentSpaceTransform(SocketName, Unused)) ||
           USceneComponent::DoesSocketExist(SocketName);
}

bool USkinnedMeshComponent::HasAnySockets() const
{
    // A mesh with bones but no sockets still counts, matching DoesSocketExist.
    return (SkinnedAsset && (!SkinnedAsset->Sockets.IsEmpty() || !SkinnedAsset->Bones.IsEmpty())) ||
           USceneComponent::HasAnySockets();
}

void USkinnedMeshComponent::GetAllSocketNames(TArray<FName>& OutSocketNames) const
{
    // Names are gathered from the base class, then the mesh's sockets, then its bones, and a name
    // found in more than one place appears once.
    USceneComponent::GetAllSocketNames(OutSocketNames);
    if (!SkinnedAsset)
    {
        return;
    }
    for (const FSkeletalMeshSocketStandIn& Socket : SkinnedAsset->Sockets)
    {
        OutSocketNames.AddUnique(Socket.SocketName);
    }
    for (const FSkeletalMeshBoneStandIn& Bone : SkinnedAsset->Bones)
    {
        OutSocketNames.AddUnique(Bone.BoneName);
    }
}

FTransform USkinnedMeshComponent::GetSocketTransform(FName SocketName,
                                                     ERelativeTransformSpace TransformSpace) const
{
    FTransform ComponentSpace;
    // The order of these tests matters. The null check guards the lookup, and the lookup fills
    // ComponentSpace, so the code after this block runs only when it holds a found transform.
    if (USceneComponent::DoesSocketExist(SocketName) || !SkinnedAsset ||
        !SkinnedAsset->GetComponentSpaceTransform(SocketName, ComponentSpace))
    {
        return USceneComponent::GetSocketTransform(SocketName, TransformSpace);
    }
    return SocketInSpace(*this, ComponentSpace, TransformSpace);
}

IMPLEMENT_CLASS(USkeletalMeshComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, AnimClass);
    REFLECT_PROPERTY(Class, GlobalAnimRateScale);
    REFLECT_PROPERTY(Class, bPauseAnims);
}

USkeletalMeshComponent::USkeletalMeshComponent() {}

USkeletalMeshComponent::USkeletalMeshComponent(const FObjectInitializer& ObjectInitializer)
    : USkinnedMeshComponent(ObjectInitializer)
{
}
