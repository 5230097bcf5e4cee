// UStaticMesh: a stand-in mesh asset: its bounds and named sockets (component-space transforms).
#pragma once

#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "UObject/Object.h"

class ENGINE_API UStaticMesh : public UObject
{
    DECLARE_CLASS(UStaticMesh, UObject)
public:
    FBox Bounds = FBox(FVector(-50.0, -50.0, -50.0), FVector(50.0, 50.0, 50.0));
    TMap<FName, FTransform> Sockets;

    const FTransform* FindSocket(FName SocketName) const { return Sockets.Find(SocketName); }
};
