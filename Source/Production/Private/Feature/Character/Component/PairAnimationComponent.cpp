#include "Feature/Character/Component/PairAnimationComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPairAnimationComponent, "/Script/Production") {}
