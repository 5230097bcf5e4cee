#include "Feature/HitModel/AttackManagerComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAttackManagerComponent, "/Script/Production") {}
