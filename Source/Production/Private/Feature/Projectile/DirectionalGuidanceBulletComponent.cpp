#include "Feature/Projectile/DirectionalGuidanceBulletComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDirectionalGuidanceBulletComponent, "/Script/Production") {}
