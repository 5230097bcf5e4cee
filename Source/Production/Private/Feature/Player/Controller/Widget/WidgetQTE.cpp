#include "Feature/Player/Controller/Widget/WidgetQTE.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetQTE, "/Script/Production") {}
