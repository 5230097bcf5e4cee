// UStaticMesh: a stand-in mesh asset: its bounds (a box in the mesh's space), the simple collision
// the engine fits to them, and named sockets (component-space transforms). No geometry.
//
// Content form (Content/<Path>.json):
//   {"Class": "/Script/Engine.StaticMesh", "Properties": {
//      "Bounds": {"Min": {"X": -50, "Y": -50, "Z": 0}, "Max": {"X": 50, "Y": 50, "Z": 200}},
//      "SimpleCollision": "Capsule"}}
//
// Rules a caller must know:
// - The simple collision is fitted to Bounds, centred on the bounds' centre: Box (the default) is
//   the bounds' box; Sphere has the largest half extent as radius; Capsule stands along Z with the
//   larger horizontal half extent as radius and the vertical half extent as half height (never
//   below the radius); None gives the mesh no collision.
// - A load whose bounds are empty or inside out (a Min above its Max) is refused with the reason.
// - The engine's basic cube, BasicCubePath, loads without a content file while an engine loop runs.
#pragma once

#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "UObject/Object.h"

enum class EStaticMeshSimpleCollision : uint8
{
    None,
    Box,
    Sphere,
    Capsule,
};
DECLARE_ENUM(EStaticMeshSimpleCollision)

class ENGINE_API UStaticMesh : public UObject
{
    DECLARE_CLASS(UStaticMesh, UObject)
public:
    FBox Bounds = FBox(FVector(-50.0, -50.0, -50.0), FVector(50.0, 50.0, 50.0));
    EStaticMeshSimpleCollision SimpleCollision = EStaticMeshSimpleCollision::Box;
    TMap<FName, FTransform> Sockets;

    FBoxSphereBounds GetBounds() const { return FBoxSphereBounds(Bounds); }
    FBox GetBoundingBox() const { return Bounds; }
    const FTransform* FindSocket(FName SocketName) const { return Sockets.Find(SocketName); }

    // The engine's cube (100 cm a side, centred), there to load without a content file once the
    // engine loop has started (it registers the basic shapes).
    static constexpr const TCHAR* BasicCubePath = TEXT("/Engine/BasicShapes/Cube.Cube");
    static void RegisterBasicShapes();

    bool IsLoadedDataValid(FString& OutReason) const override;
};
