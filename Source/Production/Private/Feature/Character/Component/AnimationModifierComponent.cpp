#include "Feature/Character/Component/AnimationModifierComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAnimationModifierComponent, "/Script/Production") {}
