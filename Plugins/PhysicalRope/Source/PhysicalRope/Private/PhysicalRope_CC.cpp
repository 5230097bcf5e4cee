/*
 * Runs a rope actor with capsule colliders, passing its settings and arrays to the shared
 * PhysicalRope functions. Construction creates the capsules, joins them with constraints and makes
 * mesh section 0; each tick then reads where physics has moved the capsules and updates that
 * section. The generated arrays are members that both paths refill, so vertices have to be
 * computed before triangles every time.
 */
#include "PhysicalRope_CC.h"

#include "Components/CapsuleComponent.h"
#include "Materials/MaterialInterface.h"
#include "PhysicalRopeBuild.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(APhysicalRope_CC, "/Script/PhysicalRope")
{
    APhysicalRope_CC::RegisterReflection(Class);
}

void APhysicalRope_CC::RegisterReflection(TClassBuilder<APhysicalRope_CC>& Class)
{
    // Settings can be edited in the editor, while generated components and arrays are only exposed
    // to Blueprint, since construction or ticking overwrites most of them.
    constexpr EPropertyFlags Editable = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Generated = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Scene, Generated);
    REFLECT_PROPERTY(Class, RopeMesh, Generated);
    REFLECT_PROPERTY(Class, RopeSize, Editable);
    REFLECT_PROPERTY(Class, Count, Editable);
    REFLECT_PROPERTY(Class, CapsuleRadius, Editable);
    REFLECT_PROPERTY(Class, CapsuleHalfHeight, Editable);
    REFLECT_PROPERTY(Class, AngularDamping, Editable);
    REFLECT_PROPERTY(Class, LinearDamping, Editable);
    REFLECT_PROPERTY(Class, CollisionProfileName, Editable);
    REFLECT_PROPERTY(Class, Weight, Editable);
    REFLECT_PROPERTY(Class, Sides, Editable);
    REFLECT_PROPERTY(Class, RopeRadius, Editable);
    REFLECT_PROPERTY(Class, StaticPoints, Editable);
    REFLECT_PROPERTY(Class, RopeMaterial, Editable);
    REFLECT_PROPERTY(Class, CapsuleColliders, Generated);
    REFLECT_PROPERTY(Class, PhyConstraints, Generated);
    REFLECT_PROPERTY(Class, Vertices, Generated);
    REFLECT_PROPERTY(Class, UVS, Generated);
    REFLECT_PROPERTY(Class, Triangles, Generated);
    REFLECT_PROPERTY(Class, Normals, Generated);
    REFLECT_PROPERTY(Class, Tangents, Generated);
    REFLECT_PROPERTY(Class, VertexColor, Generated);
}

APhysicalRope_CC::APhysicalRope_CC()
{
    PrimaryActorTick.bCanEverTick = true;
    Scene = CreateDefaultSubobject<USceneComponent>(TEXT("Scene"));
    SetRootComponent(Scene);
    RopeMesh = CreateDefaultSubobject<UProceduralMeshComponent>(TEXT("Rope"));
    // The mesh hangs from the root because its vertices are relative to the root's location; it
    // follows the actor's position while its world rotation is held at zero.
    RopeMesh->SetupAttachment(Scene);
}

void APhysicalRope_CC::CreateColliders()
{
    const PhysicalRope::FColliderSettings Settings{
        Count, RopeSize, AngularDamping, LinearDamping, CollisionProfileName, Weight, &StaticPoints};
    PhysicalRope::CreateColliders<UCapsuleComponent>(*this, Scene, CapsuleColliders, Settings,
                                                     [this](UCapsuleComponent& Capsule)
                                                     {
                                                         // The radius goes first because a capsule's half
                                                         // height, which includes its round caps, is never
                                                         // kept below its radius. Radius 10 with half height
                                                         // 4 ends as a sphere of radius 10; in the other
                                                         // order an old, larger radius could raise the half
                                                         // height and leave it too big.
                                                         Capsule.SetCapsuleRadius(CapsuleRadius, true);
                                                         Capsule.SetCapsuleHalfHeight(CapsuleHalfHeight,
                                                                                      true);
                                                     });
}

void APhysicalRope_CC::CreateConstraints()
{
    // Passing true hides the constraints in game.
    PhysicalRope::CreateConstraints(*this, Scene, CapsuleColliders, Count, true, PhyConstraints);
}

void APhysicalRope_CC::ComputeVertices()
{
    // TubeSides is applied here and in ComputeTriangles alike, so both agree on the column count;
    // the shared bWarnedSides limits them to one warning between them.
    PhysicalRope::ComputeVertices(*this, CapsuleColliders, Count,
                                  PhysicalRope::TubeSides(*this, Sides, bWarnedSides), RopeRadius,
                                  {Vertices, UVS, Triangles, Normals, Tangents});
}

void APhysicalRope_CC::ComputeTriangles()
{
    PhysicalRope::ComputeTriangles(Count, PhysicalRope::TubeSides(*this, Sides, bWarnedSides), RopeMesh,
                                   {Vertices, UVS, Triangles, Normals, Tangents});
}

void APhysicalRope_CC::OnConstruction(const FTransform& Transform)
{
    AActor::OnConstruction(Transform);
    // Construction can run again on the same actor, for instance after an edit in the editor. The
    // two create steps destroy their previous components first, so repeated runs do not pile them
    // up.
    CreateColliders();
    CreateConstraints();
    ComputeVertices();
    ComputeTriangles();
    // The section is created without collision, as the capsules are what touches the world.
    RopeMesh->CreateMeshSection_LinearColor(0, Vertices, Triangles, Normals, UVS, {}, {}, {}, VertexColor,
                                            Tangents, false, false);
    RopeMesh->SetMaterial(0, RopeMaterial);
}

void APhysicalRope_CC::Tick(float DeltaSeconds)
{
    AActor::Tick(DeltaSeconds);
    // Positions and normals both change as the rope bends, so the whole tube is computed again
    // from the current capsules.
    ComputeVertices();
    ComputeTriangles();
    // An update replaces vertex data but keeps the triangles made in OnConstruction, so the vertex
    // count, (Count + 1) x (Sides + 1), must stay as it was then. A new Count or Sides needs
    // another construction.
    RopeMesh->UpdateMeshSection_LinearColor(0, Vertices, Normals, UVS, {}, {}, {}, VertexColor, Tangents,
                                            true);
}
