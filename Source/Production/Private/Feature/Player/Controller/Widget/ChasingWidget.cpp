#include "Feature/Player/Controller/Widget/ChasingWidget.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UChasingWidget, "/Script/Production") {}
