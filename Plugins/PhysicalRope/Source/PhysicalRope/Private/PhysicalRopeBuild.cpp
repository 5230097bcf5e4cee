/*
 * Builds a physics rope as a row of colliders joined by constraints and skins it with a tube mesh.
 * Colliders are placed first, since the constraints join neighbours and each collider's position
 * and up axis later give one ring of tube vertices. The vertices must be computed before the
 * triangles, because the tangents are derived from the vertex and UV arrays. FTube holds
 * references, so passing it by value still fills the caller's arrays.
 */
#include "PhysicalRopeBuild.h"

#include "Components/PrimitiveComponent.h"
#include "KismetProceduralMeshLibrary.h"
#include "Math/RotationMatrix.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"

DEFINE_LOG_CATEGORY_STATIC(LogPhysicalRope, Log, All);

namespace PhysicalRope
{
namespace
{
// The fewest facets that make a tube.
constexpr int32 MinSides = 3;

FVector RopeForward(const AActor& Rope)
{
    const USceneComponent* Root = Rope.GetRootComponent();
    return Root ? Root->GetForwardVector() : FVector(1.0, 0.0, 0.0);
}

FVector RopeOrigin(const AActor& Rope)
{
    const USceneComponent* Root = Rope.GetRootComponent();
    return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}
} // namespace

void PlaceCollider(AActor& Rope, USceneComponent* Scene, UPrimitiveComponent& Collider, int32 Index,
                   const FColliderSettings& Settings, TFunctionRef<void(UPrimitiveComponent&)> Shape)
{
    const FVector Forward = RopeForward(Rope);
    Collider.SetupAttachment(Scene);
    Collider.RegisterComponent();
    Collider.SetHiddenInGame(true, false);
    // With RopeSize 300 and Count 6 the spacing is 50, so Index 2 sits 100 ahead of the rope and
    // Index 6 at its full length.
    Collider.SetWorldLocation(Rope.GetActorLocation() + Forward * Settings.RopeSize *
                                                            (1.0f / static_cast<float>(Settings.Count)) *
                                                            Index);
    // Z goes along the rope because ComputeVertices reads the collider's up vector as the
    // direction of the tube.
    Collider.SetWorldRotation(FRotationMatrix::MakeFromZ(Forward).Rotator());
    Shape(Collider);
    Collider.SetCollisionProfileName(Settings.CollisionProfileName, true);
    Collider.SetAngularDamping(Settings.AngularDamping);
    Collider.SetLinearDamping(Settings.LinearDamping);
    Collider.SetMassScale(NAME_None, Settings.Weight);
    // Colliders listed in StaticPoints are not simulated and so hold the rope: a list of just 0
    // hangs it from its first collider. Without a list, physics moves them all.
    if (!Settings.StaticPoints || !Settings.StaticPoints->Contains(Index))
    {
        Collider.SetSimulatePhysics(true);
    }
}

void CreateConstraints(AActor& Rope, USceneComponent* Scene, const TArray<UPrimitiveComponent*>& Colliders,
                       int32 Count, bool bHiddenInGame, TArray<UPhysicsConstraintComponent*>& Constraints)
{
    DestroyAll(Constraints);
    for (int32 Index = 0; Index < Count; ++Index)
    {
        UPhysicsConstraintComponent* Constraint = NewObject<UPhysicsConstraintComponent>(&Rope);
        Constraints.Add(Constraint);
        Constraint->SetupAttachment(Scene);
        Constraint->RegisterComponent();
        Constraint->SetHiddenInGame(bHiddenInGame, false);
        Constraint->SetVisibility(true, false);
        // The constraint is already in the array, so Constraints still gets Count entries when
        // there are too few colliders; one without a second neighbour joins nothing.
        if (!Colliders.IsValidIndex(Index + 1))
        {
            continue;
        }
        UPrimitiveComponent* First = Colliders[Index];
        UPrimitiveComponent* Second = Colliders[Index + 1];
        // The order matters: the joint is created at the constraint's current place, so it is
        // moved to the midpoint first, and KeepWorld preserves that place when it is attached to
        // First.
        Constraint->SetWorldLocation((First->GetComponentLocation() + Second->GetComponentLocation()) * 0.5);
        Constraint->AttachToComponent(First, FAttachmentTransformRules(EAttachmentRule::KeepWorld, false));
        Constraint->SetConstrainedComponents(First, NAME_None, Second, NAME_None);
    }
}

// The caller keeps bWarned between calls, so this can run at every tick without filling the log.
int32 TubeSides(const AActor& Rope, int32 Sides, bool& bWarned)
{
    if (Sides >= MinSides)
    {
        return Sides;
    }
    if (!bWarned)
    {
        bWarned = true;
        UE_LOG(LogPhysicalRope, Warning, TEXT("%s: Sides %d makes no tube; it counts as %d"), *Rope.GetName(),
               Sides, MinSides);
    }
    return MinSides;
}

void ComputeVertices(const AActor& Rope, const TArray<UPrimitiveComponent*>& Colliders, int32 Count,
                     int32 Sides, float RopeRadius, FTube Tube)
{
    Tube.UVS.Reset();
    Tube.Vertices.Reset();
    if (Count <= 0)
    {
        return;
    }
    // With 4 sides the step is 90 degrees and a ring has 5 columns, at 0, 90, 180, 270 and 360.
    // The last lies on the first and closes the tube, but needs its own vertex because its U
    // differs.
    const float Step = 360.0f / static_cast<float>(Sides);
    const FVector Origin = RopeOrigin(Rope);
    for (int32 Ring = 0; Ring <= Count && Ring < Colliders.Num(); ++Ring)
    {
        const UPrimitiveComponent* Collider = Colliders[Ring];
        const FVector Axis = Collider->GetUpVector();
        // Right is a unit vector square to Axis and depends on Axis alone, so a collider that
        // spins about its own axis does not twist its ring.
        const FVector Right =
            FRotationMatrix(FRotationMatrix::MakeFromX(Axis).Rotator()).GetScaledAxis(EAxis::Y);
        // Only the origin is subtracted, so vertices keep world axes; ComputeTriangles clears the
        // mesh's world rotation to match.
        const FVector Centre = Collider->GetComponentLocation() - Origin;
        const FVector Spoke = Right * RopeRadius;
        const FVector Around = Axis.GetSafeNormal();
        for (int32 Column = 0; Column <= Sides; ++Column)
        {
            Tube.UVS.Add(FVector2D(Column - 1, Ring));
            const float Angle = static_cast<float>(Column) * Step;
            Tube.Vertices.Add(Spoke.RotateAngleAxis(Angle, Around) + Centre);
        }
    }
}

void ComputeTriangles(int32 Count, int32 Sides, UProceduralMeshComponent* Mesh, FTube Tube)
{
    Tube.Normals.Reset();
    Tube.Tangents.Reset();
    Tube.Triangles.Reset();
    // The grid must match the layout of ComputeVertices, ring by ring with Sides + 1 columns:
    // Count 6 and Sides 4 give 7 x 5 = 35 vertices and 6 x 4 x 2 = 48 triangles.
    UKismetProceduralMeshLibrary::CreateGridMeshTriangles(Count + 1, Sides + 1, true, Tube.Triangles);
    UKismetProceduralMeshLibrary::CalculateTangentsForMesh(Tube.Vertices, Tube.Triangles, Tube.UVS,
                                                           Tube.Normals, Tube.Tangents);
    if (Mesh)
    {
        Mesh->SetWorldRotation(FRotator::ZeroRotator);
    }
}
} // namespace PhysicalRope
