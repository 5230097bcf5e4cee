#include "Feature/Player/Controller/Widget/DisplayLocationWidget.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDisplayLocationWidget, "/Script/Production") {}
