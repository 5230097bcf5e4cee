/*
 * Registers the subtitle widget class with reflection, exposing no members.
 */
#include "Feature/Player/Controller/Widget/WidgetSubtitleBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetSubtitleBase, "/Script/Production") {}
