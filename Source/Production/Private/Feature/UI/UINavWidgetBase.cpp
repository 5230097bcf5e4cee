/*
 * Registers UUINavWidgetBase for reflection without properties or functions of its own.
 */
#include "Feature/UI/UINavWidgetBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UUINavWidgetBase, "/Script/Production") {}
