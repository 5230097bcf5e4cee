// The steps both ropes share, over their collider type: colliders along the forward axis,
// constraints between neighbours, the tube's vertices and triangles, and the mesh section.
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "ProceduralMeshComponent.h"
#include "Templates/Function.h"
#include "UObject/UObjectGlobals.h"

class UPhysicsConstraintComponent;
class UPrimitiveComponent;

namespace PhysicalRope
{
// The settings every collider gets.
struct FColliderSettings
{
    int32 Count = 0;
    float RopeSize = 0.0f;
    float AngularDamping = 0.0f;
    float LinearDamping = 0.0f;
    FName CollisionProfileName;
    float Weight = 1.0f;
    const TArray<int32>* StaticPoints = nullptr;
};

// The generated arrays of the tube.
struct FTube
{
    TArray<FVector>& Vertices;
    TArray<FVector2D>& UVS;
    TArray<int32>& Triangles;
    TArray<FVector>& Normals;
    TArray<FProcMeshTangent>& Tangents;
};

// Destroys every component of Components and empties the array.
template <class T> void DestroyAll(TArray<T*>& Components)
{
    for (T* Component : Components)
    {
        if (IsValid(Component))
        {
            Component->UnregisterComponent();
            Component->DestroyComponent();
        }
    }
    Components.Empty();
}

// Places collider Index of a rope: attached to Scene, registered, hidden, RopeSize / Count x
// Index ahead of the rope along its forward axis with its Z axis along it; Shape sets its size.
void PlaceCollider(AActor& Rope, USceneComponent* Scene, UPrimitiveComponent& Collider, int32 Index,
                   const FColliderSettings& Settings, TFunctionRef<void(UPrimitiveComponent&)> Shape);

template <class T>
void CreateColliders(AActor& Rope, USceneComponent* Scene, TArray<T*>& Colliders,
                     const FColliderSettings& Settings, TFunctionRef<void(T&)> Shape)
{
    DestroyAll(Colliders);
    for (int32 Index = 0; Settings.Count >= 1 && Index <= Settings.Count; ++Index)
    {
        T* Collider = NewObject<T>(&Rope);
        Colliders.Add(Collider);
        PlaceCollider(Rope, Scene, *Collider, Index, Settings,
                      [&Shape](UPrimitiveComponent& Placed) { Shape(static_cast<T&>(Placed)); });
    }
}

template <class T> TArray<UPrimitiveComponent*> AsPrimitives(const TArray<T*>& Colliders)
{
    TArray<UPrimitiveComponent*> Primitives;
    Primitives.Reserve(Colliders.Num());
    for (T* Collider : Colliders)
    {
        Primitives.Add(Collider);
    }
    return Primitives;
}

// Constraint i of a rope joins Colliders[i] and Colliders[i + 1], at their midpoint, for i below Count;
// shown or hidden in game, always visible.
void CreateConstraints(AActor& Rope, USceneComponent* Scene, const TArray<UPrimitiveComponent*>& Colliders,
                       int32 Count, bool bHiddenInGame, TArray<UPhysicsConstraintComponent*>& Constraints);

template <class T>
void CreateConstraints(AActor& Rope, USceneComponent* Scene, const TArray<T*>& Colliders, int32 Count,
                       bool bHiddenInGame, TArray<UPhysicsConstraintComponent*>& Constraints)
{
    CreateConstraints(Rope, Scene, AsPrimitives(Colliders), Count, bHiddenInGame, Constraints);
}

// Sides as the tube uses it: below 3 it counts as 3, with one warning (bWarned) per rope.
int32 TubeSides(const AActor& Rope, int32 Sides, bool& bWarned);

void ComputeVertices(const AActor& Rope, const TArray<UPrimitiveComponent*>& Colliders, int32 Count,
                     int32 Sides, float RopeRadius, FTube Tube);

template <class T>
void ComputeVertices(const AActor& Rope, const TArray<T*>& Colliders, int32 Count, int32 Sides,
                     float RopeRadius, FTube Tube)
{
    ComputeVertices(Rope, AsPrimitives(Colliders), Count, Sides, RopeRadius, Tube);
}

void ComputeTriangles(int32 Count, int32 Sides, UProceduralMeshComponent* Mesh, FTube Tube);
} // namespace PhysicalRope
