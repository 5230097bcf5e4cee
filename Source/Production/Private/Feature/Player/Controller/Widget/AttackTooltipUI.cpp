#include "Feature/Player/Controller/Widget/AttackTooltipUI.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAttackTooltipUI, "/Script/Production") {}
