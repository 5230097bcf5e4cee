#include "Feature/Player/Controller/Widget/WidgetPlayerQuicktime.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetPlayerQuicktime, "/Script/Production") {}
