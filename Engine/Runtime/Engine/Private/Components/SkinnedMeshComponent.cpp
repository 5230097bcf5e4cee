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
    const FTransform& Bone = SkinnedAsset->Bones[Index].ComponentTransform;
    return Space == EBoneSpaces::ComponentSpace ? Bone.GetTranslation()
                                                : (Bone * GetComponentTransform()).GetTranslation();
}

FTransform USkinnedMeshComponent::GetBoneTransform(int32 BoneIndex) const
{
    if (!SkinnedAsset || !SkinnedAsset->Bones.IsValidIndex(BoneIndex))
    {
        return GetComponentTransform();
    }
    return SkinnedAsset->Bones[BoneIndex].ComponentTransform * GetComponentTransform();
}

bool USkinnedMeshComponent::DoesSocketExist(FName SocketName) const
{
    FTransform Unused;
    return (SkinnedAsset && SkinnedAsset->GetComponentSpaceTransform(SocketName, Unused)) ||
           USceneComponent::DoesSocketExist(SocketName);
}

bool USkinnedMeshComponent::HasAnySockets() const
{
    return (SkinnedAsset && (!SkinnedAsset->Sockets.IsEmpty() || !SkinnedAsset->Bones.IsEmpty())) ||
           USceneComponent::HasAnySockets();
}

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
    for (const FSkeletalMeshBoneStandIn& Bone : SkinnedAsset->Bones)
    {
        OutSocketNames.AddUnique(Bone.BoneName);
    }
}

FTransform USkinnedMeshComponent::GetSocketTransform(FName SocketName,
                                                     ERelativeTransformSpace TransformSpace) const
{
    FTransform ComponentSpace;
    if (USceneComponent::DoesSocketExist(SocketName) || !SkinnedAsset ||
        !SkinnedAsset->GetComponentSpaceTransform(SocketName, ComponentSpace))
    {
        return USceneComponent::GetSocketTransform(SocketName, TransformSpace);
    }
    return SocketInSpace(*this, ComponentSpace, TransformSpace);
}
