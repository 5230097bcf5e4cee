#include "Feature/Traversal/WallJumpComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWallJumpComponent, "/Script/Production") {}
