#include "Feature/Traversal/WallRunComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWallRunComponent, "/Script/Production") {}
