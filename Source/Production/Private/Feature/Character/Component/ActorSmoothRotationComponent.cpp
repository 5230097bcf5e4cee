#include "Feature/Character/Component/ActorSmoothRotationComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UActorSmoothRotationComponent, "/Script/Production") {}
