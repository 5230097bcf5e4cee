/*
 * Joins a rope actor's settings to the shared PhysicalRope build functions and keeps their results
 * in member arrays. Construction runs in a fixed order: colliders, constraints, vertices,
 * triangles. Constraints and vertices are built from SphereColliders, so neither step can move
 * ahead of CreateColliders. Construction then creates mesh section 0, while a tick repeats only
 * the vertex and triangle steps and updates that same section.
 */
#include "PhysicalRope_SC.h"

#include "Components/SphereComponent.h"
#include "Materials/MaterialInterface.h"
#include "PhysicalRopeBuild.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(APhysicalRope_SC, "/Script/PhysicalRope")
{
    APhysicalRope_SC::RegisterReflection(Class);
}

void APhysicalRope_SC::RegisterReflection(TClassBuilder<APhysicalRope_SC>& Class)
{
    constexpr EPropertyFlags Editable = CPF_Edit | CPF_BlueprintVisible;
    // Without CPF_Edit the built objects and arrays stay out of the details panel, though
    // Blueprint can still reach them.
    constexpr EPropertyFlags Generated = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Scene, Generated);
    REFLECT_PROPERTY(Class, RopeMesh, Generated);
    REFLECT_PROPERTY(Class, RopeSize, Editable);
    REFLECT_PROPERTY(Class, Count, Editable);
    REFLECT_PROPERTY(Class, SphereRadius, Editable);
    REFLECT_PROPERTY(Class, AngularDamping, Editable);
    REFLECT_PROPERTY(Class, LinearDamping, Editable);
    REFLECT_PROPERTY(Class, CollisionProfileName, Editable);
    REFLECT_PROPERTY(Class, Weight, Editable);
    REFLECT_PROPERTY(Class, Sides, Editable);
    REFLECT_PROPERTY(Class, RopeRadius, Editable);
    REFLECT_PROPERTY(Class, StaticPoints, Editable);
    REFLECT_PROPERTY(Class, RopeMaterial, Editable);
    REFLECT_PROPERTY(Class, SphereColliders, Generated);
    REFLECT_PROPERTY(Class, PhyConstraints, Generated);
    REFLECT_PROPERTY(Class, Vertices, Generated);
    REFLECT_PROPERTY(Class, UVS, Generated);
    REFLECT_PROPERTY(Class, Triangles, Generated);
    REFLECT_PROPERTY(Class, Normals, Generated);
    REFLECT_PROPERTY(Class, Tangents, Generated);
    REFLECT_PROPERTY(Class, VertexColor, Generated);
}

APhysicalRope_SC::APhysicalRope_SC()
{
    PrimaryActorTick.bCanEverTick = true;
    Scene = CreateDefaultSubobject<USceneComponent>(TEXT("Scene"));
    SetRootComponent(Scene);
    RopeMesh = CreateDefaultSubobject<UProceduralMeshComponent>(TEXT("Rope"));
    RopeMesh->SetupAttachment(Scene);
}

void APhysicalRope_SC::CreateColliders()
{
    // StaticPoints goes in by address, so Settings must not outlive this call. At the defaults
    // 1000 / 15 puts the colliders about 67 units apart, more than their 40 unit diameter, so
    // neighbours start clear of each other.
    const PhysicalRope::FColliderSettings Settings{
        Count, RopeSize, AngularDamping, LinearDamping, CollisionProfileName, Weight, &StaticPoints};
    PhysicalRope::CreateColliders<USphereComponent>(*this, Scene, SphereColliders, Settings,
                                                    [this](USphereComponent& Sphere)
                                                    { Sphere.SetSphereRadius(SphereRadius, true); });
}

void APhysicalRope_SC::CreateConstraints()
{
    PhysicalRope::CreateConstraints(*this, Scene, SphereColliders, Count, false, PhyConstraints);
}

void APhysicalRope_SC::ComputeVertices()
{
    // The vertex and triangle steps both pass Sides through TubeSides, so they agree on the ring
    // size when it is below 3, and they share bWarnedSides so that the warning isn't given twice.
    PhysicalRope::ComputeVertices(*this, SphereColliders, Count,
                                  PhysicalRope::TubeSides(*this, Sides, bWarnedSides), RopeRadius,
                                  {Vertices, UVS, Triangles, Normals, Tangents});
}

void APhysicalRope_SC::ComputeTriangles()
{
    PhysicalRope::ComputeTriangles(Count, PhysicalRope::TubeSides(*this, Sides, bWarnedSides), RopeMesh,
                                   {Vertices, UVS, Triangles, Normals, Tangents});
}

void APhysicalRope_SC::OnConstruction(const FTransform& Transform)
{
    AActor::OnConstruction(Transform);
    CreateColliders();
    CreateConstraints();
    ComputeVertices();
    ComputeTriangles();
    RopeMesh->CreateMeshSection_LinearColor(0, Vertices, Triangles, Normals, UVS, {}, {}, {}, VertexColor,
                                            Tangents, false, false);
    RopeMesh->SetMaterial(0, RopeMaterial);
}

void APhysicalRope_SC::Tick(float DeltaSeconds)
{
    AActor::Tick(DeltaSeconds);
    ComputeVertices();
    ComputeTriangles();
    // An update takes no triangle list and needs the vertex count the section was created with: 16
    // rings of 9, or 144, at the defaults. A new Count or Sides therefore has to go through
    // construction.
    RopeMesh->UpdateMeshSection_LinearColor(0, Vertices, Normals, UVS, {}, {}, {}, VertexColor, Tangents,
                                            true);
}
