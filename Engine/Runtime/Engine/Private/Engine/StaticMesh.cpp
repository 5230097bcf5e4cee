/*
 * Describes a static mesh by bounds, simple collision and sockets, and lets a basic cube be made
 * by a factory instead of being read from content. Unlike a skeletal mesh, a static mesh without
 * valid bounds fails its load check.
 */
#include "Engine/StaticMesh.h"

#include "UObject/AssetRegistry.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EStaticMeshSimpleCollision, "/Script/Engine")
{
    Enum.Value(EStaticMeshSimpleCollision::None, "None", "None");
    Enum.Value(EStaticMeshSimpleCollision::Box, "Box", "Box");
    Enum.Value(EStaticMeshSimpleCollision::Sphere, "Sphere", "Sphere");
    Enum.Value(EStaticMeshSimpleCollision::Capsule, "Capsule", "Capsule");
}

IMPLEMENT_CLASS(UStaticMesh, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Bounds);
    REFLECT_PROPERTY(Class, SimpleCollision);
    REFLECT_PROPERTY(Class, Sockets);
}

bool UStaticMesh::IsLoadedDataValid(FString& OutReason) const
{
    if (!Bounds.bIsValid)
    {
        OutReason = TEXT("the mesh has no bounds");
        return false;
    }
    // Equal corners pass, so a flat mesh with Min.Z = Max.Z = 0 is accepted.
    if (Bounds.Min.X > Bounds.Max.X || Bounds.Min.Y > Bounds.Max.Y || Bounds.Min.Z > Bounds.Max.Z)
    {
        OutReason = FString::Printf(TEXT("the bounds' Min (%g, %g, %g) lies above their Max (%g, %g, %g)"),
                                    Bounds.Min.X, Bounds.Min.Y, Bounds.Min.Z, Bounds.Max.X, Bounds.Max.Y,
                                    Bounds.Max.Z);
        return false;
    }
    return true;
}

void UStaticMesh::RegisterBasicShapes()
{
    // The cube is the 100 cm box a mesh is by default, made on its first load and kept, as a
    // loaded asset is.
    FAssetRegistry::Get().RegisterFactory(
        FSoftObjectPath(BasicCubePath),
        [](const FSoftObjectPath& Path) -> UObject*
        {
            const FString PackageName = Path.GetLongPackageName();
            // The package may already exist, and is then reused as the cube's outer.
            UPackage* Package = FindPackage(*PackageName);
            Package = Package ? Package : CreatePackage(*PackageName);
            // RF_Standalone keeps the cube alive through garbage collection when nothing refers to
            // it; RF_Public lets objects in other packages refer to it.
            return NewObject<UStaticMesh>(Package, FName(Path.GetAssetName()), RF_Public | RF_Standalone);
        });
}
