#include "Engine/StaticMesh.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStaticMesh, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Bounds);
    REFLECT_PROPERTY(Class, Sockets);
}
