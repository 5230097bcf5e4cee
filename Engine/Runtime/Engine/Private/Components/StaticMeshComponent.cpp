#include "Components/StaticMeshComponent.h"

#include "Components/MeshSocketSpace.h"
#include "Engine/StaticMesh.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStaticMeshComponent, "/Script/Engine") {}

UStaticMeshComponent::UStaticMeshComponent() {}

UStaticMeshComponent::UStaticMeshComponent(const FObjectInitializer& ObjectInitializer)
    : UMeshComponent(ObjectInitializer)
{
}

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
    if (NewMesh == StaticMesh)
    {
        return false;
    }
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
            OutSocketNames.AddUnique(Pair.Key);
        }
    }
}

FTransform UStaticMeshComponent::GetSocketTransform(FName SocketName,
                                                    ERelativeTransformSpace TransformSpace) const
{
    if (USceneComponent::DoesSocketExist(SocketName) || !StaticMesh)
    {
        return USceneComponent::GetSocketTransform(SocketName, TransformSpace);
    }
    const FTransform* Socket = StaticMesh->FindSocket(SocketName);
    return Socket ? SocketInSpace(*this, *Socket, TransformSpace)
                  : USceneComponent::GetSocketTransform(SocketName, TransformSpace);
}
