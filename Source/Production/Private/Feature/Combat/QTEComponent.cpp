#include "Feature/Combat/QTEComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UQTEComponent, "/Script/Production") {}
