#include "Feature/Player/Controller/Widget/CheckPointWidget.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCheckPointWidget, "/Script/Production") {}
