#include "Feature/Enemy/WidgetGuardPointBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetGuardPointBase, "/Script/Production", CLASS_Abstract) {}
