#include "Engine/StaticMesh.h"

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
    if (Bounds.Min.X > Bounds.Max.X || Bounds.Min.Y > Bounds.Max.Y || Bounds.Min.Z > Bounds.Max.Z)
    {
        OutReason = FString::Printf(TEXT("the bounds' Min (%g, %g, %g) lies above their Max (%g, %g, %g)"),
                                    Bounds.Min.X, Bounds.Min.Y, Bounds.Min.Z, Bounds.Max.X, Bounds.Max.Y,
                                    Bounds.Max.Z);
        return false;
    }
    return true;
}
