// APhysicalRope_SC: a hanging rope of sphere colliders along the actor's forward axis, each pair
// of neighbours joined by a physics constraint (the engine's default ball joint), the colliders
// named in StaticPoints held as anchors and the rest simulating; a procedural tube mesh (RopeMesh)
// is wrapped around the colliders and rebuilt every tick from where they are.
//
// Rules a caller must know:
// - The construction step builds everything from the settings, destroying what the last one
//   made: Count + 1 hidden colliders RopeSize / Count apart (the first at the actor's origin),
//   Count constraints at the midpoints (shown in game), and mesh section 0 with its material.
// - The tube has a ring of Sides + 1 vertices per collider, at right angles to the collider's Z
//   axis, the last vertex on the first so the texture seam has its own; U runs from -1 to
//   Sides - 1 around the rope, V counts rings. Vertices are relative to the actor's location
//   along world axes, and the mesh component keeps a zero world rotation.
// - Count below 1 gives no colliders, no constraints and an empty mesh. Sides below 3 counts as 3
//   (one warning per rope). StaticPoints outside 0 to Count are ignored.
// - The colliders move only in a world that simulates rigid bodies.
#pragma once

#include "GameFramework/Actor.h"
#include "ProceduralMeshComponent.h"

class UMaterialInterface;
class UPhysicsConstraintComponent;
class USceneComponent;
class USphereComponent;
template <class T> class TClassBuilder;

class PHYSICALROPE_API APhysicalRope_SC : public AActor
{
    DECLARE_CLASS(APhysicalRope_SC, AActor)
public:
    APhysicalRope_SC();

    void OnConstruction(const FTransform& Transform) override;
    void Tick(float DeltaSeconds) override;

    void CreateColliders();
    void CreateConstraints();
    void ComputeVertices();
    void ComputeTriangles();

    static void RegisterReflection(TClassBuilder<APhysicalRope_SC>& Class);

    USceneComponent* Scene = nullptr;
    UProceduralMeshComponent* RopeMesh = nullptr;

    float RopeSize = 1000.0f;
    int32 Count = 15;
    float SphereRadius = 20.0f;
    float AngularDamping = 1.0f;
    float LinearDamping = 1.0f;
    FName CollisionProfileName = FName(TEXT("BlockAll"));
    float Weight = 2.0f;
    int32 Sides = 8;
    float RopeRadius = 5.0f;
    TArray<int32> StaticPoints = {0};
    UMaterialInterface* RopeMaterial = nullptr;

    TArray<USphereComponent*> SphereColliders;
    TArray<UPhysicsConstraintComponent*> PhyConstraints;
    TArray<FVector> Vertices;
    TArray<FVector2D> UVS;
    TArray<int32> Triangles;
    TArray<FVector> Normals;
    TArray<FProcMeshTangent> Tangents;
    TArray<FLinearColor> VertexColor;

private:
    bool bWarnedSides = false;
};
