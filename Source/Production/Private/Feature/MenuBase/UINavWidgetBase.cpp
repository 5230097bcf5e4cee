#include "Feature/MenuBase/UINavWidgetBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UUINavWidgetBase, "/Script/Production") {}
