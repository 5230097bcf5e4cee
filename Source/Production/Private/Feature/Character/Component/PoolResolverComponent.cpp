#include "Feature/Character/Component/PoolResolverComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPoolResolverComponent, "/Script/Production") {}
