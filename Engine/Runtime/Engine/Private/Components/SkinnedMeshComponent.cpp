/*
 * Answers bone and socket queries for a component that shows a skeletal mesh, and supplies the
 * sphere used as its physics body. Bone positions come from the skeleton's reference pose, not
 * from a currently animated pose. Sockets are looked up on the scene component and on the mesh
 * asset, and bone names also count as socket names. SkinnedAsset is the shared source of these
 * answers, and the queries have fallbacks for when it is null.
 */
#include "Components/SkinnedMeshComponent.h"

#include "Components/MeshSocketSpace.h"
#include "Engine/SkeletalMesh.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USkinnedMeshComponent, "/Script/Engine") {}

USkinnedMeshComponent::USkinnedMeshComponent() {}

USkinnedMeshComponent::USkinnedMeshComponent(const FObjectInitializer& ObjectInitializer)
    : UMeshComponent(ObjectInitializer)
{
}

void USkinnedMeshComponent::SetSkinnedAssetAndUpdate(USkeletalMesh* NewMesh, bool bReinitPose)
{
    (void)bReinitPose;
    // The asset has to be set before the physics body is synchronised, because GetPhysicsBodyShape
    // reads its bounds. HiddenBones is not cleared here, so hidden names carry over to the new
    // mesh.
    SkinnedAsset = NewMesh;
    UpdateComponentToWorld();
    // A new mesh is a new body.
    SyncPhysicsBody();
}

// Fits a sphere to the smallest half-size of the scaled bounds: a half-size of (10, 20, 50) at
// scale 2 becomes (20, 40, 100) and gives a radius of 20. Absolute values keep the radius positive
// under a mirroring scale. The centre is the reference position of bone 0, or the component origin
// if there are no bones.
bool USkinnedMeshComponent::GetPhysicsBodyShape(FCollisionShape& OutShape, FVector& OutLocalCenter) const
{
    if (!SkinnedAsset || !SkinnedAsset->Bounds.bIsValid)
    {
        return false;
    }
    const FVector Extent = SkinnedAsset->Bounds.GetExtent().GetAbs() * GetComponentScale().GetAbs();
    OutShape = FCollisionShape::MakeSphere(static_cast<float>(Extent.GetMin()));
    const USkeleton* Skeleton = SkinnedAsset->GetSkeleton();
    OutLocalCenter = Skeleton && Skeleton->GetNumBones() > 0
                         ? Skeleton->GetComponentSpaceReferencePose(0).GetTranslation()
                         : FVector::ZeroVector;
    // Bounds that are flat on one axis give a zero radius, reported as no body.
    return OutShape.Extent.X > 0.0;
}

int32 USkinnedMeshComponent::GetBoneIndex(FName BoneName) const
{
    return SkinnedAsset ? SkinnedAsset->FindBoneIndex(BoneName) : INDEX_NONE;
}

FName USkinnedMeshComponent::GetBoneName(int32 BoneIndex) const
{
    return SkinnedAsset ? SkinnedAsset->GetBoneName(BoneIndex) : NAME_None;
}

int32 USkinnedMeshComponent::GetNumBones() const
{
    return SkinnedAsset ? SkinnedAsset->GetNumBones() : 0;
}

FName USkinnedMeshComponent::GetParentBone(FName BoneName) const
{
    const USkeleton* Skeleton = SkinnedAsset ? SkinnedAsset->GetSkeleton() : nullptr;
    // An unknown name or a root bone sends INDEX_NONE through these lookups, so the skeleton's
    // functions have to accept it.
    return Skeleton ? Skeleton->GetBoneName(Skeleton->GetParentIndex(Skeleton->FindBoneIndex(BoneName)))
                    : NAME_None;
}

FVector USkinnedMeshComponent::GetBoneLocation(FName BoneName, EBoneSpaces::Type Space) const
{
    const int32 Index = GetBoneIndex(BoneName);
    if (Index == INDEX_NONE)
    {
        return GetComponentLocation();
    }
    const FTransform Bone = SkinnedAsset->GetSkeleton()->GetComponentSpaceReferencePose(Index);
    // The left transform applies first: the bone's component-space pose, then the component's
    // place in the world.
    return Space == EBoneSpaces::ComponentSpace ? Bone.GetTranslation()
                                                : (Bone * GetComponentTransform()).GetTranslation();
}

FTransform USkinnedMeshComponent::GetBoneTransform(int32 BoneIndex) const
{
    const USkeleton* Skeleton = SkinnedAsset ? SkinnedAsset->GetSkeleton() : nullptr;
    // Any index outside the skeleton yields the component's own transform rather than an error.
    if (!Skeleton || !Skeleton->Bones.IsValidIndex(BoneIndex))
    {
        return GetComponentTransform();
    }
    return Skeleton->GetComponentSpaceReferencePose(BoneIndex) * GetComponentTransform();
}

void USkinnedMeshComponent::HideBoneByName(FName BoneName, EPhysBodyOp PhysBodyOption)
{
    (void)PhysBodyOption;
    // Names the mesh does not have are ignored. AddUnique keeps one entry per bone, so hiding
    // twice needs just one unhide.
    if (GetBoneIndex(BoneName) != INDEX_NONE)
    {
        HiddenBones.AddUnique(BoneName);
    }
}

void USkinnedMeshComponent::UnHideBoneByName(FName BoneName)
{
    HiddenBones.Remove(BoneName);
}

// A bone is hidden if it or any ancestor is listed, so hiding an upper arm also hides the hand.
// The walk ends when the parent index becomes INDEX_NONE, past the root.
bool USkinnedMeshComponent::IsBoneHiddenByName(FName BoneName) const
{
    const USkeleton* Skeleton = SkinnedAsset ? SkinnedAsset->GetSkeleton() : nullptr;
    if (!Skeleton)
    {
        return false;
    }
    for (int32 Index = Skeleton->FindBoneIndex(BoneName); Index != INDEX_NONE;
         Index = Skeleton->GetParentIndex(Index))
    {
        if (HiddenBones.Contains(Skeleton->GetBoneName(Index)))
        {
            return true;
        }
    }
    return false;
}

// A socket wins over a bone of the same name. A plain bone name is its own socket bone, and an
// unknown name gives NAME_None.
FName USkinnedMeshComponent::GetSocketBoneName(FName InSocketName) const
{
    if (!SkinnedAsset)
    {
        return NAME_None;
    }
    if (const FSkeletalMeshSocketStandIn* Socket = SkinnedAsset->FindSocket(InSocketName))
    {
        return Socket->BoneName;
    }
    return GetBoneIndex(InSocketName) != INDEX_NONE ? InSocketName : NAME_None;
}

bool USkinnedMeshComponent::DoesSocketExist(FName SocketName) const
{
    FTransform Unused;
    return (SkinnedAsset && SkinnedAsset->GetComponentSpaceTransform(SocketName, Unused)) ||
           USceneComponent::DoesSocketExist(SocketName);
}

bool USkinnedMeshComponent::HasAnySockets() const
{
    return (SkinnedAsset && (!SkinnedAsset->Sockets.IsEmpty() || SkinnedAsset->GetNumBones() > 0)) ||
           USceneComponent::HasAnySockets();
}

// Gathers names from the scene component, the mesh, the skeleton and then the bones. AddUnique
// drops repeats, such as a mesh socket that shares its name with a skeleton socket.
void USkinnedMeshComponent::GetAllSocketNames(TArray<FName>& OutSocketNames) const
{
    USceneComponent::GetAllSocketNames(OutSocketNames);
    if (!SkinnedAsset)
    {
        return;
    }
    for (const FSkeletalMeshSocketStandIn& Socket : SkinnedAsset->Sockets)
    {
        OutSocketNames.AddUnique(Socket.SocketName);
    }
    const USkeleton* Skeleton = SkinnedAsset->GetSkeleton();
    if (!Skeleton)
    {
        return;
    }
    for (const FSkeletalMeshSocketStandIn& Socket : Skeleton->Sockets)
    {
        OutSocketNames.AddUnique(Socket.SocketName);
    }
    for (const FSkeletonBone& Bone : Skeleton->Bones)
    {
        OutSocketNames.AddUnique(Bone.BoneName);
    }
}

FTransform USkinnedMeshComponent::GetSocketTransform(FName SocketName,
                                                     ERelativeTransformSpace TransformSpace) const
{
    FTransform ComponentSpace;
    // A socket known to the scene component takes precedence over a mesh socket of that name. The
    // base class also answers for names found nowhere.
    if (USceneComponent::DoesSocketExist(SocketName) || !SkinnedAsset ||
        !SkinnedAsset->GetComponentSpaceTransform(SocketName, ComponentSpace))
    {
        return USceneComponent::GetSocketTransform(SocketName, TransformSpace);
    }
    return SocketInSpace(*this, ComponentSpace, TransformSpace);
}
