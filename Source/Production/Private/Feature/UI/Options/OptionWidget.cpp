#include "Feature/UI/Options/OptionWidget.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UOptionWidget, "/Script/Production") {}
