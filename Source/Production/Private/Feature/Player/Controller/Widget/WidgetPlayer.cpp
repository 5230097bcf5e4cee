/*
 * Registers the widget class for reflection without listing properties or functions.
 */
#include "Feature/Player/Controller/Widget/WidgetPlayer.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetPlayer, "/Script/Production") {}
