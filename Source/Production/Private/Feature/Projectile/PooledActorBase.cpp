#include "Feature/Projectile/PooledActorBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(APooledActorBase, "/Script/Production") {}
