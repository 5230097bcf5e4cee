#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeDebug.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetRoguelikeDebug, "/Script/Production") {}
